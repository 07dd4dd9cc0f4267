// The frame: cameras in depth order, opaque primitives first, then the blended flat things,
// then the UI in screen pixels.
#include "platform/render_gl/gl_renderer.h"

#include "platform/log.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {

namespace {

// Draws a frame in layers: the target is cleared, each enabled camera draws meshes, then sprites,
// then particles, and the UI goes on top. Meshes use the lit program; everything else passes
// through the flat program as quads gathered in quads_ and sent by flushQuads with one texture and
// one mode. The order matters beyond looks, because GL state carries over: sprites and particles
// test against the depth that meshes wrote, and UI walks read rects that drawUi has just laid out.
// Drawing needs a current GL context.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormal;
out vec3 vNormal;
void main() {
  vNormal = uNormal * aNormal;
  gl_Position = uMvp * vec4(aPosition, 1.0);
})";

// The light direction is fixed in world space. A face turned away from it keeps 0.45 of its colour
// and one facing it reaches 1.05 times.
constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 toLight = normalize(vec3(-0.4, 0.9, -0.5));
  float diffuse = max(dot(normalize(vNormal), toLight), 0.0);
  fragColor = vec4(uColor.rgb * (0.45 + 0.6 * diffuse), uColor.a);
})";

// Positions arrive already in world space or in screen pixels, so uMvp holds just the camera's
// view and projection, or the UI projection.
constexpr const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPosition, 1.0);
})";

// Modes: 0 texture times colour, 1 font coverage, 2 plain colour, 3 soft round dot, 4 disc.
constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
  if (uMode == 0) fragColor = texture(uTexture, vUv) * vColor;
  else if (uMode == 1) fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
  else if (uMode == 2) fragColor = vColor;
  else if (uMode == 4) fragColor = vec4(vColor.rgb, vColor.a * clamp((1.0 - length(vUv * 2.0 - 1.0)) * 60.0, 0.0, 1.0));
  else fragColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0) * 2.0);
  if (fragColor.a <= 0.002) discard;
})";

// These are the uMode values that kFlatFragment branches on, so both must change together; a
// number without a branch there falls through to the soft dot.
enum FlatMode { kTextured = 0, kFont = 1, kPlain = 2, kDot = 3, kDisc = 4 };

// The drawn look of controls that carry no graphic of their own.
constexpr glm::vec4 kJoystickBackground{0.1f, 0.1f, 0.1f, 0.35f};
constexpr glm::vec4 kJoystickHandle{1.0f, 1.0f, 1.0f, 0.8f};
constexpr glm::vec4 kListRow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kListChosenRow{0.78f, 0.87f, 1.0f, 1.0f};
constexpr glm::vec4 kListLine{0.55f, 0.55f, 0.55f, 1.0f};
constexpr glm::vec4 kDarkText{0.12f, 0.12f, 0.12f, 1.0f};

// Counterclockwise from the lower left, the same order in which the sprite, particle and glyph
// quads list their corners, so texture coordinates fit them all alike.
void quadCorners(const Rect& b, glm::vec3 (&corners)[4]) {
  corners[0] = {b.x, b.y, 0};
  corners[1] = {b.x + b.width, b.y, 0};
  corners[2] = {b.x + b.width, b.y + b.height, 0};
  corners[3] = {b.x, b.y + b.height, 0};
}

// The sprite's part of its texture, or all of the checker when its pixels are missing.
std::pair<glm::vec2, glm::vec2> spriteUv(const Sprite& sprite) {
  const Texture* texture = sprite.texture.get();
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {{0, 0}, {1, 1}};
  // Texel coordinates become fractions: in a 256 by 128 texture, a rect from (64, 32) to (128, 64)
  // gives (0.25, 0.25) to (0.5, 0.5).
  const glm::vec2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return {sprite.rect.min() / size, sprite.rect.max() / size};
}

// Built from position and rotation alone, so a scale on the camera's object or its parents does
// not stretch the picture.
glm::mat4 viewOf(const Transform& t) {
  return glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::toMat4(t.rotation()));
}

