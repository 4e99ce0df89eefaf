// The first-run tutorial's rules with a recorded shop: the ten steps in order,
// each ending only on its own event, the keys taken and given back, the
// pause, the walk-in before the buying, and the closing panel of the next shop.
#include "game/ui/tutorial/first_run_tutorial.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/run/event_bus.h"
#include "game/run/settings.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "support/run_game.h"

namespace game {
namespace {

using Shortcut = FirstRunShop::Shortcut;

class RecordedShop : public FirstRunShop {
public:
    int round() const override { return current_round; }
    void set_coins(int value) override { coins = value; }
    bool offers_walking_in() const override { return walking; }
    // A balance rather than a flag: a pause never given back leaves 1, and one released twice
    // leaves -1.
    void hold_pause() override { ++pauses; }
    void release_pause() override { --pauses; }
    // keys holds the shortcuts the player has at the moment. Taking an absent key or giving back a
    // present one changes nothing, so tests compare the resulting set, not the number of calls.
    void remove_shortcut(Shortcut s) override { keys.erase(s); }
    void restore_shortcut(Shortcut s) override { keys.insert(s); }
    void tutorial_finished() override { finished = true; }

    int current_round = 1;
    // Stays 10 unless the tutorial calls set_coins, which lets a test see that it did not.
    int coins = 10;
    // True means the characters are still walking in when the buying step opens, which holds back
    // that step's overlay.
    bool walking = true;
    int pauses = 0;
    std::set<Shortcut> keys{Shortcut::SELL,  Shortcut::BUY_SLOT, Shortcut::ROLL,      Shortcut::END_TURN,
                            Shortcut::BENCH, Shortcut::SPEED,    Shortcut::STATISTICS};
    bool finished = false;
};

class RecordedPanels : public FirstRunTutorialPresenter {
public:
    void show(int p, int o) override {
        panel = p;
        overlay = o;
    }
    void remove() override { removed = true; }
    // -1 means show() was never called. That differs from 0, which the tutorial itself sends once
    // the ninth step has ended.
    int panel = -1;
    int overlay = -1;
    bool removed = false;
};

class FirstRun : public testing::Test {
protected:
    // emplace destroys an earlier tutorial before it builds the new one, so a reference from a
    // former call is dead afterwards. The manager, shop and panels carry over, with whatever the
    // earlier tutorial left in them.
    FirstRunTutorial& open(int round = 1) {
        shop.current_round = round;
        tutorial.emplace(manager, events, shop, panels);
        tutorial->open();
        return *tutorial;
    }
    void send(FirstRunTutorial::Awaited event) {
        using A = FirstRunTutorial::Awaited;
        // The begin and finish panels share one button, and the step that is open decides what a
        // press means. The other cases go over the event bus, as they would from the shop.
        switch (event) {
            case A::BEGIN_PRESSED:
            case A::FINISH_PRESSED: tutorial->press_panel_button(); break;
            case A::CHARACTER_BOUGHT: events.character_bought.emit(nullptr, nullptr, true, 1); break;
            case A::CHARACTER_SLOT_BOUGHT: events.character_slot_bought.emit(); break;
            case A::SHOP_ROLLED: events.shop_rolled.emit(); break;
            case A::CHARACTERS_MERGED: events.characters_merged.emit(); break;
            case A::CHARACTER_BENCHED: events.character_benched.emit(); break;
            case A::END_TURN_PRESSED: events.end_turn_pressed.emit(); break;
        }
    }
    // Every awaited event but the step's own, and a sale: none of them moves the step on.
    void send_all_but(FirstRunTutorial::Awaited own) {
        using A = FirstRunTutorial::Awaited;
        // Merges are not sent from here: step 6 counts them, and the test of the nine steps sends
        // its two by hand.
        for (A other : {A::CHARACTER_BOUGHT, A::CHARACTER_SLOT_BOUGHT, A::SHOP_ROLLED, A::CHARACTER_BENCHED,
                        A::END_TURN_PRESSED}) {
            if (other != own) send(other);
        }
        // No step awaits a sale, so it has to be without effect in every step.
        events.character_sold.emit(nullptr, 1);
    }
    // Reads the file back from disk, so a test sees what was really written and not what the
    // manager holds in memory.
    FileHelper::Dictionary saved() { return game.files.load(TutorialManager::SAVE_PATH).data; }

