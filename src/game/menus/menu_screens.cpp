#include "game/menus/menu_screens.h"

#include "engine/core/assert.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/pause_menu_view.h"
#include "game/online/fake_desktop_store.h"
#include "game/run/battle_result.h"
#include "game/run/views/game_scenes.h"
#include "game/services.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/store_text_input.h"

namespace game {

MenuScreens::MenuScreens(GameScenes& scenes, const ScreenContext& screen, Wiring wiring)
    : _scenes(scenes),
      _tree(screen.tree),
      _services(screen.services),
      _wiring(std::move(wiring)),
      _music(screen.services.sound_manager()),
      _notices(screen.services.file_helper(),
               [&services = screen.services](std::string_view text) { return services.settings().translate(text); }) {
    ENGINE_ASSERT(screen.kit != nullptr, "the menus are drawn with the screen kit");
    Services& services = _services;
    _kit = menu_view_kit(screen);
    _kit.tooltip_layer = _wiring.tooltip_layer;
    ButtonFeedback::Options buttons;
    buttons.sounds = &services.sound_manager();
    buttons.click = services.sound_effects().get(SoundEffects::ON_BUTTON_PRESSED);
    buttons.tooltips = &services.tooltip_manager();
    buttons.mobile = services.game_manager().features().has("mobile");
    _buttons = std::make_unique<ButtonFeedback>(std::move(buttons), engine::Random::from_entropy());
    _kit.buttons = _buttons.get();
    _scenes.add_scene(MAIN_MENU, [this]() -> std::unique_ptr<engine::Node> {
        return std::make_unique<MainMenuScene>(context(), _kit, &_notices);
    });
    // Without the store's client its handheld keyboard is ours, over the main menu's overlays.
    if (auto* store = dynamic_cast<FakeDesktopStore*>(services.platform_manager().desktop_store())) {
        SceneTransition* transition = &services.scene_transition();
        show_stand_in_text_input_on_screen(*store, [transition]() -> engine::Control* {
            engine::Node* screen = transition->current_scene();
            return screen ? &OverlayLayer::of(*screen).root() : nullptr;
        });
    }
}

MenuScreens::~MenuScreens() {
    if (auto* store = dynamic_cast<FakeDesktopStore*>(_services.platform_manager().desktop_store())) {
        store->text_input_screen = nullptr;
    }
}

MenuContext MenuScreens::context() {
    MenuContext c{_services.game_manager()};
    c.profile = &_services.player_profile();
    c.platform = &_services.platform_manager();
    c.online = &_services.online_manager();
    c.run_online = &_services.run_online();
    c.settings = &_services.settings();
    c.decks = &_services.deck_manager();
    c.lobby = &_services.lobby_handle();
    c.scenes = this;
    c.music = &_music;
    c.events = &_services.event_bus();
    c.tree = &_tree;
    c.random = &_services.random();
    return c;
}

void MenuScreens::attach_end_screen(BattleScene& battle) {
    battle.finished
        .connect([this, &battle](int result) {
            GameManager& game = _services.game_manager();
            if (!game.run().state()) return;
            const Battle::State outcome = result > 0   ? Battle::State::LEFT_WON
                                          : result < 0 ? Battle::State::RIGHT_WON
                                                       : Battle::State::DRAW;
            const Battle::Data& data = battle.data();
            BattleResult::Report report =
                BattleResult::book(outcome, data, {game, &_services.run_online(), &_services.platform_manager()});
            _music.fade_out_music();
            for (SoundEffects::Name sound : report.sounds) {
                _services.sound_manager().play_sfx_sound(_services.sound_effects().get(sound));
            }
            const bool features_now = report.show_full_game_features_now;
            const Squad& own = data.should_switch_sides ? data.initial_right_squad : data.initial_left_squad;
            // The experience orbs fly to the battle's own heads-up display.
            engine::Handle<HudView> hud(battle.hud());
            open_overlay(battle, std::make_unique<EndScreenView>(context(), _kit, std::move(report), own,
                                                                 [hud]() -> ExpIconTarget* { return hud.get(); }));
            if (features_now) {
                open_overlay(battle,
                             std::make_unique<FullGameFeaturesView>(_kit, context(), [this] { go_to_main_menu(); }));
            }
        })
        .detach();
}

void MenuScreens::open_pause_menu(engine::Node& screen) {
    open_overlay(screen, std::make_unique<PauseMenuView>(_kit, context()));
}

void MenuScreens::go_to_shop() {
    _scenes.go_to_shop();
}

void MenuScreens::go_to_battle() {
    _scenes.go_to_battle();
}

void MenuScreens::go_to_main_menu() {
    _scenes.go_to(MAIN_MENU);
}

void MenuScreens::quit_game() {
    if (_wiring.quit) _wiring.quit();
}

}  // namespace game
