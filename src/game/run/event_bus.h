#pragma once
// Game-wide notifications between the shop, the tutorials, the battle replay
// and the menus, so that they need not know each other. Every receiver is
// called before the announcing call returns.

#include "engine/core/signal.h"

namespace game {

class ShopCharacterSlot;
class Lobby;

class EventBus {
public:
    // A purchase completed: the offer slot it came from, the squad slot it went
    // to, whether that slot was empty, and the coins paid (0 when free).
    engine::Signal<ShopCharacterSlot*, ShopCharacterSlot*, bool, int> character_bought;
    engine::Signal<> end_turn_pressed;
    engine::Signal<> characters_merged;
    engine::Signal<> shop_rolled;
    // A hero was sold: the squad slot it left and the coins gained.
    engine::Signal<ShopCharacterSlot*, int> character_sold;
    engine::Signal<> character_slot_bought;
    // A shop offer was frozen and moved to the bench.
    engine::Signal<> character_benched;
    // The offers finished walking into the shop.
    engine::Signal<> walk_in_finished;
    engine::Signal<> poison_cloud_activated;
    // Texts must be redone in the new language.
    engine::Signal<> language_changed;
    // The player created or joined an online lobby.
    engine::Signal<Lobby*> joined_lobby;
};

}  // namespace game
