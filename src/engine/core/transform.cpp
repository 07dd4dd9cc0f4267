// Transform maths: world pose from the parent chain.
#include "engine/core/transform.h"

#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {

// Takes this transform out of its parent's list, keeping the order of the other children; the
// local pose is left as it was.
void Transform::detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (auto* p = parent; p; p = p->parent_)
    if (p == this) return;  // a cycle would make the world pose undefined
  // Read before the parent changes, since all three are derived through the old chain.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  owner_.world().structureChanged();
  detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Otherwise the local pose is kept, so the object moves into its new parent's frame.
  if (!worldPositionStays) return;
  setPosition(worldPos);
  setRotation(worldRot);
  // The setters cover position and rotation; scale is divided per axis here, so a world scale of 2
  // under a parent scaled 4 becomes 0.5.
  const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
  localScale = worldScale / parentScale;
}

glm::mat4 Transform::localToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::toMat4(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }

void Transform::setPosition(glm::vec3 world) {
  localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

// Cancels the parent's rotation, so that rotation() multiplies it back in and yields `world`.
void Transform::setRotation(glm::quat world) {
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// A plain product per axis that ignores rotation: a rotated child of an unevenly scaled parent is
// skewed in localToWorld, which this cannot express.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

glm::quat quatFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }

// Each level's scale, rotation and offset in turn: the same point as the matrix chain,
// without building 4 x 4 matrices on every query.
glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  const glm::vec3 inParent = localPosition + localRotation * (localScale * local);
  return parent_ ? parent_->transformPoint(inParent) : inParent;
}

// Undoes transformPoint: the ancestors first, from the root down, then this level's offset,
// rotation and scale in that order.
glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
  const glm::vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  return (glm::inverse(localRotation) * (inParent - localPosition)) / localScale;
}

void Transform::lookAt(glm::vec3 worldTarget) {
  const glm::vec3 dir = worldTarget - position();
  // A target at the object's own position gives no direction to normalize, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  // The left-handed variant points +z at the target, which is the axis forward() reads.
  setRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0)));
}

}  // namespace engine
