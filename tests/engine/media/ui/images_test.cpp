// Images in controls: stretch modes, per-state button images, nine-patch styles.

#include <gtest/gtest.h>

#include "../offscreen.h"
#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/draw_context.h"
#include "engine/media/texture.h"
#include "engine/media/ui/style_box.h"
#include "engine/media/ui/texture_button.h"
#include "engine/media/ui/texture_rect.h"

namespace engine {
namespace {

// Draws into a 64 by 64 offscreen target. The textures made by a test are also held by the
// fixture, so they last until the drawing is done.
class ImagesTest : public testing::Offscreen {
protected:
    void SetUp() override { open(64, 64); }
    void TearDown() override {
        // Textures belong to the renderer, so the fixture lets go of them before the base class
        // takes it down.
        textures.clear();
        Offscreen::TearDown();
    }
    std::shared_ptr<const Texture> texture(int w, int h, Color8 color) {
        auto t = Texture::from_image(*renderer, Image(w, h, color));
        EXPECT_TRUE(t);
        textures.push_back(std::make_shared<const Texture>(std::move(*t)));
        return textures.back();
    }
    // Draws the tree over opaque black, so a pixel no control covers reads as zero in every
    // colour. An unreadable frame is reported as a failure and returned empty.
    Image frame(SceneTree& tree) {
        renderer->clear({0, 0, 0, 255});
        Canvas canvas;
        canvas.draw(tree.root(), *renderer);
        auto pixels = renderer->read_pixels();
        EXPECT_TRUE(pixels);
        return pixels ? *pixels : Image{};
    }
    std::vector<std::shared_ptr<const Texture>> textures;
};

TEST_F(ImagesTest, StretchModesPlaceTheImage) {
    auto image = texture(10, 20, {255, 0, 0, 255});
    TextureRect rect(image);
    EXPECT_EQ(rect.minimum_size(), (Vector2{10, 20}));
    rect.set_size({40, 30});
    struct Case {
        TextureRect::Stretch stretch;
        Vector2 position, size;
    };
    const Case cases[] = {
        {TextureRect::Stretch::SCALE, {0, 0}, {40, 30}},
        {TextureRect::Stretch::KEEP, {0, 0}, {10, 20}},
        {TextureRect::Stretch::KEEP_CENTERED, {15, 5}, {10, 20}},
        {TextureRect::Stretch::KEEP_ASPECT_CENTERED, {12.5f, 0}, {15, 30}},
    };
    // The image is 10 by 20 in a 40 by 30 control. Centred, it starts at (40 - 10) / 2 = 15 and
    // (30 - 20) / 2 = 5. Keeping the aspect, the smaller of 40 / 10 and 30 / 20 wins, 1.5, which
    // gives 15 by 30 starting at (40 - 15) / 2 = 12.5.
    for (const Case& c : cases) {
        rect.set_stretch(c.stretch);
        EXPECT_EQ(rect.image_rect().position, c.position);
        EXPECT_EQ(rect.image_rect().size, c.size);
    }
    // With expand on, the image no longer sets a lower limit, so the control may become smaller
    // than its texture.
    rect.set_expand(true);
    EXPECT_EQ(rect.minimum_size(), (Vector2{0, 0}));
}

TEST_F(ImagesTest, TextureButtonShowsTheImageOfItsState) {
    auto normal = texture(8, 8, {255, 255, 255, 255});
    auto pressed = texture(8, 8, {0, 255, 0, 255});
    auto disabled = texture(8, 8, {80, 80, 80, 255});
    SceneTree tree;
    auto* button = tree.root().emplace_child<TextureButton>();
    button->set_texture(TextureButton::State::NORMAL, normal);
    button->set_texture(TextureButton::State::PRESSED, pressed);
    button->set_texture(TextureButton::State::DISABLED, disabled);
    // No size was set; the button takes it from its image.
    EXPECT_EQ(button->size(), (Vector2{8, 8}));
    EXPECT_EQ(button->current_texture(), normal.get());
    // In toggle mode a press leaves the button down, so the pressed image is still there when the
    // frame is drawn.
    button->set_toggle_mode(true);
    button->press();
    EXPECT_EQ(button->current_texture(), pressed.get());
    Image shown = frame(tree);
    EXPECT_EQ(shown.get_pixel(4, 4).g, 255);
    // White has full green too, so only the missing red proves that the pressed image was drawn.
    EXPECT_EQ(shown.get_pixel(4, 4).r, 0);
    // No hover image: the normal one stands in.
    button->set_pressed(false);
    EXPECT_EQ(button->current_texture(), normal.get());
    button->set_disabled(true);
    EXPECT_EQ(button->current_texture(), disabled.get());
}

TEST_F(ImagesTest, NinePatchKeepsCornersAndStretchesTheMiddle) {
    // 6x6: a 2 px red frame around a blue centre.
    Image source(6, 6, {255, 0, 0, 255});
    for (int y = 2; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) source.set_pixel(x, y, {0, 0, 255, 255});
    }
    auto t = Texture::from_image(*renderer, source);
    ASSERT_TRUE(t);
    auto patch = std::make_shared<const Texture>(std::move(*t));
    StyleBox box = StyleBox::nine_patch(patch, {2, 2, 2, 2});
    // The borders cannot shrink: 2 + 2 on each axis is the least that holds all four corners.
    EXPECT_EQ(box.minimum_size(), (Vector2{4, 4}));
    renderer->clear({0, 0, 0, 255});
    DrawContext context(*renderer);
    // The box covers x 10 to 49 and y 10 to 29. Its borders stay 2 px thick, so (11, 11) and (48,
    // 28) are the inner pixels of opposite corners. Scaling the whole image evenly would also make
    // the borders thicker.
    box.draw(context, {10, 10}, {40, 20});
    renderer->flush();
    auto pixels = renderer->read_pixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->get_pixel(11, 11).r, 255);  // corner
    EXPECT_EQ(pixels->get_pixel(48, 28).r, 255);  // opposite corner
    EXPECT_EQ(pixels->get_pixel(30, 11).r, 255);  // top edge, stretched
    EXPECT_EQ(pixels->get_pixel(30, 20).b, 255);  // centre, stretched
    // The frame is red and the centre blue, so zero red here shows that the border did not spread
    // inwards.
    EXPECT_EQ(pixels->get_pixel(30, 20).r, 0);
    EXPECT_EQ(pixels->get_pixel(5, 5).r, 0);  // outside
    textures.push_back(patch);
}

}  // namespace
}  // namespace engine
