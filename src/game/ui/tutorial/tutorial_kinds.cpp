/*
 * Each override replaces the base rule, so closing a preview does not complete these kinds. One
 * signal does, through complete(), which also ends the subscription; a signal that fails a kind's
 * extra condition leaves it listening.
 */
#include "game/ui/tutorial/tutorial_kinds.h"

#include "game/run/event_bus.h"
#include "game/run/game_manager.h"
#include "game/ui/tooltip_manager.h"

namespace game {

engine::Connection HoverAndTooltipsTutorial::subscribe(TutorialEvents& events) {
    // With no tooltips there is no signal to wait on, so the empty connection leaves this kind
    // open until set_done() is called.
    if (!events.tooltips) return {};
    return events.tooltips->tooltip_solidified.connect([this](const void*, int stack_count) {
        if (stack_count > 1) complete();
    });
}

engine::Connection CharacterEffectsTutorial::subscribe(TutorialEvents& events) {
    if (!events.tooltips) return {};
    // The lambda outlives this call, so it copies the manager pointer rather than refer to the
    // events struct, which need not live that long.
    TooltipManager* tooltips = events.tooltips;
    return tooltips->tooltip_solidified.connect([this, tooltips](const void* source, int) {
        if (tooltips->is_hero_on_grid(source)) complete();
    });
}

engine::Connection HowToBuyTutorial::subscribe(TutorialEvents& events) {
    return events.events.character_bought.connect(
        [this](ShopCharacterSlot*, ShopCharacterSlot*, bool, int) { complete(); });
}

engine::Connection HowToBuySlotsTutorial::subscribe(TutorialEvents& events) {
    GameManager* game = &events.game;
    // The shop is looked up at each change, since it may open or close long after this
    // subscription is made.
    return game->run().counters().slots_total.changed.connect([this, game](int, int) {
        // A continued run restores its slots; only a change inside a shop teaches anything.
        if (game->shop != nullptr && !game->run().counters().slots_total.is_restoring()) complete();
    });
}

engine::Connection RollAndBenchTutorial::subscribe(TutorialEvents& events) {
    return events.events.shop_rolled.connect([this] { complete(); });
}

engine::Connection EndTurnTutorial::subscribe(TutorialEvents& events) {
    return events.events.end_turn_pressed.connect([this] { complete(); });
}

engine::Connection HowToMergeTutorial::subscribe(TutorialEvents& events) {
    return events.events.characters_merged.connect([this] { complete(); });
}

engine::Connection HowToSellTutorial::subscribe(TutorialEvents& events) {
    return events.events.character_sold.connect([this](ShopCharacterSlot*, int) { complete(); });
}

}  // namespace game
