// Small scenes rendered offscreen and compared with golden frames.

#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/scene_tree.h"
#include "engine/media/animated_sprite.h"
#include "engine/media/camera_2d.h"
#include "engine/media/canvas.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/line_2d.h"
#include "engine/media/particle_emitter.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "golden.h"
#include "offscreen.h"

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// 8x8 with four coloured quadrants: red, green / blue, yellow; a white dot at the top left.
Image quadrants() {
    Image image(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            Color8 c = y < 4 ? (x < 4 ? Color8{220, 40, 40, 255} : Color8{40, 200, 60, 255})
                             : (x < 4 ? Color8{50, 80, 230, 255} : Color8{240, 220, 40, 255});
            image.set_pixel(x, y, c);
        }
    }
    // The dot breaks the symmetry of the top left quadrant, so a mirrored or turned picture can be
    // told from a plain one.
    image.set_pixel(0, 0, {255, 255, 255, 255});
    return image;
}

// Renders scenes of one shared 8x8 texture into a 96x64 target. Each test builds its own tree,
// whose sprites hold further references to the texture.
class GoldenFrames : public testing::Offscreen {
protected:
    void SetUp() override {
        open(96, 64);
        // Needs the renderer, so open comes first. The assertion leaves SetUp before an empty
        // result could be dereferenced.
        auto t = Texture::from_image(*renderer, quadrants());
        ASSERT_TRUE(t);
        texture = std::make_shared<const Texture>(std::move(*t));
    }
    void TearDown() override {
        // The texture was made from the renderer, so the fixture gives up its reference before the
        // base class tears down. The sprites' references are gone by then, as each tree is local
        // to its test body.
        texture.reset();
        Offscreen::TearDown();
    }

    Image render(SceneTree& tree) {
        // This background shows wherever nothing is drawn; the animated sprite test checks for it
        // by value.
        renderer->clear({30, 30, 40, 255});
        canvas.draw(tree.root(), *renderer);
        auto frame = renderer->read_pixels();
        EXPECT_TRUE(frame);
        // A failed EXPECT does not leave the function, so a failed read returns an empty image and
        // the caller's comparison fails on it as well.
        return frame ? *frame : Image{};
    }

    // The position is the sprite's centre, and the default scale turns the 8x8 texture into 32x32
    // pixels.
    Sprite* add_sprite(Node& parent, Vector2 position, Vector2 scale = {4, 4}) {
        auto* sprite = parent.emplace_child<Sprite>();
        sprite->set_texture(texture);
        sprite->set_position(position);
        sprite->set_scale(scale);
        return sprite;
    }

    std::shared_ptr<const Texture> texture;
    Canvas canvas;
};

TEST_F(GoldenFrames, SpritesTurnMirrorScaleAndTint) {
    SceneTree tree;
    Node& root = tree.root();
    add_sprite(root, {18, 18});                                // plain, 32x32 centred
    add_sprite(root, {54, 18})->set_scale({-4, 4});            // mirrored: the white dot at the top right
    // At scale 2 the square is 16 pixels wide, and turned by 45 degrees about 22.6. Centred at x
    // 84 it reaches about 95.3, just inside the 96 pixel frame.
    add_sprite(root, {84, 18}, {2, 2})->set_rotation(PI / 4);  // turned an eighth
    auto* faded = root.emplace_child<Node2D>();
    faded->set_modulate({1, 1, 1, 0.5f});
    // The parent's alpha and the sprite's own tint multiply to (1, 0.2, 0.2, 0.5).
    add_sprite(*faded, {18, 50}, {2, 2})->set_self_modulate({1, 0.2f, 0.2f, 1});  // half see-through and reddened
    // Tints above 1 must brighten: a channel of 40 becomes 120, while 220 would become 660 and
    // exceeds what 8 bits hold.
    add_sprite(root, {54, 50}, {2, 2})->set_modulate({3, 3, 3, 1});               // a flash: three times as bright
    auto* region = add_sprite(root, {84, 50}, {3, 3});
    region->set_region({4, 4, 4, 4});  // the yellow quadrant only
    // Without centring, the position is the top left corner. The 4x4 region at scale 3 then covers
    // 12x12 pixels, from (74, 40) to (86, 52).
    region->set_centered(false);
    region->set_position({74, 40});
    EXPECT_TRUE(testing::matches_golden(render(tree), "sprites"));
}

