// The off-screen renderer for the tests that draw: opened on the fixture's world in SetUp, the
// test skipped where no EGL display can be made, and a frame stepped and captured on demand.
#pragma once

#include <gtest/gtest.h>

#include "engine/backends/egl/egl_surface.h"
#include "engine/core/world.h"
#include "engine/render/color32.h"
#include "single_threaded_rasteriser.h"

#include <cstdlib>
#include <string>

namespace test_support {

// How far apart two colours are: the differences of their red, green and blue added up.
inline int difference(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A fixture with nothing but a world, for the off-screen one to draw.
class WorldTest : public ::testing::Test {
 protected:
  engine::World world_;
};

// `Base` holds the `world_` drawn: a WorldTest, or a fixture of its own such as ContentTest.
// A fixture that sizes the screen or places a camera first does so, then calls this SetUp.
template <class Base = WorldTest>
class OffscreenTest : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    std::string error;
    render_ = engine::openOffscreen(this->world_, error);
    if (!render_) GTEST_SKIP() << "no off-screen renderer here: " << error;
  }

  engine::EglSurface::Frame draw() {
    this->world_.step(1.0f / 60.0f);
    return render_->capture(this->world_);
  }

  engine::EglSurface* render_ = nullptr;
};

}  // namespace test_support
