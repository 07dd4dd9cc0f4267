// Which sound each glyph's end makes, and the level's other moments, driven through the
// channels as the game drives them.
#include "spellstride/sound/GameSounds.h"

#include "../support/temp_dir.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/DollarPoint.h"
#include "spellstride/model/EnemyType.h"

#include <gtest/gtest.h>

namespace {

// Publishes on the drawing and game channels and checks which of the six sources GameSounds has
// started. A glyph's outcome is judged after a frame, because the recogniser's answer may come
// before or after the end of the drawing and a refusal may still follow it. The stroke, death and
// victory sounds answer at once, so their tests look without stepping. The settings directory is
// set before the component exists.
struct GameSoundsTest : ::testing::Test {
  GameSoundsTest() {
    engine::setDataDirectory(settingsDir.path());  // no settings: full volume
    auto& object = world.createObject("Sounds");
    const auto source = [&](const char* name) {
      auto& s = world.createObject(name, &object).addComponent<engine::AudioSource>();
      // One second of sound, 22050 samples at that rate, so a clip that has started is still
      // playing when a test looks a frame later.
      s.clip = std::make_shared<engine::AudioClip>(22050, std::vector<float>(22050, 0.5f));
      return s.ref<engine::AudioSource>();
    };
    auto& sounds = object.addComponent<GameSounds>();
    sounds.Stroke = source("Stroke");
    sounds.Stroke->loop = true;
    sounds.Recognised = source("Recognised");
    sounds.Failed = source("Failed");
    sounds.Fizzle = source("Fizzle");
    sounds.PlayerDeath = source("PlayerDeath");
    sounds.LevelWon = source("LevelWon");
    game = &sounds;
  }
  ~GameSoundsTest() override {
    // Quits while the data directory is still set; the members themselves are destroyed after this
    // body.
    world.quit();
    engine::setDataDirectory({});
  }

  // One frame in which the finger lifts and the road to a cast runs as far as `publish` takes it.
  // In a level the recogniser hears of the drawing first and answers before GameSounds does.
  void endGlyph(std::size_t points, const std::function<void()>& publish, bool recogniserFirst = false) {
    // Default points will do, as the cases differ only in how many there are.
    const std::vector<DollarPoint> drawn(points);
    if (recogniserFirst) publish();
    DrawActions::OnDrawFinished.publish(drawn);
    if (!recogniserFirst) publish();
    world.step(1.0f / 60.0f);
  }
  // Lists names in a fixed order, so comparing with the expected list also catches a sound that
  // should be silent.
  std::vector<std::string> playing() const {
    std::vector<std::string> names;
    for (auto* s : {&game->Stroke, &game->Recognised, &game->Failed, &game->Fizzle, &game->PlayerDeath,
                    &game->LevelWon})
      if ((*s)->isPlaying()) names.push_back((*s)->object().name);
    return names;
  }

  // Declared before the world so that the directory outlives it.
  test_support::TempDir settingsDir;
  engine::World world;
  GameSounds* game = nullptr;
};

TEST_F(GameSoundsTest, EachGlyphEndsInOneOutcomeHeardOnce) {
  // The refused glyph is recognised first and must still give only the failure sound. The last two
  // cases both get no answer, and the number of points alone, 40 against 2, separates a fizzle
  // from a silent tap.
  const struct {
    const char* what;
    std::size_t points;
    std::function<void()> publish;
    std::vector<std::string> heard;
  } cases[] = {
      {"recognised and cast", 40, [] { DrawActions::SendRecognitionResult.publish("Fireball"); }, {"Recognised"}},
      {"recognised, refused",
       40,
       [] {
         DrawActions::SendRecognitionResult.publish("Fireball");
         GameAction::FailSpellCasted.publish();
       },
       {"Failed"}},
      {"not recognised", 40, [] {}, {"Fizzle"}},
      {"a tap", 2, [] {}, {}},
  };
  for (const bool recogniserFirst : {false, true})
    for (const auto& c : cases) {
      endGlyph(c.points, c.publish, recogniserFirst);
      EXPECT_EQ(playing(), c.heard) << c.what << (recogniserFirst ? ", the recogniser first" : "");
      // The one-second clips would still be running, so they are stopped by hand. Whatever plays
      // after the next frame was started again, from an outcome that was not cleared.
      for (auto* s : {&game->Recognised, &game->Failed, &game->Fizzle}) (*s)->stop();
      world.step(1.0f / 60.0f);
      EXPECT_EQ(playing(), std::vector<std::string>{}) << c.what << ": heard again a frame later";
    }
}

TEST_F(GameSoundsTest, TheStrokeLastsAsLongAsTheDrawingAndDeathIsHeardOncePerDeath) {
  GameAction::DrawingSpellStarted.publish();
  world.step(0.5f);
  EXPECT_EQ(playing(), std::vector<std::string>{"Stroke"});
  GameAction::DrawingSpellEnded.publish();
  // No frame has passed since the end was published, so the looping stroke must stop in the
  // handler itself.
  EXPECT_EQ(playing(), std::vector<std::string>{});

  GameAction::PlayerDied.publish(EnemyType::TROLL);
  // Stopped by hand, so a second start would show in the list.
  game->PlayerDeath->stop();
  GameAction::PlayerDied.publish(EnemyType::TROLL);  // the same death, reported again
  EXPECT_EQ(playing(), std::vector<std::string>{});
  GameAction::LevelWon.publish();
  EXPECT_EQ(playing(), std::vector<std::string>{"LevelWon"});
}

}  // namespace
