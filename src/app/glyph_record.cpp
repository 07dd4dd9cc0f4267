// Recording templates as a finger would make them: canvas pixels, one point per frame, every
// glyph in every way it may be drawn.
#include "app/glyph_record.h"

#include "app/number_option.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/bot/PersonHand.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/gesture/GesturesDataFields.h"
#include "spellstride/register_types.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>
#include <utility>

namespace {

// Plays drawings into a loaded scene through scripted pointer input and keeps the points its
// drawing surface publishes. runGlyphRecord checks the options, loads the scene, measures the
// surface on the screen and subscribes a Collector; drawOnSurface then plays one list of frames
// and takes what the Collector received. Both passes over the glyphs share one world, one
// Collector and one random generator, so the order of the drawings is part of what a seed
// produces. The output file is written once, at the very end, so an earlier failure leaves it
// untouched.
constexpr float kFrame = 1.0f / 60.0f;

struct RecordOptions {
  std::string out;
  std::string scene = "Scenes/GlyphRecorder.json";
  int samples = 2;  // per way of drawing each glyph
  std::uint32_t seed = 1;
  // No option sets this; it shapes only the first pass, through bot::randomStyle.
  float variety = 0.5f;
};

// Collects what the surface publishes on its own notification.
struct Collector {
  std::vector<DollarPoint> last;
  // Each notification replaces the one before, so only the latest list waits for drawOnSurface to
  // take it.
  void OnDrawFinished(const std::vector<DollarPoint>& points) { last = points; }
};

// Every way of every glyph is drawn frame by frame, so a thousand of each is already minutes.
constexpr std::int64_t kMaxSamples = 1000;

// Reads the words in pairs of option and value; when an option is repeated, the last one wins.
// False with an empty error means that help was asked for, which runGlyphRecord answers with the
// usage and exit code 0 instead of 2.
bool parse(const std::vector<std::string>& args, RecordOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) {
      error = a == "--help" ? "" : a + " needs a value";
      return false;
    }
    const std::string& v = args[++i];
    if (a == "--out") {
      o.out = v;
    } else if (a == "--scene") {
      o.scene = v;
    } else if (a == "--samples") {
      const auto samples = parseWholeOption(a, v, 1, kMaxSamples, error);
      if (!samples) return false;
      o.samples = static_cast<int>(*samples);
    } else if (a == "--seed") {
      const auto seed = parseWholeOption(a, v, 0, UINT32_MAX, error);
      if (!seed) return false;
      o.seed = static_cast<std::uint32_t>(*seed);
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  if (o.out.empty()) {
    error = "--out FILE is needed (the shipped templates are assets/Resources/GesturesData.json: name it to replace "
            "them)";
    return false;
  }
  return true;
}

// Draws one stroke through the pointer, finishes it with Space as the surface expects, and
// returns what the surface published.
std::vector<DollarPoint> drawOnSurface(engine::World& world, engine::ScriptedInput& input, Collector& collector,
                                       const std::vector<glm::vec2>& frames) {
  // frames must not be empty, since its first point is where the pointer goes down. Each point
  // stays in place for exactly one step: three points take three steps, and the release and the
  // Space key one each, five in all.
  input.press(frames.front());
  for (std::size_t f = 1; f < frames.size(); ++f) {
    world.step(kFrame);
    input.moveTo(frames[f]);
  }
  // The last move still needs its step; without it the release would fall into the same frame and
  // the final point would never be held.
  world.step(kFrame);
  input.release();
  world.step(kFrame);
  input.keyDown(engine::Key::Space);
  world.step(kFrame);
  // Emptying the collector here makes a drawing that publishes nothing come back empty, rather
  // than as a copy of the previous glyph's points.
  return std::exchange(collector.last, {});
}

}  // namespace