// Left-handed, so the camera looks along its +z, with depth from -1 to 1 as GL clips it.
// orthographicSize is half the visible height: 5 at aspect 2 shows 20 units across and 10 up.
glm::mat4 projectionOf(const Camera& camera) {
  const float aspect = camera.aspect();
  if (camera.orthographic) {
    const float h = camera.orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane, camera.farClipPlane);
}

// Magenta makes a missing material stand out; of several materials only the first one counts.
glm::vec4 colorOf(const MeshRenderer& renderer) {
  if (renderer.sharedMaterials.empty() || !renderer.sharedMaterials.front()) return glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
  return renderer.sharedMaterials.front()->color;
}

// The rotation taking the unit cylinder's y axis onto a capsule's direction.
glm::mat4 capsuleAxis(CapsuleDirection d) {
  // The X case turns +y onto -x, which serves as well because a capsule is the same at both ends.
  switch (d) {
    case CapsuleDirection::X: return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1));
    case CapsuleDirection::Z: return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0));
    case CapsuleDirection::Y: break;
  }
  return glm::mat4(1.0f);
}

}  // namespace

// A shader failure leaves ready_ false, which turns each later draw into a no-op. A font failure
// is only logged, and the rest of the frame is still drawn.
GlRenderer::GlRenderer(const std::filesystem::path& font) {
  if (!lit_.build(kLitVertex, kLitFragment, error_) || !flat_.build(kFlatVertex, kFlatFragment, error_)) {
    log::error("RENDER: " + error_);
    return;
  }
  std::string fontError;
  if (!font_.load(font, fontError))
    log::error("RENDER: " + fontError + "; texts are drawn as boxes (install fonts-dejavu-core)");
  ready_ = true;
}

void GlRenderer::draw(World& world, int width, int height) {
  if (!ready_) return;
  const Screen& screen = world.screen();
  // Camera rects are in screen pixels while the viewport is in target pixels: a screen 1920 wide
  // drawn to a target 960 wide gives a factor of 0.5. The max keeps an empty screen from dividing
  // by zero.
  toTarget_ = {static_cast<float>(width) / static_cast<float>(std::max(1, screen.width)),
               static_cast<float>(height) / static_cast<float>(std::max(1, screen.height))};
  glViewport(0, 0, width, height);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<Camera*> cameras = world.findAll<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  // Lower depth draws first and so ends up underneath; cameras of equal depth keep the order in
  // which the world listed them.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) drawCamera(world, *camera, camera == cameras.front());
  drawUi(world, width, height);
}

