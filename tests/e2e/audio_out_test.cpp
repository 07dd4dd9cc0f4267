// The game's sound through the headless host's --audio-out: an autoplay of the first level
// is quiet until the first stroke, loud at each cast and at the win, repeatable, and silent
// when the settings mute it; the game plays the same with or without it.
#include "../support/loudness.h"
#include "../support/temp_dir.h"
#include "app/autoplay.h"
#include "app/headless_host.h"
#include "app/host_options.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/model/EnemyType.h"
#include "spellstride/register_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using test_support::loudness;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kQuietDb = -26.0;  // the level's music alone stays below this
constexpr double kLoudDb = -18.0;

// When the moments the sound marks happened, in game time.
struct Moments {
  std::vector<double> strokes, casts, wins, refusals, deaths;
  static double now() { return engine::World::current()->clock().time; }
  void OnStroke() { strokes.push_back(now()); }
  void OnCast() { casts.push_back(now()); }
  void OnWin() { wins.push_back(now()); }
  void OnRefused() { refusals.push_back(now()); }
  void OnDied(EnemyType) { deaths.push_back(now()); }
};

struct Played {
  std::string report;
  engine::WavData wav;
};

// The loudest tenth of a second within the span.
double peakLoudness(const engine::WavData& wav, double from, double to) {
  double loudest = -200.0;
  for (double t = from; t < to; t += 0.05) loudest = std::max(loudest, loudness(wav, t, 0.1));
  return loudest;
}

class AudioOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    subscriptions.subscribe<&Moments::OnStroke>(GameAction::DrawingSpellStarted, &moments);
    subscriptions.subscribe<&Moments::OnCast>(GameAction::EnemyCounterSpellShouldDisappear, &moments);
    subscriptions.subscribe<&Moments::OnWin>(GameAction::LevelWon, &moments);
    subscriptions.subscribe<&Moments::OnRefused>(GameAction::FailSpellCasted, &moments);
    subscriptions.subscribe<&Moments::OnDied>(GameAction::PlayerDied, &moments);
  }
  void TearDown() override {
    engine::setDataDirectory({});
    engine::log::setConsoleEnabled(true);
  }

  // The first level played by the bot from a fresh data directory, with `settings` as its
  // settings.json (none when empty) and the sound written to a file when `record` is set.
  Played play(bool record, const std::string& settings = "") {
    moments = {};
    const test_support::TempDir data;
    if (!settings.empty()) std::ofstream(data / "settings.json") << settings;
    HostOptions options;
    options.headless = options.autoplay = true;
    options.levels = 1;
    options.dataDir = data.path().string();
    if (record) options.audioOut = (out / "level1.wav").string();
    std::ostringstream report;
    EXPECT_EQ(runHeadless(options, report), 0) << report.str();
    Played run{report.str(), {}};
    if (record) run.wav = engine::readWav(out / "level1.wav");
    return run;
  }

  // The first level with a bot that plays badly, its mix captured.
  engine::WavData playBadly(bot::Behaviour behaviour) {
    registerGameTypes();
    moments = {};
    const test_support::TempDir data;
    engine::setDataDirectory(data.path());
    engine::World world;
    std::string error;
    EXPECT_TRUE(world.service<engine::AudioService>().captureTo(out / "badly.wav", error)) << error;
    AutoplayOptions options;
    options.levels = 1;
    options.bot.behaviour = behaviour;
    runAutoplay(world, options);
    EXPECT_TRUE(world.service<engine::AudioService>().finishCapture(error)) << error;
    return engine::readWav(out / "badly.wav");
  }

  Moments moments;
  Subscriptions subscriptions;
  test_support::TempDir out;
};

