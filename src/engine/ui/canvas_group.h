// Fades and locks a whole UI subtree: alpha multiplies down the hierarchy, and either flag
// switched off anywhere above an element switches it off for that element.
#pragma once

#include "engine/core/alpha_target.h"
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component, public AlphaTarget {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // groups above this one have no say below it

  float alpha() const override { return alpha_; }
  void setAlpha(float a) override { alpha_ = a; }

  // What the groups on an object and its ancestors add up to (inactive or disabled groups count for nothing).
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect on(const Object& object);

  static void reflect(Fields<CanvasGroup>& f);

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
