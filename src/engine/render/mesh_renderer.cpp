/*
 * Works out, once on waking, the shape a renderer draws by copying the dimensions of a component
 * beside it. A collider is preferred and a Primitive is the fallback, each turned into a MeshShape
 * by its own shapeOf overload. Because values are copied, later changes to the source do not reach
 * the shape. With neither component present the shape keeps its default kind, None.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/reflect_json.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/primitive.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

// The rotation taking the unit cylinder's y axis onto a capsule's direction.
glm::mat4 capsuleAxis(CapsuleDirection d) {
  switch (d) {
    // A quarter turn about z takes +y to -x; the sign does not matter, as a capsule looks the same
    // from both ends.
    case CapsuleDirection::X: return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1));
    case CapsuleDirection::Z: return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0));
    case CapsuleDirection::Y: break;
  }
  return glm::mat4(1.0f);
}

MeshShape shapeOf(const Collider& collider) {
  MeshShape shape{.center = collider.center};
  // A collider of a type not tested here keeps kind None, with only its centre filled in.
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    shape.kind = MeshShape::Kind::Box;
    shape.size = box->size;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    shape.kind = MeshShape::Kind::Sphere;
    shape.size = glm::vec3(sphere->radius * 2.0f);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    shape.kind = MeshShape::Kind::Capsule;
    const float r = capsule->radius;
    // The height includes both caps, so radius 0.5 and height 2 leave a shaft of 1. A height below
    // the diameter would go negative and is held at 0.
    shape.size = {2.0f * r, std::max(0.0f, capsule->height - 2.0f * r), 2.0f * r};
    shape.axis = capsuleAxis(capsule->direction);
  }
  return shape;
}

MeshShape shapeOf(const Primitive& primitive) {
  const MeshShape::Kind kind = primitive.shape == PrimitiveKind::Sphere     ? MeshShape::Kind::Sphere
                               : primitive.shape == PrimitiveKind::Cylinder ? MeshShape::Kind::Cylinder
                                                                            : MeshShape::Kind::Box;
  return {.kind = kind, .center = primitive.center, .size = primitive.size};
}

}  // namespace

void MeshRenderer::onAwake() {
  if (const Collider* collider = getComponent<Collider>())
    shape = shapeOf(*collider);
  else if (const Primitive* primitive = getComponent<Primitive>())
    shape = shapeOf(*primitive);
}

void MeshRenderer::reflect(Fields<MeshRenderer>& f) { f.field("sharedMaterials", &MeshRenderer::sharedMaterials); }

}  // namespace engine
