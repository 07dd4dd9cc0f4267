// Registration, the fixed step and the queries.
#include "engine/physics/physics_service.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body_step.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_raycast.h"
#include "engine/physics/vector_checks.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

// Walks from the object itself up through its parents, so `root` counts as within itself.
bool within(const Object& o, const Object& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->object() == &root) return true;
  return false;
}

// The rules that decide whether an overlap matters; whether the shapes touch is tested separately.
// The last line checks a.body for null first because two colliders without a body would otherwise
// compare equal, and a controller with no Rigidbody would never set off a static trigger.
bool triggerPair(const SimulatedCollider& a, const SimulatedCollider& b) {
  if (!a.collider->isTrigger && !b.collider->isTrigger) return false;
  if (!a.moves && !b.moves) return false;
  if (&a.collider->object() == &b.collider->object()) return false;
  return !(a.body && a.body == b.body);  // parts of one body do not trigger each other
}

}  // namespace

// ---- registration -------------------------------------------------------

void PhysicsService::add(Collider& collider) {
  // A non-zero id marks a collider as registered, so adding it twice does not list it twice.
  if (collider.simulationId_) return;
  collider.simulationId_ = ++nextId_;
  // Forgetting what the last step saw makes noteChanges treat the collider as changed, so its
  // overlaps are tested afresh even if it comes back exactly where it was.
  collider.seen_.reset();
  colliders_.push_back(&collider);
}

void PhysicsService::remove(Collider& collider) {
  if (!collider.simulationId_) return;
  // The tracker is told while the collider still carries its id, which is cleared last.
  triggers_.removed(collider);
  std::erase(colliders_, &collider);
  collider.simulationId_ = 0;
}

void PhysicsService::add(Rigidbody& body) {
  bodiesChanged_ = true;
  // The new version makes every lookup cached by bodyOf out of date.
  ++bodiesVersion_;
  bodies_.push_back(&body);
  // emplace leaves an existing entry alone, so the first body registered on an object remains the
  // one its colliders find.
  bodyByObject_.emplace(&body.object(), &body);
}

void PhysicsService::remove(Rigidbody& body) {
  bodiesChanged_ = true;
  ++bodiesVersion_;
  std::erase(bodies_, &body);
  const auto it = bodyByObject_.find(&body.object());
  if (it == bodyByObject_.end() || it->second != &body) return;
  bodyByObject_.erase(it);
  for (Rigidbody* other : bodies_)  // a second body on the same object takes over
    if (&other->object() == &body.object()) bodyByObject_.emplace(&other->object(), other);
}

void PhysicsService::add(BoxCollider2D& collider) { colliders2d_.push_back(&collider); }

void PhysicsService::remove(BoxCollider2D& collider) { std::erase(colliders2d_, &collider); }

// ---- the fixed step -----------------------------------------------------

Rigidbody* PhysicsService::bodyOf(const Collider& collider) const {
  // The nearest body up the hierarchy changes only with the hierarchy or the bodies.
  const std::uint64_t structure = collider.world().structureVersion();
  auto& found = collider.body_;
  if (found && found->structureVersion == structure && found->bodiesVersion == bodiesVersion_) return found->body;
  // The miss is stored before the search, so a collider with no body above it also answers from
  // the cache until the hierarchy or the bodies change.
  found = Collider::BodyLookup{structure, bodiesVersion_, nullptr};
  if (bodyByObject_.empty()) return nullptr;
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (const auto it = bodyByObject_.find(&t->object()); it != bodyByObject_.end()) return found->body = it->second;
  return nullptr;
}

SimulatedCollider PhysicsService::simulate(Collider& collider) const {
  const Collider::Placed& placed = collider.placed();
  SimulatedCollider s{&collider, placed.shape, placed.bounds, bodyOf(collider), !collider.isTrigger, false, false};
  s.moves = s.body != nullptr || collider.movesItself();
  s.valid = placed.finite;
  s.placement = placed.number;
  // The flag keeps a collider that stays invalid from logging at every step.
  if (!s.valid && !collider.warnedShape_) {
    collider.warnedShape_ = true;
    log::warning("PHYSICS: " + collider.typeName() + " on '" + collider.object().name +
                 "' has a position, rotation, scale or size that is not a number; it is left out");
  }
  return s;
}

void PhysicsService::snapshot() {
  step_.clear();
  step_.reserve(colliders_.size());
  for (Collider* c : colliders_) step_.push_back(simulate(*c));
}

// stepBodies has moved these transforms since the snapshot; without new shapes the trigger tests
// would use the positions from before the move.
void PhysicsService::refreshMoved() {
  // Kinematic bodies below a moving one are picked up at the next step.
  for (auto& s : step_)
    if (s.body && !s.body->isKinematic) s = simulate(*s.collider);
}

// Compares each collider with its state at the last step and stamps the changed ones with
// stepCount_, which triggerPairs then reads. It has to run after refreshMoved, or movement in this
// step would go unnoticed until the next.
void PhysicsService::noteChanges() {
  for (auto& s : step_) {
    auto& seen = s.collider->seen_;
    // A body added or removed anywhere may change which body any collider belongs to.
    s.changed = bodiesChanged_ || !seen || seen->placement != s.placement || seen->body != s.body ||
                seen->solid != s.solid || seen->valid != s.valid;
    if (!s.changed) continue;
    seen = Collider::Seen{s.placement, s.body, s.solid, s.valid};
    s.collider->changedAt_ = stepCount_;
  }
  // Cleared only after the loop, since every collider's test reads it.
  bodiesChanged_ = false;
}

