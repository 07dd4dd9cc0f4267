// Anything whose opacity can be faded: UI images, canvas groups, the fade panel.
#pragma once

namespace engine {

class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float alpha) = 0;
};

}  // namespace engine
