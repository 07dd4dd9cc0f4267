// Draws a world into the bound framebuffer: every enabled camera by depth (lit primitives
// shaped by colliders, sprites, particle billboards), then the screen-space UI canvases.
#pragma once

#include "platform/render_gl/font_atlas.h"
#include "platform/render_gl/gl_program.h"
#include "platform/render_gl/primitive_mesh.h"
#include "platform/render_gl/quad_batch.h"
#include "platform/render_gl/texture_cache.h"

#include <glm/mat4x4.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class World;
class Camera;
class Collider;
class MeshRenderer;
class Transform;
class Graphic;
class Dropdown;
class Image;
class InputField;
class Joystick;
class Text;
class Sprite;

class GlRenderer {
 public:
  // Needs a current GL ES 3 context. A missing font is logged once; texts are then drawn
  // as boxes, one a letter.
  explicit GlRenderer(const std::filesystem::path& font = FontAtlas::kDefaultFont);
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  // Into a target of `width` x `height` pixels: the world's screen, scaled to fit.
  void draw(World& world, int width, int height);

  glm::vec4 clearColor{0.53f, 0.74f, 0.92f, 1.0f};  // the sky behind the level

 private:
  void drawCamera(World& world, const Camera& camera, bool first);
  void drawMeshes(World& world, const glm::mat4& viewProjection);
  void drawPrimitive(const MeshRenderer& renderer, const Collider& collider, const glm::mat4& viewProjection);
  void drawMesh(const PrimitiveMesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection, glm::vec4 color);
  void drawSprites(World& world, const glm::mat4& viewProjection);
  void drawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection);
  void drawUi(World& world, int width, int height);
  void drawUiTree(Transform& node);
  void drawGraphic(Graphic& graphic);
  void drawImage(const Image& image, const Rect& box, glm::vec4 color);
  void drawSpriteQuad(const Sprite& sprite, const glm::vec3 (&corners)[4], glm::vec4 color);
  void drawText(const Text& text, const Rect& box, glm::vec4 color);
  void drawCaret(InputField& field);
  void drawJoystick(const Joystick& joystick);
  void drawDropdownArrow(Dropdown& dropdown);
  void drawDropdownList(Dropdown& dropdown);
  void fillRect(const Rect& box, glm::vec4 color, int mode);
  void flushText();
  void flushQuads(GLuint texture, int mode);

  GlProgram lit_;
  GlProgram flat_;
  PrimitiveMesh cube_{PrimitiveShape::Cube};
  PrimitiveMesh sphere_{PrimitiveShape::Sphere};
  PrimitiveMesh cylinder_{PrimitiveShape::Cylinder};
  QuadBatch quads_;
  TextureCache textures_;
  FontAtlas font_;
  glm::mat4 uiProjection_{1.0f};
  glm::vec2 toTarget_{1.0f};  // target pixels per screen pixel
  std::vector<Dropdown*> openDropdowns_;  // drawn over all other UI, as their lists float
  bool ready_ = false;
  std::string error_;
};

}  // namespace engine
