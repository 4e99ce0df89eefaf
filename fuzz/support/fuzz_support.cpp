/*
 * Provides the shared groundwork of the fuzz programs: a silent log, JSON parsing without
 * exceptions, one loaded game and a start-up of the deck service over saved files. The game is
 * built on first use and lives until the process exits, and both the hero look-up and the deck
 * start-up lean on it. Broken content or a missing scratch folder aborts the process, because no
 * input could be judged after that.
 */
#include "support/fuzz_support.h"

#include <stdlib.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/run/deck_manager.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "game/run/user_data.h"

namespace fuzz {

void quiet_logs() {
    engine::log::set_sink([](const engine::log::Record&) {});
}

std::optional<nlohmann::json> parse_json(std::string_view text) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value. The
    // text "null" is valid JSON and gives a filled optional holding null, not an empty one.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

game::GameManager& game_with_content() {
    // The initialiser of a local static runs once, even with several threads calling. It either
    // finishes or aborts, so the reference returned below never comes from a null pointer.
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
    // The look-up refers to the static game rather than to anything local, so it may be copied and
    // kept after this function returns.
    return [&game](int type) { return game.content().get_character_data(type); };
}

namespace {

// A data folder of this process, removed when it ends normally.
class ScratchFolder {
public:
    ScratchFolder() {
        // Memory-backed when there is such a folder: every save syncs to the disk.
        std::error_code ec;
        // With an error code the test does not throw; a missing folder just counts as false and
        // the system's temporary folder is used.
        const std::filesystem::path parent =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "ninefold-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer itself, so the real folder name is read
        // from pattern afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("fuzz: mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The error code form keeps a failed removal from throwing out of a destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before anything reads the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void start_with_saved_file(std::string_view path, std::string_view bytes) {
    static ScratchFolder scratch;
    std::error_code ec;
    // The scratch folder is shared by all calls in the process. Emptying it first keeps the files
    // of one input from reaching the next, and write_file creates the folders again.
    std::filesystem::remove_all(scratch.path, ec);
    // Debug builds keep their files below "debug"; they read plain and encrypted files alike.
    const std::filesystem::path saves = scratch.path / "debug";
    write_file(saves / "user_data.save", R"({"current_deck":"custom:Base"})");
    write_file(saves / "decks" / "QmFzZQ==.deck",
               R"({"type":1,"title":"Base","characters":[1,2,3,4,5,6,7,8,9,10],"is_custom":true,"category":"Custom"})");
    write_file(saves / "unlocked_characters.save", R"({"KNIGHT":true,"SATYR":false})");
    // Written last on purpose: opening a file for output truncates it, so a path of
    // "user_data.save" replaces the deck choice written above, while an unused name adds one more
    // file.
    write_file(saves / std::filesystem::path(path), bytes);

    game::FileHelper::Options options;
    options.base = scratch.path;
    options.debug_build = true;
    game::FileHelper files(options);
    game::UserData user_data(files);
    game::DeckManager decks(game_with_content(), files, user_data, nullptr);
    decks.load();
}

}  // namespace fuzz
