#pragma once
// Everything the player keeps between runs: name, level and experience,
// unlock keys, cosmetic choices, rating and best rating, the wishlist reward,
// the markers from before the last run, unlocked achievements and statistics
// per deck category. Saved as one dictionary in "player_profile.save"
// whenever it changes; a file that cannot be read is moved aside (or kept)
// by the file service, never written over with defaults.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "game/run/run_online.h"

namespace game {

class CharacterData;
class LevelUpReward;
class PlatformManager;
class RelicData;

class PlayerProfile {
public:
    static constexpr std::string_view SAVE_PATH = "player_profile.save";
    static constexpr int WEEKLY_DECKS_UNLOCK_LEVEL = 5;
    static constexpr int CUSTOM_DECKS_UNLOCK_LEVEL = 7;
    static constexpr int RANKED_MODE_UNLOCK_LEVEL = 10;
    static constexpr int WISHLIST_UNLOCKS = 5;

    // Statistic keys.
    static constexpr std::string_view RUNS_PLAYED = RunOnline::RUNS_PLAYED;
    static constexpr std::string_view RUNS_WON = RunOnline::RUNS_WON;
    static constexpr std::string_view PERFECT_RUNS = RunOnline::PERFECT_RUNS;
    static constexpr std::string_view SURVIVALS_PLAYED = "survivals_played";
    static constexpr std::string_view SURVIVALS_WON = RunOnline::SURVIVALS_WON;
    static constexpr std::string_view FLAWLESS_RUNS = RunOnline::FLAWLESS_RUNS;
    static constexpr std::string_view TROPHIES_WON = RunOnline::TROPHIES_WON;
    static constexpr std::string_view BOUGHT_HEROS = "bought_heros";
    static constexpr std::string_view BOUGHT_ITEMS = "bought_items";
    static constexpr std::string_view BOUGHT_RELICS = "bought_relics";
    static constexpr std::string_view BOUGHT_REWARDS = "bought_rewards";

    // One deck category's statistics.
    struct StatsRecord {
        static constexpr std::array<std::string_view, 7> COUNTERS{
            RUNS_PLAYED, RUNS_WON, PERFECT_RUNS, SURVIVALS_PLAYED, SURVIVALS_WON, FLAWLESS_RUNS, TROPHIES_WON};
        static constexpr std::array<std::string_view, 4> TABLES{BOUGHT_HEROS, BOUGHT_ITEMS, BOUGHT_RELICS,
                                                                BOUGHT_REWARDS};
        using Table = std::map<std::string, int64_t, std::less<>>;

        GameManager::GameMode game_mode = GameManager::GameMode::DEFAULT;
        std::array<int64_t, COUNTERS.size()> counters{};
        std::array<Table, TABLES.size()> tables;

        // The counter or table of a key; null for a key the record has not.
        int64_t* counter(std::string_view key);
        const int64_t* counter(std::string_view key) const;
        Table* table(std::string_view key);
        const Table* table(std::string_view key) const;
        FileHelper::Dictionary to_dict() const;
    };

    // What a statistic counts: a hero, an item, a relic or a reward.
    struct StatSubject {
        const CharacterData* character = nullptr;
        const LevelUpReward* item = nullptr;
        const RelicData* relic = nullptr;
        const LevelUpReward* reward = nullptr;
    };

    // `platform` may be null (no advertisements, no cloud).
    PlayerProfile(FileHelper& files, GameManager& game, PlatformManager* platform);
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // The start of the service: loads the file except in mobile builds, and
    // in builds other than the full game takes the dungeon arena.
    void start();

    // ---- Loading and saving ----
    void load_from_file();
    void load_from_dictionary(const FileHelper::Dictionary& data);
    // False when the file was not written (also when an unreadable one is kept).
    bool save_to_file();
    FileHelper::Dictionary make_save_dict() const;
    // Whether the profile has been loaded (from the file or the cloud).
    bool is_loaded() const { return _loaded; }

    // ---- Experience and levels ----
    static int total_exp_for_level_up(int current_level, bool with_ads);
    int total_exp_for_level_up(int current_level) const;
    void add_exp(int amount, bool update_player_display = false);
    bool has_weekly_decks_unlocked() const { return level() >= WEEKLY_DECKS_UNLOCK_LEVEL; }
    bool has_custom_decks_unlocked() const;
    bool has_ranked_unlocked() const { return level() >= RANKED_MODE_UNLOCK_LEVEL; }

