/*
 * Opens windows on SDL's dummy driver and checks their size, flags, title and drawn pixels. Each
 * test opens the SdlContext first and declares it before any window or renderer, so that it is
 * destroyed last. Most of the work goes through Window; the last test builds a Renderer straight
 * on an SDL window to choose the software driver.
 */
#include "engine/media/window.h"

#include <gtest/gtest.h>

#include "engine/media/sdl_context.h"

namespace engine {
namespace {

// SDL's dummy video driver gives real (invisible) windows, so this runs without a display.
TEST(Window, OpensWithTheLogicalSizeScaledAndLetterboxed) {
    auto context = SdlContext::open(true);
    ASSERT_TRUE(context);
    WindowSettings settings;
    settings.width = 640;
    settings.height = 480;  // 4:3, so bars above and below the 16:9 picture
    settings.vsync = false;
    auto window = Window::open(settings);
    ASSERT_TRUE(window);
    Renderer& renderer = window->renderer();
    EXPECT_EQ(renderer.logical_width(), 1920);
    EXPECT_EQ(renderer.logical_height(), 1080);

    renderer.clear({0, 0, 0, 255});
    SDL_Color red{255, 0, 0, 255};
    // The whole logical picture: scale 1/3, 640 by 360 between bars of 60 rows.
    SDL_Vertex quad[4] = {
        {{0, 0}, red, {0, 0}}, {{1920, 0}, red, {1, 0}}, {{1920, 1080}, red, {1, 1}}, {{0, 1080}, red, {0, 1}}};
    renderer.draw_quad(nullptr, Renderer::Blend::NORMAL, quad);
    // Read before present(), because SDL leaves the back buffer's contents undefined afterwards.
    auto frame = renderer.read_pixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 640);
    EXPECT_EQ(frame->height(), 480);
    // The picture fills rows 60 to 419, so rows 59 and 420 are the nearest bar rows. Columns 0 and
    // 639 show that it reaches both sides.
    EXPECT_EQ(frame->get_pixel(320, 59).r, 0);
    EXPECT_EQ(frame->get_pixel(320, 60).r, 255);
    EXPECT_EQ(frame->get_pixel(0, 419).r, 255);
    EXPECT_EQ(frame->get_pixel(639, 420).r, 0);
    renderer.present();

    window->set_title("another title");
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdl()), "another title");
}

TEST(Window, OpensShownInTheSavedMode) {
    auto context = SdlContext::open(true);
    ASSERT_TRUE(context);
    for (bool fullscreen : {false, true}) {
        WindowSettings settings;
        settings.fullscreen = fullscreen;
        auto window = Window::open(settings);
        ASSERT_TRUE(window);
        const Uint32 flags = SDL_GetWindowFlags(window->sdl());
        EXPECT_TRUE(flags & SDL_WINDOW_SHOWN) << fullscreen;
        EXPECT_FALSE(flags & SDL_WINDOW_HIDDEN) << fullscreen;
        // SDL's desktop fullscreen flag contains the bit of plain fullscreen, so a nonzero mask is
        // not enough; the whole value has to match.
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, fullscreen);
        EXPECT_EQ(window->is_fullscreen(), fullscreen);
        window->set_fullscreen(!fullscreen);
        EXPECT_EQ(window->is_fullscreen(), !fullscreen);
    }
}

// The software renderer asked for v-sync reports it yet never waits: the loop has to pace it.
TEST(Window, TheSoftwareRendererSaysItCannotWaitForTheDisplay) {
    auto context = SdlContext::open(true);
    ASSERT_TRUE(context);
    SdlWindowPtr window(SDL_CreateWindow("software", 0, 0, 640, 360, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window);
    auto renderer = Renderer::create_for_window(window.get(), true, Renderer::Driver::SOFTWARE);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->is_software());
    EXPECT_FALSE(renderer->waits_for_vsync());
    // Success here means only that the setting was accepted, so pacing must be decided by
    // waits_for_vsync().
    EXPECT_TRUE(renderer->set_vsync(true));
    EXPECT_FALSE(renderer->waits_for_vsync());
}

}  // namespace
}  // namespace engine