void GlRenderer::drawCamera(World& world, const Camera& camera, bool first) {
  const Rect px = camera.pixelRect();
  // The viewport limits drawing but not glClear, so the depth clear below covers the whole target
  // even for a camera that fills only a part of it.
  const glm::vec2 lo = px.min() * toTarget_, size = px.size() * toTarget_;
  glViewport(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  // Later cameras draw over what is there, as an overlay with its own depth.
  if (!first) glClear(GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProjection = projectionOf(camera) * viewOf(camera.transform());
  drawMeshes(world, viewProjection);
  drawSprites(world, viewProjection);
  drawParticles(world, camera, viewProjection);
}

// The shape drawn comes from the object's collider, so a renderer without one draws nothing. Depth
// writing must be on here, since sprites and particles are later hidden behind what this pass
// leaves in the depth buffer.
void GlRenderer::drawMeshes(World& world, const glm::mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  lit_.use();
  for (const MeshRenderer* renderer : world.findAll<MeshRenderer>()) {
    if (!renderer->enabled()) continue;
    const Collider* collider = renderer->getComponent<Collider>();
    if (collider) drawPrimitive(*renderer, *collider, viewProjection);
  }
  // Flat quads are drawn from both sides; with culling left on, either a sprite or its mirror
  // image under a negative scale would vanish.
  glDisable(GL_CULL_FACE);
}

void GlRenderer::drawPrimitive(const MeshRenderer& renderer, const Collider& collider, const glm::mat4& viewProjection) {
  const glm::vec4 color = colorOf(renderer);
  // center is in the object's local units, so it is applied inside the object's matrix and turns
  // and scales with it.
  const glm::mat4 base = glm::translate(renderer.transform().localToWorld(), collider.center);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    drawMesh(cube_, glm::scale(base, box->size), viewProjection, color);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    drawMesh(sphere_, glm::scale(base, glm::vec3(sphere->radius * 2.0f)), viewProjection, color);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const glm::mat4 axis = base * capsuleAxis(capsule->direction);
    // The meshes measure 1 across, hence the factors of 2r. Height 2 and radius 0.5 leave a shaft
    // of 1 with sphere centres at -0.5 and 0.5, 2 in all. When height is at most 2r the shaft is
    // 0: drawMesh skips the flattened cylinder and the two spheres coincide.
    const float r = capsule->radius, shaft = std::max(0.0f, capsule->height - 2.0f * r);
    drawMesh(cylinder_, glm::scale(axis, glm::vec3(2.0f * r, shaft, 2.0f * r)), viewProjection, color);
    for (float end : {-0.5f, 0.5f})
      drawMesh(sphere_, glm::scale(glm::translate(axis, glm::vec3(0, end * shaft, 0)), glm::vec3(2.0f * r)),
               viewProjection, color);
  }
}

void GlRenderer::drawMesh(const PrimitiveMesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection,
                          glm::vec4 color) {
  // A zero scale hides a part (the fireball before it attacks): nothing to draw or invert.
  if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return;
  const glm::mat4 mvp = viewProjection * model;
  // The inverse transpose keeps normals perpendicular to their surface under a non-uniform scale;
  // the fragment shader brings them back to unit length.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(lit_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix3fv(lit_.uniform("uNormal"), 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(lit_.uniform("uColor"), 1, glm::value_ptr(color));
  // Mirrored scales turn the winding inside out.
  glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
  mesh.draw();
  glFrontFace(GL_CCW);
}

// Sprites test depth but do not write it, so meshes can hide them while among themselves
// sortingOrder alone decides, with ties kept in the world's order.
void GlRenderer::drawSprites(World& world, const glm::mat4& viewProjection) {
  std::vector<SpriteRenderer*> sprites = world.findAll<SpriteRenderer>();
  std::erase_if(sprites, [](const SpriteRenderer* s) { return !s->enabled() || !s->sprite; });
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  flat_.use();
  glUniformMatrix4fv(flat_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const SpriteRenderer* s : sprites) {
    const Sprite& sprite = *s->sprite;
    const Bounds b = sprite.bounds();
    const glm::mat4 m = s->transform().localToWorld();
    const glm::vec3 lo = b.min(), hi = b.max();
    // The corners are taken to world space here, on the sprite's local z = 0 plane, which lets one
    // uMvp serve every sprite.
    const glm::vec3 corners[4] = {glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
                                  glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1))};
    drawSpriteQuad(sprite, corners, s->color);
  }
}

// Each particle is a square of side p.size spanned by the camera's right and up axes, so it always
// faces the camera. The depth test is not switched on here: it is still on from drawSprites, which
// must therefore run first.
void GlRenderer::drawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection) {
  const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  flat_.use();
  glUniformMatrix4fv(flat_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const ParticleSystem* system : world.findAll<ParticleSystem>()) {
    for (const Particle& p : system->particles()) {
      const glm::vec3 c = system->worldPosition(p);
      const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      const glm::vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
      quads_.add(corners, {0, 0}, {1, 1}, p.colour);
    }
  }
  // Particles of all systems share one mode and need no texture, so a single flush draws them
  // together.
  flushQuads(0, kDot);
  // glClear obeys the depth mask. Left off, it would keep the next camera or the next frame from
  // clearing its depth.
  glDepthMask(GL_TRUE);
}

