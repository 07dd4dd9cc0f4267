// Sorting by the distance of each part's object from the eye is enough for separate bubbles
// and veils; crossing see-through shapes are not untangled.
#include "engine/render/gl/translucent_pass.h"

#include <GLES3/gl3.h>

namespace engine {

void TranslucentPass::draw(const std::vector<TranslucentDraw>& parts,
                           const std::function<void(const MeshDraw&)>& drawOne) {
  if (parts.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  for (const TranslucentDraw& part : parts) {
    glCullFace(GL_FRONT);
    for (const MeshDraw& piece : part.pieces) drawOne(piece);
    glCullFace(GL_BACK);
    for (const MeshDraw& piece : part.pieces) drawOne(piece);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