std::vector<TriggerPair> PhysicsService::triggerPairs() const {
  // Most of a level stands still: a pair of unchanged colliders overlaps as it did, so only
  // pairs with a changed side go through the narrow phase.
  std::vector<TriggerPair> kept, found;
  kept.reserve(triggers_.overlaps().size());
  for (const TriggerPair& p : triggers_.overlaps())
    if (p.first->changedAt_ != stepCount_ && p.second->changedAt_ != stepCount_) kept.push_back(p);
  // A pair can trigger only with a changed side, a trigger side and a moving side, so pairs
  // that lack one of them between them are not even tested for overlap.
  constexpr std::uint8_t kChanged = 1, kTrigger = 2, kMoves = 4;
  std::vector<Bounds> boxes;
  std::vector<std::uint8_t> traits;
  std::vector<std::size_t> candidates;
  boxes.reserve(step_.size());
  traits.reserve(step_.size());
  // Boxes and traits get an entry even for invalid colliders, so that their indices match step_;
  // only `candidates` leaves those out.
  for (std::size_t i = 0; i < step_.size(); ++i) {
    const SimulatedCollider& s = step_[i];
    boxes.push_back(s.bounds);
    traits.push_back(static_cast<std::uint8_t>((s.changed ? kChanged : 0) | (s.collider->isTrigger ? kTrigger : 0) |
                                               (s.moves ? kMoves : 0)));
    if (s.valid) candidates.push_back(i);
  }
  const auto wanted = static_cast<std::uint8_t>(kChanged | kTrigger | kMoves);
  // The traits of both sides are combined: a changed moving collider (1 + 4) and a still trigger
  // (2) make 7 and are tested, while two changed triggers that do not move make only 3 and are
  // skipped.
  sweepAndPrune(boxes, traits, wanted, kChanged, candidates, [&](std::size_t i, std::size_t j) {
    const SimulatedCollider &a = step_[i], &b = step_[j];
    if (!triggerPair(a, b) || !contact(a.shape, b.shape)) return;
    // Putting the lower id first gives a pair the same form whichever side the sweep met first.
    const bool aFirst = a.collider->simulationId_ < b.collider->simulationId_;
    const SimulatedCollider &lo = aFirst ? a : b, &hi = aFirst ? b : a;
    found.push_back({lo.collider->simulationId_, hi.collider->simulationId_, lo.collider, hi.collider});
  });
  // std::merge needs both lists sorted. `found` arrives in sweep order, while `kept` relies on
  // overlaps() being in order already. No pair is in both, as one list needs two unchanged sides
  // and the other a changed one.
  std::sort(found.begin(), found.end());
  std::vector<TriggerPair> pairs;
  pairs.reserve(kept.size() + found.size());
  std::merge(kept.begin(), kept.end(), found.begin(), found.end(), std::back_inserter(pairs));
  return pairs;
}

void PhysicsService::fixedStep(World& world) {
  const float dt = world.clock().fixedDeltaTime;
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  ++stepCount_;
  snapshot();
  if (stepBodies(step_, bodies_, dt, gravity)) refreshMoved();
  noteChanges();
  triggers_.update(triggerPairs());
  triggers_.deliver();
}

// ---- queries ------------------------------------------------------------

std::optional<RaycastHit> PhysicsService::raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                  QueryTriggers triggers) const {
  const float length = safeLength(ray.direction);
  if (!finite(ray.origin) || !finite(ray.direction) || !(length > 0.0f) || std::isnan(maxDistance)) {
    log::warning("PHYSICS: Raycast needs a finite origin, a non-zero direction and a distance; nothing was cast");
    return std::nullopt;
  }
  // A negative distance is a plain miss without a warning; infinity passes and means no limit.
  if (maxDistance < 0.0f) return std::nullopt;
  // With a unit direction, distances are in world units: a hit 6 units away along (0, 0, 2) is
  // reported as 6, not 3.
  const glm::vec3 dir = ray.direction / length;
  std::optional<RaycastHit> best;
  for (Collider* c : colliders_) {
    if (!mask.contains(c->layer()) || (c->isTrigger && triggers == QueryTriggers::Ignore)) continue;
    const Collider::Placed& placed = c->placed();
    if (!placed.finite || !rayReaches(placed.bounds, ray.origin, dir, maxDistance)) continue;
    // The best distance so far becomes the limit for the remaining shapes. On an exact tie the
    // collider registered earlier stays, because the comparison below is strict.
    const auto hit = engine::raycast(placed.shape, ray.origin, dir, best ? best->distance : maxDistance);
    if (hit && (!best || hit->distance < best->distance))
      best = RaycastHit{c, ray.origin + dir * hit->distance, hit->normal, hit->distance};
  }
  return best;
}

BoxCollider2D* PhysicsService::overlapPoint(glm::vec2 point, LayerMask mask) const {
  for (BoxCollider2D* c : colliders2d_)
    if (mask.contains(c->layer()) && c->overlapPoint(point)) return c;
  return nullptr;
}

// Reads current placements rather than the step's snapshot, so it reflects transforms changed
// since then. Colliders of moving bodies are included, unlike in stepBodies, where only static and
// kinematic ones block.
std::vector<Shape> PhysicsService::solidShapesNear(const Bounds& region, const Object& self) const {
  std::vector<Shape> out;
  for (Collider* c : colliders_) {
    if (c->isTrigger || within(c->object(), self)) continue;
    const Collider::Placed& placed = c->placed();
    if (placed.finite && placed.bounds.intersects(region)) out.push_back(placed.shape);
  }
  return out;
}

}  // namespace engine
