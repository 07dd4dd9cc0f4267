// Drawing a template's stages into the review picture.
#include "spellstride/gesture/authoring/DisplayTemplate.h"

#include "engine/core/reflect_json.h"
#include "engine/render/texture.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/gesture/PenStrokes.h"
#include "spellstride/gesture/Recognizer.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

namespace {

// Paints one template as line segments into a pixel buffer and uploads the result to the texture.
// Draw whitens the texture, copies its pixels into cur_colors, takes the points either as recorded
// without duplicates or from the $P normaliser, and marks a line between neighbours of one stroke.
// The marking goes through PenStrokes and changes memory alone, so nothing new is visible until
// ApplyMarkedPixelChanges runs. cur_colors has to be filled from the texture before anything is
// marked in it.
constexpr glm::vec4 kLineColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr std::int32_t kLineWidth = 2;  // 5 x 5 stamps

// Field-wise equality as a key: 0 and -0 are the same point, and a point with a coordinate
// that is not a number equals no point, so it is always kept.
struct PointKey {
  // Bit patterns from BitsOf, so equality and hash work on the same integers. The stroke is part
  // of the key: two strokes that pass through the same position both keep their point there.
  std::uint32_t x, y;
  std::int32_t stroke;
  bool operator==(const PointKey&) const = default;
};
struct PointKeyHash {
  // Equal keys give equal hashes, which is all the set needs; keys that collide are told apart by
  // operator==.
  std::size_t operator()(const PointKey& k) const {
    return (static_cast<std::size_t>(k.x) * 0x9e3779b97f4a7c15ull) ^ (static_cast<std::size_t>(k.y) << 1) ^
           static_cast<std::size_t>(k.stroke);
  }
};
std::uint32_t BitsOf(float v) {
  // -0 compares equal to 0 but differs in its sign bit, so it is replaced by 0 before the bits are
  // taken.
  const float canonical = v == 0.0f ? 0.0f : v;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &canonical, sizeof bits);
  return bits;
}

// Each point at its first occurrence, in order.
PointList WithoutDuplicates(const PointList& points) {
  PointList kept;
  std::unordered_set<PointKey, PointKeyHash> seen;
  for (const DollarPoint& p : points) {
    const bool comparable = !std::isnan(p.Point.x) && !std::isnan(p.Point.y);
    // A point that is not comparable skips the set, since two such points with the same bits would
    // otherwise be merged. For the rest, insert reports true at the first occurrence: (3, 4) seen
    // twice in stroke 0 is kept once.
    if (!comparable || seen.insert({BitsOf(p.Point.x), BitsOf(p.Point.y), p.StrokeIndex}).second) kept.push_back(p);
  }
  return kept;
}

// A centred coordinate moved onto the texture by its axis's extremes.
float Remapped(float v, float min, float max) { return Extensions::Remap(v, min, 0.0f, max, max - min); }

}  // namespace

void DisplayTemplate::Draw(const GestureTemplate& gestureTemplate, Step step) {
  Clear();
  // Read after Clear, so the lines start on white and not on the previous picture.
  cur_colors = Picture().GetPixels32();
  // The normalised stages start again from every recorded point, duplicates included.
  const PointList source = step == Step::RAW ? WithoutDuplicates(*gestureTemplate.Points)
                                             : _dollarPRecognizer.Normalize(*gestureTemplate.Points, 64, step);
  // Taken over all strokes together, so the shift at TRANSLATED keeps their positions relative to
  // each other.
  const PointExtent e = Recognizer::GetExtent(source);
  for (std::size_t i = 1; i < source.size(); ++i) {
    // The pen was lifted between these two points. A stroke of a single point therefore leaves no
    // mark, and a source of fewer than two points leaves the picture white.
    if (source[i - 1].StrokeIndex != source[i].StrokeIndex) continue;
    glm::vec2 first(source[i - 1].Point.x, source[i - 1].Point.y);
    glm::vec2 second(source[i].Point.x, source[i].Point.y);
    if (step == Step::TRANSLATED) {
      // The normalised points lie around the origin, so some coordinates are negative. With x
      // running from -30 to 50, -30 moves to 0 and 50 to 80.
      first = {Remapped(first.x, e.MinX, e.MaxX), Remapped(first.y, e.MinY, e.MaxY)};
      second = {Remapped(second.x, e.MinX, e.MaxX), Remapped(second.y, e.MinY, e.MaxY)};
    }
    ColourBetween(first, second, kLineWidth, kLineColour);
  }
  ApplyMarkedPixelChanges(drawable_texture, cur_colors);
}

// Whitens the texture but not cur_colors, which holds the last drawn lines until Draw reads the
// pixels again.
void DisplayTemplate::Clear() {
  engine::Texture& texture = Picture();
  const auto count = static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height());
  texture.setPixels32(std::vector<engine::Color32>(count, engine::Color32{255, 255, 255, 255}));
  texture.apply(true);
}

void DisplayTemplate::ColourBetween(glm::vec2 start_point, glm::vec2 end_point, std::int32_t width, glm::vec4 color) {
  PenStrokes(cur_colors, Picture().width()).ColourBetween(start_point, end_point, width, color);
}

void DisplayTemplate::MarkPixelsToColour(glm::vec2 center_pixel, std::int32_t pen_thickness, glm::vec4 color_of_pen) {
  PenStrokes(cur_colors, Picture().width()).MarkPixelsToColour(center_pixel, pen_thickness, color_of_pen);
}

// Marks the caller's buffer instead of cur_colors, which is why it can be const; the buffer must
// have this texture's row width.
void DisplayTemplate::MarkPixelToChange(std::int32_t x, std::int32_t y, glm::vec4 color,
                                        std::vector<engine::Color32>& textureColors) const {
  PenStrokes(textureColors, Picture().width()).MarkPixelToChange(x, y, color);
}

void DisplayTemplate::ApplyMarkedPixelChanges(const std::shared_ptr<engine::Texture>& texture,
                                              const std::vector<engine::Color32>& colors) const {
  if (!texture) throw engine::MissingReference(object().name + ": DisplayTemplate has no texture to paint");
  texture->setPixels32(colors);
  texture->apply(false);
}

// Reaching the texture through here turns an unset reference into an error that names the object,
// instead of a null dereference.
engine::Texture& DisplayTemplate::Picture() const {
  if (!drawable_texture) throw engine::MissingReference(object().name + ": DisplayTemplate has no drawable_texture");
  return *drawable_texture;
}

void DisplayTemplate::reflect(engine::Fields<DisplayTemplate>& f) {
  f.field("drawable_texture", &DisplayTemplate::drawable_texture, engine::Required);
  f.op("Clear", &DisplayTemplate::Clear);
}
