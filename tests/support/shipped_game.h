#pragma once
// The shipped game started through GameApp as the executable starts it,
// offscreen on a manual clock over a data folder of its own, and a player at
// its screen: mouse and controller input through the real main loop, frames
// looked at, and how much of a control the last frame shows.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/image.h"
#include "engine/core/scene_tree.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/ui/gui.h"
#include "game/build_features.h"
#include "game/menus/game_app.h"
#include "game/services.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "support/find_below.h"

namespace test_support {

// Every wait is bounded: a minute of game time at most.
constexpr int MAX_WAIT_FRAMES = 60 * 60;

// The shipped game over a data folder of its own, and a player at its screen.
class ShippedGame {
public:
    static constexpr uint64_t SEED = 26;

    // `content` defaults to the game's own content folder; `adjust` changes the options before the
    // services start (a game server to talk to). A player who has not `done_first_run` meets the
    // first-run tutorial on the first Play; the others have done it before.
    explicit ShippedGame(const std::filesystem::path& data, uint64_t seed = SEED,
                         const std::filesystem::path& content = {},
                         const std::function<void(game::Services::Options&)>& adjust = {}, bool done_first_run = true) {
        const std::filesystem::path source(NINEFOLD_SOURCE_DIR);
        game::Services::Options options;
        options.data_dir = data;
        options.content_dir = content.empty() ? source / "content" : content;
        options.assets_dir = source / "assets";
        options.features = game::BuildFeatures::from_build();
        options.seed = seed;
        options.print = [](std::string_view) {};
        if (adjust) adjust(options);
        services.emplace(tree, std::move(options));
        services->start();
        if (done_first_run) {
            game::TutorialManager& tutorials = services->tutorial_manager();
            tutorials.has_finished_tutorial = true;
            tutorials.save_to_file();
        }
        app.emplace(tree, *services, *renderer, clock, game::GameApp::Options{});
    }
    ~ShippedGame() {
        app.reset();
        services.reset();
    }

    game::GameManager& game() { return services->game_manager(); }
    engine::MainLoop& loop() { return app->loop(); }
    // The scene shown once no change is running, as T, or null.
    template <typename T>
    T* scene() {
        if (services->scene_transition().changes_running() != 0) return nullptr;
        return dynamic_cast<T*>(services->scene_transition().current_scene());
    }
    template <typename T>
    T* shown() {
        return find_below<T>(tree.root());
    }

