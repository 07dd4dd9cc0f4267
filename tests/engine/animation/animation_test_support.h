// Components the animation tests animate: an event sink, a limb aimer and a marker.
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/reflect_json.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace animation_test {

class EventSink : public engine::Component {
 public:
  int melee = 0;
  int ikCalls = 0;
  std::vector<std::string> notes;
  std::vector<std::string>* journal = nullptr;  // outlives the sink, for objects that destroy themselves
  void CastMeleeAttack() { ++melee; }
  void Note(const std::string& text) {
    notes.push_back(text);
    if (journal) journal->push_back(text);
  }
  void Explode() { throw std::runtime_error("kaboom"); }
  void SelfDestruct() { world().destroy(object()); }
  void onAnimatorIK(int) override { ++ikCalls; }
  static void reflect(engine::Fields<EventSink>& f) {
    f.op("CastMeleeAttack", &EventSink::CastMeleeAttack)
        .op("Note", &EventSink::Note)
        .op("Explode", &EventSink::Explode)
        .op("SelfDestruct", &EventSink::SelfDestruct);
  }
};

class Marker : public engine::Component {
 public:
  int flashes = 0;
};

// Pins the left hand like the game's IK bone does: weights 1, goal at a fixed pose.
class Aimer : public engine::Component {
 public:
  int calls = 0;
  int lastLayer = -1;
  void Flash(engine::Ref<Marker> marker) {
    if (marker) ++marker->flashes;
  }
  void onAnimatorIK(int layer) override {
    ++calls;
    lastLayer = layer;
    auto* animator = getComponent<engine::Animator>();
    animator->setIKPositionWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
    animator->setIKRotationWeight(engine::AvatarIKGoal::LeftHand, 2.0f);  // clamped to 1
    animator->setIKPosition(engine::AvatarIKGoal::LeftHand, {1.0f, 2.0f, 3.0f});
    animator->setIKRotation(engine::AvatarIKGoal::LeftHand, glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
  }
  static void reflect(engine::Fields<Aimer>& f) { f.op("Flash", &Aimer::Flash); }
};

inline void registerTestTypes() {
  engine::registerAnimationTypes();
  engine::types().component<EventSink>("EventSink");
  engine::types().component<Marker>("Marker");
  engine::types().component<Aimer>("Aimer");
}

struct Fixture {
  Fixture() { registerTestTypes(); }

  // An object with an event sink and an animator playing the controller at `path`.
  engine::Animator& spawn(const std::string& path, const std::string& name = "Troll") {
    engine::Object& o = world.createObject(name);
    o.addComponent<EventSink>();
    auto& animator = o.addComponent<engine::Animator>();
    animator.controller = world.assets().load<engine::AnimatorController>(path);
    return animator;
  }
  static EventSink& sink(engine::Animator& a) { return *a.getComponent<EventSink>(); }
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.step(dt);
  }

  engine::World world{ANIMATION_TEST_DATA_DIR};
};

}  // namespace animation_test
