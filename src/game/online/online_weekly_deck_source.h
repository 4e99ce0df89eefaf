#pragma once
// The weekly deck from the game server, for the deck service: waits until
// the server client has started and the current environment is connected,
// then asks for the current week's deck.

#include "game/online/online_manager.h"
#include "game/run/weekly_deck_source.h"

namespace game {

class OnlineWeeklyDeckSource : public WeeklyDeckSource {
public:
    explicit OnlineWeeklyDeckSource(OnlineManager& online) : _online(online) {}

    engine::Task<nlohmann::json> get_current_weekly_deck() override;

private:
    OnlineManager& _online;
};

}  // namespace game
