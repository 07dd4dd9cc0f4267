// A world with helpers that place colliders and bodies, and a journal of trigger calls.
#pragma once

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Builds small physics scenes in one world and moves time forward only when a test calls steps().
// Helpers attach colliders and bodies to objects made by at() and return references, so a test can
// adjust them further before stepping. Trigger calls from all listening objects go into one shared
// list, which keeps their order across objects.
constexpr float kStep = 0.02f;  // one physics step per frame

// Writes "Receiver+Other" on enter and "Receiver-Other" on exit; an optional reaction runs
// after the entry is written.
class TriggerJournal : public engine::Component {
 public:
  // Not owned, and used by both callbacks without a check, so it must be set before any trigger
  // call arrives; listen() does this right after adding the component.
  std::vector<std::string>* journal = nullptr;
  std::function<void(engine::Collider&)> onEnter;
  void onTriggerEnter(engine::Collider& other) override {
    journal->push_back(object().name + "+" + other.object().name);
    if (onEnter) onEnter(other);
  }
  void onTriggerExit(engine::Collider& other) override {
    journal->push_back(object().name + "-" + other.object().name);
  }
};

class PhysicsTest : public ::testing::Test {
 public:
  engine::Object& at(const std::string& name, glm::vec3 position, engine::Object* parent = nullptr) {
    auto& o = world.createObject(name, parent);
    // The position is in world space even under a parent: a head placed at y = 2.0 below a spine
    // at 1.6 is expected to be at 2.0.
    o.transform().setPosition(position);
    return o;
  }
  TriggerJournal& listen(engine::Object& o) {
    auto& j = o.addComponent<TriggerJournal>();
    j.journal = &journal;
    return j;
  }
  engine::BoxCollider& box(engine::Object& o, glm::vec3 size, bool trigger = false) {
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  engine::SphereCollider& sphere(engine::Object& o, float radius, bool trigger = false) {
    auto& c = o.addComponent<engine::SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  engine::Rigidbody& kinematic(engine::Object& o) {
    auto& b = o.addComponent<engine::Rigidbody>();
    b.isKinematic = true;
    return b;
  }
  engine::Object& ground() {
    auto& g = at("Ground", {0, -0.5f, 0});
    // One unit thick and centred at -0.5, so the top face is the plane y = 0 that expected resting
    // heights are measured from.
    box(g, {100, 1, 100});
    return g;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(kStep);
  }

  engine::World world;
  std::vector<std::string> journal;
};

}  // namespace physics_test
