// Triangle lists for the unit primitives.
#include "engine/render/gl/primitive_mesh.h"

#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Builds the unit shapes in memory as plain triangle lists and uploads each into a vertex buffer
// of its own. build() picks the generator for a shape, and the constructor copies its vertices to
// the GPU and records their layout in a vertex array. From then on only the GL names and the
// vertex count are kept; a draw calls bind() first, then drawInstances().
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
};
using Vertices = std::vector<Vertex>;

// Steps round the circle and also from pole to pole: 18 and 9 degrees each. A sphere comes to 20 *
// 20 * 6 = 2400 vertices, a cylinder to 20 * 12 = 240.
constexpr int kSegments = 20;

void quad(Vertices& v, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  for (glm::vec3 p : {a, b, c, a, c, d}) v.push_back({p, n});
}

Vertices cube() {
  Vertices v;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), w(0.0f);
      n[axis] = sign;
      u[(axis + 1) % 3] = 0.5f;
      // `w` flips with the side, which reverses the corner order, so opposite faces wind alike as
      // seen from outside.
      w[(axis + 2) % 3] = 0.5f * sign;
      const glm::vec3 c = n * 0.5f;
      // Wound as the sphere and cylinder are, so culling keeps the faces turned to the camera
      // (the other way round a box showed its far inside faces, lit from behind).
      quad(v, c - u - w, c - u + w, c + u + w, c + u - w, n);
    }
  }
  return v;
}

// Ring 0 is the top pole and ring kSegments the bottom one; ring 10, segment 0 gives about (1, 0,
// 0).
glm::vec3 spherePoint(int ring, int seg) {
  const float theta = glm::pi<float>() * static_cast<float>(ring) / kSegments;
  const float phi = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
  return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

Vertices sphere() {
  Vertices v;
  for (int r = 0; r < kSegments; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const glm::vec3 a = spherePoint(r, s), b = spherePoint(r + 1, s), c = spherePoint(r + 1, s + 1),
                      d = spherePoint(r, s + 1);
      // On the unit sphere a point is its own normal; halving it gives diameter 1. At the poles
      // two corners coincide, so one triangle of the pair has no area and draws nothing.
      for (glm::vec3 p : {a, b, c, a, c, d}) v.push_back({p * 0.5f, p});
    }
  }
  return v;
}

Vertices cylinder() {
  Vertices v;
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
    const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / kSegments;
    const glm::vec3 n0(std::cos(a0), 0.0f, std::sin(a0)), n1(std::cos(a1), 0.0f, std::sin(a1));
    const glm::vec3 lo(0.0f, -0.5f, 0.0f), hi(0.0f, 0.5f, 0.0f);
    for (auto [p, n] : {std::pair{n0 * 0.5f + lo, n0},
                        {n1 * 0.5f + lo, n1},
                        {n1 * 0.5f + hi, n1},
                        {n0 * 0.5f + lo, n0},
                        {n1 * 0.5f + hi, n1},
                        {n0 * 0.5f + hi, n0}})
      v.push_back({p, n});
    // The caps repeat the rim points with vertical normals, since sharing the side's normals would
    // shade the edge as if it were round.
    for (glm::vec3 p : {hi, n1 * 0.5f + hi, n0 * 0.5f + hi}) v.push_back({p, {0, 1, 0}});
    for (glm::vec3 p : {lo, n0 * 0.5f + lo, n1 * 0.5f + lo}) v.push_back({p, {0, -1, 0}});
  }
  return v;
}

Vertices build(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Cube: return cube();
    case PrimitiveShape::Sphere: return sphere();
    case PrimitiveShape::Cylinder: return cylinder();
  }
  return {};
}

}  // namespace

PrimitiveMesh::PrimitiveMesh(PrimitiveShape shape) {
  const Vertices v = build(shape);
  vertexCount_ = static_cast<GLsizei>(v.size());
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  // The normal follows directly after the position in Vertex.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(glm::vec3)));
  glBindVertexArray(0);
}

PrimitiveMesh::~PrimitiveMesh() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void PrimitiveMesh::bind() const { glBindVertexArray(vao_); }

void PrimitiveMesh::drawInstances(GLsizei count) const { glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_, count); }

}  // namespace engine
