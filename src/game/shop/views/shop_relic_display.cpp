/*
 * Plays a relic's replay steps one after the other as a coroutine. Each play method pushes a named
 * step, and a push while nothing runs starts _run, which awaits steps until the queue is empty.
 * action_queued and action_finished tell listeners about each step by name. The icon is reached
 * through a handle and tested before use, so without it a gain keeps its sound and its length but
 * shows no pop-up.
 */
#include "game/shop/views/shop_relic_display.h"

#include <utility>

#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/ui/views/popup_number.h"

namespace game {

namespace {
constexpr engine::Color BRIGHT{1.6f, 1.6f, 1.6f, 1.0f};
}  // namespace

// A speed of zero or less becomes 1, because _gain divides its waiting time by the speed.
ShopRelicDisplay::ShopRelicDisplay(engine::SceneTree& tree, engine::Control* icon, double speed,
                                   CharacterVisuals::Services services, OpenTooltip open_tooltip)
    : engine::Node2D("relic_display"),
      _tree(tree),
      _icon(icon),
      _speed(speed > 0 ? speed : 1.0),
      _services(std::move(services)),
      _open_tooltip(std::move(open_tooltip)) {}

// The tooltip stands outside the tooltip stack, so one still open when the display goes is closed
// here.
ShopRelicDisplay::~ShopRelicDisplay() {
    if (_tooltip) _tooltip->close();
}

void ShopRelicDisplay::play_gain_coin(int coins) {
    _push({"play_gain_coin",
           [this, coins] { return _gain(coins, "sprites/icons/counters/coins.png", SoundEffects::SELL); }});
}

void ShopRelicDisplay::play_gain_reroll(int rerolls) {
    _push({"play_gain_reroll", [this, rerolls] {
               return _gain(rerolls, "sprites/icons/counters/free_reroll.png", SoundEffects::DICE_ROLL);
           }});
}

void ShopRelicDisplay::play_show_tooltip() {
    // Above normal speed the replay does not stop for tooltips.
    if (_speed > 1.0) return;
    _push({"show_tooltip", [this] { return _show_tooltip(); }});
}

void ShopRelicDisplay::_push(Step step) {
    _queue.push_back(std::move(step));
    // The name is read from the queue, since step has been moved from. Listeners hear of the step
    // before it can start.
    action_queued.emit(_queue.back().name);
    if (!_running) start(_run());
}

engine::Task<> ShopRelicDisplay::_run() {
    _running = true;
    while (!_queue.empty()) {
        // Taken off the queue before it plays: pending() then counts the playing step through
        // _running and not twice.
        Step step = std::move(_queue.front());
        _queue.pop_front();
        co_await step.play();
        // Ends the glow that _gain switches on and leaves on.
        _glow(false);
        action_finished.emit(step.name);
    }
    _running = false;
}

engine::Task<> ShopRelicDisplay::_show_tooltip() {
    // Outside the tooltip stack, so that what the player has open stays; the icon lights up
    // with it.
    _glow(true);
    if (_open_tooltip) _tooltip = _open_tooltip();
    co_await _tree.wait_seconds(TOOLTIP_SECONDS);
    if (_tooltip) _tooltip->close();
    _tooltip.reset();
    _glow(false);
    co_await _tree.wait_seconds(TOOLTIP_AFTER_SECONDS);
}

void ShopRelicDisplay::_glow(bool on) {
    if (engine::Control* icon = _icon.get()) icon->set_modulate(on ? BRIGHT : engine::Color::white());
}

// The icon path comes by value, so the coroutine owns it while it is suspended.
engine::Task<> ShopRelicDisplay::_gain(int amount, std::string icon, int sound) {
    engine::Control* view = _icon.get();
    if (_services.sounds && _services.sound_effects)
        _services.sounds->play_sfx_sound(_services.sound_effects->get(static_cast<SoundEffects::Name>(sound)));
    if (view && _services.overlay) {
        _glow(true);
        // From the icon's lower left corner, as the hero's gains rise from the hero.
        PopupNumber::Look look;
        look.text = "+" + std::to_string(amount);
        const auto rect = view->screen_rect();
        look.start_position = rect.position + engine::Vector2{0, rect.size.y};
        look.color = PopupNumber::GREEN;
        look.height = 40;
        look.spread = 0;
        look.texture = _services.texture ? _services.texture(icon) : nullptr;
        look.speed = _speed;
        auto* popup = _services.overlay->emplace_child<PopupNumber>(_tree, _services.theme);
        popup->spawn(look, 0.0f);
    }
    // The wait holds even when no pop-up was shown, which keeps the replay's rhythm. At speed 2 it
    // lasts 0.3 / 2 = 0.15 seconds.
    co_await _tree.wait_seconds(GAIN_SECONDS / _speed);
}

}  // namespace game
