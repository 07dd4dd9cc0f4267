// A font that cannot be read is a clear error before anything reaches the GPU.
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"
#include "engine/render/gl/font_atlas.h"

#include <fstream>

namespace {

TEST(FontAtlas, MissingOrDamagedFontFilesAreErrors) {
  test_support::TempDir dir;
  // Each stream is a temporary, closed at the end of its statement, so the text is on disk before
  // any load.
  std::ofstream(dir.path() / "text.ttf") << "this is not a font";
  // These four bytes are a valid TrueType signature with nothing after it, so checking the
  // signature alone would let the file through.
  std::ofstream(dir.path() / "short.ttf") << "true";
  std::ofstream(dir.path() / "empty.ttf");
  const std::pair<const char*, const char*> cases[] = {{"absent.ttf", "font file not found"},
                                                       {"text.ttf", "not a TrueType font"},
                                                       {"short.ttf", "not a TrueType font"},
                                                       {"empty.ttf", "not a TrueType font"}};
  for (const auto& [name, message] : cases) {
    // A new atlas and message for each case, so nothing carries over from the one before.
    engine::FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.load(dir.path() / name, error)) << name;
    EXPECT_NE(error.find(message), std::string::npos) << name << ": " << error;
    EXPECT_FALSE(font.loaded());
  }
}

}  // namespace
