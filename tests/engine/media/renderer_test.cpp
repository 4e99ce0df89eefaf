/*
 * Draws small shapes with the Renderer into a 16x8 offscreen target and reads the pixels back to
 * check them. Tests first clear to a known colour, then draw quads or triangles from SDL vertices,
 * with a Texture or with plain vertex colours, and compare pixels on both sides of an edge.
 * Together they cover filtering, delayed texture updates, blending, batching, mirroring and
 * letterboxing. The SDL context has to be open before a renderer is created, and textures are made
 * from a renderer; the last test checks that a texture may still be destroyed after it.
 */
#include "engine/media/renderer.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/media/sdl_context.h"
#include "engine/media/texture.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = SdlContext::open(true);
        ASSERT_TRUE(context);
        renderer = Renderer::create_offscreen(16, 8);
        ASSERT_TRUE(renderer);
    }
    // The renderer goes first, because its SDL objects need the context to be still open.
    void TearDown() override {
        renderer.reset();
        context.reset();
    }

    // Positions are in pixels, and u and v run from 0 to 1 across the texture. Untextured quads
    // leave them at 0.
    static SDL_Vertex vertex(float x, float y, SDL_Color c, float u = 0, float v = 0) {
        return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}};
    }

    std::optional<SdlContext> context;
    std::optional<Renderer> renderer;
};

TEST_F(RendererTest, ClearFillsTheWholeFrame) {
    renderer->clear({10, 20, 30, 255});
    auto frame = renderer->read_pixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 16);
    EXPECT_EQ(frame->height(), 8);
    EXPECT_EQ(frame->get_pixel(0, 0), (Color8{10, 20, 30, 255}));
    // The last pixel of a 16x8 frame, so the clear has reached the far corner.
    EXPECT_EQ(frame->get_pixel(15, 7), (Color8{10, 20, 30, 255}));
}