int runGlyphRecord(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::size_t maxBytes) {
  RecordOptions options;
  std::string error;
  if (!parse(args, options, error)) {
    if (!error.empty()) err << "glyph record: " << error << "\n";
    err << "usage: spellstride glyph record --out FILE [--samples N] [--seed S] [--scene SCENE]\n"
           "  draws every glyph N times in each way it may be drawn (from each start, both ways),\n"
           "  then N times more by each of two people's sloppy hands\n"
           "  N is 1 to 1000 (default 2), S is 0 to 4294967295 (default 1)\n";
    return error.empty() ? 0 : 2;
  }
  registerGameTypes();
  engine::World world;
  engine::ScriptedInput input;
  world.setInputSource(&input);
  if (!world.loadScene(options.scene)) return 1;
  world.step(kFrame);
  auto* canvas = world.findFirst<Inkpad::Drawable>();
  auto* renderer = canvas ? canvas->getComponent<engine::SpriteRenderer>() : nullptr;
  // A missing canvas leaves renderer null as well, so drawCam is read only when there is a canvas.
  if (!renderer || !canvas->drawCam) {
    err << "glyph record: " << options.scene << " has no drawing surface with a camera and a sprite\n";
    return 1;
  }
  const auto bounds = renderer->bounds();
  const glm::vec2 lo(canvas->drawCam->WorldToScreenPoint(bounds.min()));
  const glm::vec2 hi(canvas->drawCam->WorldToScreenPoint(bounds.max()));
  const glm::vec2 centre = (lo + hi) * 0.5f;
  // The projected corners may come out swapped on an axis, hence the absolute values. Glyphs take
  // 60% of the shorter side: a surface of 500 by 800 pixels gives a size of 300.
  const float size = std::min(std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)) * 0.6f;

  Collector collector;
  Subscriptions subscriptions;
  subscriptions.subscribe<&Collector::OnDrawFinished>(canvas->ref<Inkpad::Drawable>(),
                                                      &Inkpad::Drawable::OnDrawFinished, &collector);
  GesturesDataFields data;
  DollarOneRecognizer recognizer;
  // Both passes draw from this one generator, so adding, removing or reordering a drawing changes
  // every random one after it for the same seed.
  std::mt19937 rng(options.seed);
  std::size_t ways = 0;
  // Adds one entry to each list per drawing, so the raw and the processed template of a drawing
  // share an index. An empty drawing adds to neither, and the callers then give up the whole run.
  const auto record = [&](const std::string& name, const std::vector<glm::vec2>& frames) {
    const auto points = drawOnSurface(world, input, collector, frames);
    if (points.empty()) {
      err << "glyph record: the surface recorded nothing for " << name << "\n";
      return false;
    }
    data.RawTemplates.emplace_back(name, points);
    data.ProceedTemplates.emplace_back(name, recognizer.Normalize(points, 64, Step::TRANSLATED));
    return true;
  };
  for (const auto& glyph : bot::glyphShapes()) {
    for (const auto variant : bot::glyphVariants(glyph)) {
      const bot::GlyphPath drawn = bot::drawnAs(glyph, variant);
      // Counted in this pass only, as the second pass goes through the same ways again.
      ++ways;
      for (int s = 0; s < options.samples; ++s) {
        const auto style = bot::randomStyle(centre, size, options.variety, rng);
        if (!record(glyph.name, bot::strokeFrames(drawn, style, kFrame, rng))) return 1;
      }
    }
  }
  // Then each way as often by each of people's sloppiest hands, after the bot's own, so the first
  // template of a name (the one its icon shows) stays a clean one.
  const glm::vec2 screenPerPixel = (hi - lo) / bot::kPersonCanvas;
  for (const auto& glyph : bot::glyphShapes()) {
    for (const auto variant : bot::glyphVariants(glyph)) {
      for (const auto& hand : bot::recordedHands()) {
        for (int s = 0; s < options.samples; ++s) {
          std::vector<glm::vec2> frames = bot::drawLikePerson(bot::drawnAs(glyph, variant), hand, rng);
          // Moves a point from canvas pixels to the screen, aiming at the middle of the pixel: at
          // 5 screen pixels per canvas pixel, canvas x 0 lands 2.5 past lo.x. The scale keeps its
          // sign, so an axis whose corners are swapped still maps correctly.
          for (auto& f : frames) f = lo + (f + 0.5f) * screenPerPixel;
          if (!record(glyph.name, frames)) return 1;
        }
      }
    }
  }
  // The whole document is built in memory first, so its size, final newline included, is known
  // before the old file is touched.
  const std::string text = WriteGesturesDataDocument(data).dump() + "\n";
  if (text.size() > maxBytes) {
    err << "glyph record: " << data.RawTemplates.size() << " templates make a file of " << text.size()
        << " bytes, more than the " << maxBytes << " a template file may hold; nothing was written (fewer --samples)\n";
    return 1;
  }
  try {
    engine::writeTextFile(options.out, text);
  } catch (const engine::PlatformError& e) {
    err << "glyph record: " << e.what() << "\n";
    return 1;
  }
  out << "recorded " << data.RawTemplates.size() << " templates (" << bot::glyphShapes().size() << " glyphs in " << ways
      << " ways x " << options.samples << ", and as many by each of " << bot::recordedHands().size()
      << " people's hands) into " << options.out << "\n";
  return 0;
}
