/*
 * Runs MainLoop on a manual clock with a 32x16 offscreen renderer and checks what a frame does to
 * the tree, the input queue and the picture. Each test builds its own tree, clock and loop on the
 * renderer that SetUp opens. A Walker stands in for game code: its position shows how much time
 * has been stepped, and its click fields show which events reached it. A frame steps the tree
 * before it draws, so a picture shows positions after the step.
 */
#include "engine/media/main_loop.h"

#include <gtest/gtest.h>

#include "engine/media/node_2d.h"
#include "engine/media/routed_event.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "offscreen.h"

namespace engine {
namespace {

// Moves right by 60 units a second and takes every mouse click.
class Walker : public Node2D {
public:
    int clicks = 0;
    std::optional<Vector2> clicked_at;

protected:
    // At a step of 1/60 s this is one unit a frame, so x counts the frames run.
    void process(double delta) override { set_position(position() + Vector2{static_cast<float>(60 * delta), 0}); }
    void on_input(RoutedEvent& event) override {
        if (std::holds_alternative<MouseButtonEvent>(event.event)) {
            ++clicks;
            clicked_at = event.local_position();
            event.set_handled();
        }
    }
};

class MainLoopTest : public testing::Offscreen {
protected:
    void SetUp() override { open(32, 16); }
};

TEST_F(MainLoopTest, FramesStepTheTreeByASixtiethAndDrawIt) {
    SceneTree tree;
    Clock clock = Clock::manual();
    MainLoop loop(tree, *renderer, clock, *FramePacer::with_cap(0));
    loop.set_clear_color(Color::black());
    auto* walker = tree.root().emplace_child<Walker>();
    auto* box = walker->emplace_child<Sprite>();
    auto texture = Texture::from_image(*renderer, Image(2, 2, {255, 255, 255, 255}));
    ASSERT_TRUE(texture);
    box->set_texture(std::make_shared<const Texture>(std::move(*texture)));
    // Puts the sprite's top left corner on the walker, so its left edge can be checked to the
    // pixel.
    box->set_centered(false);

    loop.run(30);  // half a second: the walker is 30 units on
    EXPECT_NEAR(walker->position().x, 30, 1e-3);
    EXPECT_EQ(loop.frames(), 30u);

    walker->set_position({10, 4});
    std::optional<Image> frame;
    ASSERT_TRUE(loop.run_frame(&frame));
    ASSERT_TRUE(frame);
    // Stepped by one more frame (one unit) before drawing.
    EXPECT_EQ(frame->get_pixel(11, 4), (Color8{255, 255, 255, 255}));
    EXPECT_EQ(frame->get_pixel(10, 4), (Color8{0, 0, 0, 255}));
}

TEST_F(MainLoopTest, PushedEventsAreRoutedNextFrame) {
    SceneTree tree;
    Clock clock = Clock::manual();
    MainLoop loop(tree, *renderer, clock, *FramePacer::with_cap(0));
    auto* walker = tree.root().emplace_child<Walker>();
    // Keeps the walker at (5, 5), so that the click at (8, 9) is (3, 4) in its coordinates.
    walker->set_processing(false);
    walker->set_position({5, 5});
    int seen = 0;
    Connection c = loop.event_received.connect([&](const InputEvent&) { ++seen; });

    // Pushing just queues the event; the walker hears of it inside run_frame.
    loop.push_event(MouseButtonEvent{8, 9, 1, true, 1, INJECTED_DEVICE});
    EXPECT_EQ(walker->clicks, 0);
    loop.run_frame();
    EXPECT_EQ(walker->clicks, 1);
    EXPECT_EQ(seen, 1);
    ASSERT_TRUE(walker->clicked_at);
    EXPECT_NEAR(walker->clicked_at->x, 3, 1e-3);
    EXPECT_NEAR(walker->clicked_at->y, 4, 1e-3);
    // The game's own click leaves the last device alone, but is held like any press.
    EXPECT_TRUE(loop.input().is_mouse_button_pressed(1));
    // A second frame must not deliver the same click again.
    loop.run_frame();
    EXPECT_EQ(walker->clicks, 1);
}

TEST_F(MainLoopTest, QuitEndsTheLoop) {
    SceneTree tree;
    Clock clock = Clock::manual();
    MainLoop loop(tree, *renderer, clock, *FramePacer::with_cap(0));
    EXPECT_TRUE(loop.run_frame());
    loop.quit();
    EXPECT_FALSE(loop.run_frame());
    loop.run();  // returns after one frame instead of running forever
    // The frame that returned false counts too: two calls of run_frame and one frame inside run.
    EXPECT_EQ(loop.frames(), 3u);
}

}  // namespace
}  // namespace engine
