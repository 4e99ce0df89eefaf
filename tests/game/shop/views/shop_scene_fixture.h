#pragma once
// The real shop screen offscreen over the game's content: services over a
// fresh folder with a seeded generator, the screen kit on a software
// renderer, the interface's focus and controller play, and helpers that send
// mouse and controller input as the main loop does and let frames pass.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/offscreen.h"
#include "engine/media/ui/gui.h"
#include "game/data/character.h"
#include "game/run/run_scenes.h"
#include "game/run/views/game_scenes.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/views/gamepad_focus.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_layer.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"
#include "support/top_check.h"

namespace game::shop_scene_test {

constexpr double FRAME = 1.0 / 60.0;

class ShopSceneTest : public engine::testing::Offscreen {
protected:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 360;
    // The window the screen is drawn into; a test may set another before SetUp.
    int width = WIDTH;
    int height = HEIGHT;
    // The developer panel and the opponent's id are part of these screens in a debug build; a
    // test of what a player sees clears it before SetUp.
    bool debug_build = true;

    void SetUp() override {
        open(width, height);
        renderer->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        Services::Options options;
        options.data_dir = data.path();
        options.content_dir = std::filesystem::path(test_support::SOURCE_DIR) / "content";
        options.assets_dir = std::filesystem::path(test_support::SOURCE_DIR) / "assets";
        options.seed = 20261231;
        options.print = [](std::string_view) {};
        options.system_locale = [] { return std::string("en_US"); };
        options.audio = audio;
        options.debug_build = debug_build;
        services = std::make_unique<Services>(tree, std::move(options));
        services->start();
        // Everything at its normal speed, with the tutorial's warnings off.
        services->settings().set_unspent_resources_warning_enabled(false);
        kit = ScreenKit::open(*renderer, std::filesystem::path(test_support::SOURCE_DIR) / "assets", &input);
        ASSERT_TRUE(kit);
        gui = tree.root().emplace_child<engine::Gui>(&input);
        GamepadFocus::Wiring wiring;
        wiring.gui = gui;
        wiring.input = &input;
        wiring.inject = [this](engine::InputEvent event) { injected.push_back(event); };
        // The system moves the cursor and reports the motion at the next poll.
        wiring.warp = [this](engine::Vector2 p) {
            cursor = p;
            injected.push_back(engine::MouseMotionEvent{p.x, p.y});
        };
        wiring.window_has_focus = [] { return true; };
        wiring.mouse_position = [this] { return cursor; };
        gamepad = tree.root().emplace_child<GamepadFocus>(services->gamepad_controls(), wiring);
        tooltips = tree.root().emplace_child<TooltipLayer>(services->tooltip_manager(), kit->tooltip_assets(), &input);
        tooltips->set_theme(kit->theme());
    }

    void TearDown() override {
        // The screens refer to the services and the kit: they go first.
        if (scene) tree.root().remove_child(scene);
        scene = nullptr;
        for (engine::Node* node : {static_cast<engine::Node*>(tooltips), static_cast<engine::Node*>(gamepad),
                                   static_cast<engine::Node*>(gui)})
            if (node) tree.root().remove_child(node);
        kit.reset();
        services.reset();
        Offscreen::TearDown();
    }

    // A new casual run at a round; its squad and bench may be set before the shop opens.
    void start_run(int round = 1) { services->game_manager().run().start_new_game(round, GameState::GameMode::Casual); }
    // The screens' context, wired as the game wires it, with the recorded scene changes.
    ScreenContext context() { return ScreenContext{tree, *services, &*kit, gamepad, &scenes, {}, tooltips}; }
    // The shop screen over the run, once its walks are over.
    ShopScene& open_scene(bool tutorial_finished = true) {
        ShopScene::Options options;
        options.tutorial_finished = tutorial_finished;
        scene = tree.root().add_child(std::make_unique<ShopScene>(context(), options));
        settle();
        return *scene;
    }
    ShopScene& open_shop(int round = 1, bool tutorial_finished = true) {
        start_run(round);
        return open_scene(tutorial_finished);
    }
    // A knight one experience short of level 2 in the squad (returned) and a second knight frozen in the shop.
    std::shared_ptr<Character> knights_ready_to_merge() {
        auto knight = Character::create(game().content().get_character_data(CharacterData::KNIGHT));
        knight->set_experience(1, Character::FORCE_PERMA);
        knight->set_grid_pos({0, 0}, Character::FORCE_PERMA);
        game().run().set_active_characters({knight});
        game().run().counters().slots_used.set(1);
        game().run().set_frozen_shop_characters(
            {Character::create(game().content().get_character_data(CharacterData::KNIGHT))});
        return knight;
    }