void GlRenderer::drawUi(World& world, int width, int height) {
  glViewport(0, 0, width, height);
  // Without a depth test the order of drawing alone decides what covers what in the UI.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  UIRect::layoutAll(world);
  // UI rects are in screen pixels whatever the target's size.
  uiProjection_ = glm::ortho(0.0f, static_cast<float>(world.screen().width), 0.0f,
                             static_cast<float>(world.screen().height), -1.0f, 1.0f);
  flat_.use();
  glUniformMatrix4fv(flat_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(uiProjection_));
  std::vector<Canvas*> canvases = world.findAll<Canvas>();
  // A walk starts only at a root canvas. A canvas nested under another is met on the way down and
  // would otherwise be drawn twice.
  std::erase_if(canvases, [](const Canvas* c) { return !c->enabled() || c->transform().parent(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // The walks below collect the open lists, which are drawn after the last canvas so that no later
  // element, even on a higher canvas, covers them.
  openDropdowns_.clear();
  for (Canvas* canvas : canvases) drawUiTree(canvas->transform());
  for (Dropdown* dropdown : openDropdowns_) drawDropdownList(*dropdown);
}

// An object draws before its children and siblings draw in order, so later ones lie on top. An
// inactive object hides its whole subtree, while a disabled component hides only itself.
void GlRenderer::drawUiTree(Transform& node) {
  Object& object = node.object();
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) drawGraphic(*graphic);
  if (auto* joystick = object.getComponent<Joystick>(); joystick && joystick->enabled()) drawJoystick(*joystick);
  auto* dropdown = object.getComponent<Dropdown>();
  if (dropdown && dropdown->enabled()) drawDropdownArrow(*dropdown);
  for (Transform* child : node.children()) drawUiTree(*child);
  // After the children, so the caret sits over the field's text.
  if (auto* field = object.getComponent<InputField>(); field && field->enabled() && field->isFocused()) drawCaret(*field);
  if (dropdown && dropdown->enabled() && dropdown->IsExpanded()) openDropdowns_.push_back(dropdown);
}

void GlRenderer::drawGraphic(Graphic& graphic) {
  UIRect* rect = graphic.rect();
  if (!rect) return;
  const Rect box = rect->laidOutScreenRect();
  const glm::vec4 color = graphic.drawColor();
  if (color.a <= 0.0f) return;
  if (const auto* image = dynamic_cast<const Image*>(&graphic))
    drawImage(*image, box, color);
  else if (const auto* text = dynamic_cast<const Text*>(&graphic))
    drawText(*text, box, color);
}

void GlRenderer::drawImage(const Image& image, const Rect& box, glm::vec4 color) {
  if (!image.sprite) {
    fillRect(box, color, kPlain);
    return;
  }
  glm::vec3 corners[4];
  quadCorners(box, corners);
  drawSpriteQuad(*image.sprite, corners, color);
}

// Flushing per sprite keeps the sorted order, since a batch can hold just one texture at a time.
void GlRenderer::drawSpriteQuad(const Sprite& sprite, const glm::vec3 (&corners)[4], glm::vec4 color) {
  const auto [uvMin, uvMax] = spriteUv(sprite);
  quads_.add(corners, uvMin, uvMax, color);
  flushQuads(textures_.get(sprite.texture), kTextured);
}

void GlRenderer::drawText(const Text& text, const Rect& box, glm::vec4 color) {
  // Font size follows the vertical world scale: 24 under a scale of 0.5 gives 12 pixels.
  const float pixelSize = static_cast<float>(text.fontSize) * text.transform().lossyScale().y;
  font_.layout(quads_, text.text, pixelSize, box, anchorFraction(text.alignment), color);
  flushText();
}

void GlRenderer::drawCaret(InputField& field) {
  const Text* text = field.textComponent.get();
  UIRect* rect = text ? text->rect() : nullptr;
  if (!rect) return;
  // Size, box and anchor are worked out as for drawText, so the caret lines up with the drawn
  // glyphs.
  const float pixelSize = static_cast<float>(text->fontSize) * text->transform().lossyScale().y;
  fillRect(font_.caret(text->text, pixelSize, rect->laidOutScreenRect(), anchorFraction(text->alignment)),
           text->drawColor(), kPlain);
}

void GlRenderer::drawJoystick(const Joystick& joystick) {
  const auto* rect = joystick.getComponent<UIRect>();
  if (!rect) return;
  // A control's own graphic is its look; these discs stand in only where there is none.
  if (!joystick.getComponent<Graphic>()) fillRect(rect->laidOutScreenRect(), kJoystickBackground, kDisc);
  const UIRect* handle = joystick.handle.get();
  if (handle && handle->object().activeInHierarchy() && !handle->getComponent<Graphic>())
    fillRect(handle->laidOutScreenRect(), kJoystickHandle, kDisc);
}

void GlRenderer::drawDropdownArrow(Dropdown& dropdown) {
  const auto* rect = dropdown.getComponent<UIRect>();
  if (!rect) return;
  const Rect box = rect->laidOutScreenRect();
  const Text* caption = dropdown.captionText.get();
  const glm::vec4 color = caption ? caption->drawColor() : kDarkText;
  // A triangle at the right end: down while closed, up while the list is open.
  const float size = box.height * 0.25f, cx = box.x + box.width - box.height * 0.45f, cy = box.y + box.height * 0.5f;
  // For a box 40 high, size is 10 and tip is -5 when closed: the base lies 5 above the centre and
  // the point 5 below. The last two corners coincide, which folds the quad into a triangle.
  const float tip = dropdown.IsExpanded() ? size * 0.5f : -size * 0.5f;
  const glm::vec3 corners[4] = {{cx - size * 0.6f, cy - tip, 0}, {cx + size * 0.6f, cy - tip, 0}, {cx, cy + tip, 0}, {cx, cy + tip, 0}};
  quads_.add(corners, {0, 0}, {1, 1}, color);
  flushQuads(0, kPlain);
}

void GlRenderer::drawDropdownList(Dropdown& dropdown) {
  const Text* caption = dropdown.captionText.get();
  const auto* own = dropdown.getComponent<UIRect>();
  const Rect box = own ? own->laidOutScreenRect() : Rect{};
  // Rows read like the caption: its size, colour, alignment and inset from the box.
  const float pixelSize = caption ? static_cast<float>(caption->fontSize) * caption->transform().lossyScale().y : box.height * 0.4f;
  const glm::vec4 textColor = caption ? caption->drawColor() : kDarkText;
  const TextAnchor alignment = caption ? caption->alignment : TextAnchor::MiddleLeft;
  // A caption starting 10 pixels right of the box gives an inset of 10; one that starts left of it
  // gives 0.
  const float inset = caption && caption->rect() ? std::max(0.0f, caption->rect()->laidOutScreenRect().x - box.x) : box.height * 0.2f;
  // The list fades with the drop-down's canvas group, as its box does.
  const Graphic* background = dropdown.getComponent<Graphic>();
  const glm::vec4 fade(1.0f, 1.0f, 1.0f, background ? background->drawColor().a : 1.0f);
  for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
    const Rect row = dropdown.optionRect(i);
    fillRect(row, (i == dropdown.value() ? kListChosenRow : kListRow) * fade, kPlain);
    // The line runs along the row's lower edge: 2 pixels for a row 100 high, and never thinner
    // than 1.
    fillRect({row.x, row.y, row.width, std::max(1.0f, row.height * 0.02f)}, kListLine * fade, kPlain);
    const Rect textBox{row.x + inset, row.y, std::max(0.0f, row.width - 2.0f * inset), row.height};
    font_.layout(quads_, dropdown.options[static_cast<std::size_t>(i)], pixelSize, textBox, anchorFraction(alignment),
                 textColor);
    // The glyphs must go out before the next row, because fillRect would flush them along with its
    // own quad as plain colour.
    flushText();
  }
}

// The coordinates span 0 to 1 so that kDisc can measure its distance from the middle. The batch
// should be empty on entry, as the flush applies this mode to whatever it holds.
void GlRenderer::fillRect(const Rect& box, glm::vec4 color, int mode) {
  glm::vec3 corners[4];
  quadCorners(box, corners);
  quads_.add(corners, {0, 0}, {1, 1}, color);
  flushQuads(0, mode);
}

void GlRenderer::flushText() { flushQuads(font_.texture(), font_.loaded() ? kFont : kPlain); }

// The flat program must be in use with uMvp already set, because glUniform1i writes to the current
// program. Modes that sample no texture pass 0, and an empty batch changes no GL state.
void GlRenderer::flushQuads(GLuint texture, int mode) {
  if (quads_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(flat_.uniform("uTexture"), 0);
  glUniform1i(flat_.uniform("uMode"), mode);
  quads_.flush();
}

}  // namespace engine
