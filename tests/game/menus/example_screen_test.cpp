// The example screen of docs/screens.md, built as the guide says: a headless
// controller with its presenter, a view that implements it, registered with
// the screen registry and its overlay opened through open_overlay. Tested
// twice, as every screen is: the rules with a headless presenter, and the
// real scene offscreen, opened through the registry and played by clicks at
// screen positions, checking that what takes the click is what is drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/task.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/offscreen.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/modal_layer.h"
#include "game/run/game_scene_object.h"
#include "game/run/views/game_scenes.h"
#include "game/services.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"
#include "support/top_check.h"

namespace game {
namespace {

// ---- the controller (a rules folder: no engine_media, no SDL) -------------------

// What the tally asks to be seen; the waiting call returns a task.
class TallyPresenter {
public:
    virtual ~TallyPresenter() = default;
    virtual void show_count(int count) = 0;
    // Shows that the goal is reached; ends once the player has seen it.
    virtual engine::Task<> celebrate() = 0;
};

// Counts the presses; at the goal it celebrates and starts over.
class Tally {
public:
    static constexpr int GOAL = 3;

    explicit Tally(TallyPresenter& presenter) : _presenter(presenter) { _presenter.show_count(0); }

    engine::Task<> press() {
        if (_celebrating) co_return;
        _presenter.show_count(++_count);
        if (_count < GOAL) co_return;
        _celebrating = true;
        co_await _presenter.celebrate();
        _celebrating = false;
        _count = 0;
        _presenter.show_count(0);
    }
    int count() const { return _count; }

private:
    TallyPresenter& _presenter;
    int _count = 0;
    bool _celebrating = false;
};

// ---- the view (a views folder) -----------------------------------------------------

class TallyScreen : public engine::Control, public GameSceneObject, private TallyPresenter {
public:
    static constexpr std::string_view LOCATION = "tally";

    // Every screen is made with the one context: the services, the kit, the focus root.
    explicit TallyScreen(const ScreenContext& context)
        : engine::Control("tally"), _rules(static_cast<TallyPresenter&>(*this)) {
        if (context.kit) set_theme(context.kit->theme());
        set_size({1920, 1080});
        _label = emplace_child<engine::Label>("0");
        _label->set_rect({860, 300}, {200, 60});
        _button = emplace_child<engine::Button>("Press");
        _button->set_rect({810, 500}, {300, 100});
        _button->pressed.connect([this] { start(_rules.press()); }).detach();
        _label->set_text(std::to_string(_shown));
    }

    const Tally& rules() const { return _rules; }
    engine::Button& button() { return *_button; }
    engine::Button* well_done() { return _well_done; }
    engine::Node* canvas_layer() override { return this; }

private:
    void show_count(int count) override {
        _shown = count;
        if (_label) _label->set_text(std::to_string(count));
    }
    engine::Task<> celebrate() override {
        // An overlay: opened through the one call, above everything the screen draws.
        auto* layer = open_overlay(*this, std::make_unique<engine::ModalLayer>());
        layer->set_size({1920, 1080});
        _well_done = layer->emplace_child<engine::Button>("Well done");
        _well_done->set_rect({760, 760}, {400, 180});
        co_await _well_done->pressed;
        _well_done = nullptr;
        layer->queue_free();
    }

