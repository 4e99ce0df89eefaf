#pragma once
// The rules of the heads-up display that the shop and the battle both show:
// the run's counters with their gain and loss animations, the relic row, the
// highest rarity the round offers, the opponent's panel in battle, and the
// small controls (pause, animation speed, statistics, tutorials, and in
// battle automatic play and the next step). Every choice a button makes is a
// setting, written at once. What the controls lead to (the pause menu, the
// replay's automatic play, the side panels) belongs to the screen, which
// follows the signals below.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/data/relics/relic.h"
#include "game/data/squad.h"
#include "game/ui/hud_presenter.h"

namespace game {

class GameManager;
class Settings;

class Hud {
public:
    using Counter = HudPresenter::Counter;
    using Button = HudPresenter::Button;
    enum class Screen { SHOP, BATTLE };

    struct Services {
        const GameManager& game;
        Settings& settings;
        // An owned relic's description with its amounts for the count; none shows the name alone.
        std::function<std::string(const RelicData&, int count)> describe;
        // Debug builds name the opponent's squad id.
        bool debug_build = false;
    };

    Hud(Services services, HudPresenter& presenter, Screen screen);
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    Screen screen() const { return _screen; }
    // Rewrites every counter from the run, without animation.
    void refresh();
    std::string counter_text(Counter counter) const;
    bool counter_visible(Counter counter) const;
    // The counter's loss animation (the shop's refusal for want of coins or slots).
    void play_lose_animation(Counter counter);
    // One view per owned relic, in the order of the list.
    void refresh_relics(const std::vector<Relic>& relics);
    const std::vector<HudPresenter::RelicEntry>& relic_entries() const { return _relics; }
    Rarity::Value shown_rarity() const { return _rarity; }

    void press(Button button);
    bool is_visible(Button button) const { return _visible[_at(button)]; }
    bool is_enabled(Button button) const { return _enabled[_at(button)] && !_all_disabled; }
    bool is_toggled(Button button) const { return _toggled[_at(button)]; }

    // The battle puts the toggle to the saved choice at its start: it acts as a press to that state
    // would, without writing the file.
    void set_auto_combat(bool on);
    // The tutorial toggle shown in this state without acting on it (the panel closed by itself).
    void show_tutorials_toggled(bool on);
    // The battle keeps the step off while animations run or automatic play is on.
    void set_next_step_enabled(bool enabled);
    // Automatic play, the step and the battle speed.
    void disable_battle_buttons();
    void disable_all_buttons();

    // The opponent's panel from its squad; again when anonymous opponents are switched.
    void update_opponent_display(const Squad& opponent);
    const HudPresenter::Opponent& opponent() const { return _opponent; }

    engine::Signal<> pause_requested;
    // The animation speed of this screen changed (already saved).
    engine::Signal<Settings::AnimationSpeed> speed_changed;
    engine::Signal<bool> auto_combat_toggled;
    engine::Signal<> next_step_requested;
    engine::Signal<bool> statistics_toggled;
    engine::Signal<bool> tutorials_toggled;

private:
    static size_t _at(Button button) { return static_cast<size_t>(button); }
    void _changed(Counter counter, int from, int to);
    // A toggle of this screen's setting: flipped, saved, shown and announced.
    void _toggle(Button button, void (Settings::*in_shop)(bool), void (Settings::*in_battle)(bool),
                 engine::Signal<bool>& announce);
    void _set_visible(Button button, bool visible);
    void _set_enabled(Button button, bool enabled);
    void _set_toggled(Button button, bool on);
    Settings::AnimationSpeed _speed() const;

    Services _services;
    HudPresenter& _presenter;
    Screen _screen;
    Rarity::Value _rarity = Rarity::COMMON;
    std::vector<HudPresenter::RelicEntry> _relics;
    HudPresenter::Opponent _opponent;
    std::array<bool, HudPresenter::BUTTON_COUNT> _visible{};
    std::array<bool, HudPresenter::BUTTON_COUNT> _enabled{};
    std::array<bool, HudPresenter::BUTTON_COUNT> _toggled{};
    bool _all_disabled = false;
    engine::ConnectionList _connections;
};

}  // namespace game
