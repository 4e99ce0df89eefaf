// sprite_preview: lays out the animations of the given sprite sheets, one
// sheet a row, each animation playing at the heroes' 6x scale with its mirror
// image beside it. Offscreen (the default) it renders --frames frames at 60 a
// second and writes the last one to --out; with --window it shows them until
// the window closes.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/command_line.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/media/animated_sprite.h"
#include "engine/media/frame_pacer.h"
#include "engine/media/main_loop.h"
#include "engine/media/sdl_context.h"
#include "engine/media/sprite_frames.h"
#include "engine/media/window.h"
#include "game/build_settings.h"

namespace {

constexpr float SCALE = 6;
// 32 * 6 + 24 = 216, the step from one sprite to the next both across and down.
constexpr float CELL = 32 * SCALE + 24;

}  // namespace

int main(int argc, char** argv) {
    bool windowed = false;
    int frames = 0;
    std::string out = "sprite_preview.png";
    std::vector<std::string> sheets;
    // The option is read into this wider type. Since it accepts nothing below 1, 0 means it was
    // not given.
    uint64_t frame_count = 0;
    engine::CommandLine cl("sprite_preview", {"sprite_preview [--window] [--frames N] [--out PATH] SHEET.png..."},
                           game::build_settings::version_line("sprite_preview"));
    cl.describe(
        "Plays every animation of the sprite sheets, one sheet a row, at the heroes' 6 times scale with its\n"
        "mirror image beside it. Each sheet needs its description beside it (SHEET.json).");
    cl.flag("--window", "show them in a window until it closes (otherwise offscreen)", windowed);
    cl.number("--frames", "N", "frames to render at 60 a second (default 30 offscreen)", frame_count, 1, 1'000'000);
    cl.text("--out", "PATH", "the PNG the last offscreen frame is written to (default sprite_preview.png)", out);
    cl.positional({"SHEET.png..."}, sheets, 1);
    if (auto status = cl.parse(argc, argv)) return *status;
    // All sheets are checked before SDL is opened, so a wrong path is reported without a window
    // appearing.
    for (const std::string& sheet : sheets)
        if (auto status = cl.require_file(sheet, "sprite sheet")) return *status;
    frames = static_cast<int>(frame_count);
    // With a window 0 stays 0 and means no limit. The cast above cannot overflow, as the option
    // ends at 1,000,000.
    if (!windowed && frames == 0) frames = 30;

    auto context = engine::SdlContext::open(!windowed);
    if (!context) return 1;
    // One of these two owns the renderer, and the plain pointer below refers to whichever was
    // opened.
    std::optional<engine::Window> window;
    std::optional<engine::Renderer> offscreen;
    engine::Renderer* renderer = nullptr;
    if (windowed) {
        window = engine::Window::open({"sprite_preview", 1280, 720, false, true});
        if (!window) return 1;
        renderer = &window->renderer();
    } else {
        offscreen =
            engine::Renderer::create_offscreen(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        if (!offscreen) return 1;
        renderer = &*offscreen;
    }

    {
        // The tree and the sheets loaded through the renderer live in this inner block, so they
        // are destroyed before the renderer is.
        engine::SceneTree tree;
        for (size_t row = 0; row < sheets.size(); ++row) {
            auto loaded = engine::SpriteFrames::load(*renderer, sheets[row]);
            if (!loaded) return 1;
            // Shared by all sprites of the sheet, which keep it alive after this loop has moved
            // on.
            auto frames_of_sheet = std::make_shared<const engine::SpriteFrames>(std::move(*loaded));
            float column = 0;
            for (const std::string& name : frames_of_sheet->animation_names()) {
                // A negative horizontal scale gives the mirror image. Each side takes a column of
                // its own, so a sheet with three animations fills six.
                for (float side : {1.0f, -1.0f}) {
                    auto* sprite = tree.root().emplace_child<engine::AnimatedSprite>(name);
                    sprite->set_sprite_frames(frames_of_sheet);
                    sprite->set_scale({side * SCALE, SCALE});
                    // The first sprite stands at 216 / 2 + 12 = 120 both ways; the next column,
                    // like the next row, is at 336.
                    sprite->set_position(
                        {CELL / 2 + 12 + column * CELL, CELL / 2 + 12 + static_cast<float>(row) * CELL});
                    sprite->play(name);
                    ++column;
                }
            }
        }
        engine::Clock clock = windowed ? engine::Clock::steady() : engine::Clock::manual();
        engine::MainLoop loop(tree, *renderer, clock, *engine::FramePacer::with_cap(60));
        // Counting from 1 makes frame 30 the last of 30. With no limit, last stays false and only
        // the loop's own answer ends the run.
        for (int frame = 1;; ++frame) {
            bool last = frames > 0 && frame >= frames;
            std::optional<engine::Image> capture;
            bool go_on = loop.run_frame(last ? &capture : nullptr);
            // Comes before the test of go_on, so the last frame is written even if the loop asks
            // to stop on it. A window run with --frames ends here as well, and writes its picture
            // too.
            if (last) {
                if (!capture || !capture->save_png(out)) return 1;
                std::printf("wrote %s\n", out.c_str());
                break;
            }
            if (!go_on) break;
        }
    }
    return 0;
}
