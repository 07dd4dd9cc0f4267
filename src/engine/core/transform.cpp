// Transform maths: world pose from the parent chain.
#include "engine/core/transform.h"

#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

// Derives world poses from local ones by walking up the parent chain on every query; no world pose
// is stored. World setters convert into the parent's space and end in the local setters, which
// take a new stamp from the shared count only when the value differs. A transform's stamp does not
// move when an ancestor moves, so a cached world pose must compare the stamps of the whole chain.
std::uint64_t Transform::nextChangeStamp() {
  // Worlds may step on several threads (the tests'), so the count is shared safely.
  static std::atomic<std::uint64_t> count{0};
  // Only uniqueness matters, so relaxed order is enough. The first stamp is 1, and 0 is never
  // handed out.
  return count.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Transform::changed() { changeStamp_ = nextChangeStamp(); }

namespace {

// Writes `value` and says whether a bit of it changed: writing the same pose is no change.
template <class T>
bool assign(T& field, const T& value) {
  // Compares bits, not numbers: 0.0 and -0.0 differ here, while a NaN with the same bits counts as
  // unchanged.
  if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
  field = value;
  return true;
}

}  // namespace

void Transform::setLocalPosition(glm::vec3 position) {
  if (assign(localPosition_, position)) changed();
}

void Transform::setLocalRotation(glm::quat rotation) {
  if (assign(localRotation_, rotation)) changed();
}

void Transform::setLocalScale(glm::vec3 scale) {
  if (assign(localScale_, scale)) changed();
}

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
  // Read the world pose before detach(), while the old parent still takes part in it.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  owner_.world().structureChanged();
  detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  changed();
  // Without worldPositionStays the local numbers are kept, so the object moves to wherever they
  // put it under the new parent.
  if (!worldPositionStays) return;
  setPosition(worldPos);
  setRotation(worldRot);
  const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
  // World scale 2 under a parent of scale 4 becomes local scale 0.5.
  setLocalScale(worldScale / parentScale);
}

glm::mat4 Transform::localToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(glm::vec3 world) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(glm::quat world) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// Multiplies scales axis by axis and ignores the rotations between levels, so skew from a rotated
// child under an uneven scale is not represented.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::quat quatFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }

// Each level's scale, rotation and offset in turn: the same point as the matrix chain,
// without building 4 x 4 matrices on every query.
glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  const glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->transformPoint(inParent) : inParent;
}

// Undoes transformPoint() from the root down, which needs non-zero scales. With no parent or
// rotation, offset 1 and scale 2, world x 5 gives (5 - 1) / 2 = 2.
glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
  const glm::vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::lookAt(glm::vec3 worldTarget) {
  const glm::vec3 dir = worldTarget - position();
  // A target at the transform's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0)));
}

}  // namespace engine
