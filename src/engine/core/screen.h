// The game's screen in pixels, and the shape it takes on a device of any portrait shape.
#pragma once

namespace engine {

struct Screen {
  int width = 1080;
  int height = 1920;

  bool operator==(const Screen&) const = default;

  // The game is laid out 1080 pixels wide; a taller phone gets a taller screen, from 9:16 up to
  // 9:21, so it is filled edge to edge. Shapes outside that range keep the nearest one and
  // the host letterboxes the picture.
  static Screen portraitFor(int surfaceWidth, int surfaceHeight);
};

}  // namespace engine
