// Blob shadows: a soft dark disc on the ground under each BlobShadow's object, smaller and
// fainter the higher the object is, and faded with the fog.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class FlatPass;
class RenderSettings;
class World;

class ShadowPass {
 public:
  explicit ShadowPass(FlatPass& flat) : flat_(flat) {}
  void draw(World& world, const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& settings);

 private:
  FlatPass& flat_;
};

}  // namespace engine
