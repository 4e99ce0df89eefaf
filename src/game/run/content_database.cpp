/*
 * Holds the loaded content tables and answers look-ups by type, name, path or rarity. load() takes
 * the tables over, sorts the cosmetics and groups the heroes by rarity; until then the look-ups
 * find nothing. They walk the tables from the front, so the first match wins, and the records are
 * handed out as shared pointers. An unknown hero type gets a substitute, while an unknown relic,
 * item or reward is logged and comes back as null.
 */
#include "game/run/content_database.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace game {

namespace {
constexpr std::string_view LOG = "content";
}

ContentDatabase::ContentDatabase() {
    // operator[] creates an empty list for each rarity, so every one has its entry even when no
    // hero falls into it. A rarity outside COMMON to LEGENDARY would get an entry only with its
    // first hero.
    for (int r = Rarity::COMMON; r <= Rarity::LEGENDARY; ++r) _all_characters_per_rarity[static_cast<Rarity::Value>(r)];
}

bool ContentDatabase::load(ContentSet content, ContentIssues issues) {
    ENGINE_ASSERT(!_is_loaded, "content is loaded once");
    if (_is_loaded) return false;
    _content = std::move(content);
    _issues = std::move(issues);
    // The cosmetics in the order they unlock (stable: content order among equals). The customise
    // menu shows them so and the level-up check announces them so; sorted once here, the tables
    // never change after.
    const auto by_level = [](const auto& a, const auto& b) { return a->unlock_level < b->unlock_level; };
    std::stable_sort(_content.backgrounds.begin(), _content.backgrounds.end(), by_level);
    std::stable_sort(_content.avatars.begin(), _content.avatars.end(), by_level);
    std::stable_sort(_content.frames.begin(), _content.frames.end(),
                     [](const auto& a, const auto& b) { return a->unlock_elo < b->unlock_elo; });
    // Only the lists are emptied; the entries made by the constructor stay.
    for (auto& [rarity, list] : _all_characters_per_rarity) list.clear();
    for (const auto& c : _content.characters) _all_characters_per_rarity[c->rarity].push_back(c);
    _is_loaded = true;
    return true;
}

std::shared_ptr<const CharacterData> ContentDatabase::get_character_data(int type) const {
    for (const auto& c : _content.characters) {
        if (c->type == type) return c;
    }
    if (_content.characters.empty()) return nullptr;
    engine::log::warning(LOG, "no hero definition of type {}; using {}", type,
                         _content.characters.front()->get_type_name());
    return _content.characters.front();
}

std::shared_ptr<const RelicData> ContentDatabase::get_relic_data(std::string_view name) const {
    for (const auto& r : _content.relics) {
        if (r->name == name) return r;
    }
    engine::log::warning(LOG, "No relic data found for name {}", name);
    return nullptr;
}

std::shared_ptr<const ShopItem> ContentDatabase::get_shop_item(std::string_view name, Rarity::Value rarity) const {
    for (const auto& item : _content.shop_items) {
        // Both must match: an item of the right name but another rarity is passed over.
        if (item->name == name && item->rarity == rarity) return item;
    }
    engine::log::warning(LOG, "No shop item found for name {} and rarity {}", name, static_cast<int>(rarity));
    return nullptr;
}

std::shared_ptr<const LevelUpReward> ContentDatabase::get_reward(std::string_view content_path) const {
    for (const auto& r : _content.rewards) {
        if (r->content_path == content_path) return r;
    }
    // Runs saved before the full game's economy rewards had a folder of their own name them
    // in the common one.
    constexpr std::string_view OLD_FOLDER = "rewards/economy/";
    // Tried only after the exact path has failed. The folder is swapped and the rest kept:
    // "rewards/economy/a" becomes FULL_GAME_FOLDER + "/a".
    if (content_path.starts_with(OLD_FOLDER)) {
        const std::string moved =
            std::string(LevelUpReward::FULL_GAME_FOLDER) + "/" + std::string(content_path.substr(OLD_FOLDER.size()));
        for (const auto& r : _content.rewards)
            if (r->content_path == moved) return r;
    }
    engine::log::warning(LOG, "No reward found at {}", content_path);
    return nullptr;
}

std::optional<std::string> ContentDatabase::get_background_scene(BackgroundData::Type type, int player_level,
                                                                 engine::Random& random) const {
    // The shuffle followed by the first unlocked arena gives each unlocked one the same chance.
    // When none is unlocked, control falls through to the search below, which looks for a record
    // of type RANDOM itself.
    if (type == BackgroundData::RANDOM) {
        auto shuffled = _content.backgrounds;
        random.shuffle(shuffled);
        for (const auto& b : shuffled) {
            if (b->type != BackgroundData::RANDOM && b->unlock_level <= player_level) return b->background_scene;
        }
    }
    // An arena asked for by its type is given whatever the player's level.
    for (const auto& b : _content.backgrounds) {
        if (b->type == type) return b->background_scene;
    }
    engine::log::warning(LOG, "No background data found for name {}", static_cast<int>(type));
    return std::nullopt;
}

ContentDatabase::CharacterList ContentDatabase::get_characters_from_rarity(Rarity::Value rarity) const {
    CharacterList out;
    for (const auto& c : _content.characters) {
        if (c->rarity == rarity) out.push_back(c);
    }
    return out;
}

}  // namespace game
