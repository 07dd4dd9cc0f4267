// A small world for the player's tests: scripted input, a channel probe that counts what was
// published, and builders for the player, a top-down camera and the ground.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/model/EnemyType.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/register_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player_test {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kGroundLayer = 9;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 10;

// Counts the channels the player's components publish on, in the order they arrive.
struct ChannelProbe {
  std::vector<std::string> journal;
  std::vector<EnemyType> deaths;

  ChannelProbe() {
    subscriptions.subscribe<&ChannelProbe::levelFailed>(GameAction::LevelFailed, this);
    subscriptions.subscribe<&ChannelProbe::levelWon>(GameAction::LevelWon, this);
    subscriptions.subscribe<&ChannelProbe::enteredMeta>(GameAction::PlayerEnteredMeta, this);
    subscriptions.subscribe<&ChannelProbe::died>(GameAction::PlayerDied, this);
    subscriptions.subscribe<&ChannelProbe::drawingStarted>(GameAction::DrawingSpellStarted, this);
    subscriptions.subscribe<&ChannelProbe::drawingEnded>(GameAction::DrawingSpellEnded, this);
    subscriptions.subscribe<&ChannelProbe::finishDraw>(DrawActions::FinishDraw, this);
  }
  ChannelProbe(const ChannelProbe&) = delete;
  ChannelProbe& operator=(const ChannelProbe&) = delete;

  int count(const std::string& what) const {
    int n = 0;
    for (const auto& j : journal) n += j == what;
    return n;
  }

 private:
  void levelFailed() { journal.push_back("LevelFailed"); }
  void levelWon() { journal.push_back("LevelWon"); }
  void enteredMeta() { journal.push_back("PlayerEnteredMeta"); }
  void died(EnemyType killer) {
    journal.push_back("PlayerDied");
    deaths.push_back(killer);
  }
  void drawingStarted() { journal.push_back("DrawingSpellStarted"); }
  void drawingEnded() { journal.push_back("DrawingSpellEnded"); }
  void finishDraw() { journal.push_back("FinishDraw"); }
  Subscriptions subscriptions;
};

class PlayFixture : public ::testing::Test {
 protected:
  PlayFixture() {
    registerGameTypes();
    engine::log::setConsoleEnabled(false);  // tests read the lines through LogCapture
    world.setInputSource(&input);
    world.screen() = {1024, 1024};
    world.clock().fixedDeltaTime = kDt;  // one physics step per frame
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kDt);
  }

  // An orthographic camera 20 units up looking straight down: screen x maps to world
  // x = pixels / 64 - 8 exactly, screen y to world z likewise.
  engine::Camera& topDownCamera() {
    engine::Object& o = world.createObject("Main Camera");
    o.transform().setLocalPosition({0.0f, 20.0f, 0.0f});
    o.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 8.0f;
    camera.isMain = true;
    return camera;
  }
  static float screenXOf(float worldX) { return (worldX + 8.0f) * 64.0f; }

  engine::BoxCollider& ground() {
    engine::Object& o = world.createObject("Ground");
    o.layer = kGroundLayer;
    o.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = {200.0f, 1.0f, 200.0f};
    return box;
  }

  // The character: controller, animator playing Animators/Player, and the run. It floats
  // above the ground so only the sideways and forward moves are in play.
  PlayerController& player(glm::vec3 position = {0.0f, 5.0f, 0.0f}, glm::vec3 euler = {0.0f, 0.0f, 0.0f}) {
    engine::Object& o = world.createObject("Player");
    o.layer = kPlayerLayer;
    o.transform().setLocalPosition(position);
    o.transform().setEulerAngles(euler);
    o.addComponent<engine::CharacterController>();
    auto& animator = o.addComponent<engine::Animator>();
    animator.controller = world.assets().load<engine::AnimatorController>("Animators/Player");
    auto& pc = o.addComponent<PlayerController>();
    pc.Animator = animator.ref<engine::Animator>();
    pc.groundMask = engine::LayerMask::of({kGroundLayer});
    pc.moveAtStart = true;
    return pc;
  }

  engine::World world{std::string(SPELLSTRIDE_TEST_DATA_DIR) + "/play"};
  engine::ScriptedInput input;
  ChannelProbe probe;
};

}  // namespace player_test
