// A new player's first run of the shipped game: started through GameApp as
// the executable starts it, offscreen on a manual clock, and played only by
// input events at screen positions through the real main loop, once by mouse
// and once by controller. Controls are read only to aim at them; each step
// checks the rules' state and, in the rendered frame, that what is aimed at
// is what is drawn there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/image.h"
#include "engine/core/scene_tree.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/line_edit.h"
#include "game/battle/views/battle_scene.h"
#include "game/build_features.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/game_app.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/pause_menu_view.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/popup_views.h"
#include "support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
constexpr uint64_t SEED = 26;
// Every wait is bounded: a minute of game time at most.
constexpr int MAX_WAIT_FRAMES = 60 * 60;

// The first control of type T below `node` (to aim at it; never to press it).
template <typename T>
T* find_below(engine::Node& node) {
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (size_t i = 0; i < node.child_count(); ++i) {
        if (T* found = find_below<T>(*node.child(i))) return found;
    }
    return nullptr;
}

// The shipped game over a data folder of its own, and a player at its screen.
class ShippedGame {
public:
    explicit ShippedGame(const fs::path& data) {
        const fs::path source(NINEFOLD_SOURCE_DIR);
        Services::Options options;
        options.data_dir = data;
        options.content_dir = source / "content";
        options.assets_dir = source / "assets";
        options.features = BuildFeatures::from_build();
        options.seed = SEED;
        options.print = [](std::string_view) {};
        services.emplace(tree, std::move(options));
        services->start();
        app.emplace(tree, *services, *renderer, clock, GameApp::Options{});
    }
    ~ShippedGame() {
        app.reset();
        services.reset();
    }

