/*
 * Runs a ten-step state machine. Signals and buttons that can end a step go through _on(), which
 * lets only the event awaited by the open step reach _end_step(). That moves _step on, hands the
 * shortcut over and shows the next panel. A _step of 0 means idle, and both parts of the tutorial
 * start from it through open(), told apart by the manager's first_part_done.
 */
#include "game/ui/tutorial/first_run_tutorial.h"

#include "engine/core/log.h"
#include "game/run/event_bus.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace game {

namespace {

using Shortcut = FirstRunShop::Shortcut;
using Awaited = FirstRunTutorial::Awaited;

// Entry i holds step i + 1. For example, {5, 4, ROLL, SHOP_ROLLED} shows panel 5 over overlay 4,
// gives the roll key back and ends on a reroll. The order matters: _end_step() and
// _walk_in_finished() treat steps 1, 2, 9 and 10 specially.
constexpr std::array<FirstRunTutorial::Step, FirstRunTutorial::STEP_COUNT> STEPS{{
    {1, 1, std::nullopt, Awaited::BEGIN_PRESSED},
    {2, 2, std::nullopt, Awaited::CHARACTER_BOUGHT},
    {3, 3, Shortcut::BUY_SLOT, Awaited::CHARACTER_SLOT_BOUGHT},
    {4, 2, std::nullopt, Awaited::CHARACTER_BOUGHT},
    {5, 4, Shortcut::ROLL, Awaited::SHOP_ROLLED},
    {6, 2, std::nullopt, Awaited::CHARACTERS_MERGED},
    {7, 4, Shortcut::ROLL, Awaited::SHOP_ROLLED},
    {8, 5, std::nullopt, Awaited::CHARACTER_BENCHED},
    {9, 6, Shortcut::END_TURN, Awaited::END_TURN_PRESSED},
    {10, 1, std::nullopt, Awaited::FINISH_PRESSED},
}};

// Taken from a round-1 shop for the whole first part.
constexpr Shortcut TAKEN_KEYS[] = {Shortcut::SELL,  Shortcut::BUY_SLOT, Shortcut::ROLL,      Shortcut::END_TURN,
                                   Shortcut::BENCH, Shortcut::SPEED,    Shortcut::STATISTICS};

}  // namespace

const std::array<FirstRunTutorial::Step, FirstRunTutorial::STEP_COUNT>& FirstRunTutorial::steps() {
    return STEPS;
}

FirstRunTutorial::FirstRunTutorial(TutorialManager& manager, EventBus& events, FirstRunShop& shop,
                                   FirstRunTutorialPresenter& presenter)
    : _manager(manager), _events(events), _shop(shop), _presenter(presenter) {}

// The shop must still exist here, since close() may release its pause.
FirstRunTutorial::~FirstRunTutorial() {
    close();
}

void FirstRunTutorial::open() {
    // Opening again during a step would connect the signals twice, and one merge would then count
    // as two.
    if (_step != 0 || _manager.has_finished_tutorial) return;
    _set_paused(true);
    if (_shop.round() == 1) {
        _shop.set_coins(FIRST_RUN_COINS);
        _owns_keys = true;
        // The steps give back only BUY_SLOT, ROLL and END_TURN; the other four stay away.
        for (Shortcut key : TAKEN_KEYS) _shop.remove_shortcut(key);
    }
    // Each notification once; a step takes only its own.
    _connections += _events.character_bought.connect(
        [this](ShopCharacterSlot*, ShopCharacterSlot*, bool, int) { _on(Awaited::CHARACTER_BOUGHT); });
    _connections += _events.character_slot_bought.connect([this] { _on(Awaited::CHARACTER_SLOT_BOUGHT); });
    _connections += _events.shop_rolled.connect([this] { _on(Awaited::SHOP_ROLLED); });
    _connections += _events.characters_merged.connect([this] { _on(Awaited::CHARACTERS_MERGED); });
    _connections += _events.character_benched.connect([this] { _on(Awaited::CHARACTER_BENCHED); });
    _connections += _events.end_turn_pressed.connect([this] { _on(Awaited::END_TURN_PRESSED); });
    _connections += _events.walk_in_finished.connect([this] { _walk_in_finished(); });
    // Back from the round-1 battle: only the closing panel, over the first overlay.
    _step = _manager.first_part_done ? STEP_COUNT : 1;
    // In round 3 with the first part not done this is true: step 1 opens, but coins and keys stay
    // untouched.
    _taken_up_again = _step == 1 && _shop.round() != 1;
    _show(STEPS[static_cast<size_t>(_step - 1)].panel, 1);
}

