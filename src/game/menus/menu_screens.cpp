/*
 * Registers the main menu among the game's scenes and opens the end screen, the pause menu, the
 * tutorial preview and the tutorials' panel over whichever scene is up. The constructor fills one
 * shared context with the ways out, the music and the button feedback, and the views made here get
 * that context. Signals drive the rest: a made scene gets its tutorials, a finished battle is
 * booked and then shown, and the start and finish of a scene change decide when a requested pause
 * menu may open. The destructor takes back the callbacks left with services that are held only by
 * reference.
 */
#include "game/menus/menu_screens.h"

#include "engine/core/assert.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/pause_menu_view.h"
#include "game/menus/tutorial_views.h"
#include "game/online/fake_desktop_store.h"
#include "game/run/battle_result.h"
#include "game/run/game_manager.h"
#include "game/run/game_scene_object.h"
#include "game/run/views/game_scenes.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/store_text_input.h"

namespace game {

MenuScreens::MenuScreens(GameScenes& scenes, Services& services, const ScreenContext& screen, Wiring wiring)
    : _scenes(scenes),
      _services(services),
      _wiring(std::move(wiring)),
      _music(services.sound_manager()),
      _context(screen),
      _notices(services.file_helper(),
               [&services](std::string_view text) { return services.settings().translate(text); }) {
    ENGINE_ASSERT(screen.kit != nullptr, "the menus are drawn with the screen kit");
    ButtonFeedback::Options buttons;
    buttons.sounds = &services.sound_manager();
    buttons.click = services.sound_effects().get(SoundEffects::ON_BUTTON_PRESSED);
    buttons.tooltips = &services.tooltip_manager();
    buttons.mobile = services.game_manager().features().has("mobile");
    // A click's pitch is a stream of its own, drawn from the screens' cosmetic one.
    _buttons = std::make_unique<ButtonFeedback>(std::move(buttons), engine::Random(screen.cosmetic().next()));
    // The context keeps plain pointers to this object, its music player and its button feedback,
    // so what is made with it must not outlive the menus. They are set before the main menu's
    // factory is registered below.
    _context.menus = this;
    _context.music = &_music;
    _context.buttons = _buttons.get();
    SceneTransition& changes = services.scene_transition();
    // At this signal the current scene is still the one going away. open_pause_menu compares
    // against this handle.
    _connections += changes.scene_change_started.connect(
        [this, &changes] { _leaving = engine::Handle<engine::Node>(changes.current_scene()); });
    _connections += changes.scene_change_finished.connect([this] { _scene_change_finished(); });
    _input = screen.kit->input();
    _connections += _scenes.scene_made.connect([this](engine::Node& scene) { attach_tutorials(scene); });
    // The deck menu's preview opens over whatever screen is up.
    services.tutorial_manager().set_top_preview([this](std::shared_ptr<const TutorialData> record) {
        // Looked up when the preview opens, not when the callback is set, so it lands on the
        // screen of that moment. With no screen up, nothing opens.
        engine::Node* screen = _services.scene_transition().current_scene();
        if (!screen) return;
        open_overlay(*screen, std::make_unique<TutorialPreviewView>(_context, std::move(record), false));
    });
    _scenes.add_scene(MAIN_MENU, [this]() -> std::unique_ptr<engine::Node> {
        TutorialManager& tutorials = _services.tutorial_manager();
        // The menu gets functions rather than copies of the flags, so it reads the tutorial
        // manager's present state, and clearing the first part changes the manager itself.
        MainMenu::Tutorial tutorial{
            .has_finished = [&tutorials] { return tutorials.has_finished_tutorial; },
            .first_part_done = [&tutorials] { return tutorials.first_part_done; },
            .clear_first_part_done = [&tutorials] { tutorials.first_part_done = false; },
        };
        return std::make_unique<MainMenuScene>(_context, &_notices, std::move(tutorial));
    });
    // Without the store's client its handheld keyboard is ours, over the main menu's overlays.
    if (auto* store = dynamic_cast<FakeDesktopStore*>(services.platform_manager().desktop_store())) {
        SceneTransition* transition = &services.scene_transition();
        // The layer is found anew at each call, as the screen may have changed since; with no
        // current screen the answer is null.
        show_stand_in_text_input_on_screen(*store, [transition]() -> engine::Control* {
            engine::Node* screen = transition->current_scene();
            return screen ? &OverlayLayer::of(*screen).root() : nullptr;
        });
    }
}

MenuScreens::~MenuScreens() {
    // The preview callback captures this object, so it has to be gone before the members it uses
    // are destroyed.
    _services.tutorial_manager().set_top_preview({});
    if (auto* store = dynamic_cast<FakeDesktopStore*>(_services.platform_manager().desktop_store())) {
        store->text_input_screen = nullptr;
    }
}

void MenuScreens::attach_end_screen(BattleScene& battle) {
    battle.finished
        .connect([this, &battle](int result) {
            GameManager& game = _services.game_manager();
            // Without a run there is nothing to book the result into, and no end screen opens.
            if (!game.run().state()) return;
            // Only the sign of the result counts: 3 gives LEFT_WON, -2 gives RIGHT_WON and 0 gives
            // DRAW.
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
            // Copied out now because the report is moved into the end screen below and can't be
            // read after that.
            const bool features_now = report.show_full_game_features_now;
            // With the sides switched the player's squad began on the right, so the end screen is
            // given that one.
            const Squad& own = data.should_switch_sides ? data.initial_right_squad : data.initial_left_squad;
            // The experience orbs fly to the battle's own heads-up display.
            engine::Handle<HudView> hud(battle.hud());
            open_overlay(battle, std::make_unique<EndScreenView>(_context, std::move(report), own,
                                                                 [hud]() -> ExpIconTarget* { return hud.get(); }));
            if (features_now) {
                // Opened after the end screen, and its callback leads to the main menu.
                open_overlay(battle, std::make_unique<FullGameFeaturesView>(_context, [this] { go_to_main_menu(); }));
            }
        })
        .detach();
}

// A scene qualifies by what it shows: it must be a GameSceneObject whose heads-up display is a
// HudView. The host becomes a child of the scene, so each made scene gets its own.
void MenuScreens::attach_tutorials(engine::Node& scene) {
    auto* object = dynamic_cast<GameSceneObject*>(&scene);
    auto* hud = object ? dynamic_cast<HudView*>(object->heads_up_display()) : nullptr;
    if (!hud) return;
    const bool shop = hud->rules().screen() == Hud::Screen::SHOP;
    TooltipManager* tooltips = &_services.tooltip_manager();
    const engine::Input* input = _input;
    GamepadControls* pad = &_services.gamepad_controls();
    scene.emplace_child<TutorialHost>(TutorialHost::Wiring{
        .context = _context,
        .hud = *hud,
        .shop = shop,
        .pointer = [tooltips] { return tooltips->cursor_position(); },
        .right_stick = [input]() -> float {
            // Without an input the stick reads as centred.
            return input ? input->controller_axis(GamepadControls::RIGHT_STICK_Y) : 0.0f;
        },
        .sensitivity = [pad] { return pad->sensitivity(); },
        .shop_scene = shop ? dynamic_cast<ShopScene*>(&scene) : nullptr,
    });
}

void MenuScreens::open_pause_menu(engine::Node& screen) {
    // An overlay put on a screen that is being taken away would be lost with it, so the wish is
    // only noted. It is a flag, so several presses during one change still open one menu.
    if (_leaving.get() == &screen) {
        _pause_pending = true;
        return;
    }
    _pause_pending = false;
    open_overlay(screen, std::make_unique<PauseMenuView>(_context));
}

void MenuScreens::_scene_change_finished() {
    // Cleared before open_pause_menu is called below; otherwise a change that ends on the noted
    // screen would put the pause off again.
    _leaving = {};
    if (!_pause_pending) return;
    _pause_pending = false;
    // Only a run's screen has a pause; a change to the main menu drops it.
    engine::Node* screen = _services.scene_transition().current_scene();
    // A null screen gives a null object here and is turned away by the same test as a scene of
    // another kind.
    auto* object = dynamic_cast<GameSceneObject*>(screen);
    if (!object || (object != _scenes.scene(GameManager::GameScene::SHOP) &&
                    object != _scenes.scene(GameManager::GameScene::BATTLE)))
        return;
    open_pause_menu(*screen);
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
    // An empty quit function is allowed; the call then does nothing.
    if (_wiring.quit) _wiring.quit();
}

}  // namespace game
