// Textured, coloured quads streamed to the GPU: sprites, particle billboards, UI and glyphs.
#pragma once

#include "engine/render/draw_list.h"

#include <GLES3/gl3.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class QuadBatch {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Corners counter-clockwise from the lower left, with their texture coordinates.
  void add(const QuadCorners& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
  // Draws what was added (attributes 0 position, 1 uv, 2 colour) and empties the batch.
  void flush();
  bool empty() const { return vertices_.empty(); }

 private:
  std::vector<Vertex> vertices_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
};

}  // namespace engine
