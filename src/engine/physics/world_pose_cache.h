// A collider's world pose, kept while its transform and every parent keep their change stamps:
// for a collider that stands still, a comparison instead of three walks up the hierarchy.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

class Transform;

struct WorldPose {
  glm::vec3 point{0.0f};  // the local point asked for, in world space
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};  // the lossy scale
};

// Bit for bit, so a NaN or a signed zero counts as unchanged only when it is the very same.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class WorldPoseCache {
 public:
  // Brings the pose up to date with the hierarchy: transform.transformPoint(local),
  // rotation() and lossyScale(), bit for bit. False when nothing it depends on changed
  // since the last call, so the pose is the one it was.
  bool update(const Transform& transform, glm::vec3 local);
  const WorldPose& pose() const { return pose_; }

 private:
  struct Link {
    const Transform* transform = nullptr;  // only compared, never followed: it may be gone
    std::uint64_t stamp = 0;
  };
  bool current(const Transform& transform, glm::vec3 local) const;

  std::vector<Link> chain_;  // the transform first, then each parent up to the root
  glm::vec3 local_{0.0f};
  WorldPose pose_;
  bool valid_ = false;
};

}  // namespace engine
