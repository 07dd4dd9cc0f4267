// A colour and depth framebuffer of a fixed size, and reading its pixels back.
#pragma once

#include "engine/core/screen.h"
#include "engine/render/color32.h"

#include <GLES3/gl3.h>

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool complete() const { return complete_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void bind() const;
  // As the source of a blit into another framebuffer.
  void bindForReading() const;
  // The pixels, bottom row first.
  std::vector<Color32> read() const;

  // `target` remade at `size`, kept within 1 pixel and the screen's size: the screen is scaled
  // to fit, never drawn larger than it is. An incomplete framebuffer keeps the old size rather
  // than drawing nowhere.
  static void fit(std::unique_ptr<OffscreenTarget>& target, glm::ivec2 size, const Screen& screen);

 private:
  int width_;
  int height_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  bool complete_ = false;
};

}  // namespace engine
