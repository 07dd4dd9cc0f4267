// One frame as the GL passes see it: what each camera shows and what the UI lays over the
// screen, gathered from the world before any GL call, so a back end reads only this and a test
// can look at a frame without a GL context.
#pragma once

#include "engine/render/rect.h"
#include "engine/render/text_placement.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {

class Material;
class RenderSettings;
class Sprite;

// The unit meshes a part is drawn with (a capsule is a cylinder and two spheres).
enum class MeshKind { Cube, Sphere, Cylinder };

struct MeshDraw {
  MeshKind mesh = MeshKind::Cube;
  glm::mat4 model{1.0f};  // the unit mesh to the world
  const Material* material = nullptr;
  glm::vec4 tint{0.0f};
};

// A see-through part: every piece of it, drawn together, ordered by its object's distance.
struct TranslucentDraw {
  glm::vec3 position{0.0f};
  std::vector<MeshDraw> pieces{};
};

using QuadCorners = std::array<glm::vec3, 4>;

struct SpriteDraw {
  const Sprite* sprite = nullptr;
  QuadCorners corners{};
  glm::vec4 color{1.0f};
};

// A soft round dot: a blob shadow on the ground or a particle facing the camera.
struct DotDraw {
  QuadCorners corners{};
  glm::vec4 color{1.0f};
};

struct CameraDraw {
  Rect pixelRect{};           // in screen pixels
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};  // the camera's own axes
  bool first = false;         // clears the target and draws the sky
  std::vector<MeshDraw> opaque{};
  std::vector<TranslucentDraw> translucent{};
  std::vector<DotDraw> shadows{};
  std::vector<SpriteDraw> sprites{};  // in sorting order
  std::vector<DotDraw> particles{};
};

// One thing the UI draws, in screen pixels, in the order it is drawn.
struct ScreenDraw {
  enum class Kind {
    Box,       // a plain box
    Disc,      // a crisp disc filling the box
    Sprite,    // a sprite stretched over the box
    Triangle,  // the first three corners
    Text,      // `text` laid out as `placement` says
    Caret,     // a text cursor after `text`
    Ring,      // the part `fill` (0 to 1) of a ring along the box's edge, clockwise from the top
  };
  Kind kind = Kind::Box;
  Rect box{};
  glm::vec4 color{1.0f};
  const Sprite* sprite = nullptr;
  QuadCorners corners{};
  std::string text{};
  TextPlacement placement{};
  float fill = 1.0f;        // Ring
  float ringWidth = 0.1f;   // Ring: its thickness, a fraction of the box's half-size
};

struct DrawList {
  glm::ivec2 screen{1, 1};  // the world's screen in pixels
  const RenderSettings* settings = nullptr;
  std::vector<CameraDraw> cameras{};  // by depth
  std::vector<ScreenDraw> screenItems{};

  void clear();
};

}  // namespace engine
