#pragma once
// The one door to the saved files. Every file holds one JSON dictionary as
// compact text on one line. Paths are given relative to the per-user folder
// and rewritten here: debug builds keep their files below "debug", and on the
// desktop store each account has its own sub-folder. Release builds store
// most files in the encrypted container; both forms are read in every build.
// Writes are atomic, and a file that cannot be read is moved aside (and the
// player told) before anything can be written over it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/encrypted_container.h"
#include "engine/platform/system_clock.h"
#include "game/build_settings.h"

namespace game {

class FileHelper {
public:
    using Dictionary = nlohmann::ordered_json;

#ifdef NDEBUG
    static constexpr bool DEFAULT_DEBUG_BUILD = false;
#else
    static constexpr bool DEFAULT_DEBUG_BUILD = true;
#endif

    struct Options {
        // The per-user data folder (engine::DataFolder::default_base in the game).
        std::filesystem::path base;
        // Debug builds write plain text below "debug"; release builds encrypt.
        bool debug_build = DEFAULT_DEBUG_BUILD;
        std::string_view password = build_settings::SAVE_PASSWORD;
        // The desktop store's account id while it is the connected platform, else 0.
        std::function<uint64_t()> account_id;
        // Gives the time in the names of moved-aside files; the system clock when null.
        const engine::SystemClock* clock = nullptr;
    };

    struct LoadResult {
        enum class Status {
            OK,          // read; an empty file gives an empty dictionary
            MISSING,     // nothing stored there
            UNREADABLE,  // something is there but could not be read; it is kept as it is
            CORRUPT,     // not a dictionary, or not decryptable; moved aside
        };
        Status status = Status::MISSING;
        // Always an object: the file's dictionary, or an empty one.
        Dictionary data = Dictionary::object();
        // Where a corrupt file now is; empty when it could not be moved.
        std::filesystem::path moved_to;

        bool ok() const { return status == Status::OK; }
    };

    // A saved file that could not be read, for the player's notice.
    struct UnreadableFile {
        std::string path;                // as the caller named it
        std::filesystem::path moved_to;  // empty when it was kept in place
    };

    // The game's options: the per-user folder of this application and the build's type.
    static Options default_options();

    explicit FileHelper(Options options);

    // Where `path` is stored for this build and the platform connected now.
    std::filesystem::path get_real_path(std::string_view path) const;

    // The file's dictionary; see LoadResult for what is told apart.
    LoadResult load(std::string_view path);
    // Writes the dictionary atomically; `encrypt_file` false keeps it plain
    // also in release builds. False (one logged line) when it was not written.
    bool save(std::string_view path, const Dictionary& data, bool encrypt_file = true);
    // The same in two steps: the target is found on the helper's own thread, and the
    // write, which touches nothing else of the helper, may run on any thread.
    struct PreparedSave {
        std::filesystem::path real;
        std::filesystem::path root;
        bool seal = false;
        // The file is kept as it is (see load): nothing is written.
        bool refused = false;
    };
    PreparedSave prepare_save(std::string_view path, bool encrypt_file = true);
    bool write_prepared(const PreparedSave& target, const Dictionary& data) const;

    bool exists(std::string_view path) const;
    // Removes the file or empty folder; true when nothing is left there.
    bool delete_file(std::string_view path);
    bool dir_exists(std::string_view path) const;
    // Creates the folder, one level (its parent must exist).
    bool create_dir(std::string_view path);
    // Names of the files directly inside the folder, sorted.
    std::vector<std::string> get_files_in_dir(std::string_view path) const;

    bool is_debug_build() const {
        return _folder.is_debug_build();
    }

    // Removes the temporary files of saves cut short (a crash, a kill) below the
    // per-user folder; the number removed.
    int remove_leftover_temporaries();

    // The unreadable files found since the last call, each reported once.
    std::vector<UnreadableFile> take_unreadable_files();
    // Announced when an unreadable file is found, for a screen that is already up.
    engine::Signal<const UnreadableFile&> unreadable_file_found;

    // The text a dictionary is saved as: compact JSON and one line feed.
    static std::string to_text(const Dictionary& data);

private:
    uint64_t account_id() const;
    LoadResult set_aside(std::string_view path, const std::filesystem::path& real, std::string_view reason);
    bool is_kept(const std::filesystem::path& real, std::string_view action) const;

    engine::DataFolder _folder;
    engine::EncryptedContainer _container;
    std::function<uint64_t()> _account_id;
    engine::SystemClock _system_clock;
    const engine::SystemClock* _clock;
    // Unreadable files that could not be moved aside: never written over or removed.
    std::map<std::filesystem::path, LoadResult::Status> _kept;
    std::vector<UnreadableFile> _unreadable;
};

}  // namespace game