TEST_F(GoldenFrames, LinesAdditiveFlashAndParticles) {
    SceneTree tree;
    Node& root = tree.root();
    auto* zigzag = root.emplace_child<Line2D>();
    zigzag->set_points({{6, 10}, {26, 40}, {46, 10}, {66, 40}});
    zigzag->set_width(4);
    zigzag->set_color({0.2f, 0.9f, 0.9f, 1});
    auto* fading = root.emplace_child<Line2D>();
    fading->set_points({{6, 56}, {90, 56}});
    fading->set_width(6);
    // The alpha runs from 1 to 0 along the line, so its right end fades into the background.
    fading->set_gradient(ColorRamp(Color{1, 0.5f, 0, 1}, Color{1, 0.5f, 0, 0}));

    add_sprite(root, {80, 20}, {2, 2});
    auto* flash = root.emplace_child<Sprite>();
    flash->set_texture(texture);
    flash->set_position({80, 20});
    flash->set_scale({2, 2});
    // Lies exactly over the sprite before it and adds half of the same colours: a green of 40
    // gains 20 and becomes 60.
    flash->set_blend(Renderer::Blend::ADDITIVE);
    flash->set_modulate({0.5f, 0.5f, 0.5f, 1});

    auto* sparks = root.emplace_child<ParticleEmitter>("sparks", 3);
    sparks->set_position({48, 32});
    // With continuous emission off, the bursts below are the only source of particles.
    sparks->set_emitting(false);
    sparks->direction = {0, -1};
    sparks->spread_degrees = 0;
    // Equal limits, together with a spread of 0, give every particle the same start direction and
    // speed, so the picture can be repeated.
    sparks->velocity_min = sparks->velocity_max = 40;
    sparks->gravity = {60, 0};
    sparks->size = 3;
    sparks->color_ramp = ColorRamp(Color{1, 1, 0.4f, 1}, Color{1, 0.2f, 0.2f, 1});
    sparks->lifetime = 1;
    // A step follows each burst, so at the end the four particles are about 0.4, 0.3, 0.2 and 0.1
    // old. All are within the lifetime of 1 and trace the curve that the sideways gravity bends.
    for (int i = 0; i < 4; ++i) {
        sparks->emit_burst(1);
        tree.step(0.1);
    }
    EXPECT_TRUE(testing::matches_golden(render(tree), "lines_particles"));
}

TEST_F(GoldenFrames, CameraMovesTheWorldButNotTheOverlay) {
    SceneTree tree;
    Node& root = tree.root();
    auto* camera = root.emplace_child<Camera2D>("camera");
    camera->set_position({-10, 0});
    auto* world = root.emplace_child<CanvasLayer>("world", CanvasLayer::WORLD);
    world->set_camera(camera);
    auto* overlay = root.emplace_child<CanvasLayer>("overlay", CanvasLayer::OVERLAY);
    auto* top = root.emplace_child<CanvasLayer>("top", CanvasLayer::TOP);

    // Both at (20, 20): the world one appears 10 to the right.
    add_sprite(*world, {20, 20}, {2, 2});
    add_sprite(*overlay, {20, 44}, {2, 2});
    // z-order inside the world: the later sibling is drawn below thanks to z -1.
    auto* above = add_sprite(*world, {60, 20}, {3, 3});
    // The two 24x24 sprites overlap by 16x16 pixels, which is where their order shows.
    auto* below = add_sprite(*world, {68, 28}, {3, 3});
    below->set_z_index(-1);
    (void)above;
    // The top layer covers an overlay sprite whatever the tree order.
    auto* cover = top->emplace_child<Line2D>();
    // The line is 8 pixels high and crosses the middle of the 16x16 sprite added after it, so the
    // sprite must show only above and below the line.
    cover->set_points({{56, 44}, {90, 44}});
    cover->set_width(8);
    add_sprite(*overlay, {72, 44}, {2, 2});
    tree.step(0.016);
    EXPECT_TRUE(testing::matches_golden(render(tree), "layers"));
}

TEST_F(GoldenFrames, AnimatedSpriteShowsItsCurrentFrame) {
    // A sheet of two 4x4 frames: the left half of the quadrants image, then the right.
    SpriteFrames::Animation idle{"idle", {{texture, {0, 0, 4, 8}}, {texture, {4, 0, 4, 8}}}, 10, true};
    auto frames = std::make_shared<SpriteFrames>();
    frames->add_animation(idle);
    SceneTree tree;
    auto* sprite = tree.root().emplace_child<AnimatedSprite>();
    sprite->set_sprite_frames(frames);
    sprite->set_position({48, 32});
    sprite->set_scale({6, 6});
    sprite->play("idle");
    // At 10 frames a second each frame lasts 0.1, so 0.15 falls halfway through the second one.
    tree.step(0.15);  // second frame: green over yellow
    Image frame = render(tree);
    // The 4x8 frame at scale 6 covers x 36 to 60 and y 8 to 56. The first two points lie in its
    // upper and lower half, the third to its left on the background. They keep clear of the edges,
    // so exact colours can be compared. The first frame would give red and blue here.
    EXPECT_EQ(frame.get_pixel(40, 15), (Color8{40, 200, 60, 255}));
    EXPECT_EQ(frame.get_pixel(40, 45), (Color8{240, 220, 40, 255}));
    EXPECT_EQ(frame.get_pixel(30, 32), (Color8{30, 30, 40, 255}));
}

}  // namespace
}  // namespace engine
