// Screen <-> world conversions and the choice of the main camera.
#include "engine/render/camera.h"

#include "engine/core/reflect_json.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A zero-sized screen or viewport would divide by zero in every conversion.
float atLeastOnePixel(float v) { return v > 0.0f ? v : 1.0f; }

}  // namespace

Camera* Camera::main() {
  World* world = World::current();
  return world ? main(*world) : nullptr;
}

Camera* Camera::main(World& world) {
  Camera* firstEnabled = nullptr;
  // Disabled cameras are passed over even when marked main. The search stops at the first marked
  // one but has to run to the end before it can settle for firstEnabled.
  for (Camera* c : world.findAll<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->isMain) return c;
    if (!firstEnabled) firstEnabled = c;
  }
  return firstEnabled;
}

Rect Camera::pixelRect() const {
  const Screen& screen = world().screen();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // The edges are clamped, not the size, so a viewport hanging off the screen is cut rather than
  // shifted: x -0.25 with width 1 on an 800 pixel screen covers pixels 0 to 600.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return Rect::fromMinMax({x0 * w, y0 * h}, {x1 * w, y1 * h});
}

float Camera::aspect() const {
  const Rect px = pixelRect();
  return atLeastOnePixel(px.width) / atLeastOnePixel(px.height);
}

// Orthographic size ignores the distance. In perspective, 60 degrees at distance 10 gives tan(30°)
// * 10, about 5.77, as half height, and the aspect widens that sideways.
glm::vec2 Camera::halfExtentAt(float distance) const {
  const float halfHeight = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  const Transform& t = transform();
  // Undoes the camera's position and rotation only, so a scale on its object does not affect the
  // projection.
  const glm::vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
  // A point in the camera's plane has no perspective image; keep the division finite.
  const float distance = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  // Behind the camera the distance is negative, so the image comes out mirrored through the
  // centre; the negative z in the result tells such points apart.
  const glm::vec2 ndc = glm::vec2(local) / halfExtentAt(orthographic ? 1.0f : distance);
  const Rect px = pixelRect();
  // Maps -1..1 to 0..1 and then to pixels: 0.5 in a viewport 800 pixels wide from x 0 lands at
  // 600.
  const glm::vec2 screen =
      px.min() + (ndc * 0.5f + 0.5f) * glm::vec2(atLeastOnePixel(px.width), atLeastOnePixel(px.height));
  return {screen, local.z};
}

// Runs WorldToScreenPoint's steps backwards, with screen.z as the depth. In perspective a depth of
// 0 gives the camera's own position for every pixel, since the extent there is 0.
glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const Rect px = pixelRect();
  const glm::vec2 ndc =
      (glm::vec2(screen) - px.min()) / glm::vec2(atLeastOnePixel(px.width), atLeastOnePixel(px.height)) * 2.0f - 1.0f;
  const glm::vec3 local(ndc * halfExtentAt(screen.z), screen.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
  const glm::vec3 origin = ScreenToWorldPoint({screen, nearClipPlane});
  // Measured at depth 1, not at the near plane, so a near plane of 0 still gives a direction.
  const glm::vec3 direction = orthographic
                                  ? transform().forward()
                                  : glm::normalize(ScreenToWorldPoint({screen, 1.0f}) - transform().position());
  return {origin, direction};
}

void Camera::reflect(Fields<Camera>& f) {
  f.field("fieldOfView", &Camera::fieldOfView);
  f.field("nearClipPlane", &Camera::nearClipPlane);
  f.field("farClipPlane", &Camera::farClipPlane);
  f.field("orthographic", &Camera::orthographic);
  f.field("orthographicSize", &Camera::orthographicSize);
  f.field("depth", &Camera::depth);
  f.field("rect", &Camera::rect);
  f.field("isMain", &Camera::isMain);
}

}  // namespace engine
