// Random scenes along a long road, stepped while things move, switch on and off, change layer
// and gain or lose bodies: the overlaps the trigger calls report are, after every step, the
// ones that testing every pair of colliders with the trigger rules gives.
#include "physics_fixture.h"

#include "engine/physics/contact.h"

#include <random>
#include <set>
#include <utility>

namespace physics_test {
namespace {

using NamePair = std::pair<std::string, std::string>;

// Keeps, from each side's own calls, whom it overlaps now.
class OverlapRecord : public engine::Component {
 public:
  std::set<NamePair>* record = nullptr;
  void onTriggerEnter(engine::Collider& other) override { record->insert({object().name, other.object().name}); }
  void onTriggerExit(engine::Collider& other) override { record->erase({object().name, other.object().name}); }
};

class TriggerPairsTest : public PhysicsTest, public ::testing::WithParamInterface<unsigned> {
 public:
  struct Thing {
    engine::Object* object = nullptr;
    engine::Collider* collider = nullptr;
    engine::Rigidbody* body = nullptr;
  };

  void build(std::mt19937& random) {
    std::uniform_real_distribution<float> across(-3.0f, 3.0f), along(0.0f, 120.0f), size(0.3f, 2.5f);
    std::bernoulli_distribution half(0.5), rare(0.2);
    for (int i = 0; i < 40; ++i) {
      const std::string name = "T" + std::to_string(i);
      // Every fifth rides on an earlier one, so its parent's move or body carries it.
      engine::Object* parent = i % 5 == 4 ? things[static_cast<std::size_t>(i - 2)].object : nullptr;
      auto& o = at(name, {across(random), across(random) / 3.0f, along(random)}, parent);
      if (parent) o.transform().setLocalPosition({across(random) / 2.0f, 0.5f, across(random) / 2.0f});
      o.layer = static_cast<int>(random() % 4);
      Thing t{&o};
      t.collider = half(random) ? static_cast<engine::Collider*>(&box(o, {size(random), size(random), size(random)},
                                                                       half(random)))
                                : &sphere(o, size(random) / 2.0f, half(random));
      if (rare(random)) t.body = &kinematic(o);
      o.addComponent<OverlapRecord>().record = &reported;
      things.push_back(t);
    }
    auto& road = at("Road", {0, -1, 60});
    box(road, {8, 1, 130});
    road.addComponent<OverlapRecord>().record = &reported;
    things.push_back({&road, road.getComponent<engine::Collider>()});
  }

  // What one random frame does to the scene before it steps.
  void stir(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, things.size() - 2);  // the road stays
    std::uniform_real_distribution<float> nudge(-1.5f, 1.5f);
    for (int k = 0; k < 6; ++k) {
      Thing& t = things[pick(random)];
      switch (random() % 8) {
        case 0: case 1: case 2:
          t.object->transform().setPosition(t.object->transform().position() + glm::vec3(nudge(random), 0, nudge(random)));
          break;
        case 3: t.collider->setEnabled(!t.collider->enabled()); break;
        case 4: t.object->setActive(!t.object->activeSelf()); break;
        case 5: t.object->layer = static_cast<int>(random() % 4); break;
        case 6:
          if (t.body)
            t.body->setEnabled(!t.body->enabled());
          else
            t.body = &kinematic(*t.object);
          break;
        default: t.collider->isTrigger = !t.collider->isTrigger; break;
      }
    }
  }

  // A side switched off hears no exit: its own record of overlaps goes with it.
  void forgetSwitchedOff() {
    for (const Thing& t : things)
      if (!simulated(t)) std::erase_if(reported, [&](const NamePair& p) { return p.first == t.object->name; });
  }

  static bool simulated(const Thing& t) { return t.collider->isActiveAndEnabled(); }

  // The body a collider moves with: the nearest enabled one up its hierarchy.
  const engine::Rigidbody* bodyOf(const engine::Object& o) const {
    for (const engine::Transform* tr = &o.transform(); tr; tr = tr->parent())
      for (const Thing& t : things)
        if (t.object == &tr->object() && t.body && t.body->isActiveAndEnabled()) return t.body;
    return nullptr;
  }

  std::set<NamePair> everyPair() const {
    std::set<NamePair> out;
    for (std::size_t i = 0; i < things.size(); ++i)
      for (std::size_t j = i + 1; j < things.size(); ++j) {
        const Thing &a = things[i], &b = things[j];
        if (!simulated(a) || !simulated(b)) continue;
        if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
        const engine::Rigidbody *bodyA = bodyOf(*a.object), *bodyB = bodyOf(*b.object);
        if (!bodyA && !bodyB) continue;
        if (bodyA && bodyA == bodyB) continue;
        if (!engine::contact(a.collider->worldShape(), b.collider->worldShape())) continue;
        out.insert({a.object->name, b.object->name});
        out.insert({b.object->name, a.object->name});
      }
    return out;
  }

  std::vector<Thing> things;
  std::set<NamePair> reported;
};

TEST_P(TriggerPairsTest, EveryStepReportsTheOverlapsThatTestingEveryPairFinds) {
  std::mt19937 random(GetParam());
  build(random);
  std::size_t seen = 0;
  for (int frame = 0; frame < 150; ++frame) {
    stir(random);
    forgetSwitchedOff();
    steps(1);
    const std::set<NamePair> expected = everyPair();
    ASSERT_EQ(reported, expected) << "seed " << GetParam() << ", frame " << frame;
    seen += expected.size();
  }
  EXPECT_GT(seen, 0u) << "the scene should have overlapped somewhere";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TriggerPairsTest, ::testing::Values(1u, 2u, 3u, 17u, 123u, 9001u));

}  // namespace
}  // namespace physics_test
