#include "clip_scripts.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "clip_writer.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/game_app.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/menu_screens.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/popup_views.h"

namespace tutorial_clips {

namespace {

constexpr uint64_t SEED = 7;
constexpr int FRAMES_PER_CLIP = 6;
// At the game's 60 frames a second, a kept frame every quarter of a second.
constexpr int SPACING = 15;
constexpr int MAX_WAIT = 60 * 60;

template <typename T>
T* find_below(engine::Node& node) {
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (size_t i = 0; i < node.child_count(); ++i) {
        if (T* found = find_below<T>(*node.child(i))) return found;
    }
    return nullptr;
}

// The game and a player at it.
class Player {
public:
    Player(const std::filesystem::path& source, const std::filesystem::path& data) {
        game::Services::Options options;
        options.data_dir = data;
        options.content_dir = source / "content";
        options.assets_dir = source / "assets";
        options.features = game::BuildFeatures::from_build();
        options.seed = SEED;
        options.print = [](std::string_view) {};
        // The clips show what a player's build shows, in every configuration: no developer log.
        options.debug_build = false;
        services.emplace(tree, std::move(options));
        services->start();
        // A named player: the main menu asks nothing first.
        services->player_profile().set_player_name("Ada");
        // The clips show the later tutorials: the first-run one is behind this player.
        services->tutorial_manager().has_finished_tutorial = true;
        app.emplace(tree, *services, *renderer, clock, game::GameApp::Options{});
        until([this] { return scene<game::MainMenuScene>() != nullptr; });
    }
    ~Player() {
        app.reset();
        services.reset();
    }

    template <typename T>
    T* scene() {
        if (services->scene_transition().changes_running() != 0) return nullptr;
        return dynamic_cast<T*>(services->scene_transition().current_scene());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) app->loop().run_frame();
    }
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < MAX_WAIT; ++i) {
            if (done()) return true;
            app->loop().run_frame();
        }
        return done();
    }
    // Keeps the frame drawn next, then lets a quarter of a second pass.
    void keep() {
        std::optional<engine::Image> capture;
        app->loop().run_frame(&capture);
        if (capture && kept.size() < FRAMES_PER_CLIP) kept.push_back(shrink(*capture));
        frames(SPACING - 1);
    }
    void keep_rest() {
        while (kept.size() < FRAMES_PER_CLIP) keep();
    }

    void move(engine::Vector2 at) {
        app->loop().push_event(engine::MouseMotionEvent{at.x, at.y});
        frames(1);
    }
    void click(engine::Vector2 at) {
        move(at);
        app->loop().push_event(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, true});
        frames(1);
        app->loop().push_event(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, false});
        frames(2);
    }
    // A carry by mouse; with `keep_midway` one frame is kept on the way.
    void drag(engine::Vector2 from, engine::Vector2 to, bool keep_midway = false) {
        move(from);
        app->loop().push_event(engine::MouseButtonEvent{from.x, from.y, SDL_BUTTON_LEFT, true});
        frames(1);
        for (int i = 1; i <= 6; ++i) {
            move(from + (to - from) * (i / 6.0f));
            if (keep_midway && i == 3) keep();
        }
        app->loop().push_event(engine::MouseButtonEvent{to.x, to.y, SDL_BUTTON_LEFT, false});
        frames(2);
    }

    // A new run's shop, once its heroes have walked in and its opponent is known.
    game::ShopScene& shop() {
        services->game_manager().run().start_new_game(1);
        app->menus()->go_to_shop();
        game::ShopScene* shop = nullptr;
        until([&] {
            shop = scene<game::ShopScene>();
            return shop && shop->is_settled() && shop->shop().enemy_squad().has_value();
        });
        frames(30);
        return *shop;
    }
    void buy(game::ShopScene& shop, int offer, int cell, bool keep_midway = false) {
        drag(shop.offer_slot(offer).screen_center(), shop.squad_slot(cell).screen_center(), keep_midway);
        until([&] { return shop.is_settled(); });
    }
    game::BattleScene& battle(game::ShopScene& shop) {
        click(shop.end_turn_button().screen_center());
        game::BattleScene* battle = nullptr;
        until([&] {
            // The coins left unspent are confirmed.
            if (auto* warning = find_below<game::CoinsLeftConfirmationView>(tree.root())) {
                frames(40);
                click(warning->start_button()->screen_center());
            }
            return (battle = scene<game::BattleScene>()) != nullptr;
        });
        return *battle;
    }

    engine::Clock clock = engine::Clock::manual();
    std::optional<engine::SdlContext> context = engine::SdlContext::open(true);
    // Drawn at half size, a quarter of the pixels of the game's screen: the clip is smaller still.
    std::optional<engine::Renderer> renderer = [] {
        auto made = engine::Renderer::create_offscreen(engine::Renderer::LOGICAL_WIDTH / 2,
                                                       engine::Renderer::LOGICAL_HEIGHT / 2);
        if (made) made->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        return made;
    }();
    engine::SceneTree tree;
    std::optional<game::Services> services;
    std::optional<game::GameApp> app;
    std::vector<engine::Image> kept;
};

