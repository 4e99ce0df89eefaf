#include "game/menus/watched_battle.h"

#include <memory>
#include <utility>

#include "game/run/battle_result.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/services.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_kit.h"

namespace game {

WatchedBattle::WatchedBattle(engine::SceneTree& tree, Services& services, ScreenKit& kit, Battle::Data data,
                             Squad::DefinitionLookup lookup, Wiring wiring)
    : engine::Node("WatchedBattle"), _services(services), _wiring(std::move(wiring)) {
    _kit.theme = kit.theme();
    _kit.texture = [&kit](const std::string& path) { return kit.texture(path); };
    _kit.tooltips = &services.tooltip_manager();
    _kit.tooltip_assets = &kit.tooltip_assets();
    _kit.gamepad = _wiring.gamepad;
    _kit.tooltip_layer = _wiring.tooltip_layer;

    Settings& settings = services.settings();
    BattleScene::Options options;
    options.assets_dir = kit.assets_dir();
    options.renderer = &kit.renderer();
    options.theme = kit.theme();
    options.tooltips = &services.tooltip_manager();
    options.sounds = &services.sound_manager();
    options.sound_effects = &services.sound_effects();
    options.speed = Settings::get_animation_scale(settings.values().battle_animation_speed);
    options.statistics_visible = true;
    options.statistics_tab = settings.values().statistics_selected_tab_index;
    options.screen_shake = settings.values().screen_shake;
    options.auto_combat = settings.values().auto_combat;
    options.translate = [&settings](std::string_view text) { return settings.translate(text); };
    _battle = add_child(std::make_unique<BattleScene>(tree, std::move(data), std::move(lookup), options));
    _result_layer = emplace_child<engine::CanvasLayer>("result", engine::CanvasLayer::TOP);
    _battle->finished.connect([this](int result) { _show_result(result); }).detach();
}

void WatchedBattle::_show_result(int result) {
    if (_end) return;
    // The left squad is the one whose side the result is told from.
    const Battle::State outcome = BattleResult::outcome_of(result, false);
    _services.sound_manager().fade_out_music();
    _services.sound_manager().play_sfx_sound(_services.sound_effects().get(BattleResult::result_sound(outcome)));
    _end = _result_layer->add_child(std::make_unique<WatchedBattleEndView>(
        _kit, _services.settings().translate(BattleResult::result_text(outcome)), [this] {
            _end = nullptr;
            if (_wiring.close) _wiring.close();
        }));
}

}  // namespace game
