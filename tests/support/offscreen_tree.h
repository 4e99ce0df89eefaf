#pragma once
// A scene tree drawn offscreen, with input sent to it as the main loop sends
// it: to the input state first, then through the tree's layers.

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/image.h"
#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/offscreen.h"

namespace test_support {

class OffscreenTree : public engine::testing::Offscreen {
protected:
    void send(const engine::InputEvent& event) {
        input.handle(event);
        canvas.dispatch(tree->root(), event);
    }
    engine::Image render(SDL_Color background = {0, 0, 0, 255}) {
        renderer->clear(background);
        canvas.draw(tree->root(), *renderer);
        auto pixels = renderer->read_pixels();
        EXPECT_TRUE(pixels);
        return pixels ? *pixels : engine::Image{};
    }

    engine::Input input;
    engine::Canvas canvas;
    std::optional<engine::SceneTree> tree;
};

}  // namespace test_support
