// A dead enemy's pose: nothing turns while it lives; once dead, each part turns about its pivot
// and moves, eased in, ending at the pose, on top of whatever moved the part meanwhile.
#include "../combat/play_fixture.h"

#include "spellstride/enemies/EnemyDeathPose.h"

#include <glm/gtc/quaternion.hpp>

namespace play_test {
namespace {

constexpr float kNear = 1e-4f;

void expectNear(glm::vec3 got, glm::vec3 want, const char* what) {
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(got[axis], want[axis], kNear) << what << ", axis " << axis;
}

class DeathPoseTest : public PlayTest {
 protected:
  void SetUp() override {
    build([&] {
      makePlayer(0.0f);
      enemy = &makeEnemy(EnemyType::SPIDER, {0.0f, 0.0f, 50.0f}, spell(SpellElement::ICE));
      auto& model = *enemy->ModelTransform;
      leg = &at("Leg", {0.0f, 0.0f, 0.0f}, &model);
      leg->transform().setLocalPosition({1.0f, 1.0f, 0.0f});
      flown = &at("Flown", {0.0f, 0.0f, 0.0f}, &model);
      flown->transform().setLocalPosition({0.0f, 2.0f, 0.0f});
      pose = &model.addComponent<EnemyDeathPose>();
      pose->Seconds = 0.5f;
      // Rolled over about the point under the body, and lifted; the other one turns in place.
      pose->Parts = {{leg->ref(), {0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
                     {flown->ref(), {90.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}};
    });
  }

  Enemy* enemy = nullptr;
  engine::Object* leg = nullptr;
  engine::Object* flown = nullptr;
  EnemyDeathPose* pose = nullptr;
};

TEST_F(DeathPoseTest, TheBodyLiesDownOnceDeadAndKeepsWhatElseMovedIt) {
  frames(30);
  expectNear(leg->transform().localPosition(), {1.0f, 1.0f, 0.0f}, "alive, the leg stays");
  ASSERT_TRUE(enemy->OnHitByProjectile(SpellElement::ICE));
  frames(15);  // halfway: eased in, so less than half of the way
  const float halfway = glm::degrees(glm::angle(leg->transform().localRotation()));
  EXPECT_GT(halfway, 1.0f);
  EXPECT_LT(halfway, 45.0f);
  for (int frame = 0; frame < 30; ++frame) {
    flown->transform().setLocalPosition(flown->transform().localPosition() + glm::vec3(0.0f, 0.0f, -0.1f));  // as a ragdoll's flight would
    frames(1);
  }
  // (1, 1) turned a quarter about the origin is (-1, 1); then lifted by 0.5.
  expectNear(leg->transform().localPosition(), {-1.0f, 1.5f, 0.0f}, "the leg's place");
  EXPECT_NEAR(glm::degrees(glm::angle(leg->transform().localRotation())), 90.0f, 0.01f);
  expectNear(flown->transform().localPosition(), {0.0f, 2.0f, -3.0f}, "turned in place, the flight kept");
  frames(30);
  expectNear(leg->transform().localPosition(), {-1.0f, 1.5f, 0.0f}, "and there it stays");
}

}  // namespace
}  // namespace play_test