    test_support::TempDir dir;
    test_support::Game game{dir};
    Settings settings{{.files = game.files}};
    EventBus events;
    TutorialManager manager{{.files = game.files, .settings = settings, .events = events, .game = game.manager}};
    RecordedShop shop;
    RecordedPanels panels;
    // Declared last and so destroyed first, while the manager, events, shop and panels it was
    // given still exist.
    std::optional<FirstRunTutorial> tutorial;
};

TEST_F(FirstRun, TheFirstPartRunsItsNineStepsInOrderWithOnlyTheAskedKey) {
    using A = FirstRunTutorial::Awaited;
    open();
    EXPECT_EQ(shop.pauses, 1);
    EXPECT_EQ(shop.coins, FirstRunTutorial::FIRST_RUN_COINS);
    EXPECT_TRUE(shop.keys.empty()) << "every main key of the shop is taken";
    EXPECT_EQ(panels.panel, 1);
    EXPECT_FALSE(tutorial->taken_up_again()) << "round 1 welcomes";
    EXPECT_EQ(panels.overlay, 1);

    // Each row names the event that ends a step and what must be on screen right afterwards, which
    // is already the next step's panel, overlay and key. An empty key_after means the player holds
    // none of the main keys.
    struct Expect {
        A ends_on;
        int panel_after, overlay_after;
        std::optional<Shortcut> key_after;
    };
    // The walk-in is over before the first purchase.
    const Expect steps[] = {
        {A::BEGIN_PRESSED, 2, 1, std::nullopt},         {A::CHARACTER_BOUGHT, 3, 3, Shortcut::BUY_SLOT},
        {A::CHARACTER_SLOT_BOUGHT, 4, 2, std::nullopt}, {A::CHARACTER_BOUGHT, 5, 4, Shortcut::ROLL},
        {A::SHOP_ROLLED, 6, 2, std::nullopt},           {A::CHARACTERS_MERGED, 7, 4, Shortcut::ROLL},
        {A::SHOP_ROLLED, 8, 5, std::nullopt},           {A::CHARACTER_BENCHED, 9, 6, Shortcut::END_TURN},
        {A::END_TURN_PRESSED, 0, 0, std::nullopt},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Expect& e = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // Stops at the first step that is out of place, since every later row would fail with it.
        ASSERT_EQ(tutorial->step(), static_cast<int>(i + 1));
        EXPECT_EQ(FirstRunTutorial::steps()[i].ends_on, e.ends_on);
        if (e.ends_on != A::BEGIN_PRESSED) {
            send_all_but(e.ends_on);
            EXPECT_EQ(tutorial->step(), static_cast<int>(i + 1)) << "another step's event ended this one";
        }
        // Step 6 waits for the second merge; the first leaves it open.
        if (e.ends_on == A::CHARACTERS_MERGED) {
            // The first of two merges: it is counted but ends nothing. The send below, shared by
            // all rows, supplies the second.
            send(A::CHARACTERS_MERGED);
            EXPECT_EQ(tutorial->step(), 6);
            EXPECT_EQ(tutorial->merges(), 1);
        }
        send(e.ends_on);
        if (e.ends_on == A::BEGIN_PRESSED) {
            EXPECT_EQ(shop.pauses, 0) << "the begin button gives the game back";
            // shop.walking is true, so step 2 opened with overlay 1, and only the end of the
            // walk-in brings overlay 2.
            events.walk_in_finished.emit();
            EXPECT_EQ(panels.overlay, 2);
        } else {
            EXPECT_EQ(panels.overlay, e.overlay_after);
        }
        EXPECT_EQ(panels.panel, e.panel_after);
        // Comparing whole sets catches both a key not given and one not taken back: {BUY_SLOT}
        // after step 2 must be empty again after step 3.
        const std::set<Shortcut> expected = e.key_after ? std::set<Shortcut>{*e.key_after} : std::set<Shortcut>{};
        EXPECT_EQ(shop.keys, expected);
    }
    // Step 0 means that no step is open. The tutorial is not finished by this, as the closing
    // panel of the next shop is still to come.
    EXPECT_EQ(tutorial->step(), 0);
    EXPECT_TRUE(manager.first_part_done);
    EXPECT_FALSE(manager.has_finished_tutorial);
    // Further merges and ends of turn change nothing.
    send(A::CHARACTERS_MERGED);
    send(A::END_TURN_PRESSED);
    EXPECT_EQ(panels.panel, 0);
    EXPECT_FALSE(panels.removed);
    EXPECT_FALSE(shop.finished);
}

TEST_F(FirstRun, TheOverlayOfTheBuyingWaitsForTheWalkInOnlyWhileOneRuns) {
    for (bool walking : {true, false}) {
        SCOPED_TRACE(walking ? "walking in" : "walked in before the step opened");
        shop.walking = walking;
        open();
        tutorial->press_panel_button();
        EXPECT_EQ(tutorial->step(), 2);
        EXPECT_EQ(panels.overlay, walking ? 1 : 2);
        events.walk_in_finished.emit();
        // With no walk-in running the overlay was 2 already, and the signal must leave it so.
        EXPECT_EQ(panels.overlay, 2);
        // A later walk-in (a reroll's) leaves the overlay of the step alone.
        events.character_bought.emit(nullptr, nullptr, true, 1);
        events.walk_in_finished.emit();
        EXPECT_EQ(panels.overlay, 3);
        // Ends the first tutorial before the second pass, so that only one answers the events. It
        // got no further than step 3, so first_part_done is still false and the next one starts at
        // step 1.
        tutorial.reset();
        shop.pauses = 0;
    }
}

TEST_F(FirstRun, TheNextShopShowsOnlyTheClosingPanelWhoseButtonFinishesForGood) {
    // Set by hand instead of playing the nine steps; this flag is what makes the next shop open at
    // the last step.
    manager.first_part_done = true;
    shop.walking = false;
    open(2);
    EXPECT_EQ(tutorial->step(), FirstRunTutorial::STEP_COUNT);
    EXPECT_FALSE(tutorial->taken_up_again());
    EXPECT_EQ(panels.panel, 10);
    EXPECT_EQ(panels.overlay, 1);
    EXPECT_EQ(shop.pauses, 1);
    EXPECT_EQ(shop.coins, 10) << "only round 1 sets the coins";
    EXPECT_EQ(shop.keys.size(), 7u) << "outside round 1 no key is taken";
    // This event ends step 9 but must not end step 10, which waits for its button.
    events.end_turn_pressed.emit();
    EXPECT_EQ(tutorial->step(), FirstRunTutorial::STEP_COUNT);
    tutorial->press_panel_button();
    EXPECT_EQ(shop.pauses, 0);
    EXPECT_TRUE(manager.has_finished_tutorial);
    EXPECT_TRUE(shop.finished);
    EXPECT_TRUE(panels.removed);
    EXPECT_EQ(saved()["has_finished_tutorial"], true);
    // Once finished, a new control never opens.
    panels = {};
    // The finished flag in the manager keeps this one shut: panel stays at -1 because show() is
    // never called, and no pause is held.
    open(3);
    EXPECT_EQ(panels.panel, -1);
    EXPECT_EQ(shop.pauses, 0);
}

TEST_F(FirstRun, AnotherRoundWithoutTheFirstPartStartsAtStepOneAndLeavesCoinsAndKeys) {
    open(2);
    EXPECT_EQ(panels.panel, 1);
    EXPECT_TRUE(tutorial->taken_up_again()) << "a second welcome to a first run";
    EXPECT_EQ(shop.pauses, 1);
    EXPECT_EQ(shop.coins, 10);
    tutorial->press_panel_button();
    // Comes before the purchase because shop.walking is true by default.
    events.walk_in_finished.emit();
    events.character_bought.emit(nullptr, nullptr, true, 1);
    events.character_slot_bought.emit();
    EXPECT_EQ(tutorial->step(), 4);
    // In round 1 the end of step 3 takes BUY_SLOT back. Here that same step has ended and all
    // seven keys are still there.
    EXPECT_EQ(shop.keys.size(), 7u) << "a step's end takes no key the opening did not take";
}

TEST_F(FirstRun, LeavingTheShopInTheMiddleGivesThePauseBack) {
    // Steps 1 and 10 are the ones whose panel holds the pause while it waits for the button.
    for (int step : {1, 10}) {
        SCOPED_TRACE(step);
        manager.first_part_done = step == 10;
        open(step == 10 ? 2 : 1);
        ASSERT_EQ(tutorial->step(), step);
        EXPECT_EQ(shop.pauses, 1);
        tutorial->close();
        EXPECT_EQ(shop.pauses, 0);
        // What comes after the shop is gone reaches nothing.
        tutorial->press_panel_button();
        events.character_bought.emit(nullptr, nullptr, true, 1);
        EXPECT_EQ(shop.pauses, 0);
        // Destroying a tutorial that was closed already must not release again, or the balance
        // would be -1.
        tutorial.reset();
        EXPECT_EQ(shop.pauses, 0) << "released once only";
    }
    // In the pass at step 10 the button was pressed after close(), which must not count as
    // finishing.
    EXPECT_FALSE(manager.has_finished_tutorial);
}

}  // namespace
}  // namespace game
