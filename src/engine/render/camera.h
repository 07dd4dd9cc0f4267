// A camera: perspective or orthographic projection of the world onto its pixel rect of the screen.
// Left-handed like the scenes: the camera looks along its +z, +y is up; screen pixels start
// at the bottom left; the z of a screen point is the distance in front of the camera.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/ray.h"
#include "engine/render/rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class World;

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;      // half the view's height in world units
  float depth = 0.0f;                 // cameras with a higher depth draw later
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, 0..1 of the screen
  bool isMain = false;                // the game's "main camera" tag

  // The first enabled camera marked main, else the first enabled camera; null when none.
  static Camera* main();
  static Camera* main(World& world);

  Rect pixelRect() const;
  float aspect() const;

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // From the near plane through the screen point; along the view axis when orthographic.
  Ray screenPointToRay(glm::vec2 screen) const;

  static void reflect(Fields<Camera>& f);

 private:
  // Half the view's size in world units at a distance in front of the camera.
  glm::vec2 halfExtentAt(float distance) const;
};

}  // namespace engine
