#pragma once
// What the heads-up display's rules ask its view to show. A headless
// presenter that records the requests plays the rules in a test.

#include <string>
#include <vector>

#include "game/data/rarity.h"
#include "game/run/settings.h"

namespace game {

class HudPresenter {
public:
    enum class Counter { COINS, LIVES, WINS, ROUNDS, SURVIVAL, SLOTS, FREE_REROLLS };
    static constexpr int COUNTER_COUNT = 7;
    enum class Button { PAUSE, SHOP_SPEED, BATTLE_SPEED, AUTO_COMBAT, NEXT_STEP, STATISTICS, TUTORIALS };
    static constexpr int BUTTON_COUNT = 7;

    // One owned relic as the relic row shows it.
    struct RelicEntry {
        std::string icon;
        Rarity::Value rarity = Rarity::COMMON;
        int amount = 1;
        // Its tooltip: the name as title, then the description for the count, translated.
        std::string title;
        std::string description;
    };

    // The opponent's panel in battle.
    struct Opponent {
        std::string name;
        int level = 1;
        bool rating_visible = false;
        int rating = 0;
        // What the panel asks its portrait of: the squad's own, or the default when anonymous.
        int avatar_type = 0;
        std::string external_provider;
        std::string external_id;
    };

    virtual ~HudPresenter() = default;

    virtual void show_counter(Counter counter, const std::string& text, bool visible) = 0;
    // The counter's gain (true) or loss animation.
    virtual void play_counter_animation(Counter counter, bool gain) = 0;
    // The gem of the highest rarity the round can offer.
    virtual void show_rarity(Rarity::Value rarity) = 0;
    // The relic row, in the order of the run's list; the panel hides when it is empty.
    virtual void show_relics(const std::vector<RelicEntry>& relics) = 0;
    // The icon of the speed button shown.
    virtual void show_speed(Settings::AnimationSpeed speed) = 0;
    virtual void set_button_visible(Button button, bool visible) = 0;
    virtual void set_button_enabled(Button button, bool enabled) = 0;
    // A toggle's state, set without acting on it.
    virtual void set_toggled(Button button, bool on) = 0;
    virtual void show_opponent(const Opponent& opponent) = 0;
};

}  // namespace game
