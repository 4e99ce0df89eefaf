/*
 * Decides which achievements a finished battle or a run's unlocks earn, and translates the game's
 * ids into the mobile services' ids. The two deciding functions only read the values passed in and
 * return a list of ids; they store nothing and do not know what was earned before, so the same id
 * can come back after a later run. The id lookups rest on one shared order, that of ALL, which the
 * build's list of mobile ids has to follow.
 */
#include "game/online/achievements.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "game/build_settings.h"
#include "game/data/background_data.h"
#include "game/data/frame_data.h"
#include "game/online/player_profile.h"
#include "game/run/game_state.h"
#include "game/run/run_online.h"

namespace game {

// A new achievement needs a larger COUNT, an entry here and a mobile id at the same position in
// the build's list. With fewer entries than COUNT the remaining ones would be empty ids.
const std::array<std::string_view, Achievements::COUNT> Achievements::ALL{
    FIRST_VICTORY,     WIN_SURVIVAL,        WIN_RANKED_SURVIVAL,
    FIRST_BATTLE_WON,  COMPLETE_TUTORIALS,  UNLOCK_DECKS,
    UNLOCK_RANKED,     COLLECT_FRAMES,      COLLECT_ARENAS,
    UNLOCK_ALL_HEROES, WIN_WITH_ONLY_6,     WIN_WITH_ONLY_3,
    WIN_NO_ITEMS,      LEVEL_3_LEGENDARIES, WIN_RANKED,
    GET_PERFECT_RUN,   WIN_WITH_SLOT_LIMIT, WIN_NO_LEGENDARIES,
    WIN_NO_EPICS,      GET_FLAWLESS_RUN,    TEAMKILL,
    SPAWN_BUNNY,       POISON_OVERLOAD,     GENERATE_COIN,
    THORNS_DAMAGE,     BUY_ALL_HEROES,      FREEZE,
};

namespace {

// The build's mobile ids: one list, separated by ',', in the order of ALL.
std::array<std::string_view, Achievements::COUNT> google_ids() {
    // The ids are views into the build setting's text, not copies. For "x,y" the first pass takes
    // "x" and leaves "y"; the second finds no comma, takes "y" and leaves nothing, so the loop
    // stops and the other ids stay empty.
    std::array<std::string_view, Achievements::COUNT> ids{};
    std::string_view rest = build_settings::GOOGLE_ACHIEVEMENT_IDS;
    for (auto& id : ids) {
        if (rest.empty()) break;
        const size_t end = rest.find(',');
        id = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    // Catches a list that is too short as well as an empty entry between two commas.
    ENGINE_ASSERT(std::none_of(ids.begin(), ids.end(), [](std::string_view id) { return id.empty(); }),
                  "the build names a mobile id for every achievement");
    return ids;
}

int index_of(std::string_view id) {
    const auto it = std::find(Achievements::ALL.begin(), Achievements::ALL.end(), id);
    return it == Achievements::ALL.end() ? -1 : static_cast<int>(it - Achievements::ALL.begin());
}

}  // namespace

bool Achievements::is_known(std::string_view id) {
    return index_of(id) >= 0;
}

std::string_view Achievements::get_google_achievement_id(std::string_view id) {
    // The list is split once, on the first call, and kept for the rest of the program.
    static const auto ids = google_ids();
    const int index = index_of(id);
    return index < 0 ? std::string_view{} : ids[static_cast<size_t>(index)];
}

// The outcome has to be filled in completely: its defaults (nothing bought, a squad of 0) would
// pass several of the "without" and "at most" conditions of a won run.
std::vector<std::string_view> Achievements::for_battle(const BattleOutcome& outcome) {
    std::vector<std::string_view> earned;
    if (outcome.battle_won) earned.push_back(FIRST_BATTLE_WON);
    // Lobby battles end before the run's result is looked at.
    if (outcome.custom_lobby) return earned;
    if (outcome.run_won) {
        earned.push_back(FIRST_VICTORY);
        if (outcome.ranked) earned.push_back(WIN_RANKED);
        if (outcome.perfect) earned.push_back(GET_PERFECT_RUN);
        if (!outcome.bought_any_items) earned.push_back(WIN_NO_ITEMS);
        if (outcome.slots_total <= WIN_WITH_SLOT_LIMIT_SLOTS) earned.push_back(WIN_WITH_SLOT_LIMIT);
        if (!outcome.bought_legendary_heroes) earned.push_back(WIN_NO_LEGENDARIES);
        // Stricter than the line above: a run with an epic but no legendary hero earns
        // WIN_NO_LEGENDARIES alone, one with a legendary hero neither.
        if (!outcome.bought_epic_or_legendary_heroes) earned.push_back(WIN_NO_EPICS);
        if (outcome.bunnies_every_round) earned.push_back(SPAWN_BUNNY);
        // The limits overlap: a squad of 3 earns both achievements, a squad of 5 only the first.
        if (outcome.squad_size <= WIN_WITH_ONLY_6_HEROES) earned.push_back(WIN_WITH_ONLY_6);
        if (outcome.squad_size <= WIN_WITH_ONLY_3_HEROES) earned.push_back(WIN_WITH_ONLY_3);
    }
    if (outcome.survival_won) {
        earned.push_back(WIN_SURVIVAL);
        if (outcome.ranked) earned.push_back(WIN_RANKED_SURVIVAL);
        if (outcome.flawless) earned.push_back(GET_FLAWLESS_RUN);
    }
    return earned;
}

std::vector<std::string_view> Achievements::for_unlocks(
    const UnlockProgress& progress, const std::vector<std::shared_ptr<const FrameData>>& frames,
    const std::vector<std::shared_ptr<const BackgroundData>>& backgrounds) {
    std::vector<std::string_view> earned;
    if (!progress.full_game) return earned;

    const auto knight = std::find_if(frames.begin(), frames.end(),
                                     [](const auto& frame) { return frame && frame->type == FrameData::KNIGHT; });
    // New means above the highest rating before the run and not above the rating now. With a
    // highest of 1300, a frame at 1200 is not new even if the rating has just climbed back to
    // 1250.
    const bool new_frame = std::any_of(frames.begin(), frames.end(), [&](const auto& frame) {
        return frame && frame->unlock_elo > progress.highest_elo_before_run && frame->unlock_elo <= progress.elo;
    });
    // The knight frame need not be the new one. If it unlocks at 1500, going from 1600 to 1750
    // past a frame at 1700 earns this too. Without a knight frame in the list nothing is earned.
    if (new_frame && knight != frames.end() && progress.elo >= (*knight)->unlock_elo) earned.push_back(COLLECT_FRAMES);

    const auto reef = std::find_if(backgrounds.begin(), backgrounds.end(), [](const auto& background) {
        return background && background->type == BackgroundData::CORAL_REEF;
    });
    // The same rule by level, with the coral reef arena as the mark to reach.
    const bool new_arena = std::any_of(backgrounds.begin(), backgrounds.end(), [&](const auto& background) {
        return background && background->unlock_level > progress.level_before_run &&
               background->unlock_level <= progress.level;
    });
    if (new_arena && reef != backgrounds.end() && progress.level >= (*reef)->unlock_level) {
        earned.push_back(COLLECT_ARENAS);
    }

    // True only for the run that crosses the threshold: for 10, going from 9 to 10 or from 8 to 12
    // counts, from 10 to 11 does not. One run can cross both levels below.
    const auto passed = [&](int threshold) {
        return progress.level_before_run < threshold && progress.level >= threshold;
    };
    if (passed(PlayerProfile::CUSTOM_DECKS_UNLOCK_LEVEL)) earned.push_back(UNLOCK_DECKS);
    if (passed(PlayerProfile::RANKED_MODE_UNLOCK_LEVEL)) earned.push_back(UNLOCK_RANKED);
    return earned;
}

}  // namespace game
