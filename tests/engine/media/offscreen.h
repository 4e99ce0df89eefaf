#pragma once
// A fixture for tests that draw: SDL on its dummy driver and a small software renderer.

#include <gtest/gtest.h>

#include <optional>

#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"

namespace engine::testing {

class Offscreen : public ::testing::Test {
protected:
    void open(int width, int height) {
        context = SdlContext::open(true);
        ASSERT_TRUE(context);
        renderer = Renderer::create_offscreen(width, height);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        renderer.reset();
        context.reset();
    }

    std::optional<SdlContext> context;
    std::optional<Renderer> renderer;
};

}  // namespace engine::testing
