// The shop's developer panel: the upload box, the squad id and the cheats.

#include "game/data/events/attack_deal_damage_info.h"
#include "game/run/game_manager.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop.h"

namespace game {

// Keeps the state of the developer panel and carries out its commands on the current run. The
// setters store their value and then call _show_developer_panel, which sends the presenter a whole
// new snapshot, or nothing when has_developer_panel is false. The coin, level-up, life and win
// commands also clear the upload tick, which is passed on to the run.
bool Shop::has_developer_panel() const {
    return _s.debug_build || _s.game.features().has("cheats_enabled");
}

void Shop::_show_developer_panel() {
    if (!has_developer_panel()) return;
    ShopPresenter::DeveloperPanel panel;
    panel.debug_part = has_debug_panel();
    panel.cheat_part = _cheats_visible;
    panel.upload_ticked = _upload_ticked;
    _s.presenter.show_developer_panel(panel);
}

void Shop::set_cheats_visible(bool visible) {
    // An unchanged value stops here, so cheats_visible_changed fires for real changes only.
    if (visible == _cheats_visible) return;
    _cheats_visible = visible;
    cheats_visible_changed.emit(visible);
    _show_developer_panel();
}

void Shop::toggle_cheats() {
    if (!has_developer_panel()) return;
    set_cheats_visible(!_cheats_visible);
}

void Shop::set_upload_ticked(bool ticked) {
    _upload_ticked = ticked;
    _s.game.run().set_should_upload(ticked);
    _show_developer_panel();
}

void Shop::debug_add_coins() {
    _s.game.run().counters().coins.change_by(10);
    set_upload_ticked(false);
}

void Shop::debug_level_up_reward() {
    set_upload_ticked(false);
    const CharacterList heroes = get_current_characters();
    // Without this return the upper bound below would be -1; with three heroes it is 2.
    if (heroes.empty()) return;
    const auto pick = static_cast<size_t>(_s.random.randi_range(0, static_cast<int64_t>(heroes.size()) - 1));
    _rewards->show_rewards(heroes[pick]);
}

void Shop::debug_relics() {
    // An offer already on screen must not be drawn anew under the player.
    if (_relics->is_open()) return;
    // The drawn offer is the run's pending choice, which then opens.
    _relics->populate_relics();
    _relics->load_from_game_state();
}

void Shop::debug_add_life() {
    set_upload_ticked(false);
    _s.game.run().counters().lives.change_by(1);
}

void Shop::debug_add_win() {
    set_upload_ticked(false);
    _s.game.run().counters().wins.change_by(1);
}

void Shop::debug_kill() {
    auto hero = get_squad_slot({0, 2}).character;
    if (!hero) return;
    // The damage equals the hero's current health and goes through event resolution; the slot is
    // not emptied here.
    const int64_t damage = AttackDealDamageInfo(hero->get_health()).get_serialized();
    resolve_events({Event(Event::DEAL_DAMAGE, damage, -1, AIMED_HERO, AIMED_HERO)}, {}, hero);
}

}  // namespace game
