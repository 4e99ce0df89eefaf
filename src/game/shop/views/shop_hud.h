#pragma once
// The heads-up display of the shop: the run's counters (coins, lives, wins,
// round, survival rounds left, hero slots, free rerolls) with their gain and
// loss animations, the highest rarity the round offers, the owned relics, the
// player's own panel, and the shop's small controls: animation speed,
// statistics and tutorials. It registers itself as GameManager's `hud` while
// it lives. It shows the counters; the choices it makes are settings.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "game/data/relics/relic.h"
#include "game/shop/views/shop_button.h"

namespace game {

class ScreenKit;
class Services;
class TooltipHud;

class ShopHud : public engine::Control {
public:
    enum class Counter { COINS, LIVES, WINS, ROUNDS, SURVIVAL, SLOTS, FREE_REROLLS };

    ShopHud(Services& services, ScreenKit* kit);
    ~ShopHud() override;

    // Rewrites every counter from the run, without animation.
    void refresh();
    // The counter's number shrinks red (a shortfall).
    void play_lose_animation(Counter counter);
    // One view per owned relic, in the order of the list.
    void refresh_relics(const std::vector<Relic>& relics, const std::function<std::string(const RelicData&)>& describe);

    // The shown text of a counter.
    std::string counter_text(Counter counter) const;
    ShopButton& speed_button() { return *_speed; }
    ShopButton* statistics_button() { return _statistics; }
    ShopButton& tutorial_button() { return *_tutorials; }
    const std::vector<engine::Control*>& relic_views() const { return _relic_views; }
    // The rarity whose gem the rarity link shows.
    Rarity::Value shown_rarity() const { return _rarity; }

    // The statistics toggle was switched (the shop shows or hides its last-battle panel).
    engine::Signal<bool> statistics_toggled;

private:
    TooltipHud* _counter(Counter counter) const;
    void _changed(Counter counter, int from, int to);
    void _show_speed();

    Services& _services;
    ScreenKit* _kit;
    std::vector<TooltipHud*> _counters;
    TooltipHud* _rarity_link = nullptr;
    Rarity::Value _rarity = Rarity::COMMON;
    engine::BoxContainer* _relic_row = nullptr;
    std::vector<engine::Control*> _relic_views;
    ShopButton* _speed = nullptr;
    ShopButton* _statistics = nullptr;
    ShopButton* _tutorials = nullptr;
    engine::Label* _player_name = nullptr;
    engine::Label* _player_level = nullptr;
    engine::Label* _player_rating = nullptr;
    engine::ConnectionList _connections;
};

}  // namespace game
