/*
 * Connects several receivers to the bus, emits its signals and compares the order in which they
 * were heard. Delivery is synchronous: the list is checked directly after each emit, with no event
 * loop in between. Once the connection list is cleared, a further emit must reach nobody.
 */
#include "game/run/event_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EventBus, EveryReceiverHearsANotificationBeforeTheAnnouncementReturns) {
    game::EventBus bus;
    std::vector<std::string> heard;
    // These made-up addresses serve only as identities to compare. They point at no object and
    // must not be dereferenced.
    auto* offer = reinterpret_cast<game::ShopCharacterSlot*>(0x10);
    auto* squad = reinterpret_cast<game::ShopCharacterSlot*>(0x20);
    engine::ConnectionList connections;
    connections += bus.character_bought.connect(
        [&](game::ShopCharacterSlot* from, game::ShopCharacterSlot* to, bool was_empty, int cost) {
            EXPECT_EQ(from, offer);
            EXPECT_EQ(to, squad);
            EXPECT_TRUE(was_empty);
            EXPECT_EQ(cost, 3);
            heard.push_back("shop");
        });
    connections += bus.character_bought.connect(
        [&](game::ShopCharacterSlot*, game::ShopCharacterSlot*, bool, int) { heard.push_back("tutorial"); });
    connections += bus.character_sold.connect([&](game::ShopCharacterSlot* slot, int value) {
        EXPECT_EQ(slot, squad);
        heard.push_back("sold " + std::to_string(value));
    });
    connections += bus.end_turn_pressed.connect([&] { heard.push_back("end turn"); });

    bus.character_bought.emit(offer, squad, true, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"shop", "tutorial"}));
    bus.character_sold.emit(squad, 2);
    bus.end_turn_pressed.emit();
    bus.shop_rolled.emit();  // nobody listens: nothing happens
    EXPECT_EQ(heard, (std::vector<std::string>{"shop", "tutorial", "sold 2", "end turn"}));

    // Clearing the list drops the connections it holds, so the count below stays at four.
    connections.clear();
    bus.end_turn_pressed.emit();
    EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
