// The glyph authoring scene on a phone-shaped screen, from a scratch copy of the game's assets
// with an empty template file, driven by scripted clicks, typing and strokes.
#pragma once

#include "../support/temp_dir.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/register_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace authoring_test {

namespace fs = std::filesystem;

// Writes the assets the scene needs under `root`, with a template file holding nothing.
inline void CopyAssets(const fs::path& root) {
  fs::copy(SPELLSTRIDE_ASSETS_DIR, root, fs::copy_options::recursive);
  std::ofstream(root / "Resources" / "GesturesData.json")
      << R"({"type": "GesturesData", "fields": {"RawTemplates": [], "ProceedTemplates": [], "x": ""}})";
}

// A V of 21 screen points inside the drawing band (screen y 240 to 1500), shifted by `by`.
inline std::vector<glm::vec2> Vee(glm::vec2 by = glm::vec2(0.0f)) {
  std::vector<glm::vec2> points;
  for (int i = 0; i <= 10; ++i) points.push_back(by + glm::vec2(300 + 24 * i, 1300 - 80 * i));
  for (int i = 1; i <= 10; ++i) points.push_back(by + glm::vec2(540 + 24 * i, 500 + 80 * i));
  return points;
}
// A rough circle, for a second glyph.
inline std::vector<glm::vec2> Ring() {
  std::vector<glm::vec2> points;
  for (int i = 0; i <= 24; ++i) {
    const float a = 1.5708f + 6.2832f * static_cast<float>(i) / 24.0f;
    points.push_back({540.0f + 300.0f * std::cos(a), 870.0f + 300.0f * std::sin(a)});
  }
  return points;
}

struct AuthoringScene : ::testing::Test {
  AuthoringScene() {
    registerGameTypes();
    // The store lives for the process; every test starts it empty.
    GestureTemplates::Get().RawTemplates.clear();
    GestureTemplates::Get().ProceedTemplates.clear();
    world.setInputSource(&input);
    EXPECT_TRUE(world.loadScene("Scenes/GlyphAuthoring.json"));
    // Found while everything is active: hidden objects cannot be looked up by name later.
    for (const char* rootName : {"Canvas", "UI"}) remember(world.findObject(rootName));
    step();
  }
  void remember(engine::Object* o) {
    if (!o) return;
    objects.emplace(o->name, o->ref());
    for (engine::Transform* child : o->transform().children()) remember(&child->object());
  }

  void step() { world.step(1.0f / 60.0f); }
  engine::Object& object(const std::string& name) const {
    const auto found = objects.find(name);
    if (found == objects.end() || !found->second) throw std::runtime_error("no object " + name);
    return *found->second;
  }
  glm::vec2 centreOf(const std::string& name) const {
    return object(name).getComponent<engine::UIRect>()->screenRect().center();
  }
  void clickAt(glm::vec2 at) {
    input.press(at);
    step();
    input.release();
    step();
  }
  void click(const std::string& name) { clickAt(centreOf(name)); }
  // Replaces what the name field holds, as a person would: select it, delete, type, Enter.
  void typeName(const std::string& text) {
    click("NameField");
    // Typing comes before the frame's Backspaces, so they get a frame of their own.
    for (std::size_t i = 0; i < typed.size(); ++i) input.keyDown(engine::Key::Backspace);
    step();
    input.type(text);
    step();
    input.keyDown(engine::Key::Enter);
    step();
    typed = text;
  }
  void stroke(const std::vector<glm::vec2>& points) {
    input.press(points.front());
    step();
    for (std::size_t i = 1; i < points.size(); ++i) {
      input.moveTo(points[i]);
      step();
    }
    input.release();
    step();
  }
  void finish() {
    input.keyDown(engine::Key::Space);
    step();
  }
  void record(const std::string& name, const std::vector<glm::vec2>& points) {
    if (name != typed) typeName(name);
    stroke(points);
    finish();
  }

  test_support::TempDir dir;
  fs::path root = [this] {
    CopyAssets(dir / "assets");
    return dir / "assets";
  }();
  fs::path file = root / "Resources" / "GesturesData.json";
  engine::ScriptedInput input;
  engine::World world{root};
  std::map<std::string, engine::Ref<engine::Object>> objects;
  std::string typed;  // what the name field holds
};

inline std::vector<std::string> Names(const std::vector<GestureTemplate>& templates) {
  std::vector<std::string> names;
  for (const GestureTemplate& t : templates) names.push_back(t.Name);
  return names;
}

}  // namespace authoring_test
