#pragma once
// The shop's statistics kept in the player profile: every hero bought and every
// item, level-up reward and relic taken, counted by name under the run's deck category.

#include "game/online/player_profile.h"
#include "game/shop/shop_statistics.h"

namespace game {

class ProfileShopStatistics : public ShopStatistics {
public:
    explicit ProfileShopStatistics(PlayerProfile& profile) : _profile(profile) {}

    void bought_hero(const CharacterData& hero) override {
        PlayerProfile::StatSubject subject;
        subject.character = &hero;
        _profile.increase_player_stat(PlayerProfile::BOUGHT_HEROS, subject);
    }
    void bought_item(const ShopItem& item) override {
        PlayerProfile::StatSubject subject;
        subject.item = &item;
        _profile.increase_player_stat(PlayerProfile::BOUGHT_ITEMS, subject);
    }
    void bought_reward(const LevelUpReward& reward) override {
        PlayerProfile::StatSubject subject;
        subject.reward = &reward;
        _profile.increase_player_stat(PlayerProfile::BOUGHT_REWARDS, subject);
    }
    void bought_relic(const RelicData& relic) override {
        PlayerProfile::StatSubject subject;
        subject.relic = &relic;
        _profile.increase_player_stat(PlayerProfile::BOUGHT_RELICS, subject);
    }

private:
    PlayerProfile& _profile;
};

}  // namespace game
