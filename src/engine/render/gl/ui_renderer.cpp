// Screen items to flat quads and glyphs.
#include "engine/render/gl/ui_renderer.h"

#include "engine/render/sprite.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Each item goes through drawItem in turn, between begin, which sets the projection, and the
// closing flush.
void UiRenderer::draw(const std::vector<ScreenDraw>& items, glm::ivec2 screen) {
  // Depth is ignored so that order in the list alone decides what covers what: a later item blends
  // over an earlier one.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // UI rects are in screen pixels whatever the target's size.
  flat_.begin(glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1.0f, 1.0f));
  for (const ScreenDraw& item : items) drawItem(item);
  flat_.flush();
}

void UiRenderer::drawItem(const ScreenDraw& item) {
  using Kind = ScreenDraw::Kind;
  // There is no default case, so a kind not listed here draws nothing.
  switch (item.kind) {
    case Kind::Box: flat_.rect(item.box, item.color); break;
    case Kind::Disc: flat_.rect(item.box, item.color, FlatMode::Disc); break;
    case Kind::Sprite: flat_.sprite(*item.sprite, item.box, item.color); break;
    case Kind::Triangle: {
      flat_.batch(0, FlatMode::Plain).add(item.corners, {0, 0}, {1, 1}, item.color);
      break;
    }
    case Kind::Text:
      // The batch's mode follows whether the font loaded, so text takes the same layout call
      // either way.
      font_.layout(flat_.batch(font_.texture(), font_.loaded() ? FlatMode::Font : FlatMode::Plain), item.text,
                   item.placement, item.color);
      break;
    // The font works out the caret's box from the same text and placement that lay out the text
    // itself, which keeps the two aligned.
    case Kind::Caret: flat_.rect(font_.caret(item.text, item.placement), item.color); break;
    case Kind::Ring: flat_.ring(item.box, item.color, item.fill, item.ringWidth); break;
  }
}

}  // namespace engine
