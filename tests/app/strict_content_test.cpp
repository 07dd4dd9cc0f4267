// --strict: a content error or warning that a normal run logs and plays on past ends the run
// where it is found, with exit code 1 and the line that ended it.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "engine/storage/file_store.h"
#include "run_game.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Misspelling {
  const char* file;  // under assets/
  const char* word;  // its first occurrence is misspelt
  const char* misspelt;
  const char* logged;  // the located line the loader writes
};

// A copy of the shipped assets with one word misspelt.
fs::path assetsWith(const test_support::TempDir& dir, const Misspelling& m) {
  const fs::path root = dir / "assets";
  fs::copy(SPELLSTRIDE_ASSETS_DIR, root, fs::copy_options::recursive);
  std::string text = engine::readTextFile(root / m.file);
  const auto at = text.find(m.word);
  if (at != std::string::npos) text.replace(at, std::string(m.word).size(), m.misspelt);
  engine::writeTextFile(root / m.file, text);
  return root;
}

TEST(StrictContent, AMisspeltOperationIsLoggedAndPlayedPastButEndsAStrictRun) {
  const Misspelling cases[] = {
      // A data-bound call: the cast is accepted and spawns nothing.
      {"Prefabs/Player.json", "\"op\": \"CastProjectile\"", "\"op\": \"CastProjectle\"",
       "error: LOAD: Prefabs/Player: object 'Player', component 'SpellCaster', field "
       "'SpellDataContainer.spellUseEvent': SpellCaster has no operation 'CastProjectle'"},
      // An animation event: the troll's blow never lands.
      {"Animators/Troll.json", "\"op\": \"CastMeleeAttack\"", "\"op\": \"CastMeleAttack\"",
       "warning: ANIMATION: object 'Model', controller 'Animators/Troll': no component has the operation "
       "'CastMeleAttack' that a clip event calls"},
  };
  for (const auto& m : cases) {
    SCOPED_TRACE(m.file);
    const test_support::TempDir dir;
    const std::string game = "--headless --autoplay --levels 1 --assets '" + assetsWith(dir, m).string() + "'";
    const auto played = test_support::RunGame(game + " --data-dir '" + (dir / "played").string() + "'");
    EXPECT_NE(played.output.find(m.logged), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("\nlevel 0: "), std::string::npos) << "the level plays on\n" << played.output;

    const auto strict = test_support::RunGame(game + " --strict --data-dir '" + (dir / "strict").string() + "'");
    EXPECT_EQ(strict.code, 1) << strict.output;
    EXPECT_NE(strict.output.find(std::string("spellstride: --strict: the run ended at this content ") + m.logged),
              std::string::npos)
        << strict.output;
    EXPECT_EQ(strict.output.find("level 0: "), std::string::npos) << "no level is played out\n" << strict.output;
  }
}

}  // namespace
