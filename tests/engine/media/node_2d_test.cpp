/*
 * Checks how a Node2D turns its position, rotation, scale and pivot into transforms, and how these
 * combine up the tree to the screen. Local transforms chain through Node2D parents into layer
 * coordinates, and the canvas layer then adds its offset or the view of its camera. The camera
 * tests step the tree by hand, because a shake advances, and a queued node is freed, during a
 * step. Expected points are worked out by hand and compared with a small tolerance.
 */
#include "engine/media/node_2d.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/scene_tree.h"
#include "engine/media/camera_2d.h"
#include "engine/media/canvas_layer.h"

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The tolerance takes up float rounding, as the sine and cosine of a float PI / 2 are not exactly
// 1 and 0.
void expect_near(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(Node2D, LocalTransformScalesThenRotatesThenMoves) {
    Node2D node;
    node.set_position({10, 20});
    node.set_rotation(PI / 2);  // a quarter turn clockwise on screen
    node.set_scale({2, 3});
    // (1, 0) scaled to (2, 0), turned to (0, 2), moved to (10, 22).
    expect_near(node.local_transform().xform({1, 0}), {10, 22});
    // (0, 1) scaled to (0, 3), turned to (-3, 0), moved to (7, 20).
    expect_near(node.local_transform().xform({0, 1}), {7, 20});
}

TEST(Node2D, PivotStaysPutWhileTurningAndScaling) {
    Node2D node;
    node.set_position({100, 100});
    node.set_pivot({16, 32});
    node.set_rotation(PI / 3);
    node.set_scale({-2, 0.5f});
    // The pivot point lands on position + pivot, (100 + 16, 100 + 32), whatever the rotation and
    // scale.
    expect_near(node.local_transform().xform({16, 32}), {116, 132});
    // Without rotation or scale the pivot changes nothing.
    Node2D plain;
    plain.set_position({5, 6});
    plain.set_pivot({16, 32});
    expect_near(plain.local_transform().xform({1, 1}), {6, 7});
}

TEST(Node2D, NegativeScaleMirrors) {
    Node2D node;
    node.set_position({50, 0});
    node.set_scale({-1, 1});
    expect_near(node.local_transform().xform({10, 4}), {40, 4});
}

TEST(Node2D, GlobalTransformChainsThroughCanvasItemsOnly) {
    SceneTree tree;
    auto* parent = tree.root().emplace_child<Node2D>("parent");
    parent->set_position({100, 0});
    parent->set_rotation(PI / 2);
    auto* child = parent->emplace_child<Node2D>("child");
    child->set_position({10, 0});
    // The parent's quarter turn takes (10, 0) to (0, 10), and its position then adds (100, 0).
    expect_near(child->global_position(), {100, 10});
    expect_near(child->to_global({5, 0}), {100, 15});
    expect_near(child->to_local({100, 15}), {5, 0});

    // The setter has to undo the parent: (90, 0) less (100, 0) is (-10, 0), which turned back a
    // quarter is (0, 10).
    child->set_global_position({90, 0});
    expect_near(child->position(), {0, 10});
    expect_near(child->global_position(), {90, 0});

    // A plain node in between starts a new chain.
    auto* plain = parent->emplace_child<Node>("plain");
    auto* below = plain->emplace_child<Node2D>("below");
    below->set_position({1, 2});
    expect_near(below->global_position(), {1, 2});
}

TEST(Node2D, ScreenTransformAddsLayerAndCamera) {
    SceneTree tree;
    auto* camera = tree.root().emplace_child<Camera2D>("camera");
    camera->set_position({200, 100});
    auto* world = tree.root().emplace_child<CanvasLayer>("world", CanvasLayer::WORLD);
    world->set_camera(camera);
    auto* overlay = tree.root().emplace_child<CanvasLayer>("overlay", CanvasLayer::OVERLAY);
    overlay->set_offset({0, 50});

    auto* in_world = world->emplace_child<Node2D>("a");
    in_world->set_position({250, 150});
    auto* in_overlay = overlay->emplace_child<Node2D>("b");
    in_overlay->set_position({250, 150});
    EXPECT_EQ(in_world->canvas_layer(), world);
    // Global positions are in layer coordinates; the screen adds the view.
    expect_near(in_world->global_position(), {250, 150});
    // The camera's position is subtracted: (250 - 200, 150 - 100).
    expect_near(in_world->screen_transform().origin(), {50, 50});
    // This layer has no camera, so its offset is added: (250, 150 + 50).
    expect_near(in_overlay->screen_transform().origin(), {250, 200});

    // A freed camera leaves the layer fixed.
    camera->queue_free();
    // queue_free waits for the step; after it the layer must no longer use the camera it was
    // given.
    tree.step(0.016);
    expect_near(in_world->screen_transform().origin(), {250, 150});
}

TEST(Camera2D, ShakeFadesAlongASineAndStops) {
    SceneTree tree;
    auto* camera = tree.root().emplace_child<Camera2D>("camera");
    camera->set_position({10, 10});
    // Duration in seconds, strength per axis, then the speed of the sine per axis. The time left
    // drives both the sine and the fade.
    camera->shake(0.3, {14, 7}, {50, 20});
    EXPECT_TRUE(camera->is_shaking());
    tree.step(0.1);
    // First frame: t = 0.3, full strength.
    expect_near(camera->shake_offset(),
                {static_cast<float>(14 * std::sin(0.3 * 50)), static_cast<float>(7 * std::sin(0.3 * 20))});
    // The view moves against the camera, so position and shake are both negated.
    expect_near(camera->view_transform().origin(), -(Vector2{10, 10} + camera->shake_offset()));
    tree.step(0.1);
    // t = 0.2: two thirds of the strength.
    double fade = 0.2 / 0.3;
    expect_near(camera->shake_offset(), {static_cast<float>(fade * 14 * std::sin(0.2 * 50)),
                                         static_cast<float>(fade * 7 * std::sin(0.2 * 20))});
    // These two steps use up the last 0.1 s, after which the shake counts as over.
    tree.step(0.1);
    tree.step(0.1);
    EXPECT_FALSE(camera->is_shaking());
    tree.step(0.1);
    expect_near(camera->shake_offset(), {0, 0});
    expect_near(camera->view_transform().origin(), {-10, -10});
}

}  // namespace
}  // namespace engine
