// Frame cost of the animation, tween and particle services with many users each.
#include "engine/animation/animator.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween_service.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each of the three benchmarks builds its own world, fills it with N users of one service and then
// times world.step for a 1/60 s frame. Creating the objects stays outside the timed loops, and the
// item count grows with N so that the cost per user can be compared between sizes. The animator
// case also needs a controller, built once and shared by its animators, whose clip event reaches a
// counter on the same object.
constexpr float kFrame = 1.0f / 60.0f;

struct Striker : engine::Component {
  long hits = 0;
  void Strike() { ++hits; }
  // The clip event in attackLoop names its target by text, so this registered name must stay equal
  // to the one given there.
  static void reflect(engine::Fields<Striker>& f) { f.op("Strike", &Striker::Strike); }
};

std::shared_ptr<engine::AnimatorController> attackLoop() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->parameters = {{"attack", engine::AnimatorParameterKind::Trigger, false}};
  engine::AnimatorState idle{"Idle", 1.0f, true, 1.0f, {}};
  engine::AnimatorState attack{"Attack", 0.5f, false, 1.0f, {{0.25f, "Strike", nullptr}}};
  c->states = {idle, attack};
  engine::AnimatorTransition in;
  in.from = "Idle";
  in.to = "Attack";
  in.conditions = {{"attack", true}};
  engine::AnimatorTransition out;
  out.from = "Attack";
  out.to = "Idle";
  out.hasExitTime = true;
  c->transitions = {in, out};
  // Comes after the states and transitions are filled in and before an animator is given the
  // controller.
  c->prepare();
  return c;
}

// One frame with N animators, each attacking every half second through a clip event.
void AnimatorFrame(benchmark::State& state) {
  engine::World world;
  auto controller = attackLoop();
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = world.createObject("Enemy");
    o.addComponent<Striker>();
    auto& a = o.addComponent<engine::Animator>();
    a.controller = controller;
    animators.push_back(&a);
  }
  world.step(kFrame);
  for (auto _ : state) {
    for (auto* a : animators) a->setTrigger("attack");
    world.step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnimatorFrame)->Arg(100)->Arg(1000);

// One frame with N looping scale tweens in flight.
void TweenFrame(benchmark::State& state) {
  engine::World world;
  auto& tweens = world.service<engine::TweenService>();
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = world.createObject("Icon");
    // A single 0.5 s pass would end after 30 frames; looping keeps all N tweens busy however many
    // iterations run.
    tweens.scale(o.transform(), glm::vec3(2.0f), 0.5f).setLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweenFrame)->Arg(100)->Arg(1000);

// One frame of N effects holding about 100 live particles each, with gravity.
void ParticleFrame(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& ps = world.createObject("Flames").addComponent<engine::ParticleSystem>();
    ps.emissionRate = 100.0f;
    ps.startLifetime = 1.0f;
    ps.gravityModifier = 0.5f;
    ps.simulationSpace = engine::SimulationSpace::World;
  }
  // 90 frames are 1.5 s, longer than the 1 s lifetime, so births and deaths balance at 100 per
  // second x 1 s = 100 particles before timing starts.
  for (int f = 0; f < 90; ++f) world.step(kFrame);
  for (auto _ : state) world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 100);
}
BENCHMARK(ParticleFrame)->Arg(10)->Arg(100);

}  // namespace
