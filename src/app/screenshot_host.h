// Pictures without a display: runs the scene (or the bot from the boot scene) for N frames
// and writes rendered frames as PNG files.
#pragma once

#include "app/host_options.h"

#include <filesystem>
#include <iosfwd>

int runScreenshot(const HostOptions& options, std::ostream& out, std::ostream& err);

// FILE.png with the frame number before the extension: shot.png, 120 -> shot-000120.png.
std::filesystem::path numberedShot(const std::filesystem::path& file, long frame);
