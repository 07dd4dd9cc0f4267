// The funnel as a picture a designer reads at a glance: per level, the installs that started
// and finished it, and below, where players stop after a failure.
#pragma once

#include <filesystem>
#include <string>

#include "app/analytics_funnel.h"

// False, with `error`, when the font is missing or the file cannot be written.
bool writeFunnelChart(const Funnel& funnel, const std::filesystem::path& file, std::string& error);
