#include "game/run/game_manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "game/build_settings.h"
#include "game/data/content/content_loader.h"

namespace game {

namespace {
constexpr std::string_view LOG = "content";
}

GameManager::GameManager(BuildFeatures features, std::filesystem::path content_dir, ContentClasses classes, Print print)
    : MAX_WINS(features.has("vandrel") ? 5 : 10),
      MAX_SURVIVAL_ROUNDS(5),
      counters(engine::Random::from_entropy().next()),
      _features(std::move(features)),
      _content_dir(std::move(content_dir)),
      _classes(std::move(classes)),
      _print(std::move(print)) {
    for (int r = Rarity::COMMON; r <= Rarity::LEGENDARY; ++r) _all_characters_per_rarity[static_cast<Rarity::Value>(r)];
    _connect_run();
}

int GameManager::get_game_version() const {
    return _features.has("demo") ? GAME_VERSION_DEMO : GAME_VERSION;
}

std::string GameManager::get_game_version_string() const {
    std::string out(build_settings::VERSION_TEXT);
    for (std::string_view tag : {"steam", "demo", "dev_server", "vandrel", "mobile"}) {
        if (_features.has(tag)) out += "-" + std::string(tag);
    }
    return out;
}

std::string GameManager::get_start_line() const {
    return std::string(build_settings::APP_NAME) + " - " + get_game_version_string();
}

void GameManager::start(const std::function<void()>& with_display) {
    const std::string line = get_start_line();
    if (_print) {
        _print(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    if (_features.has("headless")) return;
    if (with_display) with_display();
    _load_data();
}

void GameManager::_load_data() {
    ContentLoader loader(_classes);
    ContentIssues issues;
    ContentSet content = loader.load(_content_dir, issues);
    for (const auto& issue : issues.all()) engine::log::error(LOG, "{}", issue.text());
    for (const auto& group : content.summaries) {
        engine::log::debug(LOG, "{}: {} of {} files loaded", group.folder, group.loaded, group.files);
    }
    _content_issues = std::move(issues);
    load_data(std::move(content));
}

void GameManager::load_data(ContentSet content) {
    ENGINE_ASSERT(!_is_data_loaded, "content is loaded once");
    if (_is_data_loaded) return;
    _content = std::move(content);
    // Grouped before the announcement, so that listeners see the full tables.
    for (auto& [rarity, list] : _all_characters_per_rarity) list.clear();
    for (const auto& c : _content.characters) _all_characters_per_rarity[c->rarity].push_back(c);
    _is_data_loaded = true;
    data_loaded.emit();
}

std::shared_ptr<const CharacterData> GameManager::get_character_data(int type) const {
    for (const auto& c : _content.characters) {
        if (c->type == type) return c;
    }
    if (_content.characters.empty()) return nullptr;
    engine::log::warning(LOG, "no hero definition of type {}; using {}", type,
                         _content.characters.front()->get_type_name());
    return _content.characters.front();
}

std::shared_ptr<const RelicData> GameManager::get_relic_data(std::string_view name) const {
    for (const auto& r : _content.relics) {
        if (r->name == name) return r;
    }
    engine::log::warning(LOG, "No relic data found for name {}", name);
    return nullptr;
}

std::shared_ptr<const ShopItem> GameManager::get_shop_item(std::string_view name, Rarity::Value rarity) const {
    for (const auto& item : _content.shop_items) {
        if (item->name == name && item->rarity == rarity) return item;
    }
    engine::log::warning(LOG, "No shop item found for name {} and rarity {}", name, static_cast<int>(rarity));
    return nullptr;
}

std::shared_ptr<const LevelUpReward> GameManager::get_reward(std::string_view content_path) const {
    for (const auto& r : _content.rewards) {
        if (r->content_path == content_path) return r;
    }
    engine::log::warning(LOG, "No reward found at {}", content_path);
    return nullptr;
}

void GameManager::sort_cosmetics_by_unlock() {
    const auto by_level = [](const auto& a, const auto& b) { return a->unlock_level < b->unlock_level; };
    std::stable_sort(_content.backgrounds.begin(), _content.backgrounds.end(), by_level);
    std::stable_sort(_content.avatars.begin(), _content.avatars.end(), by_level);
    std::stable_sort(_content.frames.begin(), _content.frames.end(),
                     [](const auto& a, const auto& b) { return a->unlock_elo < b->unlock_elo; });
}

std::optional<std::string> GameManager::get_background_scene(BackgroundData::Type type, int player_level,
                                                             engine::Random& random) {
    if (type == BackgroundData::RANDOM) {
        random.shuffle(_content.backgrounds);
        for (const auto& b : _content.backgrounds) {
            if (b->type != BackgroundData::RANDOM && b->unlock_level <= player_level) return b->background_scene;
        }
    }
    for (const auto& b : _content.backgrounds) {
        if (b->type == type) return b->background_scene;
    }
    engine::log::warning(LOG, "No background data found for name {}", static_cast<int>(type));
    return std::nullopt;
}

EnemySquadBuilder::Inputs GameManager::enemy_squad_inputs(int round, const Deck& deck,
                                                          ShopItemDraw::Translate translate) const {
    EnemySquadBuilder::Inputs inputs{.round = round,
                                     .rounds = counters.rounds.get(),
                                     .deck = deck,
                                     .relics = relics,
                                     .demo = !is_full_game(),
                                     .item_draw = shop_item_draw(std::move(translate))};
    return inputs;
}

}  // namespace game
