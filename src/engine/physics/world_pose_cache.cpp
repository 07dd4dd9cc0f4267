// Checking a cached pose against the hierarchy, and computing it afresh.
#include "engine/physics/world_pose_cache.h"

#include "engine/core/transform.h"

namespace engine {

bool WorldPoseCache::current(const Transform& transform, glm::vec3 local) const {
  if (!valid_ || !sameBits(local, local_)) return false;
  const Transform* t = &transform;
  for (const Link& link : chain_) {
    if (t != link.transform || t->changeStamp() != link.stamp) return false;
    t = t->parent();
  }
  return t == nullptr;  // and no parent was added above the old root
}

bool WorldPoseCache::update(const Transform& transform, glm::vec3 local) {
  if (current(transform, local)) return false;
  chain_.clear();
  for (const Transform* t = &transform; t; t = t->parent())
    chain_.push_back({t, t->changeStamp()});
  local_ = local;
  pose_ = {transform.transformPoint(local), transform.rotation(), transform.lossyScale()};
  valid_ = true;
  return true;
}

}  // namespace engine