    // ---- frames of the real loop -----------------------------------------------
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop().run_frame();
            if (beside) beside();
        }
    }
    // Runs frames until the condition holds; false when it did not within the bound.
    bool until(const std::function<bool()>& done, int max_frames = MAX_WAIT_FRAMES) {
        for (int i = 0; i < max_frames; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Runs one frame and keeps what it drew.
    // With NINEFOLD_FIRST_RUN_FRAMES set to a folder, every looked-at frame is saved there.
    const engine::Image& look() {
        std::optional<engine::Image> capture;
        loop().run_frame(&capture);
        if (beside) beside();
        frame = std::move(capture);
        if (const char* folder = std::getenv("NINEFOLD_FIRST_RUN_FRAMES"))
            frame->save_png((std::filesystem::path(folder) / ("frame_" + std::to_string(++looks) + ".png")).string());
        return *frame;
    }

    // ---- the mouse -----------------------------------------------------------------
    void move(engine::Vector2 at) {
        loop().push_event(engine::MouseMotionEvent{at.x, at.y});
        frames(1);
    }
    void click(engine::Vector2 at) {
        move(at);
        loop().push_event(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, true});
        frames(1);
        loop().push_event(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, false});
        frames(2);
    }
    void drag(engine::Vector2 from, engine::Vector2 to) {
        move(from);
        loop().push_event(engine::MouseButtonEvent{from.x, from.y, SDL_BUTTON_LEFT, true});
        frames(1);
        for (int i = 1; i <= 6; ++i) move(from + (to - from) * (i / 6.0f));
        loop().push_event(engine::MouseButtonEvent{to.x, to.y, SDL_BUTTON_LEFT, false});
        frames(2);
    }
    void type(const std::string& text) {
        loop().push_event(engine::TextInputEvent{text});
        frames(1);
    }

    // ---- the controller ------------------------------------------------------------
    void pad(int button) {
        loop().push_event(engine::ControllerButtonEvent{0, button, true});
        frames(1);
        loop().push_event(engine::ControllerButtonEvent{0, button, false});
        frames(2);
    }
    engine::Control* focused() { return app->gui().focused(); }
    // Moves the focus with the pad's arrows to `target`: each press is the first of the
    // shortest way the interface's navigation offers from the control focused now (read to
    // aim, as a player looks before pressing); false when no way of arrows leads there.
    bool focus(const engine::Control& target) {
        using Direction = engine::Gui::Direction;
        for (int press = 0; press < 40; ++press) {
            if (!focused()) pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            engine::Control* now = focused();
            if (!now) return false;
            if (now == &target) return true;
            const std::optional<Direction> arrow = first_arrow(*now, target);
            if (!arrow) return false;
            pad(*arrow == Direction::LEFT    ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                : *arrow == Direction::UP    ? SDL_CONTROLLER_BUTTON_DPAD_UP
                : *arrow == Direction::RIGHT ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                             : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        }
        return focused() == &target;
    }
    // The first arrow of the shortest way from `from` to `target`, by breadth-first search.
    std::optional<engine::Gui::Direction> first_arrow(engine::Control& from, const engine::Control& target) {
        using Direction = engine::Gui::Direction;
        struct Step {
            engine::Control* control;
            Direction first;
        };
        std::vector<Step> seen = {{&from, Direction::DOWN}};
        for (size_t i = 0; i < seen.size(); ++i) {
            for (Direction arrow : {Direction::LEFT, Direction::UP, Direction::RIGHT, Direction::DOWN}) {
                engine::Control* next = app->gui().find_neighbor(*seen[i].control, arrow);
                if (!next || std::any_of(seen.begin(), seen.end(), [&](const Step& s) { return s.control == next; }))
                    continue;
                const Direction first = i == 0 ? arrow : seen[i].first;
                if (next == &target) return first;
                seen.push_back({next, first});
            }
        }
        return std::nullopt;
    }

    // ---- what the last frame shows -------------------------------------------------
    // How much of `node`'s own opaque drawing the last looked-at frame shows unchanged:
    // 1 when nothing covers it, near 0 when something is drawn over it or it is drawn under
    // something opaque. The node is drawn alone twice, over black and over white: the pixels
    // that come out the same are its opaque ones.
    double shown_fraction(const engine::Node& node) {
        if (!frame) look();
        auto alone = [&](uint8_t shade) {
            renderer->clear({shade, shade, shade, 255});
            loop().canvas().draw_only(tree.root(), node, *renderer);
            return *renderer->read_pixels();
        };
        const engine::Image black = alone(0);
        const engine::Image white = alone(255);
        int opaque = 0;
        int same = 0;
        for (int y = 0; y < frame->height(); ++y) {
            for (int x = 0; x < frame->width(); ++x) {
                const auto b = black.get_pixel(x, y);
                const auto w = white.get_pixel(x, y);
                if (std::abs(int(b.r) - int(w.r)) > 2 || std::abs(int(b.g) - int(w.g)) > 2 ||
                    std::abs(int(b.b) - int(w.b)) > 2)
                    continue;
                ++opaque;
                const auto f = frame->get_pixel(x, y);
                same += std::abs(int(f.r) - int(b.r)) <= 8 && std::abs(int(f.g) - int(b.g)) <= 8 &&
                        std::abs(int(f.b) - int(b.b)) <= 8;
            }
        }
        return opaque == 0 ? 0.0 : double(same) / opaque;
    }

    // Runs after each frame of frames(): another game played beside this one, so that its
    // connections stay alive while this one is played.
    std::function<void()> beside;
    engine::Clock clock = engine::Clock::manual();
    std::optional<engine::SdlContext> context = engine::SdlContext::open(true);
    std::optional<engine::Renderer> renderer =
        engine::Renderer::create_offscreen(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
    // Declared before the services, whose scene changes run in it.
    engine::SceneTree tree;
    std::optional<game::Services> services;
    std::optional<game::GameApp> app;
    std::optional<engine::Image> frame;
    int looks = 0;
};

// What is aimed at is what the frame shows there (a badge or a number may lie on it).
#define EXPECT_SHOWN(game, node) EXPECT_GE((game).shown_fraction(node), 0.9) << #node " is not what the frame shows"
// An open modal: nothing of the screen behind is drawn over it.
#define EXPECT_UNCOVERED(game, node) EXPECT_GE((game).shown_fraction(node), 0.995) << #node " is drawn over"

}  // namespace test_support
