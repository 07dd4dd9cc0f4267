// The screenshot host: the renderer joins the frame loop only here, and draws just the
// frames that become pictures.
#include "app/screenshot_host.h"

#include "app/host_setup.h"

#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/gl/render_service.h"
#include "engine/core/world.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>

namespace {

constexpr long kDefaultFrames = 120;

bool writePng(const engine::RenderService::Frame& frame, const std::filesystem::path& file, std::ostream& err) {
  const auto bytes = engine::ImageCodec::encodePng(frame.width, frame.height, frame.pixels);
  std::ofstream out(file, std::ios::binary);
  if (bytes.empty() || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    err << "spellstride: cannot write " << file.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path numberedShot(const std::filesystem::path& file, long frame) {
  char number[32];
  std::snprintf(number, sizeof number, "-%06ld", frame);
  std::filesystem::path out = file;
  out.replace_filename(file.stem().string() + number + file.extension().string());
  return out;
}

int runScreenshot(const HostOptions& options, std::ostream& out, std::ostream& err) {
  prepareGame(options);
  engine::ScriptedInput input;
  engine::World world(assetsRoot(options));
  world.screen() = screenFor(options);
  auto& renderer = world.service<engine::RenderService>();
  std::string error;
  if (!renderer.open(world, error)) {
    err << "spellstride: no off-screen renderer: " << error << "\n";
    return 1;
  }
  world.setInputSource(&input);
  startAudioOut(world, options);
  applyEffectsOption(world, options);
  std::unique_ptr<bot::AutoPlayer> player;
  if (options.autoplay) player = std::make_unique<bot::AutoPlayer>(world, input, botOptions(options));
  const std::string scene = options.scene.empty() ? kBootScene : options.scene;
  if (!world.loadScene(scene)) return 1;
  const long frames = options.frames > 0 ? options.frames : kDefaultFrames;
  for (long i = 1; i <= frames; ++i) {
    const bool numbered = options.every > 0 && i % options.every == 0;
    if (numbered || i == frames) renderer.requestFrame();
    if (player) player->beforeFrame();
    world.step(options.dt);
    if (numbered && !writePng(renderer.lastFrame(), numberedShot(options.screenshot, i), err)) return 1;
  }
  if (!writePng(renderer.lastFrame(), options.screenshot, err)) return 1;
  out << "wrote " << options.screenshot << " (" << renderer.lastFrame().width << " x " << renderer.lastFrame().height
      << ", frame " << frames << ", scene " << world.activeSceneName() << ")\n";
  world.quit();
  return finishAudioOut(world, options) ? 0 : 1;
}
