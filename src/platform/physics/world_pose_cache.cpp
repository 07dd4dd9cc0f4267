// Checking a cached pose against the hierarchy, and computing it afresh.
#include "platform/physics/world_pose_cache.h"

#include "platform/transform.h"

#include <cstring>

namespace engine {
namespace {

// Bit for bit, so a NaN or a signed zero counts as unchanged only when it is the very same.
template <class T>
bool same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool WorldPoseCache::current(const Transform& transform, glm::vec3 local) const {
  if (!valid_ || !same(local, local_)) return false;
  const Transform* t = &transform;
  for (const Link& link : chain_) {
    if (t != link.transform || !same(t->localPosition, link.position) || !same(t->localRotation, link.rotation) ||
        !same(t->localScale, link.scale))
      return false;
    t = t->parent();
  }
  return t == nullptr;  // and no parent was added above the old root
}

WorldPose WorldPoseCache::get(const Transform& transform, glm::vec3 local) {
  if (current(transform, local)) return pose_;
  chain_.clear();
  for (const Transform* t = &transform; t; t = t->parent())
    chain_.push_back({t, t->localPosition, t->localRotation, t->localScale});
  local_ = local;
  pose_ = {transform.transformPoint(local), transform.rotation(), transform.lossyScale()};
  valid_ = true;
  return pose_;
}

}  // namespace engine