TEST_F(AudioOutTest, QuietUntilTheFirstStrokeThenLoudAtEveryCastAndAtTheWin) {
  const Played run = play(true);
  ASSERT_TRUE(run.wav.ok()) << run.wav.error;
  ASSERT_EQ(run.wav.sampleRate, engine::Mixer::kSampleRate);
  ASSERT_FALSE(moments.strokes.empty());
  ASSERT_EQ(moments.casts.size(), 2u);
  ASSERT_EQ(moments.wins.size(), 1u);

  // The boot scene has no sound at all; the level's music is soft under everything else.
  EXPECT_EQ(loudness(run.wav, 0.0, 1.0), -200.0);
  const double firstStroke = moments.strokes.front() - kFrame;
  for (double t = 0.0; t + 0.25 < firstStroke; t += 0.25)
    EXPECT_LT(loudness(run.wav, t, 0.25), kQuietDb) << "at " << t << " s, before the first stroke";
  EXPECT_GT(loudness(run.wav, firstStroke, 0.3), loudness(run.wav, firstStroke - 0.3, 0.3) + 3.0)
      << "the stroke is heard over the music";
  for (double cast : moments.casts)
    EXPECT_GT(peakLoudness(run.wav, cast - kFrame, cast + 0.4), kLoudDb) << "the cast at " << cast << " s";
  EXPECT_GT(peakLoudness(run.wav, moments.wins.front() - kFrame, moments.wins.front() + 1.0), kLoudDb) << "the win";
}

TEST_F(AudioOutTest, AWrongGlyphIsHeardFailingAndAnIdlePlayerHearsTheTrollStrikeAndTheDeath) {
  const engine::WavData wrong = playBadly(bot::Behaviour::WrongGlyph);
  ASSERT_TRUE(wrong.ok()) << wrong.error;
  ASSERT_FALSE(moments.refusals.empty());
  for (double t : moments.refusals) {
    EXPECT_LT(loudness(wrong, t - 0.6, 0.3), kQuietDb + 6.0) << "the stroke before the refusal at " << t << " s";
    EXPECT_GT(peakLoudness(wrong, t - kFrame, t + 0.35), kLoudDb) << "the refusal at " << t << " s";
  }

  const engine::WavData idle = playBadly(bot::Behaviour::Idle);
  ASSERT_TRUE(idle.ok()) << idle.error;
  ASSERT_FALSE(moments.deaths.empty());
  const double death = moments.deaths.front();
  // The troll starts its swing 0.7 s before the blow lands; before that only the music plays.
  for (double t = death - 3.0; t < death - 1.0; t += 0.25)
    EXPECT_LT(loudness(idle, t, 0.25), kQuietDb) << "at " << t << " s, before the troll's attack";
  EXPECT_GT(peakLoudness(idle, death - 0.75, death - 0.1), kLoudDb) << "the troll's attack";
  EXPECT_GT(peakLoudness(idle, death, death + 0.8), kLoudDb) << "the death";
}

TEST_F(AudioOutTest, TheSameRunGivesTheSameSoundAndTheSameGameWithOrWithoutIt) {
  const Played first = play(true);
  const Played second = play(true);
  const Played unheard = play(false);
  ASSERT_TRUE(first.wav.ok()) << first.wav.error;
  EXPECT_EQ(first.wav.samples, second.wav.samples);
  EXPECT_EQ(first.report, unheard.report);
}

TEST_F(AudioOutTest, MutedInTheSettingsTheWholeRunIsSilentAndPlaysTheSame) {
  const Played loud = play(true);
  const Played muted = play(true, R"({"muted": true, "masterVolume": 0.8})");
  ASSERT_TRUE(muted.wav.ok()) << muted.wav.error;
  EXPECT_EQ(muted.wav.frames(), loud.wav.frames());
  EXPECT_TRUE(std::all_of(muted.wav.samples.begin(), muted.wav.samples.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_EQ(muted.report, loud.report);
}

TEST_F(AudioOutTest, AFileThatCannotBeWrittenIsRefusedBeforeAnythingPlays) {
  registerGameTypes();
  const test_support::TempDir data;
  HostOptions options;
  options.headless = options.autoplay = true;
  options.dataDir = data.path().string();
  options.audioOut = (out / "missing" / "level1.wav").string();
  engine::LogCapture log;
  std::ostringstream report;
  EXPECT_EQ(runHeadless(options, report), 1);
  EXPECT_EQ(report.str(), "");
  EXPECT_TRUE(moments.strokes.empty());
  ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.texts(engine::LogLevel::Error)[0],
            "HOST: --audio-out: STORAGE: Cannot open '" + options.audioOut + "': No such file or directory");
}

}  // namespace
