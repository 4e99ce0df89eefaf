// The backdrop of an overlay drawn offscreen: a blurred copy of what lies
// below it while the theme asks for blur, the plain dim colour otherwise, and
// a fresh copy each time it is shown again; once made, the copy hides what
// lies below, which is then not drawn.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../offscreen.h"
#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/draw_context.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/theme.h"

namespace engine {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

// White on the left half, black on the right: a hard edge in the middle.
class Halves : public Control {
public:
    bool swapped = false;
    int draws = 0;

protected:
    void draw(DrawContext& context) override {
        ++draws;
        const Color left = swapped ? Color::black() : Color::white();
        const Color right = swapped ? Color::white() : Color::black();
        context.draw_rect({}, {WIDTH / 2.0f, HEIGHT}, left);
        context.draw_rect({WIDTH / 2.0f, 0}, {WIDTH / 2.0f, HEIGHT}, right);
    }
};

class ModalBackdrop : public testing::Offscreen {
protected:
    void SetUp() override {
        open(WIDTH, HEIGHT);
        theme = std::make_shared<Theme>();
        tree.emplace();
        screen = tree->root().emplace_child<Control>();
        screen->set_theme(theme);
        screen->set_size({WIDTH, HEIGHT});
        halves = screen->emplace_child<Halves>();
        halves->set_size({WIDTH, HEIGHT});
        layer = screen->emplace_child<ModalLayer>(Color(0, 0, 0, 0));
        layer->set_backdrop(true);
    }
    void TearDown() override {
        tree.reset();
        Offscreen::TearDown();
    }
    Image frame() {
        renderer->clear({0, 0, 0, 255});
        Canvas canvas;
        canvas.draw(tree->root(), *renderer);
        auto pixels = renderer->read_pixels();
        EXPECT_TRUE(pixels);
        return pixels ? *pixels : Image{};
    }
    // The grey of a pixel in the middle row.
    static int grey(const Image& image, int x) { return image.get_pixel(x, HEIGHT / 2).r; }

    std::shared_ptr<Theme> theme;
    std::optional<SceneTree> tree;
    Control* screen = nullptr;
    Halves* halves = nullptr;
    ModalLayer* layer = nullptr;
};

TEST_F(ModalBackdrop, BlursWhatLiesBelowOnlyWhileTheThemeAsks) {
    // Off: the edge stays sharp.
    Image sharp = frame();
    EXPECT_FALSE(layer->shows_blur());
    EXPECT_EQ(grey(sharp, WIDTH / 2 - 1), 255);
    EXPECT_EQ(grey(sharp, WIDTH / 2), 0);

    theme->blur_backdrops = true;
    Image soft = frame();
    EXPECT_TRUE(layer->shows_blur());
    // Across the edge the grey falls off gradually; far from it the halves keep their colours.
    EXPECT_GT(grey(soft, WIDTH / 2 - 2), grey(soft, WIDTH / 2 + 2));
    EXPECT_GT(grey(soft, WIDTH / 2 - 2), 60);
    EXPECT_LT(grey(soft, WIDTH / 2 - 2), 250);
    EXPECT_GT(grey(soft, WIDTH / 2 + 2), 5);
    EXPECT_GE(grey(soft, 10), 250);
    EXPECT_LE(grey(soft, WIDTH - 10), 5);

    theme->blur_backdrops = false;
    EXPECT_EQ(frame(), sharp);
}

TEST_F(ModalBackdrop, ShownAgainItCopiesTheScreenAsItIsThen) {
    theme->blur_backdrops = true;
    EXPECT_GE(grey(frame(), 10), 250);
    // The copy is kept while the screen below changes...
    halves->swapped = true;
    EXPECT_GE(grey(frame(), 10), 250);
    // ...and made again when the layer comes back.
    layer->set_visible(false);
    frame();
    layer->set_visible(true);
    EXPECT_LE(grey(frame(), 10), 5);
}

TEST_F(ModalBackdrop, OnceMadeTheCopyHidesWhatLiesBelowWhichIsNotDrawnAgain) {
    theme->blur_backdrops = true;
    const Image first = frame();
    EXPECT_EQ(halves->draws, 1);
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(halves->draws, 1) << "the same picture without drawing what the copy hides";

    // Fading in, the layer lets what lies below show through.
    layer->set_modulate({1, 1, 1, 0.5f});
    frame();
    EXPECT_EQ(halves->draws, 2);
    // Over part of the screen only.
    layer->set_modulate(Color::white());
    layer->set_position({WIDTH / 2.0f, 0});
    frame();
    EXPECT_EQ(halves->draws, 3);
    layer->set_position({});
    frame();
    EXPECT_EQ(halves->draws, 3);
    // Without the blur, the dim colour lies over the screen as it is.
    theme->blur_backdrops = false;
    EXPECT_GE(grey(frame(), 10), 250);
    EXPECT_EQ(halves->draws, 4);
}

}  // namespace
}  // namespace engine
