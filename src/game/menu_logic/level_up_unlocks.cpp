/*
 * Compares the profile's before-run markers with its present level and rating and lists what lies
 * in between. The items come in a fixed order: frames, arenas, game modes, keys, avatars.
 * Achievements are set along the way when a platform is given. It has to run before a LevelUpMenu
 * is built from the same profile, because that constructor moves the markers up and nothing would
 * be left to report.
 */
#include "game/menu_logic/level_up_unlocks.h"

#include "game/data/text_mark.h"
#include "game/online/achievements.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/game_manager.h"

namespace game {

std::vector<LevelUnlockItem> LevelUpUnlocks::check(const GameManager& game, const PlayerProfile& profile,
                                                   PlatformManager* platform, const Translate& translate,
                                                   const TranslatePlural& translate_plural) {
    std::vector<LevelUnlockItem> items;
    if (!game.is_full_game()) return items;
    auto tr = [&translate](std::string_view text) { return translate ? translate(text) : std::string(text); };
    auto achieve = [platform](std::string_view id) {
        if (platform) platform->set_achievement(id);
    };
    const int before = profile.level_before_run;
    const int level = profile.level();
    const int elo_before = profile.highest_elo_before_run;
    const int elo = profile.elo();

    // Found in a pass of its own, since the next loop needs the threshold whatever the order of
    // the frames; -1 means no such frame and so no achievement.
    int knight_elo = -1;
    for (const auto& frame : game.content().group_frames()) {
        if (frame->type == FrameData::Type::KNIGHT) knight_elo = frame->unlock_elo;
    }
    for (const auto& frame : game.content().group_frames()) {
        // The lower bound is excluded and the upper one included: from 1000 to 1200, a frame at
        // 1000 is old and one at 1200 is new.
        if (frame->unlock_elo <= elo_before || frame->unlock_elo > elo) continue;
        items.push_back({frame->icon, tr("New frame")});
        if (knight_elo >= 0 && elo >= knight_elo) achieve(Achievements::COLLECT_FRAMES);
    }
    int coral_level = -1;
    for (const auto& background : game.content().group_backgrounds()) {
        if (background->type == BackgroundData::CORAL_REEF) coral_level = background->unlock_level;
    }
    for (const auto& background : game.content().group_backgrounds()) {
        if (background->unlock_level <= before || background->unlock_level > level) continue;
        items.push_back({background->icon_small, tr("New arena")});
        if (coral_level >= 0 && level >= coral_level) achieve(Achievements::COLLECT_ARENAS);
    }
    // Going from level 3 to 5, thresholds 4 and 5 pass and 3 does not.
    auto passed = [&](int threshold) { return before < threshold && level >= threshold; };
    auto mode = [&](std::string_view name) {
        // The name is filled in after the translation, so each language can place it where its
        // sentence needs it.
        items.push_back({"", fill_text(tr("New game mode: {game_mode}"), "{game_mode}", tr(name))});
    };
    if (passed(PlayerProfile::WEEKLY_DECKS_UNLOCK_LEVEL)) mode(mark_text("Weekly Decks"));
    if (passed(PlayerProfile::CUSTOM_DECKS_UNLOCK_LEVEL)) {
        mode(mark_text("Custom Decks"));
        achieve(Achievements::UNLOCK_DECKS);
    }
    if (passed(PlayerProfile::RANKED_MODE_UNLOCK_LEVEL)) {
        mode(mark_text("Ranked Game"));
        achieve(Achievements::UNLOCK_RANKED);
    }
    // Also keeps the difference positive for the unsigned cast; levels 3 to 5 give 2, in the
    // untranslated wording "+2 keys".
    if (level > before) {
        // One key a level.
        const auto keys = static_cast<uint64_t>(level - before);
        const std::string text = translate_plural ? translate_plural("+{amount} key", "+{amount} keys", keys)
                                 : keys == 1      ? "+{amount} key"
                                                  : "+{amount} keys";
        items.push_back({std::string(KEY_ICON), fill_text(text, "{amount}", std::to_string(keys))});
    }
    for (const auto& avatar : game.content().group_avatars()) {
        if (avatar->unlock_level <= before || avatar->unlock_level > level) continue;
        items.push_back({avatar->icon, tr("New avatar")});
    }
    return items;
}

}  // namespace game
