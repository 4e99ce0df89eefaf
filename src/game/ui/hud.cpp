/*
 * Turns the run's counters, relics and settings into requests to a HudPresenter, and button
 * presses into saved settings and signals. The constructor pushes the opening state and subscribes
 * to the counters; from then on a counter change redraws them all and may animate one. Presses
 * count only for visible, enabled buttons, and small setters keep the flags held here in step with
 * the presenter. The screen given at construction decides whether the shop's or the battle's
 * settings are read and written.
 */
#include "game/ui/hud.h"

#include <algorithm>

#include "game/data/avatar_data.h"
#include "game/run/game_manager.h"
#include "game/run/settings.h"

namespace game {

namespace {

// refresh() shows just the counters listed here, so a new counter needs an entry here as well as a
// case in counter_text().
constexpr Hud::Counter ALL_COUNTERS[] = {Hud::Counter::COINS,       Hud::Counter::LIVES,    Hud::Counter::WINS,
                                         Hud::Counter::ROUNDS,      Hud::Counter::SURVIVAL, Hud::Counter::SLOTS,
                                         Hud::Counter::FREE_REROLLS};

// Repeated presses go NORMAL, FAST, INSTANT and back to NORMAL.
Settings::AnimationSpeed next_speed(Settings::AnimationSpeed speed) {
    // Anything at or beyond the fastest goes back to normal.
    switch (speed) {
        case Settings::AnimationSpeed::NORMAL: return Settings::AnimationSpeed::FAST;
        case Settings::AnimationSpeed::FAST: return Settings::AnimationSpeed::INSTANT;
        default: return Settings::AnimationSpeed::NORMAL;
    }
}

}  // namespace

Hud::Hud(Services services, HudPresenter& presenter, Screen screen)
    : _services(std::move(services)), _presenter(presenter), _screen(screen) {
    // The flag arrays start out false and press() ignores a disabled button, so without this line
    // no control would respond.
    _enabled.fill(true);
    const GameManager& game = _services.game;
    const Settings::Values& values = _services.settings.values();
    const bool battle = screen == Screen::BATTLE;

    _set_visible(Button::STATISTICS, game.is_battle_statistics_enabled());
    const auto& odds = GameManager::get_chances_for_round(game.run().counters().rounds.get());
    // Scans upwards, so the last rarity with a chance above zero wins: odds of 70, 30 and then
    // zeros leave index 1. If no chance is above zero, _rarity keeps its initial COMMON.
    for (int r = 0; r < Rarity::COUNT; ++r)
        if (odds[static_cast<size_t>(r)] > 0) _rarity = static_cast<Rarity::Value>(r);
    _presenter.show_rarity(_rarity);

    // The callbacks capture this, so the Hud has to stay at one address while they are connected;
    // its copy operations are deleted.
    const auto watch = [this](const RunCounters::Counter& value, Counter counter) {
        _connections += value.changed.connect([this, counter](int from, int to) { _changed(counter, from, to); });
    };
    const RunCounters& c = game.run().counters();
    watch(c.coins, Counter::COINS);
    watch(c.lives, Counter::LIVES);
    watch(c.wins, Counter::WINS);
    watch(c.rounds, Counter::ROUNDS);
    watch(c.survival_rounds, Counter::SURVIVAL);
    watch(c.free_rerolls, Counter::FREE_REROLLS);
    // More slots in use is a loss of free ones; more in total a gain.
    _connections += c.slots_used.changed.connect([this](int from, int to) { _changed(Counter::SLOTS, to, from); });
    // Growing from 5 to 6 slots arrives as (5, 6) and plays a gain. The handler above swaps its
    // values, so going from 3 to 4 used slots arrives as (4, 3) and plays a loss.
    _connections += c.slots_total.changed.connect([this](int from, int to) { _changed(Counter::SLOTS, from, to); });
    refresh();
    refresh_relics(game.run().relics());

    _set_visible(Button::PAUSE, true);
    _set_visible(Button::TUTORIALS, true);
    _set_visible(Button::SHOP_SPEED, !battle);
    _set_visible(Button::BATTLE_SPEED, battle);
    _set_visible(Button::AUTO_COMBAT, battle);
    _set_visible(Button::NEXT_STEP, battle);
    _presenter.show_speed(_speed());
    // The saved choices are only shown here. No toggle signal is emitted, so a screen that
    // connects after construction reads the opening state with is_toggled().
    _set_toggled(Button::TUTORIALS, battle ? values.tutorials_visible_in_battle : values.tutorials_visible);
    _set_toggled(Button::STATISTICS,
                 battle ? values.statistics_visibile_in_battle : values.statistics_visibile_in_shop);
    if (battle) _set_toggled(Button::AUTO_COMBAT, values.auto_combat);
}

// Reads the setting afresh on each call, so there is no cached speed to keep in step when the
// settings change elsewhere.
Settings::AnimationSpeed Hud::_speed() const {
    const Settings::Values& values = _services.settings.values();
    return _screen == Screen::BATTLE ? values.battle_animation_speed : values.shop_animation_speed;
}

std::string Hud::counter_text(Counter counter) const {
    const GameManager& game = _services.game;
    const RunCounters& c = game.run().counters();
    const bool survival = game.run().is_survival();
    switch (counter) {
        case Counter::COINS: return std::to_string(c.coins.get());
        case Counter::LIVES: return std::to_string(c.lives.get());
        case Counter::WINS:
            // Survival counts from the end of the normal run, so MAX_WINS is taken off both
            // numbers. If MAX_WINS were 10 and MAX_SURVIVAL_WINS 25, 13 wins would read "3/15".
            if (survival)
                return std::to_string(c.wins.get() - game.MAX_WINS) + "/" +
                       std::to_string(GameManager::MAX_SURVIVAL_WINS - game.MAX_WINS);
            return std::to_string(c.wins.get()) + "/" + std::to_string(game.MAX_WINS);
        case Counter::ROUNDS: return std::to_string(c.rounds.get());
        // Shows the survival rounds that are left, so the number falls as survival_rounds rises.
        case Counter::SURVIVAL: return std::to_string(game.MAX_SURVIVAL_ROUNDS - c.survival_rounds.get());
        case Counter::SLOTS: return std::to_string(c.slots_used.get()) + "/" + std::to_string(c.slots_total.get());
        case Counter::FREE_REROLLS: return std::to_string(c.free_rerolls.get());
    }
    return {};
}

bool Hud::counter_visible(Counter counter) const {
    const GameManager& game = _services.game;
    if (counter == Counter::SURVIVAL) return game.run().is_survival();
    // Free rerolls are shown while there are some to use.
    if (counter == Counter::FREE_REROLLS) return game.run().counters().free_rerolls.get() > 0;
    return true;
}

// Text and visibility go out together, so a counter such as the free rerolls appears or disappears
// in the same pass that rewrites its number.
void Hud::refresh() {
    for (Counter counter : ALL_COUNTERS)
        _presenter.show_counter(counter, counter_text(counter), counter_visible(counter));
}

// The new text is shown before the animation starts. Coins going from 5 to 3 play a loss, 3 to 5 a
// gain, and equal values only redraw.
void Hud::_changed(Counter counter, int from, int to) {
    refresh();
    if (from != to) _presenter.play_counter_animation(counter, to > from);
}

void Hud::play_lose_animation(Counter counter) {
    _presenter.play_counter_animation(counter, false);
}

void Hud::refresh_relics(const std::vector<Relic>& relics) {
    _relics.clear();
    for (const Relic& relic : relics) {
        // A relic without data gets no entry, so an index into _relics can differ from the index
        // in the run's list.
        if (!relic.data) continue;
        HudPresenter::RelicEntry entry;
        entry.icon = relic.data->get_icon();
        entry.rarity = relic.data->rarity;
        entry.amount = relic.amount;
        entry.title = relic.data->name;
        // The describe service is optional; without it the description stays empty and the title
        // stands alone.
        if (_services.describe) entry.description = _services.describe(*relic.data, relic.amount);
        _relics.push_back(std::move(entry));
    }
    _presenter.show_relics(_relics);
}

void Hud::press(Button button) {
    // The check covers callers other than a click on the button too: the statistics button, hidden
    // when the game has statistics off, cannot be toggled through here.
    if (!is_visible(button) || !is_enabled(button)) return;
    Settings& settings = _services.settings;
    const bool battle = _screen == Screen::BATTLE;
    switch (button) {
        case Button::PAUSE: pause_requested.emit(); return;
        case Button::SHOP_SPEED:
        case Button::BATTLE_SPEED: {
            // Both speed buttons share this path because _speed() already picks the setting by
            // screen. The next speed is worked out before the setting is overwritten.
            const Settings::AnimationSpeed speed = next_speed(_speed());
            if (battle)
                settings.set_battle_animation_speed(speed);
            else
                settings.set_shop_animation_speed(speed);
            settings.save_to_file();
            _presenter.show_speed(speed);
            speed_changed.emit(speed);
            return;
        }
        case Button::AUTO_COMBAT: {
            const bool on = !is_toggled(Button::AUTO_COMBAT);
            settings.set_auto_combat(on);
            // set_auto_combat() does not write the file, so a press saves here, before the signal
            // reaches its listeners.
            settings.save_to_file();
            set_auto_combat(on);
            return;
        }
        case Button::NEXT_STEP: next_step_requested.emit(); return;
        case Button::STATISTICS:
            _toggle(button, &Settings::set_statistics_visibile_in_shop, &Settings::set_statistics_visibile_in_battle,
                    statistics_toggled);
            return;
        case Button::TUTORIALS:
            _toggle(button, &Settings::set_tutorials_visible, &Settings::set_tutorials_visible_in_battle,
                    tutorials_toggled);
            return;
    }
}

// The two setters are member function pointers, one per screen, and only the current screen's is
// called. The signal goes last, so a listener finds the setting saved and is_toggled() already at
// the new state.
void Hud::_toggle(Button button, void (Settings::*in_shop)(bool), void (Settings::*in_battle)(bool),
                  engine::Signal<bool>& announce) {
    Settings& settings = _services.settings;
    const bool on = !is_toggled(button);
    (settings.*(_screen == Screen::BATTLE ? in_battle : in_shop))(on);
    settings.save_to_file();
    _set_toggled(button, on);
    announce.emit(on);
}

// Emits even when the state does not change, so a listener must cope with hearing the same value
// twice.
void Hud::set_auto_combat(bool on) {
    _services.settings.set_auto_combat(on);
    _set_toggled(Button::AUTO_COMBAT, on);
    auto_combat_toggled.emit(on);
}

// Neither the setting nor the signal is touched, so the saved choice survives and listeners are
// not called back.
void Hud::show_tutorials_toggled(bool on) {
    _set_toggled(Button::TUTORIALS, on);
}

void Hud::set_next_step_enabled(bool enabled) {
    _set_enabled(Button::NEXT_STEP, enabled);
}

// Pause, statistics and tutorials stay usable. Unlike disable_all_buttons(), this can be undone
// button by button, as set_next_step_enabled(true) does for the step.
void Hud::disable_battle_buttons() {
    _set_enabled(Button::AUTO_COMBAT, false);
    _set_enabled(Button::NEXT_STEP, false);
    _set_enabled(Button::BATTLE_SPEED, false);
}

// Nothing in this class clears _all_disabled, so this lasts for the life of the Hud. The separate
// _enabled flags are left alone, and is_enabled() combines the two.
void Hud::disable_all_buttons() {
    _all_disabled = true;
    for (int b = 0; b < HudPresenter::BUTTON_COUNT; ++b) _presenter.set_button_enabled(static_cast<Button>(b), false);
}

// Rewrites each field of the kept _opponent, so calling it again after the anonymity setting
// changes leaves nothing of the earlier identity behind. Level and rating are passed on in both
// cases.
void Hud::update_opponent_display(const Squad& opponent) {
    const Settings& settings = _services.settings;
    const bool anonymous = settings.values().anonymous_opponents_enabled;
    _opponent.name = settings.get_opponent_name(opponent.player_name);
    if (_services.debug_build) _opponent.name += " (" + std::to_string(opponent.id) + ")";
    _opponent.level = opponent.player_level;
    const GameManager& game = _services.game;
    _opponent.rating_visible = game.run().is_ranked();
    _opponent.rating = opponent.elo;
    // The panel itself decides whether a store portrait can be fetched.
    _opponent.avatar_type = anonymous ? AvatarData::DEFAULT : opponent.player_avatar;
    // The provider and id are blanked together with the avatar, since either could still lead the
    // panel to the player's own portrait.
    _opponent.external_provider = anonymous ? std::string() : opponent.external_provider;
    _opponent.external_id = anonymous ? std::string() : opponent.external_id;
    _presenter.show_opponent(_opponent);
}

void Hud::_set_visible(Button button, bool visible) {
    _visible[_at(button)] = visible;
    _presenter.set_button_visible(button, visible);
}

// The request is remembered even after disable_all_buttons(), but the presenter is then still told
// false, so a late set_next_step_enabled(true) cannot bring the button back.
void Hud::_set_enabled(Button button, bool enabled) {
    _enabled[_at(button)] = enabled;
    _presenter.set_button_enabled(button, enabled && !_all_disabled);
}

void Hud::_set_toggled(Button button, bool on) {
    _toggled[_at(button)] = on;
    _presenter.set_toggled(button, on);
}

}  // namespace game
