// Frame time of a busy scene drawn offscreen: 300 animated sprites (pixel
// art at 3x scale, some turned, mirrored or tinted) and 200 live particles, at
// 1920 by 1080 on SDL's software renderer. The "submit" case draws into a
// tiny output, so it measures the tree, the canvas and the batching without
// the rasteriser.

#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <optional>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/media/animated_sprite.h"
#include "engine/media/canvas.h"
#include "engine/media/particle_emitter.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/sprite_frames.h"
#include "engine/media/texture.h"

namespace {

using namespace engine;

// Four 32x32 frames of a bobbing blob with an outline, side by side.
Image make_sheet() {
    Image sheet(128, 32);
    for (int f = 0; f < 4; ++f) {
        // Odd frames sit one pixel higher: the centre row, where dy is 0, is y = 18 for frames 0
        // and 2 and y = 17 for frames 1 and 3.
        int bob = f % 2;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                int dx = x - 16, dy = y - 18 + bob;
                int d = dx * dx + dy * dy;
                // d is a squared distance, so the body has a radius of 10 and the outline reaches
                // to about 11.4; pixels further out are left as the new image has them. Red climbs
                // from 120 to 210 over the four frames, within a byte.
                if (d < 100)
                    sheet.set_pixel(f * 32 + x, y, {static_cast<uint8_t>(120 + 30 * f), 90, 200, 255});
                else if (d < 130)
                    sheet.set_pixel(f * 32 + x, y, {20, 10, 30, 255});
            }
        }
    }
    return sheet;
}

// Members are destroyed in reverse order, so the tree and the frames holding the texture go before
// the renderer, and the renderer before the SDL context. Keep that order when adding members.
// frame() needs a build() that returned true, as it dereferences the renderer unchecked.
struct Scene {
    std::optional<SdlContext> context;
    std::optional<Renderer> renderer;
    std::shared_ptr<SpriteFrames> frames;
    SceneTree tree;
    Canvas canvas;

    bool build(int output_width, int output_height) {
        context = SdlContext::open(true);
        if (!context) return false;
        renderer = Renderer::create_offscreen(output_width, output_height);
        if (!renderer) return false;
        // Positions below are in logical units whatever the output size, so both benchmarks submit
        // the same scene.
        renderer->set_logical_size(Renderer::LOGICAL_WIDTH, Renderer::LOGICAL_HEIGHT);
        auto texture = Texture::from_image(*renderer, make_sheet());
        if (!texture) return false;
        // One texture serves all 300 sprites; each animation frame is only a rectangle in it,
        // frame 2 starting at x = 64.
        auto shared = std::make_shared<const Texture>(std::move(*texture));
        frames = std::make_shared<SpriteFrames>();
        SpriteFrames::Animation idle{"idle", {}, 8, true};
        for (int f = 0; f < 4; ++f) idle.frames.push_back({shared, RectI{f * 32, 0, 32, 32}});
        frames->add_animation(idle);

        // The fixed seed repeats the same scene in each run. Adding, removing or reordering draws,
        // the conditional rotation included, changes every sprite after it.
        Random random(42);
        for (int i = 0; i < 300; ++i) {
            auto* sprite = tree.root().emplace_child<AnimatedSprite>();
            sprite->set_sprite_frames(frames);
            // The margin of 48 is half the side of a 32-pixel frame at 3x scale.
            sprite->set_position(
                {static_cast<float>(random.randf_range(48, 1872)), static_cast<float>(random.randf_range(48, 1032))});
            float side = i % 2 == 0 ? 3.0f : -3.0f;
            sprite->set_scale({side, 3});
            if (i % 5 == 0) sprite->set_rotation(static_cast<float>(random.randf_range(-0.5, 0.5)));
            if (i % 7 == 0) sprite->set_modulate({1, 0.6f, 0.6f, 0.8f});
            sprite->set_z_index(static_cast<int>(random.randi_range(0, 3)));
            sprite->play("idle");
            sprite->set_frame(static_cast<int>(random.randi_range(0, 3)));
        }
        // Four emitters with 50 live particles each: 100 a second living half a second.
        for (int i = 0; i < 4; ++i) {
            auto* emitter = tree.root().emplace_child<ParticleEmitter>("sparks", 100 + i);
            emitter->set_position({400.0f + 350 * i, 540});
            emitter->rate = 100;
            emitter->lifetime = 0.5f;
            emitter->spread_degrees = 60;
            emitter->velocity_min = 100;
            emitter->velocity_max = 300;
            emitter->gravity = {0, 400};
            emitter->size = 6;
            emitter->set_z_index(5);
        }
        // One second is twice a particle's lifetime, so the number alive has levelled off before
        // timing starts.
        for (int i = 0; i < 60; ++i) tree.step(1.0 / 60);  // fill the particle pools
        return true;
    }

    void frame() {
        tree.step(1.0 / 60);
        renderer->clear({24, 20, 37, 255});
        canvas.draw(tree.root(), *renderer);
        renderer->present();
    }
};

void run(benchmark::State& state, int width, int height) {
    Scene scene;
    if (!scene.build(width, height)) {
        state.SkipWithError("cannot open the offscreen renderer");
        // Without this return the counter below would read a renderer that may be empty.
        return;
    }
    for (auto _ : state) scene.frame();
    // Taken from the last frame alone, not averaged over the run.
    state.counters["batches"] = scene.renderer->batches_last_frame();
}

void BM_RenderSprites(benchmark::State& state) {
    run(state, 1920, 1080);
}
void BM_RenderSpritesSubmitOnly(benchmark::State& state) {
    // Keeps the 16:9 shape at 1/120 of the width, leaving just 144 pixels to fill.
    run(state, 16, 9);
}

BENCHMARK(BM_RenderSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSpritesSubmitOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
