// A thumb that keeps to one side of the screen: drawing also steers the runner, so every
// shipped level, played with each glyph drawn in the left, the middle or the right third, must
// still be won, and the runner must never stand still with no panel up.
#include "../support/autoplay_fixture.h"
#include "../support/runner_watchdog.h"
#include "app/autoplay.h"
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/model/Spell.h"
#include "spellstride/model/SpellContainer.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace {

using ::testing::IsEmpty;

struct Side {
  const char* name;
  bot::DrawingSpot spot;
};

void PrintTo(const Side& side, std::ostream* out) { *out << side.name << " third"; }

const Side kSides[] = {{"Left", bot::DrawingSpot::LeftThird},
                       {"Middle", bot::DrawingSpot::MiddleThird},
                       {"Right", bot::DrawingSpot::RightThird}};

// The glyphs the recogniser took, by the spell's name.
struct RecognisedGlyphs {
  std::set<std::string> names;
  void OnRecognised(const std::string& name) { names.insert(name); }
};

std::set<std::string> spellBook(engine::World& world) {
  std::set<std::string> names;
  if (auto* caster = world.findFirst<SpellCaster>(); caster && caster->SpellContainer)
    for (const auto& spell : caster->SpellContainer->Spells) names.insert(spell->Name);
  return names;
}

class DrawingSideTest : public test_support::AutoplayFixture, public ::testing::WithParamInterface<Side> {};

TEST_P(DrawingSideTest, EveryLevelIsWonWithEveryGlyphAndTheRunnerNeverStandsStill) {
  // A few seeds, so each glyph is drawn from different starts, both ways round, at other sizes.
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    engine::World run;
    test_support::RunnerWatchdog watchdog(run);
    RecognisedGlyphs drawn;
    Subscriptions subscriptions;
    subscriptions.subscribe<&RecognisedGlyphs::OnRecognised>(DrawActions::SendRecognitionResult, &drawn);
    AutoplayOptions options;
    options.levels = 5;
    options.bot.seed = seed;
    options.bot.spot = GetParam().spot;
    options.afterFrame = [&] { watchdog.afterFrame(); };
    const AutoplayReport report = runAutoplay(run, options);
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_THAT(watchdog.stalls(), IsEmpty()) << "seed " << seed;
    for (const LevelOutcome& level : report.levels)
      EXPECT_TRUE(level.won) << "seed " << seed << ", level " << level.level << ": " << level.reason;
    EXPECT_EQ(report.levels.size(), 5u) << "seed " << seed;
    const std::set<std::string> book = spellBook(run);
    ASSERT_FALSE(book.empty());
    EXPECT_EQ(drawn.names, book) << "seed " << seed;  // the levels ask for every glyph
  }
}

INSTANTIATE_TEST_SUITE_P(Thirds, DrawingSideTest, ::testing::ValuesIn(kSides),
                         [](const ::testing::TestParamInfo<Side>& side) { return std::string(side.param.name); });

}  // namespace
