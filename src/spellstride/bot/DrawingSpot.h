// Where on the canvas the bot draws, apart from the bot so the command line can name it.
#pragma once

namespace bot {

// Large in the canvas's middle, or kept to one third of its width, as a thumb that stays on
// its own side of the screen.
enum class DrawingSpot { Canvas, LeftThird, MiddleThird, RightThird };

}  // namespace bot
