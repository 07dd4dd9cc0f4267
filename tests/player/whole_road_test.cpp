// The road of one spell, played through input only: a stroke on the canvas and the finger
// lift; in that same frame the drawing is finished, recognised and cast; then the projectile
// flies and the enemy dies.
#include "player_fixture.h"

#include "engine/core/log.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/ProjectileManager.h"
#include "spellstride/gesture/GestureTemplates.h"

#include <cmath>

namespace player_test {
namespace {

// A V and an O in canvas pixels: the V casts Fire, the O would cast Ice.
std::vector<glm::vec2> vee() {
  std::vector<glm::vec2> out;
  for (int i = 0; i <= 10; ++i) out.push_back({10.0f + 2.2f * i, 50.0f - 4.0f * i});
  for (int i = 1; i <= 10; ++i) out.push_back({32.0f + 2.2f * i, 10.0f + 4.0f * i});
  for (auto& p : out) p = glm::round(p);
  return out;
}
PointList pointsOf(const std::vector<glm::vec2>& pixels) {
  PointList out;
  for (const auto& p : pixels) out.emplace_back(p.x, p.y, 0);
  return out;
}
PointList circle() {
  PointList out;
  for (int i = 0; i < 24; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
    out.emplace_back(std::round(32.0f + 20.0f * std::cos(a)), std::round(32.0f + 20.0f * std::sin(a)), 0);
  }
  return out;
}

// The frame in which each link of the chain ran.
struct RoadProbe {
  engine::World& world;
  std::vector<std::pair<std::string, std::int64_t>> links;

  explicit RoadProbe(engine::World& w) : world(w) {
    subscriptions.subscribe<&RoadProbe::ended>(GameAction::DrawingSpellEnded, this);
    subscriptions.subscribe<&RoadProbe::finish>(DrawActions::FinishDraw, this);
    subscriptions.subscribe<&RoadProbe::drawn>(DrawActions::OnDrawFinished, this);
    subscriptions.subscribe<&RoadProbe::recognised>(DrawActions::SendRecognitionResult, this);
    subscriptions.subscribe<&RoadProbe::cast>(GameAction::EnemyCounterSpellShouldDisappear, this);
  }
  RoadProbe(const RoadProbe&) = delete;
  RoadProbe& operator=(const RoadProbe&) = delete;

 private:
  void note(const std::string& what) { links.emplace_back(what, world.clock().frameCount); }
  void ended() { note("DrawingSpellEnded"); }
  void finish() { note("FinishDraw"); }
  void drawn(const std::vector<DollarPoint>& points) { note("OnDrawFinished " + std::to_string(points.size())); }
  void recognised(const std::string& name) { note("SendRecognitionResult " + name); }
  void cast() { note("EnemyCounterSpellShouldDisappear"); }
  Subscriptions subscriptions;
};

class WholeRoadTest : public PlayFixture {
 protected:
  void SetUp() override {
    auto& templates = GestureTemplates::Get();
    templates.RawTemplates = {{"Ice", circle()}, {"Fire", pointsOf(vee())}};
    templates.ProceedTemplates.clear();
    ASSERT_TRUE(world.loadScene("Scenes/Road"));
  }
  // Canvas pixel (x, y) on the screen: the 64-pixel canvas fills the middle 512 screen pixels.
  static glm::vec2 screenOf(glm::vec2 pixel) { return glm::vec2(256.0f) + pixel * 8.0f; }
  Enemy* spider() const { return world.findFirst<Enemy>(); }

  RoadProbe road{world};
  engine::LogCapture logs;
};

TEST_F(WholeRoadTest, AStrokeAndALiftCastTheSpellInOneFrameAndTheProjectileKillsTheEnemy) {
  run(1);  // the caster chooses the spider, 8 units ahead
  const auto stroke = vee();
  input.press(screenOf(stroke.front()));
  run(1);
  for (std::size_t i = 1; i < stroke.size(); ++i) {  // one point a frame, as a finger draws
    input.moveTo(screenOf(stroke[i]));
    run(1);
  }
  EXPECT_TRUE(road.links.empty());
  EXPECT_TRUE(world.findAll<ProjectileManager>().empty());

  input.release();
  run(1);
  const std::int64_t lift = world.clock().frameCount;
  using Link = std::pair<std::string, std::int64_t>;
  EXPECT_EQ(road.links, (std::vector<Link>{{"DrawingSpellEnded", lift},
                                           {"FinishDraw", lift},
                                           {"OnDrawFinished " + std::to_string(stroke.size()), lift},
                                           {"SendRecognitionResult Fire", lift},
                                           {"EnemyCounterSpellShouldDisappear", lift}}));
  EXPECT_TRUE(logs.contains("[Player]Distance to closest enemy 8"));
  EXPECT_TRUE(logs.contains("[Player]Can cast Fire"));
  const auto bolts = world.findAll<ProjectileManager>();
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_EQ(bolts[0]->Element, SpellElement::FIRE);
  auto bolt = bolts[0]->ref<ProjectileManager>();

  // 20 units a second over the 7.5 units to the spider's body.
  float lastGap = 1e9f;
  int frames = 0;
  while (bolt && frames < 60) {
    const float gap = glm::distance(bolt->transform().position(), spider()->GetCenterOfCollider());
    EXPECT_LT(gap, lastGap);  // it closes in every frame
    lastGap = gap;
    run(1);
    ++frames;
  }
  EXPECT_FALSE(bolt);
  EXPECT_GT(frames, 15);
  ASSERT_NE(spider(), nullptr);
  EXPECT_EQ(spider()->GetStatus(), EnemyStatus::DEAD);
  run(1);
  EXPECT_EQ(spider()->Animator->currentStateName(), "Death");
}

TEST_F(WholeRoadTest, TheWrongGlyphIsRecognisedButRefusedAndTheEnemyLives) {
  run(1);
  const PointList ring = circle();
  input.press(screenOf({ring.front().Point.x, ring.front().Point.y}));
  run(1);
  for (std::size_t i = 1; i < ring.size(); ++i) {
    input.moveTo(screenOf({ring[i].Point.x, ring[i].Point.y}));
    run(1);
  }
  input.release();
  run(30);
  EXPECT_TRUE(logs.contains("[Player]Cant cast. Bad element"));
  ASSERT_GE(road.links.size(), 4u);
  EXPECT_EQ(road.links[3].first, "SendRecognitionResult Ice");
  EXPECT_TRUE(world.findAll<ProjectileManager>().empty());
  EXPECT_EQ(spider()->GetStatus(), EnemyStatus::ALIVE);
}

}  // namespace
}  // namespace player_test
