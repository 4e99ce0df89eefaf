/*
 * Keeps the player's lasting state in memory, reads it from a dictionary and writes it back as
 * one. Loading applies the entries key by key, then checks the cosmetic choices against the loaded
 * level and best rating, rebuilds the statistics and only then counts as loaded; until that point
 * saving is refused. Most setters change one value and emit its signal without saving, while
 * earning experience, renaming, the wishlist reward and statistics also save. Level and rating sit
 * in guards that detect a change made around their setter. The names written by the save
 * dictionary must match those the loader compares, since nothing else ties the two together.
 */
#include "game/online/player_profile.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/json_fields.h"
#include "game/data/character_data.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/rarity.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"
#include "game/online/achievements.h"
#include "game/online/platform_manager.h"

namespace game {

namespace {

constexpr std::string_view LOG = "profile";
using Dictionary = FileHelper::Dictionary;

// A JSON whole number within [low, high] (by default the range of int), or none; reals and texts are refused.
std::optional<int64_t> whole(const Dictionary& value, int64_t low = std::numeric_limits<int>::min(),
                             int64_t high = std::numeric_limits<int>::max()) {
    return engine::json_fields::integer(value, low, high);
}

// A cosmetic stored as its number: known members only.
template <typename E>
std::optional<E> member(const Dictionary& value, std::span<const EnumMember<E>> members) {
    const auto v = whole(value);
    if (!v) return std::nullopt;
    // The number is matched against the listed members before it becomes an enum, so a value that
    // no member has gives none instead of an enum without a name.
    for (const auto& m : members) {
        if (static_cast<int64_t>(m.value) == *v) return m.value;
    }
    return std::nullopt;
}

void warn_refused(std::string_view key) {
    engine::log::warning(LOG, "The profile's \"{}\" has a value of the wrong kind; it keeps its current value", key);
}

}  // namespace

// ---- Statistics records ----

int64_t* PlayerProfile::StatsRecord::counter(std::string_view key) {
    // The position of the key in COUNTERS is also the index into counters. Saved records go by
    // name, not by position, so both lists can be reordered without changing what a saved file
    // means.
    const auto it = std::find(COUNTERS.begin(), COUNTERS.end(), key);
    return it == COUNTERS.end() ? nullptr : &counters[static_cast<size_t>(it - COUNTERS.begin())];
}
const int64_t* PlayerProfile::StatsRecord::counter(std::string_view key) const {
    // Shares the search of the non-const overload, which writes nothing itself; the pointer
    // becomes const again on return.
    return const_cast<StatsRecord*>(this)->counter(key);
}
PlayerProfile::StatsRecord::Table* PlayerProfile::StatsRecord::table(std::string_view key) {
    const auto it = std::find(TABLES.begin(), TABLES.end(), key);
    return it == TABLES.end() ? nullptr : &tables[static_cast<size_t>(it - TABLES.begin())];
}
const PlayerProfile::StatsRecord::Table* PlayerProfile::StatsRecord::table(std::string_view key) const {
    return const_cast<StatsRecord*>(this)->table(key);
}

Dictionary PlayerProfile::StatsRecord::to_dict() const {
    Dictionary d = Dictionary::object();
    d["game_mode"] = static_cast<int>(game_mode);
    // Counters and tables share one flat object with "game_mode", so a new key must differ from
    // all of them or it would overwrite an entry.
    for (size_t i = 0; i < COUNTERS.size(); ++i) d[std::string(COUNTERS[i])] = counters[i];
    for (size_t i = 0; i < TABLES.size(); ++i) {
        Dictionary t = Dictionary::object();
        for (const auto& [name, count] : tables[i]) t[name] = count;
        d[std::string(TABLES[i])] = std::move(t);
    }
    return d;
}

// ---- The guard of level and rating ----

uint64_t PlayerProfile::Guarded::_seal_of(int value) const {
    // The cast to 32 unsigned bits keeps a negative value from spreading its sign into the upper
    // half: -1 becomes 0xffffffff, not sixty-four set bits. The value then fills the upper half
    // and a mixed copy of it the lower, and the key covers both.
    const uint64_t v = static_cast<uint32_t>(value);
    return ((v << 32) | (v ^ 0x2545f491u)) ^ _key;
}

// A mismatch is recorded and logged but the current value is still returned, so callers go on with
// the changed number. The flag is never cleared, not even by set(), so each guard warns at most
// once.
int PlayerProfile::Guarded::get() const {
    if (_seal != _seal_of(_value) && !_tampered) {
        _tampered = true;
        engine::log::warning(LOG, "A profile value was changed from outside the game");
    }
    return _value;
}

// Value and seal must change together: writing _value alone would make the next get() report
// tampering.
void PlayerProfile::Guarded::set(int value) {
    _value = value;
    _seal = _seal_of(value);
}

// ---- The profile ----

PlayerProfile::PlayerProfile(FileHelper& files, GameManager& game, PlatformManager* platform)
    : _files(files),
      _game(game),
      _platform(platform),
      _level(engine::Random::from_entropy().next(), 1),
      _elo(engine::Random::from_entropy().next(), 0) {}

void PlayerProfile::start() {
    // The mobile layer decides between the cloud and the local file.
    if (!_game.features().has("mobile")) load_from_file();
    // Comes after the load so that a background named in the file does not stay in these builds.
    if (!_game.is_full_game()) _background_type = BackgroundData::DUNGEON;
}

void PlayerProfile::load_from_file() {
    const FileHelper::LoadResult result = _files.load(SAVE_PATH);
    // The warning changes nothing about the flow. The data goes on to load_from_dictionary, which
    // treats anything but an object as empty, so the profile counts as loaded and later saves are
    // attempted.
    if (result.status == FileHelper::LoadResult::Status::CORRUPT ||
        result.status == FileHelper::LoadResult::Status::UNREADABLE) {
        engine::log::warning(LOG, "The profile could not be read; this session starts from a fresh one");
    }
    load_from_dictionary(result.data);
}

// Applies one entry; a refused value leaves the field as it was. Several branches use the public
// setters, so their signals fire while other fields may still hold old values. Listeners that need
// the whole profile should wait for loaded.
void PlayerProfile::_apply(std::string_view key, const Dictionary& value) {
    const auto refuse = [&] { warn_refused(key); };
    if (key == "player_name") {
        // Assigned directly because set_player_name() also saves: on a first load that save would
        // be refused with a warning, and on a later one it would write a half-applied profile. The
        // signal follows in load_from_dictionary.
        if (value.is_string())
            _player_name = value.get<std::string>();
        else
            refuse();
    } else if (key == "level") {
        if (auto v = whole(value, 1))
            set_level(int(*v));
        else
            refuse();
    } else if (key == "total_earned_exp") {
        if (auto v = whole(value, 0, std::numeric_limits<int64_t>::max()))
            _total_earned_exp = *v;
        else
            refuse();
    } else if (key == "unlocks") {
        if (auto v = whole(value, 0))
            set_unlocks(int(*v));
        else
            refuse();
    } else if (key == "elo") {
        // A negative whole number passes this check, but set_elo() then ignores it without a
        // warning.
        if (auto v = whole(value))
            set_elo(int(*v));
        else
            refuse();
    } else if (key == "selected_frame") {
        if (auto v = member<FrameData::Type>(value, FrameData::TYPE_MEMBERS))
            set_selected_frame(*v);
        else
            refuse();
    } else if (key == "background_type") {
        if (auto v = member<BackgroundData::Type>(value, BackgroundData::TYPE_MEMBERS))
            _background_type = *v;
        else
            refuse();
    } else if (key == "name_color_type") {
        if (auto v = member<NameColorData::Type>(value, NameColorData::TYPE_MEMBERS))
            set_name_color_type(*v);
        else
            refuse();
    } else if (key == "avatar_type") {
        if (auto v = member<AvatarData::Type>(value, AvatarData::TYPE_MEMBERS))
            set_avatar_type(*v);
        else
            refuse();
    } else if (key == "banner_flair_type") {
        if (auto v = member<BannerFlairData::Type>(value, BannerFlairData::TYPE_MEMBERS))
            set_banner_flair_type(*v);
        else
            refuse();
    } else if (key == "highest_elo") {
        if (auto v = whole(value, 0))
            _highest_elo = int(*v);
        else
            refuse();
    } else if (key == "is_wishlisted") {
        // Only the flag is restored. The keys once granted by wishlist() are already part of the
        // saved "unlocks", so calling wishlist() here would grant them twice.
        if (value.is_boolean())
            _is_wishlisted = value.get<bool>();
        else
            refuse();
    } else if (key == "level_before_run") {
        if (auto v = whole(value, 1))
            level_before_run = int(*v);
        else
            refuse();
    } else if (key == "highest_elo_before_run") {
        if (auto v = whole(value, 0))
            highest_elo_before_run = int(*v);
        else
            refuse();
    } else if (key == "achievements") {
        // The kind is checked before the clear, so a malformed entry leaves the present
        // achievements alone. A proper object replaces them all; members that are not booleans are
        // left out silently.
        if (!value.is_object()) return refuse();
        _achievements.clear();
        for (const auto& [id, achieved] : value.items()) {
            if (achieved.is_boolean()) _achievements[id] = achieved.get<bool>();
        }
    }
    // "all_player_stats" is rebuilt afterwards; other keys name no field.
}

// Loads on top of the current state: a key absent from the data keeps its present value, except
// for the statistics, which are rebuilt each time.
void PlayerProfile::load_from_dictionary(const Dictionary& data) {
    // The conditional yields a temporary, a copy of the data or an empty object, and binding it to
    // the const reference keeps it alive until the end of the method.
    const Dictionary& d = data.is_object() ? data : Dictionary::object();
    for (const auto& [key, value] : d.items()) _apply(key, value);
    // Must follow the whole loop, because what is unlocked depends on level and best rating, which
    // may be applied after the cosmetic that needs them.
    _drop_unavailable_cosmetics();
    player_name_changed.emit(_player_name);
    _rebuild_stats(d);
    // Set before the achievements are completed, since save_to_file() below refuses to write while
    // this is false.
    _loaded = true;

    if (_game.is_full_game()) {
        bool added = false;
        for (std::string_view id : Achievements::ALL) {
            // emplace leaves an existing entry untouched, so achieved ones stay true and only
            // missing ids are added as false. The file is written again only if something was
            // added.
            if (_achievements.emplace(std::string(id), false).second) added = true;
        }
        if (added) save_to_file();
    }
    loaded.emit();
}

// Replaces choices in memory only; the file keeps the old choice until the next save.
void PlayerProfile::_drop_unavailable_cosmetics() {
    if (!_game.is_data_loaded()) return;
    // A choice the file names stays only when a record has it and the player has unlocked it. Where the
    // content holds no record of a kind at all, there is nothing to judge it by and it stays.
    const auto unavailable = [](const auto& list, int type, const auto& available) {
        if (list.empty()) return false;
        for (const auto& r : list) {
            // The first record of the type decides. Reaching the end of a non-empty list means no
            // record has the type, which counts as unavailable.
            if (r->type == type) return !available(*r);
        }
        return true;
    };
    const auto drop = [](std::string_view key) {
        engine::log::warning(LOG, "The profile's {} names no cosmetic the player may choose; the default is used", key);
    };
    const int lvl = level();
    const auto by_level = [lvl](const auto& r) { return r.is_available(lvl); };
    const auto always = [](const auto&) { return true; };
    if (unavailable(_game.content().group_backgrounds(), _background_type, by_level)) {
        drop("background_type");
        // Assigned directly, as backgrounds have no change signal; the other kinds go through
        // their setters so that listeners see the default.
        _background_type = BackgroundData::RANDOM;
    }
    if (unavailable(_game.content().group_avatars(), _avatar_type, by_level)) {
        drop("avatar_type");
        set_avatar_type(AvatarData::PLATFORM);
    }
    // Frames are judged by the best rating, not the current one, so a player whose rating falls
    // keeps an earned frame.
    if (unavailable(_game.content().group_frames(), _selected_frame,
                    [this](const FrameData& f) { return f.is_available(_highest_elo); })) {
        drop("selected_frame");
        set_selected_frame(FrameData::NONE);
    }
    // Name colors and banner flairs have no unlock condition here: a record of the type is enough.
    if (unavailable(_game.content().group_name_colors(), _name_color_type, always)) {
        drop("name_color_type");
        set_name_color_type(NameColorData::NONE);
    }
    if (unavailable(_game.content().group_banner_flairs(), _banner_flair_type, always)) {
        drop("banner_flair_type");
        set_banner_flair_type(BannerFlairData::NONE);
    }
}

// Lists everything the content offers with a count of 0, so a new profile names items never
// bought. Records read from a file are not filled up this way; their missing names appear on the
// first count.
PlayerProfile::StatsRecord PlayerProfile::_fresh_record(GameManager::GameMode mode) const {
    StatsRecord record;
    record.game_mode = mode;
    // The table pointers are dereferenced unchecked, which holds as long as these four keys stay
    // in StatsRecord::TABLES.
    auto& heroes = *record.table(BOUGHT_HEROS);
    for (const auto& hero : _game.content().all_characters()) {
        if (hero) heroes.emplace(std::string(hero->get_type_name()), 0);
    }
    auto& items = *record.table(BOUGHT_ITEMS);
    for (const auto& item : _game.content().group_shop_items()) {
        // Two items with the same name and rarity share one entry, as the second emplace does
        // nothing.
        if (item) items.emplace(reward_key(*item), 0);
    }
    auto& relics = *record.table(BOUGHT_RELICS);
    for (const auto& relic : _game.content().group_relics()) {
        if (relic) relics.emplace(relic->name, 0);
    }
    auto& rewards = *record.table(BOUGHT_REWARDS);
    for (const auto& reward : _game.content().group_rewards()) {
        if (reward) rewards.emplace(reward_key(*reward), 0);
    }
    return record;
}

void PlayerProfile::_rebuild_stats(const Dictionary& data) {
    _all_player_stats.clear();
    const auto saved = data.find("all_player_stats");
    // Without a saved list each deck category gets a fresh record. An empty list is still a list
    // and gives no records.
    if (saved == data.end() || !saved->is_array()) {
        for (auto mode :
             {GameManager::GameMode::DEFAULT, GameManager::GameMode::CUSTOM, GameManager::GameMode::WEEKLY}) {
            _all_player_stats.push_back(_fresh_record(mode));
        }
        return;
    }
    for (const auto& entry : *saved) {
        if (!entry.is_object()) continue;
        // A record without a known category cannot be counted into: dropped.
        const auto mode = entry.contains("game_mode") ? whole(entry["game_mode"], 0, 2) : std::nullopt;
        if (!mode) {
            engine::log::warning(LOG, "A statistics record of the profile names no deck category; it is dropped");
            continue;
        }
        const auto category = static_cast<GameManager::GameMode>(*mode);
        // The first record of a category wins. A second one would never be found by stats_for(),
        // which stops at the first match.
        if (stats_for(category) != nullptr) continue;
        // Keys that are missing or of the wrong kind start at 0.
        StatsRecord record;
        record.game_mode = category;
        for (size_t i = 0; i < StatsRecord::COUNTERS.size(); ++i) {
            const auto it = entry.find(std::string(StatsRecord::COUNTERS[i]));
            if (it == entry.end()) continue;
            if (auto v = whole(*it, 0, std::numeric_limits<int64_t>::max())) record.counters[i] = *v;
        }
        for (size_t i = 0; i < StatsRecord::TABLES.size(); ++i) {
            const auto it = entry.find(std::string(StatsRecord::TABLES[i]));
            if (it == entry.end() || !it->is_object()) continue;
            for (const auto& [name, count] : it->items()) {
                if (auto v = whole(count, 0, std::numeric_limits<int64_t>::max())) record.tables[i][name] = *v;
            }
        }
        _all_player_stats.push_back(std::move(record));
    }
}

bool PlayerProfile::save_to_file() {
    // Before the first load the defaults would replace the player's progress.
    if (!_loaded) {
        engine::log::warning(LOG, "The profile is not loaded yet; not saving it");
        return false;
    }
    const Dictionary data = make_save_dict();
    // The returned value speaks for the local file alone; in mobile builds the cloud copy is sent
    // even if this write fails.
    const bool written = _files.save(SAVE_PATH, data);
    if (_platform != nullptr && _game.features().has("mobile")) {
        // Written compactly with non-ASCII text kept as it is. The replace handler substitutes
        // invalid UTF-8, for example in a player name, where the default handler would throw.
        _platform->save_cloud_profile(data.dump(-1, ' ', false, Dictionary::error_handler_t::replace));
    }
    return written;
}

// Cosmetics and game modes are stored as their enum numbers, so renumbering a member would change
// what existing files mean. A new field needs an entry here and a branch in _apply().
Dictionary PlayerProfile::make_save_dict() const {
    Dictionary d = Dictionary::object();
    d["player_name"] = _player_name;
    d["level"] = level();
    d["total_earned_exp"] = _total_earned_exp;
    d["unlocks"] = _unlocks;
    d["elo"] = elo();
    d["selected_frame"] = static_cast<int>(_selected_frame);
    d["background_type"] = static_cast<int>(_background_type);
    d["name_color_type"] = static_cast<int>(_name_color_type);
    d["avatar_type"] = static_cast<int>(_avatar_type);
    d["banner_flair_type"] = static_cast<int>(_banner_flair_type);
    d["highest_elo"] = _highest_elo;
    d["is_wishlisted"] = _is_wishlisted;
    d["level_before_run"] = level_before_run;
    d["highest_elo_before_run"] = highest_elo_before_run;
    Dictionary achievements = Dictionary::object();
    for (const auto& [id, achieved] : _achievements) achievements[id] = achieved;
    d["achievements"] = std::move(achievements);
    Dictionary stats = Dictionary::array();
    for (const auto& record : _all_player_stats) stats.push_back(record.to_dict());
    d["all_player_stats"] = std::move(stats);
    return d;
}

// ---- Experience ----

int PlayerProfile::total_exp_for_level_up(int current_level, bool with_ads) {
    // Levels start at 1; anything lower needs nothing.
    if (current_level < 1) return 0;
    // The result is the total earned since level 1, not the cost of one step. Steps grow by one up
    // to level 30 and then stay at 30: level 2 gives 2 * 3 / 2 = 3, level 30 gives 30 * 31 / 2 =
    // 465 and level 31 gives 465 + 30 = 495.
    const int64_t capped = std::min(30, current_level);
    int64_t total = capped * std::min<int64_t>(31, int64_t(current_level) + 1) / 2 +
                    std::max<int64_t>(0, int64_t(current_level) - 30) * 30;
    if (with_ads) total *= 2;
    // The sum is held in 64 bits because very high levels exceed an int; the result is capped
    // rather than wrapped.
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

int PlayerProfile::total_exp_for_level_up(int current_level) const {
    return total_exp_for_level_up(current_level, _platform != nullptr && _platform->supports_ads());
}

void PlayerProfile::add_exp(int amount, bool update_player_display) {
    _total_earned_exp += amount;
    exp_earned.emit(amount);
    // Experience is not spent on a level-up, so one gain can pass several thresholds. From level 1
    // with nothing earned, 3 points pass 1 and 3 and end at level 3 with two unlock keys, as the
    // next threshold is 6. With ads the thresholds double to 2 and 6, and the same gain stops at
    // level 2. The second condition keeps level() + 1 from overflowing.
    while (_total_earned_exp >= total_exp_for_level_up(level()) && level() < std::numeric_limits<int>::max()) {
        set_level(level() + 1);
        level_up.emit(level());
        set_unlocks(_unlocks + 1);
    }
    if (update_player_display) player_display_exp_added.emit(amount);
    // One save after the loop covers all level-ups of this gain.
    save_to_file();
}

bool PlayerProfile::has_custom_decks_unlocked() const {
    // On a platform with ads, custom decks are open from the first level.
    return level() >= CUSTOM_DECKS_UNLOCK_LEVEL || (_platform != nullptr && _platform->supports_ads());
}

// ---- Fields ----

void PlayerProfile::set_player_name(std::string name) {
    _player_name = std::move(name);
    player_name_changed.emit(_player_name);
    save_to_file();
}

int PlayerProfile::level() const {
    return _level.get();
}

void PlayerProfile::set_level(int value) {
    // Read through get() before the new value is set, as set() writes a fresh seal and would hide
    // an outside change. The signal is emitted even when the level stays the same, and nothing is
    // saved here.
    const int previous = _level.get();
    _level.set(value);
    level_changed.emit(previous, value);
}

// Unlock keys, best rating, cosmetics, achievements and statistics stay as they are. Nothing is
// saved, so a caller that wants this in the file must save afterwards.
void PlayerProfile::reset_progress() {
    set_elo(0);
    set_level(1);
    level_before_run = 1;
    _total_earned_exp = 0;
}

void PlayerProfile::set_unlocks(int value) {
    const int previous = _unlocks;
    _unlocks = value;
    unlocks_changed.emit(previous, value);
}

int PlayerProfile::elo() const {
    return _elo.get();
}

void PlayerProfile::set_elo(int value) {
    if (value < 0) return;
    const int previous = _elo.get();
    _elo.set(value);
    // Raised before the signal, so listeners already see the new best rating.
    if (value > _highest_elo) _highest_elo = value;
    elo_changed.emit(previous, value);
}

void PlayerProfile::set_selected_frame(FrameData::Type frame) {
    // No signal is emitted either, and a frame named in a loaded file is dropped here too.
    if (!_game.is_full_game()) return;
    _selected_frame = frame;
    player_frame_changed.emit(frame);
}

void PlayerProfile::set_name_color_type(NameColorData::Type type) {
    _name_color_type = type;
    name_color_changed.emit(type);
}

void PlayerProfile::set_avatar_type(AvatarData::Type type) {
    _avatar_type = type;
    avatar_changed.emit(type);
}

void PlayerProfile::set_banner_flair_type(BannerFlairData::Type type) {
    _banner_flair_type = type;
    banner_flair_changed.emit(type);
}

void PlayerProfile::wishlist() {
    if (_is_wishlisted) return;
    // The flag is set before any signal, so a listener that calls wishlist() again returns at once
    // and the keys are granted once. The save comes before the final signal for the same reason of
    // order: listeners find the reward already handed to the file service.
    _is_wishlisted = true;
    set_unlocks(_unlocks + WISHLIST_UNLOCKS);
    save_to_file();
    wishlisted.emit();
}

// ---- Achievements ----

bool PlayerProfile::is_achieved(std::string_view id) const {
    // The map's transparent comparison allows a search by string_view without building a string.
    // An unknown id counts as not achieved.
    const auto it = _achievements.find(id);
    return it != _achievements.end() && it->second;
}

// Changes memory only; the caller has to save.
void PlayerProfile::set_achieved(std::string_view id, bool achieved) {
    const auto it = _achievements.find(id);
    if (it != _achievements.end()) {
        it->second = achieved;
    } else {
        _achievements.emplace(std::string(id), achieved);
    }
}

// ---- Statistics ----

std::string PlayerProfile::reward_key(const LevelUpReward& reward) {
    // The rarity is checked before it indexes NAMES; an invalid one gives a key such as
    // "Sword_Unknown" for an item named Sword. These keys are stored in the file, so a different
    // format would separate old counts from new ones.
    const int rarity = static_cast<int>(reward.rarity);
    const std::string_view rarity_name = Rarity::is_valid(rarity) ? Rarity::NAMES[size_t(rarity)] : "Unknown";
    return reward.name + "_" + std::string(rarity_name);
}

// The pointer goes into a vector that each load clears and refills, so it must not be kept across
// a load.
const PlayerProfile::StatsRecord* PlayerProfile::stats_for(GameManager::GameMode mode) const {
    const auto it = std::find_if(_all_player_stats.begin(), _all_player_stats.end(),
                                 [mode](const StatsRecord& r) { return r.game_mode == mode; });
    return it == _all_player_stats.end() ? nullptr : &*it;
}

PlayerProfile::StatsRecord* PlayerProfile::_record_for(GameManager::GameMode mode) {
    // The record belongs to this non-const object, so writing through the pointer is allowed.
    return const_cast<StatsRecord*>(stats_for(mode));
}

void PlayerProfile::increase_player_stat(std::string_view key, int64_t amount) {
    // The empty subject suits plain counters. For a table key it names nothing, so the call
    // returns without counting or saving.
    increase_player_stat(key, StatSubject{}, amount);
}

void PlayerProfile::increase_player_stat(std::string_view key, const StatSubject& subject, int64_t amount) {
    // Counts go to the category of the mode being played. With no record for it, or with a key
    // that is neither table nor counter, nothing is counted but the save still happens.
    StatsRecord* record = _record_for(_game.game_mode);
    if (record != nullptr) {
        if (StatsRecord::Table* table = record->table(key)) {
            std::string name;
            // The subject must match the key: a relic passed with BOUGHT_HEROS is not counted. The
            // names are built as in _fresh_record(), so a count lands on the entry prepared there.
            if (key == BOUGHT_HEROS && subject.character != nullptr) {
                name = std::string(subject.character->get_type_name());
            } else if (key == BOUGHT_ITEMS && subject.item != nullptr) {
                name = reward_key(*subject.item);
            } else if (key == BOUGHT_RELICS && subject.relic != nullptr) {
                name = subject.relic->name;
            } else if (key == BOUGHT_REWARDS && subject.reward != nullptr) {
                name = reward_key(*subject.reward);
            } else {
                return;  // nothing to count under
            }
            (*table)[name] += amount;
        } else if (int64_t* counter = record->counter(key)) {
            *counter += amount;
        }
    }
    save_to_file();
}

}  // namespace game
