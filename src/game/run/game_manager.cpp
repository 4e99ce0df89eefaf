/*
 * Creates the game service from the build's feature tags and brings up its content. start() prints
 * the start line and, unless the build is headless, runs the display callback and then reads the
 * content folder; load_data() hands over a set that was read elsewhere. Both ways end in
 * data_loaded, which is emitted only when the database reports that it took the content.
 */
#include "game/run/game_manager.h"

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
      _features(std::move(features)),
      _content_dir(std::move(content_dir)),
      _classes(std::move(classes)),
      _print(std::move(print)),
      _run(*this) {}

int GameManager::get_game_version() const {
    return _features.has("demo") ? GAME_VERSION_DEMO : GAME_VERSION;
}

std::string GameManager::get_game_version_string() const {
    std::string out(build_settings::VERSION_TEXT);
    // The order of this list fixes the order of the suffixes: a build with demo and steam always
    // ends in "-steam-demo".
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
        // Pushes the line out at once, since standard output may be buffered when it is not a
        // terminal.
        std::fflush(stdout);
    }
    // The content stays unloaded here, so a headless caller that needs it calls load_data()
    // itself.
    if (_features.has("headless")) return;
    if (with_display) with_display();
    _load_data();
}

void GameManager::_load_data() {
    ContentLoader loader(_classes);
    ContentIssues issues;
    ContentSet content = loader.load(_content_dir, issues);
    // Issues are logged but do not stop the load, and this must come before they are moved into
    // the database below.
    for (const auto& issue : issues.all()) engine::log::error(LOG, "{}", issue.text());
    for (const auto& group : content.summaries) {
        engine::log::debug(LOG, "{}: {} of {} files loaded", group.folder, group.loaded, group.files);
    }
    // Grouped before the announcement, so that listeners see the full tables.
    if (_content.load(std::move(content), std::move(issues))) data_loaded.emit();
}

void GameManager::load_data(ContentSet content) {
    if (_content.load(std::move(content))) data_loaded.emit();
}

EnemySquadBuilder::Inputs GameManager::enemy_squad_inputs(int round, const Deck& deck,
                                                          ShopItemDraw::Translate translate) const {
    // `round` is the round to build for and `rounds` the run's own counter; the two may differ.
    EnemySquadBuilder::Inputs inputs{.round = round,
                                     .rounds = _run.counters().rounds.get(),
                                     .deck = deck,
                                     .relics = _run.relics(),
                                     .demo = !is_full_game(),
                                     .item_draw = _content.shop_item_draw(std::move(translate))};
    return inputs;
}

}  // namespace game
