// The drawing surface's frame cost on the game's canvas (540 x 960 pixels over the whole
// 1080 x 1920 screen), beside a canvas at the screen's full resolution: a frame with the
// finger moving, a frame with the finger up, and the finish that publishes and clears.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/gesture/Drawable.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A canvas of width x height pixels filling the phone screen, as the game scene sets it up.
struct Canvas {
  Canvas(int width, int height) {
    engine::log::setConsoleEnabled(false);
    world.screen() = {1080, 1920};
    world.setInputSource(&input);
    auto& cameraObject = world.createObject("DrawCamera");
    cameraObject.transform().setPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 4.8f;

    auto& canvas = world.createObject("Canvas");
    canvas.layer = 9;
    canvas.setActive(false);  // every field set before the surface wakes
    auto texture = std::make_shared<engine::Texture>(width, height, false);
    auto sprite = engine::Sprite::create(texture, {}, {0.5f, 0.5f}, static_cast<float>(width) / 5.4f);
    canvas.addComponent<engine::SpriteRenderer>().sprite = sprite;
    canvas.addComponent<engine::BoxCollider2D>().size = {5.4f, 9.6f};
    auto& trail = world.createObject("Trail", &canvas);
    trail.addComponent<engine::ParticleSystem>().playOnAwake = false;
    drawable = &canvas.addComponent<Inkpad::Drawable>();
    drawable->drawCam = camera.ref<engine::Camera>();
    drawable->drawable_sprite = sprite;
    drawable->drawable_texture = texture;
    drawable->Drawing_Layers = engine::LayerMask::of({9});
    drawable->DrawingParticles = trail.getComponent<engine::ParticleSystem>()->ref<engine::ParticleSystem>();
    canvas.setActive(true);
  }

  // The finger's place at frame i: round and round a circle, about 12 screen pixels a frame.
  static glm::vec2 FingerAt(std::int64_t i) {
    const float a = static_cast<float>(i) * 0.04f;
    return {540.0f + 300.0f * std::cos(a), 960.0f + 300.0f * std::sin(a)};
  }

  engine::World world;
  engine::ScriptedInput input;
  Inkpad::Drawable* drawable = nullptr;
};

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
}

// A frame with the finger down and moving: a line of stamps marked in the texture's own
// pixels, an upload without mips, one point recorded.
void DrawingFrame(benchmark::State& state) {
  Canvas c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  c.input.press(Canvas::FingerAt(0));
  c.world.step(kDt);
  std::int64_t frame = 1;
  for (auto _ : state) {
    c.input.moveTo(Canvas::FingerAt(frame++));
    c.world.step(kDt);
    // Keeps the drawing at a finger's length; the clear is measured on its own below.
    if (c.drawable->DrawPoints().size() > 600) {
      state.PauseTiming();
      c.drawable->InsertData();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawingFrame)->Apply(Sizes);

// A frame with the finger up: the surface only looks at the input.
void IdleFrame(benchmark::State& state) {
  Canvas c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) c.world.step(kDt);
}
BENCHMARK(IdleFrame)->Apply(Sizes);

// The finish of a one-second stroke: both notifications, then every pixel reset and the
// texture uploaded with its mips rebuilt.
void FinishDraw(benchmark::State& state) {
  Canvas c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  c.input.press(Canvas::FingerAt(0));
  std::int64_t frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 60; ++i) {
      c.input.moveTo(Canvas::FingerAt(frame++));
      c.world.step(kDt);
    }
    state.ResumeTiming();
    DrawActions::FinishDraw.publish();
  }
}
BENCHMARK(FinishDraw)->Apply(Sizes);

}  // namespace
