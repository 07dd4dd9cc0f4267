// The screenshot host: the renderer joins the frame loop only here, and draws just the
// frames that become pictures.
#include "app/screenshot_host.h"

#include "app/host_setup.h"
#include "app/input_script.h"
#include "app/session_recording.h"

#include "engine/backends/egl/egl_surface.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/run_loop.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/gl/render_service.h"
#include "engine/render/image_codec.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

namespace {

// Plays a scene at a fixed time step for a known number of frames and saves some of them as PNG
// files. The set-up attaches an off-screen surface to the world, then the run loop's hooks do the
// work: the one before a step asks the renderer for a picture if that frame is wanted, the one
// after it writes the numbered pictures. The final picture is written once the loop has ended,
// from the last frame drawn.
constexpr long kDefaultFrames = 120;

bool writePng(const engine::EglSurface::Frame& frame, const std::filesystem::path& file, std::ostream& err) {
  const auto bytes = engine::ImageCodec::encodePng(frame.width, frame.height, frame.pixels);
  std::ofstream out(file, std::ios::binary);
  // An encoder that returns no bytes counts as a failed write and gives the same message.
  if (bytes.empty() ||
      !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    err << "spellstride: cannot write " << file.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path numberedShot(const std::filesystem::path& file, long frame) {
  char number[32];
  // Padding to six digits keeps the names in frame order up to 999999; longer numbers just widen
  // the name and still fit the buffer.
  std::snprintf(number, sizeof number, "-%06ld", frame);
  std::filesystem::path out = file;
  out.replace_filename(file.stem().string() + number + file.extension().string());
  return out;
}

int runScreenshot(const HostOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<InputScript> script;
  // The script is read before the world and the renderer are built, so a bad one ends the run
  // early.
  if (std::string error; !readInputScriptOption(options.input, script, error)) {
    err << "spellstride: " << error << "\n";
    return 1;
  }
  const AnalyticsUplink uplink = prepareGame(options);
  engine::World world(assetsRoot(options));
  world.screen() = screenFor(options);
  std::string error;
  const engine::EglSurface* shots = engine::openOffscreen(world, error);
  if (!shots) {
    err << "spellstride: no off-screen renderer: " << error << "\n";
    return 1;
  }
  if (!startAudioOut(world, options)) return 1;
  const std::string scene = options.scene.empty() ? kBootScene : options.scene;
  std::unique_ptr<SessionRecording> recording;
  if (!openRecording(options, world, scene, recording, err)) return 1;
  engine::ScriptedInput input;
  engine::FixedClock clock(options.dt);
  engine::RunLoop loop(world, clock, recordedInput(recording.get(), input));
  applyEffectsOption(world, options);
  std::unique_ptr<bot::AutoPlayer> player;
  if (options.autoplay) player = std::make_unique<bot::AutoPlayer>(world, input, botOptions(options));
  if (!world.loadScene(scene)) return 1;
  if (script) script->queueOn(input);
  // A script's shot is the moment after it has played, as a headless run with it ends.
  const long frames = options.frames > 0 ? options.frames : script ? script->framesToPlay() : kDefaultFrames;
  loop.setFrameLimit(frames);
  // Testing `every` first also keeps a zero out of the remainder. With every 50 and 120 frames, 50
  // and 100 are numbered, and 120 is drawn only as the final picture.
  const auto numbered = [&](long frame) { return options.every > 0 && frame % options.every == 0; };
  bool written = true;
  loop.hooks().beforeStep = [&] {
    // The step has not been counted yet, hence the one added; the hook after the step reads the
    // count as it is, so both mean the same frame.
    const long frame = loop.frames() + 1;
    if (numbered(frame) || frame == frames) world.service<engine::RenderService>().requestFrame();
    if (player) player->beforeFrame();
  };
  loop.hooks().afterStep = [&] {
    const long frame = loop.frames();
    if (numbered(frame) && !writePng(shots->lastFrame(), numberedShot(options.screenshot, frame), err)) {
      written = false;
      loop.stop();
    }
  };
  loop.run();
  // The recording is closed whole even when a picture cannot be written, so it still replays.
  const bool recorded = !recording || recording->finish();
  if (engine::log::strictStop()) return 1;  // --strict ended the run before its last frame was drawn
  // A failed numbered picture has already stopped the loop, so the final one is not tried.
  if (!written || !writePng(shots->lastFrame(), options.screenshot, err)) return 1;
  out << "wrote " << options.screenshot << " (" << shots->lastFrame().width << " x " << shots->lastFrame().height
      << ", frame " << frames << ", scene " << world.activeSceneName() << ")\n";
  loop.quit();
  // The audio is finished first in the condition, so that happens even when the recording failed.
  return finishAudioOut(world, options) && recorded ? 0 : 1;
}