    // ---- Fields, each announcing its assignment ----
    const std::string& player_name() const { return _player_name; }
    void set_player_name(std::string name);
    int level() const;
    void set_level(int value);
    int64_t total_earned_exp() const { return _total_earned_exp; }
    // A kiosk's fresh start: rating 0, level 1 (also before the run), no experience earned.
    void reset_progress();
    int unlocks() const { return _unlocks; }
    void set_unlocks(int value);
    int elo() const;
    // A negative rating is ignored; a new best also raises highest_elo.
    void set_elo(int value);
    int highest_elo() const { return _highest_elo; }
    void set_highest_elo(int value) { _highest_elo = value; }
    FrameData::Type selected_frame() const { return _selected_frame; }
    // Ignored in demo builds: the frame stays NONE.
    void set_selected_frame(FrameData::Type frame);
    BackgroundData::Type background_type() const { return _background_type; }
    void set_background_type(BackgroundData::Type type) { _background_type = type; }
    NameColorData::Type name_color_type() const { return _name_color_type; }
    void set_name_color_type(NameColorData::Type type);
    AvatarData::Type avatar_type() const { return _avatar_type; }
    void set_avatar_type(AvatarData::Type type);
    BannerFlairData::Type banner_flair_type() const { return _banner_flair_type; }
    void set_banner_flair_type(BannerFlairData::Type type);
    bool is_wishlisted() const { return _is_wishlisted; }
    // The first time only: five unlock keys.
    void wishlist();
    int level_before_run = 1;
    int highest_elo_before_run = 0;

    // ---- Achievements ----
    const std::map<std::string, bool, std::less<>>& achievements() const { return _achievements; }
    bool has_achievement_entry(std::string_view id) const { return _achievements.count(id) > 0; }
    bool is_achieved(std::string_view id) const;
    void set_achieved(std::string_view id, bool achieved);
    void clear_achievements() { _achievements.clear(); }

    // ---- Statistics ----
    void increase_player_stat(std::string_view key, const StatSubject& subject, int64_t amount = 1);
    void increase_player_stat(std::string_view key, int64_t amount = 1);
    const std::vector<StatsRecord>& all_player_stats() const { return _all_player_stats; }
    // The record of a deck category, or null.
    const StatsRecord* stats_for(GameManager::GameMode mode) const;
    // The key a shop item or reward is counted under: name, "_", rarity name.
    static std::string reward_key(const LevelUpReward& reward);

    engine::Signal<const std::string&> player_name_changed;
    engine::Signal<FrameData::Type> player_frame_changed;
    engine::Signal<NameColorData::Type> name_color_changed;
    engine::Signal<BannerFlairData::Type> banner_flair_changed;
    engine::Signal<AvatarData::Type> avatar_changed;
    engine::Signal<int, int> level_changed;
    engine::Signal<int, int> unlocks_changed;
    engine::Signal<int, int> elo_changed;
    engine::Signal<int> exp_earned;
    engine::Signal<int> level_up;
    engine::Signal<> wishlisted;
    // Asks the heads-up display's player display to move its bar by the amount.
    engine::Signal<int> player_display_exp_added;
    // After every load, once the content is there: the screens refresh the player display.
    engine::Signal<> loaded;

private:
    // A value kept beside a sealed copy, so that a memory editor's change is noticed.
    class Guarded {
    public:
        Guarded(uint64_t key, int value) : _key(key) { set(value); }
        int get() const;
        void set(int value);
        bool tampered() const { return _tampered; }

    private:
        uint64_t _seal_of(int value) const;
        uint64_t _key;
        int _value = 0;
        uint64_t _seal = 0;
        mutable bool _tampered = false;
    };

    void _apply(std::string_view key, const FileHelper::Dictionary& value);
    void _rebuild_stats(const FileHelper::Dictionary& data);
    // Choices of the file that no record has, or that are locked, become the defaults.
    void _drop_unavailable_cosmetics();
    StatsRecord _fresh_record(GameManager::GameMode mode) const;
    StatsRecord* _record_for(GameManager::GameMode mode);

    FileHelper& _files;
    GameManager& _game;
    PlatformManager* _platform;
    bool _loaded = false;

    std::string _player_name;
    Guarded _level;
    int64_t _total_earned_exp = 0;
    int _unlocks = 0;
    Guarded _elo;
    FrameData::Type _selected_frame = FrameData::NONE;
    BackgroundData::Type _background_type = BackgroundData::RANDOM;
    NameColorData::Type _name_color_type = NameColorData::NONE;
    AvatarData::Type _avatar_type = AvatarData::PLATFORM;
    BannerFlairData::Type _banner_flair_type = BannerFlairData::NONE;
    int _highest_elo = 0;
    bool _is_wishlisted = false;
    std::map<std::string, bool, std::less<>> _achievements;
    std::vector<StatsRecord> _all_player_stats;
};

}  // namespace game
