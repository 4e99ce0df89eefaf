#pragma once
// The shipped game started through GameApp as the executable starts it,
// offscreen on a manual clock over a data folder of its own, and a player at
// its screen: mouse and controller input through the real main loop, frames
// looked at, and how much of a control the last frame shows. The tests and
// the tools that record the game (tutorial clips) play it through this one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/image.h"
#include "engine/core/scene_tree.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/ui/gui.h"
#include "game/menus/game_app.h"
#include "game/services.h"
#include "support/find_below.h"

namespace test_support {

// Every wait is bounded: a minute of game time at most.
constexpr int MAX_WAIT_FRAMES = 60 * 60;

// The shipped game over a data folder of its own, and a player at its screen.
class ShippedGame {
public:
    static constexpr uint64_t SEED = 26;

    struct Setup {
        std::filesystem::path data;
        uint64_t seed = SEED;
        // Defaults to the game's own content folder.
        std::filesystem::path content;
        // Changes the options before the services start (a game server to talk to).
        std::function<void(game::Services::Options&)> adjust;
        // A player who has not done the first run meets the first-run tutorial on the first Play.
        bool done_first_run = true;
        // Runs once the services have started, before the first screen opens (a player's name).
        std::function<void(game::Services&)> started;
        // The frame's size in pixels: the game's whole screen is drawn into it.
        int width = engine::Renderer::LOGICAL_WIDTH;
        int height = engine::Renderer::LOGICAL_HEIGHT;
    };

    explicit ShippedGame(const Setup& setup);
    explicit ShippedGame(const std::filesystem::path& data, uint64_t seed = SEED,
                         const std::filesystem::path& content = {},
                         const std::function<void(game::Services::Options&)>& adjust = {}, bool done_first_run = true);
    ~ShippedGame();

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
    void frames(int count);
    // Runs frames until the condition holds; false when it did not within the bound.
    bool until(const std::function<bool()>& done, int max_frames = MAX_WAIT_FRAMES);
    // Runs one frame and keeps what it drew.
    // With NINEFOLD_FIRST_RUN_FRAMES set to a folder, every looked-at frame is saved there.
    const engine::Image& look();

    // ---- the mouse -----------------------------------------------------------------
    void move(engine::Vector2 at);
    void click(engine::Vector2 at);
    // Pressed at one place, moved in six steps and let go at the other; `halfway` runs
    // after the third step, the button still held.
    void drag(engine::Vector2 from, engine::Vector2 to, const std::function<void()>& halfway = {});
    void type(const std::string& text);

    // ---- the controller ------------------------------------------------------------
    void pad(int button);
    engine::Control* focused() { return app->gui().focused(); }
    // Moves the focus with the pad's arrows to `target`: each press is the first of the
    // shortest way the interface's navigation offers from the control focused now (read to
    // aim, as a player looks before pressing); false when no way of arrows leads there.
    bool focus(const engine::Control& target);
    // The first arrow of the shortest way from `from` to `target`, by breadth-first search.
    std::optional<engine::Gui::Direction> first_arrow(engine::Control& from, const engine::Control& target);

    // ---- what the last frame shows -------------------------------------------------
    // How much of `node`'s own opaque drawing the last looked-at frame shows unchanged:
    // 1 when nothing covers it, near 0 when something is drawn over it or it is drawn under
    // something opaque. The node is drawn alone twice, over black and over white: the pixels
    // that come out the same are its opaque ones.
    double shown_fraction(const engine::Node& node);

    // Runs after each frame of frames(): another game played beside this one, so that its
    // connections stay alive while this one is played.
    std::function<void()> beside;
    engine::Clock clock = engine::Clock::manual();
    std::optional<engine::SdlContext> context = engine::SdlContext::open(true);
    std::optional<engine::Renderer> renderer;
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
