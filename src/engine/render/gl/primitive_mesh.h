// A unit primitive on the GPU (positions and normals): cube and cylinder of side/height 1,
// sphere of diameter 1, centred on the origin; colliders scale them to their shapes.
#pragma once

#include <GLES3/gl3.h>

namespace engine {

enum class PrimitiveShape { Cube, Sphere, Cylinder };

class PrimitiveMesh {
 public:
  explicit PrimitiveMesh(PrimitiveShape shape);
  ~PrimitiveMesh();
  PrimitiveMesh(const PrimitiveMesh&) = delete;
  PrimitiveMesh& operator=(const PrimitiveMesh&) = delete;

  // Binds its vertex array (attribute 0 = position, 1 = normal), for per-instance attributes
  // to join.
  void bind() const;
  // Draws `count` instances with the bound vertex array.
  void drawInstances(GLsizei count) const;

 private:
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLsizei vertexCount_ = 0;
};

}  // namespace engine
