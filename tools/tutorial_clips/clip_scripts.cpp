#include "clip_scripts.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "clip_writer.h"
#include "engine/media/renderer.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/game_app.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/menu_screens.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/popup_views.h"
#include "support/shipped_game.h"

namespace tutorial_clips {

namespace {

// The clips' own seed, not the tests' one (ShippedGame::SEED).
constexpr uint64_t CLIP_SEED = 7;
constexpr int FRAMES_PER_CLIP = 6;
// At the game's 60 frames a second, a kept frame every quarter of a second.
constexpr int SPACING = 15;

// The game and a player at it, who keeps frames for the clip.
class Player : public test_support::ShippedGame {
public:
    Player(const std::filesystem::path& source, const std::filesystem::path& data)
        : ShippedGame(
              Setup{.data = data,
                    .seed = CLIP_SEED,
                    .content = source / "content",
                    // The clips show what a player's build shows, in every configuration: no developer log.
                    .adjust = [](game::Services::Options& options) { options.debug_build = false; },
                    // The clips show the later tutorials: the first-run one is behind this player.
                    .done_first_run = true,
                    // A named player: the main menu asks nothing first.
                    .started = [](game::Services& services) { services.player_profile().set_player_name("Ada"); },
                    // Drawn at half size, a quarter of the pixels of the game's screen: the clip is smaller still.
                    .width = engine::Renderer::LOGICAL_WIDTH / 2,
                    .height = engine::Renderer::LOGICAL_HEIGHT / 2}) {
        until([this] { return scene<game::MainMenuScene>() != nullptr; });
    }

    // Keeps the frame drawn next, then lets a quarter of a second pass.
    void keep() {
        const engine::Image& frame = look();
        if (kept.size() < FRAMES_PER_CLIP) kept.push_back(shrink(frame));
        frames(SPACING - 1);
    }
    void keep_rest() {
        while (kept.size() < FRAMES_PER_CLIP) keep();
    }
    // A carry by mouse; with `keep_midway` one frame is kept on the way.
    void drag(engine::Vector2 from, engine::Vector2 to, bool keep_midway = false) {
        ShippedGame::drag(from, to, keep_midway ? std::function<void()>([this] { keep(); }) : std::function<void()>());
    }

    // A new run's shop, once its heroes have walked in and its opponent is known; `before` sets the
    // new run up before the shop opens.
    game::ShopScene& shop(const std::function<void()>& before = {}) {
        services->game_manager().run().start_new_game(1);
        if (before) before();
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
            if (auto* warning = shown<game::CoinsLeftConfirmationView>()) {
                frames(40);
                click(warning->start_button()->screen_center());
            }
            return (battle = scene<game::BattleScene>()) != nullptr;
        });
        return *battle;
    }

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
            // Two pairs of sturdy heroes that hardly scratch each other: their battle lasts until the cloud.
            struct Hero {
                game::CharacterData::Type type;
                int experience;
                game::GridPos cell;
                int health;
            };
            game::GameManager& game = p.services->game_manager();
            auto squad = [&game](std::initializer_list<Hero> heroes) {
                game::GameState::CharacterList out;
                for (const Hero& h : heroes) {
                    auto data = game.content().get_character_data(h.type);
                    auto hero = game::Character::create(data);
                    game::Character::Snapshot values = hero->snapshot();
                    values.perma.experience = h.experience;
                    values.perma.health = h.health;
                    values.perma.attack = 1;
                    values.perma.grid_pos = h.cell;
                    if (!data->effects.empty()) {
                        const auto level = game::CharacterData::get_level(h.experience);
                        if (const auto* effect = data->effects.front().get_effect_for_level(level))
                            values.perma.charges = effect->charges;
                    }
                    hero->restore(values);
                    hero->reset_battle_stats(1);
                    out.push_back(std::move(hero));
                }
                return out;
            };
            game::ShopScene& shop = p.shop([&] {
                game.run().set_active_characters(squad(
                    {{game::CharacterData::KNIGHT, 2, {0, 1}, 14}, {game::CharacterData::LIZARD_GUARD, 0, {1, 1}, 8}}));
                game.run().counters().slots_total.set(2);
                game.run().counters().slots_used.set(2);
            });
            game::Squad enemy = *shop.shop().enemy_squad();
            enemy.chars =
                squad({{game::CharacterData::PIG, 2, {0, 1}, 14}, {game::CharacterData::CACTUS, 0, {1, 1}, 8}});
            shop.shop().set_enemy_squad(std::move(enemy));
            p.services->settings().set_battle_animation_speed(game::Settings::AnimationSpeed::INSTANT);
            game::BattleScene& battle = p.battle(shop);
            // The fastest speed up to the last row before the cloud; the speed button then brings back
            // the normal one, for the cloud to be seen swelling.
            p.until([&] { return battle.shown_countdown() == 1 || battle.poison_clouds_shown() > 0; });
            p.click(battle.hud()->button(game::Hud::Button::BATTLE_SPEED).screen_center());
            p.move({960, 1060});
            if (!p.until([&] { return battle.poison_clouds_shown() > 0; }))
                throw std::runtime_error("the battle ends before the poison cloud comes");
            p.frames(10);
            while (p.kept.size() < FRAMES_PER_CLIP) {
                if (!battle.poison_cloud() || !battle.poison_cloud()->visible())
                    throw std::runtime_error("the poison cloud is gone before the clip's last frame");
                p.keep();
            }
        }));
        return s;
    }();
    return scripts;
}

}  // namespace tutorial_clips