    // One input event as the main loop hands it on: input state, controller play, the screens.
    void send(const engine::InputEvent& event) {
        input.handle(event);
        gamepad->handle(event);
        canvas.dispatch(tree.root(), event, &input.map());
    }
    void frame() {
        input.begin_frame();
        std::vector<engine::InputEvent> pending;
        pending.swap(injected);
        for (const auto& e : pending) send(e);
        tree.step(FRAME);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Frames until every walk and replay is over (at most a minute of them).
    void settle() {
        for (int i = 0; i < 3600 && !(scene && scene->is_settled() && injected.empty()); ++i) frame();
        frames(2);
    }

    // The controller: one button pressed and let go, a frame each.
    void pad(int button) {
        frame_with(engine::ControllerButtonEvent{0, button, true});
        frame_with(engine::ControllerButtonEvent{0, button, false});
    }
    void accept() {
        pad(SDL_CONTROLLER_BUTTON_A);
        settle();
    }
    // Walks the focus with the pad toward the control; false when it never gets there.
    bool focus_on(const engine::Control& target) {
        for (int step = 0; step < 40; ++step) {
            const engine::Control* now = gui->focused();
            // The first pad press only wakes the controller and brings the cursor to the focus.
            if (now == &target && !input.mouse_is_active()) return true;
            if (!now || input.mouse_is_active()) {
                pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                continue;
            }
            const engine::Vector2 d = target.screen_center() - now->screen_center();
            if (std::abs(d.x) > std::abs(d.y))
                pad(d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            else
                pad(d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
        }
        ADD_FAILURE() << "the focus never reached " << target.name();
        return false;
    }
    void frame_with(const engine::InputEvent& event) {
        input.begin_frame();
        std::vector<engine::InputEvent> pending;
        pending.swap(injected);
        send(event);
        for (const auto& e : pending) send(e);
        tree.step(FRAME);
    }

    // The mouse: a press, a few motions and a release.
    void move(engine::Vector2 p) {
        cursor = p;
        send(engine::MouseMotionEvent{p.x, p.y});
    }
    void press(engine::Vector2 p) { send(engine::MouseButtonEvent{p.x, p.y, SDL_BUTTON_LEFT, true}); }
    void release(engine::Vector2 p) { send(engine::MouseButtonEvent{p.x, p.y, SDL_BUTTON_LEFT, false}); }
    void click(engine::Vector2 p) {
        move(p);
        press(p);
        release(p);
        settle();
    }
    // Up to the release: what the drop sets off has only begun to play.
    void drop(engine::Vector2 from, engine::Vector2 to) {
        move(from);
        press(from);
        frame();
        for (int step = 1; step <= 4; ++step) {
            move(from + (to - from) * (step / 4.0));
            frame();
        }
        release(to);
    }
    void drag(engine::Vector2 from, engine::Vector2 to) {
        drop(from, to);
        settle();
    }
    static engine::Vector2 centre(const engine::Control& control) { return control.screen_center(); }
    // Pointer and pixels agree over the tree as it stands.
    test_support::TopCheck top_check() {
        return test_support::TopCheck(tree.root(), canvas, *renderer, *gui,
                                      [this](const engine::InputEvent& event) { send(event); });
    }

    engine::Image render() {
        renderer->clear({0, 0, 0, 255});
        canvas.draw(tree.root(), *renderer);
        auto frame = renderer->read_pixels();
        EXPECT_TRUE(frame);
        return frame ? *frame : engine::Image{};
    }

    GameManager& game() { return services->game_manager(); }
    const RunCounters& counters() { return services->game_manager().run().counters(); }

    test_support::TempDir data;
    // Where the sounds play; a test that listens sets it before SetUp.
    AudioOutput* audio = nullptr;
    engine::SceneTree tree;
    engine::Canvas canvas;
    engine::Input input;
    std::unique_ptr<Services> services;
    std::unique_ptr<ScreenKit> kit;
    engine::Gui* gui = nullptr;
    GamepadFocus* gamepad = nullptr;
    TooltipLayer* tooltips = nullptr;
    ShopScene* scene = nullptr;
    std::vector<engine::InputEvent> injected;
    engine::Vector2 cursor{960, 540};
    struct SceneLog : RunScenes {
        std::vector<std::string> calls;
        void go_to_shop() override { calls.push_back("shop"); }
        void go_to_battle() override { calls.push_back("battle"); }
        void go_to_main_menu() override { calls.push_back("main menu"); }
    } scenes;
};

}  // namespace game::shop_scene_test
