#include "game/menus/watched_battle.h"

#include <memory>
#include <utility>

#include "game/run/battle_result.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/services.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_context.h"

namespace game {

WatchedBattle::WatchedBattle(const ScreenContext& context, Battle::Data data, Squad::DefinitionLookup lookup,
                             Wiring wiring)
    : engine::Node("WatchedBattle"), _context(context), _wiring(std::move(wiring)) {
    // A watched battle opens on the side panel; it books nothing and keeps no tab.
    BattleScene::Options options;
    options.watched = true;
    _battle = add_child(std::make_unique<BattleScene>(context, std::move(data), std::move(lookup), options));
    _battle->finished.connect([this](int result) { _show_result(result); }).detach();
}

void WatchedBattle::_show_result(int result) {
    if (_end) return;
    // The left squad is the one whose side the result is told from.
    const Battle::State outcome = BattleResult::outcome_of(result, false);
    const ScreenServices& services = _context.services;
    services.sound_manager().fade_out_music();
    services.sound_manager().play_sfx_sound(services.sound_effects().get(BattleResult::result_sound(outcome)));
    // An overlay, so that it stands above the whole battle and a tooltip shown over the board closes.
    _end = open_overlay(*this, std::make_unique<WatchedBattleEndView>(
                                   _context, services.settings().translate(BattleResult::result_text(outcome)), [this] {
                                       _end = nullptr;
                                       if (_wiring.close) _wiring.close();
                                   }));
}

}  // namespace game