    // Before the rules, which show their first count as they are made.
    engine::Label* _label = nullptr;
    engine::Button* _button = nullptr;
    engine::Button* _well_done = nullptr;
    int _shown = 0;
    Tally _rules;
};

// ---- the tests --------------------------------------------------------------------

struct HeadlessTally : TallyPresenter {
    std::vector<int> shown;
    engine::Signal<> seen;
    int celebrations = 0;
    void show_count(int count) override { shown.push_back(count); }
    engine::Task<> celebrate() override {
        ++celebrations;
        co_await seen;
    }
};

TEST(Tally, CelebratesAtTheGoalWaitsUntilSeenAndStartsOver) {
    engine::SceneTree tree;
    HeadlessTally presenter;
    Tally tally(presenter);
    for (int i = 0; i < Tally::GOAL + 1; ++i) tree.root().start(tally.press());
    // The press after the goal waits with the celebration: it counts nothing.
    EXPECT_EQ(presenter.celebrations, 1);
    EXPECT_EQ(tally.count(), Tally::GOAL);
    presenter.seen.emit();
    EXPECT_EQ(tally.count(), 0);
    EXPECT_EQ(presenter.shown, (std::vector<int>{0, 1, 2, 3, 0}));
}

class TallyScreenTest : public engine::testing::Offscreen {
protected:
    void SetUp() override {
        open(480, 270);
        renderer->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        kit = ScreenKit::open(*renderer, std::filesystem::path(test_support::SOURCE_DIR) / "assets", &input);
        ASSERT_TRUE(kit);
        gui = tree.root().emplace_child<engine::Gui>(&input);
        Services::Options options;
        options.data_dir = data.path();
        options.content_dir = std::filesystem::path(test_support::SOURCE_DIR) / "content";
        options.assets_dir = std::filesystem::path(test_support::SOURCE_DIR) / "assets";
        options.print = [](std::string_view) {};
        options.system_locale = [] { return std::string("en_US"); };
        services = std::make_unique<Services>(tree, std::move(options));
        services->start();
        scenes.emplace(services->scene_transition(), services->game_manager());
        // The registry makes the screen when it is gone to, as it makes every screen.
        const ScreenContext context{tree, *services, &*kit, nullptr, &*scenes};
        scenes->add_scene(TallyScreen::LOCATION, [context] { return std::make_unique<TallyScreen>(context); });
        scenes->go_to(TallyScreen::LOCATION, false);
        for (int i = 0; i < 6; ++i) tree.step(1.0 / 60);
    }
    void TearDown() override {
        if (engine::Node* scene = services->scene_transition().current_scene()) tree.root().remove_child(scene);
        scenes.reset();
        services.reset();
        kit.reset();
        Offscreen::TearDown();
    }
    TallyScreen* screen() { return dynamic_cast<TallyScreen*>(services->scene_transition().current_scene()); }
    void send(const engine::InputEvent& event) {
        input.handle(event);
        canvas.dispatch(tree.root(), event);
    }
    void click(engine::Vector2 at) {
        send(engine::MouseMotionEvent{at.x, at.y});
        send(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, true});
        send(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, false});
        tree.step(1.0 / 60);
    }
    test_support::TopCheck top_check() {
        return test_support::TopCheck(tree.root(), canvas, *renderer, *gui,
                                      [this](const engine::InputEvent& event) { send(event); });
    }

    engine::SceneTree tree;
    engine::Input input;
    engine::Canvas canvas;
    engine::Gui* gui = nullptr;
    test_support::TempDir data;
    std::unique_ptr<ScreenKit> kit;
    std::unique_ptr<Services> services;
    std::optional<GameScenes> scenes;
};

TEST_F(TallyScreenTest, ClicksCountToTheGoalAndTheCelebrationIsWhatTakesTheNextClick) {
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(top_check().buttons_reach_what_is_seen());
    const engine::Vector2 press = screen()->button().screen_center();
    for (int i = 0; i < Tally::GOAL; ++i) click(press);
    ASSERT_NE(screen()->well_done(), nullptr);
    EXPECT_EQ(screen()->rules().count(), Tally::GOAL);
    // The overlay covers the screen's own button and takes the clicks where it is seen.
    EXPECT_TRUE(top_check().nothing_covers(*screen()->well_done()));
    EXPECT_TRUE(top_check().buttons_reach_what_is_seen());
    click(press);
    EXPECT_EQ(screen()->rules().count(), Tally::GOAL) << "the press went through the overlay";
    click(screen()->well_done()->screen_center());
    tree.step(1.0 / 60);
    EXPECT_EQ(screen()->well_done(), nullptr);
    EXPECT_EQ(screen()->rules().count(), 0);
    click(press);
    EXPECT_EQ(screen()->rules().count(), 1);
}

}  // namespace
}  // namespace game
