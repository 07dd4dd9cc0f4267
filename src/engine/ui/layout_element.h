// Sizes a layout group should give a child, or that it should leave the child out.
#pragma once

#include "engine/core/component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  // -1 = not set. Each setter lays the UI out again at its next update.
  bool ignoreLayout() const { return ignoreLayout_; }
  float minWidth() const { return minWidth_; }
  float minHeight() const { return minHeight_; }
  float preferredWidth() const { return preferredWidth_; }
  float preferredHeight() const { return preferredHeight_; }
  void setIgnoreLayout(bool ignore);
  void setMinWidth(float width);
  void setMinHeight(float height);
  void setPreferredWidth(float width);
  void setPreferredHeight(float height);

  static void reflect(Fields<LayoutElement>& f);

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
};

}  // namespace engine
