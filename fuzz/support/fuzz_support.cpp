#include "support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/run/game_manager.h"

namespace fuzz {

void quiet_logs() {
    engine::log::set_sink([](const engine::log::Record&) {});
}

std::optional<nlohmann::json> parse_json(std::string_view text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

const game::GameManager& game_with_content() {
    static const std::unique_ptr<game::GameManager> game = [] {
        const std::filesystem::path folder = std::filesystem::path(NINEFOLD_SOURCE_DIR) / "content";
        const game::ContentClasses classes = game::ContentClasses::standard();
        game::ContentIssues issues;
        game::ContentSet content = game::ContentLoader(classes).load(folder, issues);
        if (!issues.empty() || content.characters.empty()) {
            // A fuzz run over broken content would only find that.
            std::fprintf(stderr, "fuzz: the content in %s does not load\n", folder.c_str());
            std::abort();
        }
        auto made = std::make_unique<game::GameManager>(game::BuildFeatures{}, folder, game::ContentClasses::standard(),
                                                        [](std::string_view) {});
        made->load_data(std::move(content));
        return made;
    }();
    return *game;
}

game::Squad::DefinitionLookup hero_lookup() {
    const game::GameManager& game = game_with_content();
    return [&game](int type) { return game.get_character_data(type); };
}

}  // namespace fuzz