using Script = std::function<void(Player&)>;

ClipScript clip(std::string name, Script script) {
    return {std::move(name),
            [script = std::move(script)](const std::filesystem::path& source, const std::filesystem::path& data) {
                Player player(source, data);
                script(player);
                player.keep_rest();
                return player.kept;
            }};
}

// A battle of one bought hero, kept from `skip` frames in.
Script battle_from(int skip) {
    return [skip](Player& p) {
        game::ShopScene& shop = p.shop();
        p.buy(shop, 0, 4);
        p.buy(shop, 1, 1);
        p.battle(shop);
        p.frames(skip);
        while (p.kept.size() < FRAMES_PER_CLIP) {
            p.keep();
            p.frames(SPACING);
        }
    };
}

}  // namespace

const std::vector<ClipScript>& clip_scripts() {
    static const std::vector<ClipScript> scripts = [] {
        std::vector<ClipScript> s;
        s.push_back(clip("battle_tutorial", battle_from(30)));
        s.push_back(clip("change_speed_tutorial", [](Player& p) {
            game::ShopScene& shop = p.shop();
            engine::Control& speed = shop.hud().button(game::Hud::Button::SHOP_SPEED);
            for (int i = 0; i < 3; ++i) {
                p.move(speed.screen_center());
                p.keep();
                p.click(speed.screen_center());
                p.keep();
            }
        }));
        s.push_back(clip("character_effects", [](Player& p) {
            game::ShopScene& shop = p.shop();
            p.buy(shop, 0, 4);
            p.keep();
            p.move(shop.squad_slot(4).screen_center());
        }));
        s.push_back(clip("deck_selection", [](Player& p) {
            game::MainMenuScene* menu = p.scene<game::MainMenuScene>();
            p.keep();
            p.click(menu->button(game::MainMenu::Button::PLAY)->screen_center());
            p.frames(30);
        }));
        s.push_back(clip("effect_order", battle_from(0)));
        s.push_back(clip("end_turn", [](Player& p) {
            game::ShopScene& shop = p.shop();
            p.buy(shop, 0, 4);
            p.move(shop.end_turn_button().screen_center());
            p.keep();
            p.keep();
            p.battle(shop);
        }));
        s.push_back(clip("hover_and_tooltips", [](Player& p) {
            game::ShopScene& shop = p.shop();
            p.keep();
            p.move(shop.offer_slot(0).screen_center());
        }));
        s.push_back(clip("how_to_buy_and_merge", [](Player& p) {
            game::ShopScene& shop = p.shop();
            p.keep();
            p.buy(shop, 0, 4, true);
            p.keep();
            p.buy(shop, 1, 4, true);
        }));
        s.push_back(clip("how_to_buy_characterslots", [](Player& p) {
            game::ShopScene& shop = p.shop();
            p.keep();
            p.move(shop.buy_slot_button().screen_center());
            p.keep();
            p.click(shop.buy_slot_button().screen_center());
        }));
        s.push_back(clip("how_to_merge", [](Player& p) {
            game::ShopScene& shop = p.shop();
            p.buy(shop, 0, 4);
            p.keep();
            p.buy(shop, 1, 4, true);
        }));
        s.push_back(clip("how_to_roll_and_bench", [](Player& p) {
            game::ShopScene& shop = p.shop();
            p.keep();
            p.click(shop.reroll_button().screen_center());
            p.keep();
            p.keep();
            p.click(shop.freeze_button(0).screen_center());
        }));
        s.push_back(clip("how_to_sell", [](Player& p) {
            game::ShopScene& shop = p.shop();
            p.buy(shop, 0, 4);
            p.keep();
            p.drag(shop.squad_slot(4).screen_center(), shop.sell_button().screen_center(), true);
        }));
        s.push_back(clip("permanent_buff", battle_from(240)));
        s.push_back(clip("poison_cloud", [](Player& p) {
            p.services->settings().set_battle_animation_speed(game::Settings::AnimationSpeed::INSTANT);
            battle_from(600)(p);
        }));
        return s;
    }();
    return scripts;
}

}  // namespace tutorial_clips
