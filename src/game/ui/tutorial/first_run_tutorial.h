#pragma once
// A new player's first run, guided step by step inside the real shop: one
// panel per step over a background overlay, each step waiting for one action
// (buy a hero, buy a slot, buy another, reroll, merge twice, reroll, bench a
// hero, end the turn). The shop's main keys are taken away and only the one of
// the action asked for is given back. The first part ends with the first end
// of turn; the next shop shows the closing panel, whose button finishes the
// tutorial for good.

#include <array>
#include <optional>

#include "engine/core/signal.h"

namespace game {

class EventBus;
class TutorialManager;

// What the first-run tutorial does to the shop it runs in.
class FirstRunShop {
public:
    // The keyboard shortcuts it takes away and gives back.
    enum class Shortcut { SELL, BUY_SLOT, ROLL, END_TURN, BENCH, SPEED, STATISTICS };

    virtual ~FirstRunShop() = default;
    virtual int round() const = 0;
    virtual void set_coins(int coins) = 0;
    // Offers are walking into the shop now.
    virtual bool offers_walking_in() const = 0;
    // One hold of the game's pause counter; the tutorial's own panels keep working.
    virtual void hold_pause() = 0;
    virtual void release_pause() = 0;
    // Taking a shortcut away remembers it; giving it back restores what was remembered.
    virtual void remove_shortcut(Shortcut shortcut) = 0;
    virtual void restore_shortcut(Shortcut shortcut) = 0;
    // Selling works and the offers draw freely from now on.
    virtual void tutorial_finished() = 0;
};

class FirstRunTutorialPresenter {
public:
    virtual ~FirstRunTutorialPresenter() = default;
    // Shows one step panel (1 to 10; 0 none) over one background overlay (1 to 6; 0 none).
    virtual void show(int panel, int overlay) = 0;
    // The tutorial is done with this shop.
    virtual void remove() = 0;
};

class FirstRunTutorial {
public:
    static constexpr int STEP_COUNT = 10;
    static constexpr int OVERLAY_COUNT = 6;
    // A first run starts with one coin less than usual.
    static constexpr int FIRST_RUN_COINS = 9;
    static constexpr int MERGES_TO_MAKE = 2;

    enum class Awaited {
        BEGIN_PRESSED,
        CHARACTER_BOUGHT,
        CHARACTER_SLOT_BOUGHT,
        SHOP_ROLLED,
        // The second merge since the step opened.
        CHARACTERS_MERGED,
        CHARACTER_BENCHED,
        END_TURN_PRESSED,
        FINISH_PRESSED,
    };
    struct Step {
        int panel;
        int overlay;
        // The one shop key that works in this step (round 1).
        std::optional<FirstRunShop::Shortcut> shortcut;
        Awaited ends_on;
    };
    // Steps 1 to 10, in order.
    static const std::array<Step, STEP_COUNT>& steps();

    FirstRunTutorial(TutorialManager& manager, EventBus& events, FirstRunShop& shop,
                     FirstRunTutorialPresenter& presenter);
    ~FirstRunTutorial();
    FirstRunTutorial(const FirstRunTutorial&) = delete;
    FirstRunTutorial& operator=(const FirstRunTutorial&) = delete;

    // The control has entered the shop: the pause, the first panel, the coins and keys of round 1,
    // or the closing panel when the first part is done.
    void open();
    // The shown panel's button (begin on the first, finish on the last).
    void press_panel_button();
    // The shop goes away with the control: a pause still held is given back.
    void close();

    // 1 to 10 while a step is open; 0 before opening, between the first part and the
    // closing panel, and once done.
    int step() const { return _step; }
    int overlay() const { return _overlay; }
    int merges() const { return _merges; }
    bool holds_pause() const { return _paused; }
    // The first panel opened outside round 1: the turn was ended before the first part was done,
    // and this shop takes the tutorial up again rather than welcome the player a second time.
    bool taken_up_again() const { return _taken_up_again; }

private:
    void _on(Awaited event);
    void _end_step();
    void _show(int panel, int overlay);
    void _walk_in_finished();
    void _remove_key(FirstRunShop::Shortcut shortcut);
    void _restore_key(FirstRunShop::Shortcut shortcut);
    void _set_paused(bool paused);

    TutorialManager& _manager;
    EventBus& _events;
    FirstRunShop& _shop;
    FirstRunTutorialPresenter& _presenter;
    int _step = 0;
    int _overlay = 0;
    int _merges = 0;
    bool _paused = false;
    // Only a round-1 shop has its keys taken.
    bool _owns_keys = false;
    bool _taken_up_again = false;
    // Step 2 shows its overlay once the offers stand.
    bool _waiting_for_walk_in = false;
    engine::ConnectionList _connections;
};

}  // namespace game