TEST_F(RendererTest, TexturedQuadCopiesTexelsWithNearestFiltering) {
    // A 2x1 texture stretched over 8x4 pixels keeps hard edges.
    Image image(2, 1);
    image.set_pixel(0, 0, {255, 0, 0, 255});
    image.set_pixel(1, 0, {0, 0, 255, 255});
    auto texture = Texture::from_image(*renderer, image);
    ASSERT_TRUE(texture);
    renderer->clear({0, 0, 0, 255});
    SDL_Color white{255, 255, 255, 255};
    // Corners go clockwise from the top left. The border between the texels, u = 0.5, falls at x =
    // 4, so pixels 0 to 3 are red and 4 to 7 blue.
    SDL_Vertex quad[4] = {vertex(0, 0, white, 0, 0), vertex(8, 0, white, 1, 0), vertex(8, 4, white, 1, 1),
                          vertex(0, 4, white, 0, 1)};
    renderer->draw_quad(&*texture, Renderer::Blend::NORMAL, quad);
    auto frame = renderer->read_pixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->get_pixel(0, 0), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(frame->get_pixel(3, 3), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(frame->get_pixel(4, 0), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(frame->get_pixel(7, 3), (Color8{0, 0, 255, 255}));
    // The quad's right and bottom edges are exclusive: x = 8 and y = 4 keep the clear colour.
    EXPECT_EQ(frame->get_pixel(8, 0), (Color8{0, 0, 0, 255}));
    EXPECT_EQ(frame->get_pixel(0, 4), (Color8{0, 0, 0, 255}));
}

TEST_F(RendererTest, ALinearTextureBlendsNeighbouringTexelsWhenStretched) {
    // The 2x1 texture of the nearest test over 16x8 pixels: pure at the ends, a mix between.
    Image image(2, 1);
    image.set_pixel(0, 0, {255, 0, 0, 255});
    image.set_pixel(1, 0, {0, 0, 255, 255});
    auto texture = Texture::from_image(*renderer, image, Texture::Filter::LINEAR);
    ASSERT_TRUE(texture);
    renderer->clear({0, 0, 0, 255});
    SDL_Color white{255, 255, 255, 255};
    SDL_Vertex quad[4] = {vertex(0, 0, white, 0, 0), vertex(16, 0, white, 1, 0), vertex(16, 8, white, 1, 1),
                          vertex(0, 8, white, 0, 1)};
    renderer->draw_quad(&*texture, Renderer::Blend::NORMAL, quad);
    auto frame = renderer->read_pixels();
    ASSERT_TRUE(frame);
    // Bounds, not exact values, leave room for rounding in the filter. The texel centres lie at x
    // = 4 and x = 12, so the ends are nearly pure, while pixel 8 is between them and gets a good
    // share of both.
    EXPECT_GE(frame->get_pixel(0, 4).r, 240);
    EXPECT_GE(frame->get_pixel(15, 4).b, 240);
    const Color8 middle = frame->get_pixel(8, 4);
    EXPECT_GT(middle.r, 60);
    EXPECT_GT(middle.b, 60);
    // Red may stay level but never rise towards the right; a rise at the edge would mean the
    // filter had wrapped round to the other texel.
    for (int x = 1; x < 16; ++x) EXPECT_LE(frame->get_pixel(x, 4).r, frame->get_pixel(x - 1, 4).r) << x;
}

TEST_F(RendererTest, ChangesKeptForLaterGoUpInOrderBeforeTheTextureIsDrawn) {
    const Color8 red{255, 0, 0, 255};
    const Color8 green{0, 255, 0, 255};
    const Color8 blue{0, 0, 255, 255};
    auto texture = Texture::from_image(*renderer, Image(2, 1, red));
    ASSERT_TRUE(texture);
    // The rectangle ends at x = 3 on a texture 2 wide, so it is refused.
    EXPECT_FALSE(texture->update_later({1, 0, 2, 1}, Image(2, 1, green)));  // does not fit
    ASSERT_TRUE(texture->update_later({1, 0, 1, 1}, Image(1, 1, green)));
    // The left texel is set to green here and to blue by the immediate update that follows. Were
    // the kept change uploaded after that one, the texel would end up green.
    ASSERT_TRUE(texture->update_later({0, 0, 1, 1}, Image(1, 1, green)));
    // An update at once comes after those kept before it.
    ASSERT_TRUE(texture->update({0, 0, 1, 1}, Image(1, 1, blue)));
    SDL_Color white{255, 255, 255, 255};
    // Returns one pixel from the left texel and one from the right, drawn as an upright quad or as
    // a triangle.
    auto draw = [&](bool turned) {
        renderer->clear({0, 0, 0, 255});
        // Upright quads and triangles go to SDL two different ways.
        SDL_Vertex upright[4] = {vertex(0, 0, white, 0, 0), vertex(16, 0, white, 1, 0), vertex(16, 8, white, 1, 1),
                                 vertex(0, 8, white, 0, 1)};
        SDL_Vertex triangle[3] = {vertex(0, 0, white, 0, 0), vertex(16, 0, white, 1, 0), vertex(0, 8, white, 0, 1)};
        static constexpr int ONE[3] = {0, 1, 2};
        if (turned) {
            // The triangle has to send kept changes up just as the quad does, which the second
            // call of draw checks.
            renderer->draw_triangles(&*texture, Renderer::Blend::NORMAL, triangle, ONE);
        } else {
            renderer->draw_quad(&*texture, Renderer::Blend::NORMAL, upright);
        }
        auto frame = renderer->read_pixels();
        // If reading failed, default colours stand in, so that an empty optional is not
        // dereferenced.
        return frame ? std::pair{frame->get_pixel(2, 2), frame->get_pixel(10, 2)} : std::pair{Color8{}, Color8{}};
    };
    EXPECT_EQ(draw(false), std::pair(blue, green));
    // Queued after the texture has already been drawn once, so a later draw must look for new
    // changes again.
    ASSERT_TRUE(texture->update_later({0, 0, 1, 1}, Image(1, 1, red)));
    EXPECT_EQ(draw(true).first, red);
}

TEST_F(RendererTest, AdditiveBlendBrightensWhatIsBelow) {
    renderer->clear({100, 50, 0, 255});
    SDL_Color add{100, 100, 100, 255};
    SDL_Vertex quad[4] = {vertex(0, 0, add), vertex(16, 0, add), vertex(16, 8, add), vertex(0, 8, add)};
    // Without a texture the vertex colours are used as they are. Each channel is summed with the
    // one below: 100 + 100, 50 + 100, 0 + 100.
    renderer->draw_quad(nullptr, Renderer::Blend::ADDITIVE, quad);
    auto frame = renderer->read_pixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->get_pixel(5, 5), (Color8{200, 150, 100, 255}));
}

TEST_F(RendererTest, HalfTransparentColourBlendsOver) {
    renderer->clear({0, 0, 0, 255});
    SDL_Color half{255, 255, 255, 128};
    SDL_Vertex quad[4] = {vertex(0, 0, half), vertex(16, 0, half), vertex(16, 8, half), vertex(0, 8, half)};
    renderer->draw_quad(nullptr, Renderer::Blend::NORMAL, quad);
    auto frame = renderer->read_pixels();
    ASSERT_TRUE(frame);
    // White at alpha 128 over black gives 255 * 128 / 255 = 128, give or take the rounding of the
    // blend.
    EXPECT_NEAR(frame->get_pixel(3, 3).r, 128, 2);
}

TEST_F(RendererTest, TurnedQuadsOfOneTextureShareABatch) {
    renderer->clear({0, 0, 0, 255});
    SDL_Color c{255, 255, 255, 255};
    // No side is parallel to an axis, so this cannot be drawn as an upright rectangle.
    SDL_Vertex quad[4] = {vertex(1, 0, c), vertex(3, 1, c), vertex(2, 3, c), vertex(0, 2, c)};
    for (int i = 0; i < 5; ++i) renderer->draw_quad(nullptr, Renderer::Blend::NORMAL, quad);
    // A change of blend mode ends the batch, and changing back starts another: five quads, then
    // one, then one make 3.
    renderer->draw_quad(nullptr, Renderer::Blend::ADDITIVE, quad);
    renderer->draw_quad(nullptr, Renderer::Blend::NORMAL, quad);
    // The count is for a finished frame, so the frame has to be presented before it is read.
    renderer->present();
    EXPECT_EQ(renderer->batches_last_frame(), 3);
}

TEST_F(RendererTest, MirroredTextureRectanglesSampleEveryTexelEvenly) {
    // Four texels mirrored over 16 pixels: four pixels each, in reverse order.
    Image image(4, 1);
    for (int x = 0; x < 4; ++x) image.set_pixel(x, 0, {static_cast<uint8_t>(60 * (x + 1)), 0, 0, 255});
    auto texture = Texture::from_image(*renderer, image);
    ASSERT_TRUE(texture);
    renderer->clear({0, 0, 0, 255});
    SDL_Color white{255, 255, 255, 255};
    // The first corner, with u = 0, sits at the right edge, so u falls from left to right.
    SDL_Vertex quad[4] = {vertex(16, 0, white, 0, 0), vertex(0, 0, white, 1, 0), vertex(0, 8, white, 1, 1),
                          vertex(16, 8, white, 0, 1)};
    renderer->draw_quad(&*texture, Renderer::Blend::NORMAL, quad);
    auto frame = renderer->read_pixels();
    ASSERT_TRUE(frame);
    // Pixels 0 to 3 show the last texel, 60 * 4 = 240, and pixels 12 to 15 the first, 60. A texel
    // sampled unevenly would shift one of the borders.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(frame->get_pixel(x, 4).r, 60 * (4 - x / 4)) << x;
}

TEST_F(RendererTest, LogicalSizeScalesAndLetterboxes) {
    // 4x1 logical pixels on a 16x8 output: scale 4, bars of 2 output rows above and below.
    renderer->set_logical_size(4, 1);
    renderer->clear({0, 0, 0, 255});
    SDL_Color c{255, 255, 255, 255};
    // One logical pixel, which covers output columns 0 to 3 and rows 2 to 5.
    SDL_Vertex quad[4] = {vertex(0, 0, c), vertex(1, 0, c), vertex(1, 1, c), vertex(0, 1, c)};
    renderer->draw_quad(nullptr, Renderer::Blend::NORMAL, quad);
    auto frame = renderer->read_pixels();
    ASSERT_TRUE(frame);
    // The frame is read back at output size, not at the logical size of 4x1.
    EXPECT_EQ(frame->width(), 16);
    EXPECT_EQ(frame->get_pixel(0, 2).r, 255);
    EXPECT_EQ(frame->get_pixel(3, 5).r, 255);
    // One column to the right of the scaled pixel; the two checks after it are the rows just above
    // and below, inside the bars.
    EXPECT_EQ(frame->get_pixel(4, 3).r, 0);
    EXPECT_EQ(frame->get_pixel(0, 1).r, 0);
    EXPECT_EQ(frame->get_pixel(0, 6).r, 0);
}

// A width of 0 gives an empty result and no renderer.
TEST(RendererFailures, RefusesAnEmptyOffscreenSize) {
    EXPECT_FALSE(Renderer::create_offscreen(0, 10));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextureLifetime, ATextureMayOutliveItsRenderer) {
    auto context = SdlContext::open(true);
    ASSERT_TRUE(context);
    std::optional<Texture> texture;
    {
        // Lives in the inner block, so it is destroyed while the texture and the context remain.
        auto renderer = Renderer::create_offscreen(4, 4);
        ASSERT_TRUE(renderer);
        texture = Texture::from_image(*renderer, Image(2, 2, {1, 2, 3, 255}));
        ASSERT_TRUE(texture);
    }
    // Destroying it now must not hand SDL its freed texture a second time (SDL would complain).
    SDL_ClearError();
    // The error text was cleared just before, so whatever SDL reports now comes from this reset.
    texture.reset();
    EXPECT_STREQ(SDL_GetError(), "");
}

}  // namespace
}  // namespace engine
