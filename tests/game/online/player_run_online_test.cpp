// What a run books into the profile and the platform, and the owner's
// identity it puts on the player's squad.
#include "game/online/player_run_online.h"

#include <gtest/gtest.h>

#include "game/data/squad.h"
#include "game/online/achievements.h"
#include "support/platform_world.h"

namespace game {
namespace {

// A rating of -1 marks a squad that was not played for rank. The profile's real rating of 140 is
// left out of the casual squad, while name, level and frame are filled in either way.
TEST(PlayerRunOnline, TheSquadCarriesTheProfilesChoicesAndTheRatingOnlyWhenRanked) {
    test_support::PlatformWorld w({});
    w.profile->start();
    w.profile->set_player_name("Ana");
    w.profile->set_elo(140);
    w.profile->set_level(6);
    w.profile->set_selected_frame(FrameData::SILVER);
    PlayerRunOnline online(*w.profile, *w.platform);
    Squad casual;
    online.fill_player(casual, false);
    EXPECT_EQ(casual.elo, -1);
    EXPECT_EQ(casual.player_name, "Ana");
    EXPECT_EQ(casual.player_level, 6);
    // The squad holds the frame as a plain integer, hence the cast.
    EXPECT_EQ(casual.player_frame, int(FrameData::SILVER));
    Squad ranked;
    online.fill_player(ranked, true);
    EXPECT_EQ(ranked.elo, 140);
    // Ids and providers are the uploader's to fill.
    EXPECT_EQ(ranked.player_id, -1);
    EXPECT_TRUE(ranked.external_id.empty());
}

TEST(PlayerRunOnline, BookingsReachTheProfileAndTheLobbyGivesTheStartLives) {
    test_support::PlatformWorld w({});
    w.profile->start();
    PlayerRunOnline online(*w.profile, *w.platform);
    online.increase_player_stat(PlayerProfile::TROPHIES_WON);
    online.set_achievement(Achievements::GENERATE_COIN);
    // The game mode was never changed here, so the trophy lands in the default category's record.
    EXPECT_EQ(*w.profile->stats_for(GameManager::GameMode::DEFAULT)->counter(PlayerProfile::TROPHIES_WON), 1);
    EXPECT_TRUE(w.profile->is_achieved(Achievements::GENERATE_COIN));
    // Without a callback the answer is 1. Once one is set, its value is returned instead, so a
    // lobby can supply the lives its host chose.
    EXPECT_EQ(online.lobby_start_lives(), 1);
    online.set_lobby_start_lives([] { return 3; });
    EXPECT_EQ(online.lobby_start_lives(), 3);
}

}  // namespace
}  // namespace game
