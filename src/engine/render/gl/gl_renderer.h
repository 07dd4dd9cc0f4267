// Draws a frame's draw list into the bound framebuffer: every camera by depth (the lit parts,
// the sky behind them, blob shadows, see-through parts, sprites, particle billboards), then
// the screen items over the whole target.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/flat_pass.h"
#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/lit_pass.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/sky_pass.h"
#include "engine/render/gl/ui_renderer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class GlRenderer {
 public:
  // Needs a current GL ES 3 context. A missing font is logged once; texts are then drawn
  // as boxes, one a letter.
  explicit GlRenderer(const std::filesystem::path& font = FontAtlas::kDefaultFont);
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  // Into a target of `width` x `height` pixels: the list's screen, scaled to fit.
  void draw(const DrawList& list, int width, int height);

 private:
  void drawCamera(const CameraDraw& camera, const RenderSettings& settings);
  void drawOpaque(const CameraDraw& camera, const RenderSettings& settings);
  void drawMesh(const MeshDraw& mesh);
  void drawSprites(const CameraDraw& camera);
  void drawDots(const std::vector<DotDraw>& dots, const glm::mat4& viewProjection);
  const PrimitiveMesh& meshOf(MeshKind kind) const;

  LitPass lit_;
  SkyPass sky_;
  FlatPass flat_;
  PrimitiveMesh cube_{PrimitiveShape::Cube};
  PrimitiveMesh sphere_{PrimitiveShape::Sphere};
  PrimitiveMesh cylinder_{PrimitiveShape::Cylinder};
  FontAtlas font_;
  UiRenderer ui_{flat_, font_};
  std::vector<LitInstance> instances_;  // one opaque batch, kept to spare allocations
  glm::vec2 toTarget_{1.0f};  // target pixels per screen pixel
  bool ready_ = false;
  std::string error_;
};

}  // namespace engine