    GameManager& game() { return services->game_manager(); }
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
        for (int i = 0; i < count; ++i) loop().run_frame();
    }
    // Runs frames until the condition holds; false when it did not within the bound.
    bool until(const std::function<bool()>& done, int max_frames = MAX_WAIT_FRAMES) {
        for (int i = 0; i < max_frames; ++i) {
            if (done()) return true;
            loop().run_frame();
        }
        return done();
    }
    // Runs one frame and keeps what it drew.
    // With NINEFOLD_FIRST_RUN_FRAMES set to a folder, every looked-at frame is saved there.
    const engine::Image& look() {
        std::optional<engine::Image> capture;
        loop().run_frame(&capture);
        frame = std::move(capture);
        if (const char* folder = std::getenv("NINEFOLD_FIRST_RUN_FRAMES"))
            frame->save_png((fs::path(folder) / ("frame_" + std::to_string(++looks) + ".png")).string());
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
    // Moves the focus with the pad's arrows towards `target`; false when it never got there.
    bool focus(const engine::Control& target) {
        for (int step = 0; step < 24; ++step) {
            engine::Control* now = focused();
            if (now == &target) return true;
            if (!now) {
                pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                continue;
            }
            const engine::Vector2 d = target.screen_center() - now->screen_center();
            if (std::abs(d.x) > std::abs(d.y)) {
                pad(d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            } else {
                pad(d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
            }
        }
        return focused() == &target;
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

    engine::Clock clock = engine::Clock::manual();
    std::optional<engine::SdlContext> context = engine::SdlContext::open(true);
    std::optional<engine::Renderer> renderer =
        engine::Renderer::create_offscreen(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
    // Declared before the services, whose scene changes run in it.
    engine::SceneTree tree;
    std::optional<Services> services;
    std::optional<GameApp> app;
    std::optional<engine::Image> frame;
    int looks = 0;
};

// What is aimed at is what the frame shows there (a badge or a number may lie on it).
#define EXPECT_SHOWN(game, node) EXPECT_GE((game).shown_fraction(node), 0.9) << #node " is not what the frame shows"
// An open modal: nothing of the screen behind is drawn over it.
#define EXPECT_UNCOVERED(game, node) EXPECT_GE((game).shown_fraction(node), 0.995) << #node " is drawn over"

// How the player reaches the game: every press lands at a screen position.
class Hands {
public:
    virtual ~Hands() = default;
    virtual void press(ShippedGame& g, engine::Control& control) = 0;
    // The name typed into the field, then Okay.
    virtual void enter_name(ShippedGame& g, NamePopupView& popup, const std::string& name) = 0;
    // A hero carried from one place of the shop to another.
    virtual void carry(ShippedGame& g, ShopSlotView& from, ShopSlotView& to) = 0;
};

class Mouse : public Hands {
public:
    void press(ShippedGame& g, engine::Control& control) override { g.click(control.screen_center()); }
    void enter_name(ShippedGame& g, NamePopupView& popup, const std::string& name) override {
        g.click(popup.field()->screen_center());
        g.type(name);
        g.click(popup.okay_button()->screen_center());
    }
    void carry(ShippedGame& g, ShopSlotView& from, ShopSlotView& to) override {
        g.drag(from.screen_center(), to.screen_center());
    }
};

class Controller : public Hands {
public:
    void press(ShippedGame& g, engine::Control& control) override {
        ASSERT_TRUE(g.focus(control)) << "the pad's arrows do not reach " << control.name();
        g.pad(SDL_CONTROLLER_BUTTON_A);
    }
    // Typed on the keyboard beside the pad: the desktop has no on-screen keyboard.
    void enter_name(ShippedGame& g, NamePopupView& popup, const std::string& name) override {
        EXPECT_EQ(g.focused(), popup.field());
        g.type(name);
        press(g, *popup.okay_button());
    }
    void carry(ShippedGame& g, ShopSlotView& from, ShopSlotView& to) override {
        press(g, from);
        press(g, to);
    }
};

struct Way {
    const char* name;
    std::function<std::unique_ptr<Hands>()> hands;
};

class FirstRun : public ::testing::TestWithParam<Way> {
protected:
    // From a settled shop: one offer bought onto the grid, what it cost paid.
    void buy(ShippedGame& g, Hands& hands, ShopScene& shop, int offer, int cell) {
        const int coins = g.game().counters.coins.get();
        const std::shared_ptr<Character> offered = shop.shop().offer_slots()[static_cast<size_t>(offer)].character;
        ASSERT_NE(offered, nullptr);
        g.look();
        EXPECT_SHOWN(g, *shop.figure_of(offered.get()));
        hands.carry(g, shop.offer_slot(offer), shop.squad_slot(cell));
        ASSERT_TRUE(g.until([&] { return shop.is_settled(); }));
        EXPECT_LT(g.game().counters.coins.get(), coins);
        EXPECT_EQ(shop.shop().squad_slots()[static_cast<size_t>(cell)].character, offered);
        g.look();
        EXPECT_SHOWN(g, *shop.figure_of(offered.get()));
    }

    // End of turn from a settled shop, through the warning of the coins left, into the battle.
    BattleScene* end_turn(ShippedGame& g, Hands& hands, ShopScene& shop) {
        g.look();
        EXPECT_SHOWN(g, shop.end_turn_button());
        hands.press(g, shop.end_turn_button());
        if (g.game().counters.coins.get() > 0) {
            EXPECT_TRUE(g.until([&] { return g.shown<CoinsLeftConfirmationView>() != nullptr; }, 120));
            if (CoinsLeftConfirmationView* warning = g.shown<CoinsLeftConfirmationView>()) {
                g.frames(60);
                g.look();
                EXPECT_UNCOVERED(g, warning->panel());
                hands.press(g, *warning->start_button());
            }
        }
        EXPECT_TRUE(g.until([&] { return g.scene<BattleScene>() != nullptr; }));
        return g.scene<BattleScene>();
    }

    test_support::TempDir dir;
};

TEST_P(FirstRun, ANewPlayerNamesThemselvesBuysAHeroAndFightsTheFirstBattle) {
    ShippedGame g(dir.path());
    ASSERT_TRUE(g.context && g.renderer);
    const std::unique_ptr<Hands> hands = GetParam().hands();

    // A new player is asked for a name over the main menu.
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() && g.shown<NamePopupView>(); }));
    g.frames(60);
    NamePopupView* name = g.shown<NamePopupView>();
    g.look();
    EXPECT_UNCOVERED(g, name->panel());
    hands->enter_name(g, *name, "Ada");
    EXPECT_EQ(g.services->settings().values().name_override, "Ada");
    ASSERT_TRUE(g.until([&] { return g.shown<NamePopupView>() == nullptr; }, 120));

    MainMenuScene* menu = g.scene<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->button(MainMenu::Button::CONTINUE)->visible());
    g.frames(60);
    g.look();
    EXPECT_SHOWN(g, *menu->button(MainMenu::Button::PLAY));
    hands->press(g, *menu->button(MainMenu::Button::PLAY));
    ASSERT_TRUE(g.until([&] { return menu->deck_menu() != nullptr; }, 60));

    engine::Button* casual = menu->deck_menu()->button(DeckMenu::Button::CASUAL);
    g.frames(90);
    g.look();
    EXPECT_SHOWN(g, *casual);
    hands->press(g, *casual);
    ASSERT_TRUE(g.until([&] { return g.scene<ShopScene>() != nullptr; }));
    ShopScene* shop = g.scene<ShopScene>();
    ASSERT_TRUE(g.until([&] { return shop->is_settled(); }));
    EXPECT_EQ(g.game().counters.rounds.get(), 1);
    ASSERT_NE(g.game().game_state, nullptr);
    EXPECT_EQ(g.game().game_state->game_mode, GameState::GameMode::Casual);

    buy(g, *hands, *shop, 0, 4);

    BattleScene* battle = end_turn(g, *hands, *shop);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(g.until([&] { return battle->player().current_action() >= 0; }, 120)) << "the replay never starts";

    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>() != nullptr; }, 60 * 120));
    EndScreenView* result = g.shown<EndScreenView>();
    EXPECT_TRUE(result->rules().report().booked);
    EXPECT_FALSE(result->rules().result_text().empty());
    EXPECT_EQ(g.game().counters.rounds.get(), 2);
    EXPECT_TRUE(g.until([&] { return result->entered(); }));
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstRun,
                         ::testing::Values(Way{"Mouse", [] { return std::make_unique<Mouse>(); }},
                                           Way{"Controller", [] { return std::make_unique<Controller>(); }}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
