// A dead enemy's fall: parts turned about their pivots, eased in like something dropping.
#include "spellstride/enemies/EnemyDeathPose.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "spellstride/enemies/Enemy.h"

#include <algorithm>

void DeathPosePart::reflect(engine::Fields<DeathPosePart>& f) {
  f.field("Part", &DeathPosePart::Part)
      .field("Turn", &DeathPosePart::Turn)
      .field("Pivot", &DeathPosePart::Pivot)
      .field("Move", &DeathPosePart::Move);
}

void EnemyDeathPose::onStart() {
  if (auto* enemy = object().getComponentInParent<Enemy>()) enemy_ = enemy->ref<Enemy>();
}

void EnemyDeathPose::onLateUpdate() {
  const double now = world().clock().time;
  if (started_ < 0.0) {
    const auto* enemy = enemy_.get();
    if (!enemy || enemy->GetStatus() != EnemyStatus::DEAD) return;
    start(now);
  }
  const float t = Seconds > 0.0f ? std::clamp(static_cast<float>((now - started_) / Seconds), 0.0f, 1.0f) : 1.0f;
  fallTo(t * t);
}

// The pose is laid over the body as it was at the death, whatever the clip had made of it.
void EnemyDeathPose::start(double now) {
  started_ = now;
  rests_.assign(Parts.size(), Rest{});
  for (std::size_t i = 0; i < Parts.size(); ++i)
    if (const auto* part = Parts[i].Part.get())
      rests_[i] = {part->transform().localRotation(), part->transform().localPosition(), glm::vec3(0.0f)};
}

void EnemyDeathPose::fallTo(float share) {
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    const DeathPosePart& p = Parts[i];
    auto* part = p.Part.get();
    if (!part) continue;
    engine::Transform& t = part->transform();
    const glm::quat turn = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), engine::quatFromEuler(p.Turn), share);
    t.setLocalRotation(turn * rests_[i].rotation);
    // Only the fall's own step is added, so a ragdoll piece keeps what its body's motion gave it.
    const glm::vec3 from = rests_[i].position;
    const glm::vec3 placed = p.Pivot + turn * (from - p.Pivot) - from + p.Move * share;
    t.setLocalPosition(t.localPosition() + (placed - rests_[i].placed));
    rests_[i].placed = placed;
  }
}

void EnemyDeathPose::reflect(engine::Fields<EnemyDeathPose>& f) {
  f.field("Parts", &EnemyDeathPose::Parts).field("Seconds", &EnemyDeathPose::Seconds);
}
