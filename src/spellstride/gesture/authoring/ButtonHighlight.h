// The authoring scene marks the current choice among its buttons by their image's colour.
#pragma once

#include <glm/vec4.hpp>

namespace engine {
class Button;
}

inline constexpr glm::vec4 kChosenColour{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kNotChosenColour{1.0f, 1.0f, 1.0f, 1.0f};

// Green when `chosen`, white otherwise, on the button's target image (or the image beside it).
void HighlightButton(engine::Button& button, bool chosen);
