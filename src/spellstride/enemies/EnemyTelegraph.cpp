// The telegraph follows the forecast up exactly, so it always starts LeadSeconds before the
// hit, and eases back down, so a blow reads as the arms coming down rather than a snap.
#include "spellstride/enemies/EnemyTelegraph.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/EnemyAttackForecast.h"

#include <algorithm>

// Poses and tints an enemy as its next hit approaches. At start the enemy is found on this object
// or above it, and the rest pose of each listed part is recorded, before anything is posed. Each
// late update then turns the forecast's seconds into a strength from 0 to 1 and lays the pose over
// that recorded rest. Without an enemy, or once it is no longer alive, the component disables
// itself.
void EnemyTelegraph::onStart() {
  auto* enemy = getComponent<Enemy>();
  if (!enemy) enemy = object().getComponentInParent<Enemy>();
  if (!enemy) {
    setEnabled(false);
    return;
  }
  enemy_ = enemy->ref<Enemy>();
  findParts(enemy->object());
  if (GlowColor.a > 0.0f && enemy->ModelTransform)
    for (auto* renderer : enemy->ModelTransform->getComponentsInChildren<engine::MeshRenderer>(true))
      glowing_.push_back(renderer->ref<engine::MeshRenderer>());
}

namespace {

// Searches depth first and returns the first match, so a deep part in an earlier branch wins over
// a direct child in a later one. The root's own name is not tested.
engine::Object* findNamed(engine::Object& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    if (child->object().name == name) return &child->object();
    if (auto* below = findNamed(child->object(), name)) return below;
  }
  return nullptr;
}

bool below(const engine::Object& part, const engine::Object& other) {
  for (const engine::Transform* up = part.transform().parent(); up; up = up->parent())
    if (&up->object() == &other) return true;
  return false;
}

}  // namespace

void EnemyTelegraph::findParts(engine::Object& enemy) {
  for (const auto& p : Poses) {
    engine::Object* part = findNamed(enemy, p.Part);
    if (!part) {
      engine::log::warning("TELEGRAPH: object '" + enemy.name +
                           "', component 'EnemyTelegraph', field 'Poses': no part named '" + p.Part + "' below it");
      // An empty entry keeps rest_ index for index with Poses, which pose() relies on.
      rest_.push_back({});
      continue;
    }
    const engine::Transform& t = part->transform();
    rest_.push_back({part->ref(), t.localPosition(), t.localRotation(), t.localScale()});
  }
  // A part that hangs below another posed part already follows it: posed again, it would turn twice.
  for (Rest& r : rest_) {
    const engine::Object* part = r.part.get();
    const bool follows = part && std::any_of(rest_.begin(), rest_.end(), [&](const Rest& other) {
                           const engine::Object* o = other.part.get();
                           return o && o != part && below(*part, *o);
                         });
    // Only the reference is cleared, not the entry, so the indices still match. In a chain of
    // posed parts the topmost keeps its reference, and so those further down are still found to
    // follow it.
    if (follows) r.part = {};
  }
}

float EnemyTelegraph::strengthFor(float secondsToHit) const {
  if (LeadSeconds <= 0.0f) return secondsToHit <= 0.0f ? 1.0f : 0.0f;
  // With LeadSeconds 1, a hit 0.75 s away gives t = 0.25 and a strength of about 0.16; at 0.5 s
  // both are 0.5. Hits further off than LeadSeconds clamp to 0.
  const float t = std::clamp(1.0f - secondsToHit / LeadSeconds, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);  // a wind-up: slow to leave rest, slow into the full pose
}

void EnemyTelegraph::onLateUpdate() {
  const auto* enemy = enemy_.get();
  // The ragdoll or the death clip has the body now.
  if (!enemy || enemy->GetStatus() != EnemyStatus::ALIVE) {
    setEnabled(false);
    return;
  }
  const auto seconds = SecondsUntilHit(*enemy, LeadSeconds);
  const float target = seconds ? strengthFor(*seconds) : 0.0f;
  const float dt = world().clock().deltaTime;
  // Falls at a steady rate, from 1 to 0 in EaseBackSeconds: with 0.25 and a frame of 0.05 s, each
  // frame takes off 0.2.
  const float easedBack = EaseBackSeconds > 0.0f ? strength_ - dt / EaseBackSeconds : 0.0f;
  const float next = std::max(target, easedBack);
  // Skips idle frames only. The frame that first reaches 0 still goes on to pose(), which puts the
  // parts back at rest.
  if (next == strength_ && next == 0.0f) return;
  strength_ = std::clamp(next, 0.0f, 1.0f);
  pose(strength_);
}

void EnemyTelegraph::pose(float strength) {
  for (std::size_t i = 0; i < Poses.size(); ++i) {
    auto* part = rest_[i].part.get();
    if (!part) continue;
    const TelegraphPose& p = Poses[i];
    const Rest& r = rest_[i];
    const glm::quat turn = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), engine::quatFromEuler(p.Rotation), strength);
    engine::Transform& t = part->transform();
    // Computed from the recorded rest, not the current transform, so nothing accumulates between
    // frames and strength 0 gives the rest position. The offset is added after the turn and is not
    // rotated by it.
    t.setLocalPosition(p.Pivot + turn * (r.position - p.Pivot) + p.Offset * strength);
    t.setLocalRotation(turn * r.rotation);
    t.setLocalScale(r.scale * glm::mix(glm::vec3(1.0f), p.Scale, strength));
  }
  for (const auto& ref : glowing_)
    if (auto* renderer = ref.get()) renderer->tint = glm::vec4(glm::vec3(GlowColor), GlowColor.a * strength);
}

void EnemyTelegraph::reflect(engine::Fields<EnemyTelegraph>& f) {
  f.field("LeadSeconds", &EnemyTelegraph::LeadSeconds)
      .field("EaseBackSeconds", &EnemyTelegraph::EaseBackSeconds)
      .field("Poses", &EnemyTelegraph::Poses)
      .field("GlowColor", &EnemyTelegraph::GlowColor);
}
