// An object's place in the hierarchy: local pose, parent and ordered children; world pose derived.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Object;

glm::quat quatFromEuler(glm::vec3 degrees);

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(glm::vec3 position);
  void setLocalRotation(glm::quat rotation);
  void setLocalScale(glm::vec3 scale);

  // Moves on whenever the local pose changes (bit for bit) or the parent does. Taken from one
  // count shared by every transform, so a transform made later at a freed one's address never
  // shows an old stamp: caches of world poses compare stamps instead of poses.
  std::uint64_t changeStamp() const { return changeStamp_; }

  Object& object() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Keeps the world pose when worldPositionStays, as a designer dragging in the editor expects.
  void setParent(Transform* parent, bool worldPositionStays = true);

  glm::mat4 localToWorld() const;
  glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  glm::quat rotation() const;
  void setRotation(glm::quat world);
  glm::vec3 lossyScale() const;
  // Degrees, applied z, then x, then y, the order level designers author in.
  void setEulerAngles(glm::vec3 degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 transformPoint(glm::vec3 local) const;
  glm::vec3 inverseTransformPoint(glm::vec3 world) const;
  void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }
  void lookAt(glm::vec3 worldTarget);

 private:
  static std::uint64_t nextChangeStamp();
  void detach();
  void changed();

  Object& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t changeStamp_ = nextChangeStamp();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
