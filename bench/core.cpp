// Channel publication and one frame of a scene with many objects.
#include "engine/core/world.h"
#include "spellstride/core/Channel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Counter {
  long hits = 0;
  void OnHit(int n) { hits += n; }
};

void ChannelPublish(benchmark::State& state) {
  Channel<int> channel;
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  // The channel is given each counter's address, so the vector gets its full size first and must
  // not grow while the subscriptions stand.
  for (auto& c : counters) channel.subscribe<&Counter::OnHit>(&c);
  for (auto _ : state) channel.publish(1);
  benchmark::DoNotOptimize(counters.front().hits);
  // One publish reaches every subscriber, so an item is one delivery: with 100 counters, each
  // iteration adds 100 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ChannelPublish)->Arg(1)->Arg(100);

struct Spinner : engine::Component {
  float angle = 0;
  void onUpdate() override { angle += world().clock().deltaTime; }
};

void FrameStep(benchmark::State& state) {
  engine::log::setConsoleEnabled(false);
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = world.createObject("Object");
    o.transform().setLocalPosition({0, 0, static_cast<float>(i)});
    o.addComponent<Spinner>();
  }
  // This first step runs before timing starts, so work done only on the objects' first frame stays
  // out of the measurement.
  world.step(1.0f / 60.0f);
  for (auto _ : state) world.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameStep)->Arg(1000);

}  // namespace