void FirstRunTutorial::press_panel_button() {
    if (_step == 1) _on(Awaited::BEGIN_PRESSED);
    if (_step == STEP_COUNT) _on(Awaited::FINISH_PRESSED);
}

void FirstRunTutorial::close() {
    _connections.clear();
    _step = 0;
    _set_paused(false);
}

void FirstRunTutorial::_on(Awaited event) {
    if (_step == 0 || STEPS[static_cast<size_t>(_step - 1)].ends_on != event) return;
    // Reached with a merge only in step 6, as the test above returns in the others: the first
    // merge makes 1 and returns, the second makes 2 and ends the step.
    if (event == Awaited::CHARACTERS_MERGED && ++_merges != MERGES_TO_MAKE) return;
    _end_step();
}

void FirstRunTutorial::_end_step() {
    const Step& ended = STEPS[static_cast<size_t>(_step - 1)];
    // A hero bought before the offers stand ends step 2, and the late walk-in signal must then not
    // redraw that step's overlay.
    _waiting_for_walk_in = false;
    engine::log::info("tutorial", "First-run step {} done", _step);
    if (ended.shortcut) _remove_key(*ended.shortcut);
    if (_step == STEP_COUNT) {
        _step = 0;
        _set_paused(false);
        _manager.has_finished_tutorial = true;
        _manager.save_to_file();
        _connections.clear();
        _shop.tutorial_finished();
        _presenter.remove();
        return;
    }
    if (_step == STEP_COUNT - 1) {
        // The first part is over; the next shop shows the closing panel.
        _step = 0;
        // Makes the next open() start at step 10 instead of 1.
        _manager.first_part_done = true;
        _connections.clear();
        _show(0, 0);
        return;
    }
    // _step counts from 1, so it is already the index of the next entry: after step 2, STEPS[2] is
    // step 3.
    const Step& next = STEPS[static_cast<size_t>(_step)];
    ++_step;
    if (next.shortcut) _restore_key(*next.shortcut);
    if (next.ends_on == Awaited::CHARACTERS_MERGED) _merges = 0;
    if (ended.ends_on == Awaited::BEGIN_PRESSED) {
        _set_paused(false);
        // The offers may have stood before the step opened: then no walk-in is left to wait for.
        _waiting_for_walk_in = _shop.offers_walking_in();
        _show(next.panel, _waiting_for_walk_in ? 1 : next.overlay);
        return;
    }
    _show(next.panel, next.overlay);
}

void FirstRunTutorial::_walk_in_finished() {
    if (!_waiting_for_walk_in) return;
    _waiting_for_walk_in = false;
    if (_step == 2) _show(STEPS[1].panel, STEPS[1].overlay);
}

void FirstRunTutorial::_show(int panel, int overlay) {
    _overlay = overlay;
    _presenter.show(panel, overlay);
}

void FirstRunTutorial::_remove_key(Shortcut shortcut) {
    if (_owns_keys) _shop.remove_shortcut(shortcut);
}

void FirstRunTutorial::_restore_key(Shortcut shortcut) {
    if (_owns_keys) _shop.restore_shortcut(shortcut);
}

void FirstRunTutorial::_set_paused(bool paused) {
    // The shop counts holds, so each one needs exactly one release; a repeated call with the same
    // value stops here.
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        _shop.hold_pause();
    } else {
        _shop.release_pause();
    }
}

}  // namespace game
