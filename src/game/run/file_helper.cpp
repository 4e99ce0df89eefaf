/*
 * Loads and saves JSON dictionaries below a per-account data folder, sealed in an encrypted
 * container or as plain text. Each call turns its path into a real one with the current account
 * id. A file whose content can't be used is moved aside; one that can't be read or moved is
 * entered in _kept, which makes later saves and deletions refuse it. Both cases are announced by
 * signal and queued for take_unreadable_files. Saving has two halves: prepare_save settles
 * everything that depends on the account and _kept, and write_prepared does the disk work from
 * that.
 */
#include "game/run/file_helper.h"

#include <algorithm>
#include <utility>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/platform/json_text.h"
#include "engine/platform/local_files.h"

namespace game {

namespace fs = std::filesystem;
using engine::LocalFiles;

namespace {

// Compares the paths as text, without touching the disk. Against "/a", "/a/b/c" gives "b/c" and is
// inside, while "/x" gives "../x" and isn't. The folder itself gives "." and counts as inside; an
// empty result means that no relative path exists.
bool is_inside(const fs::path& path, const fs::path& folder) {
    fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

FileHelper::Options FileHelper::default_options() {
    Options options;
    options.base = engine::DataFolder::default_base(build_settings::APP_NAME);
    if (options.base.empty()) {
        options.base = fs::current_path() / build_settings::APP_NAME;
        engine::log::warning("save", "No home folder is known; saving below {}", options.base.string());
    }
    return options;
}

// A clock passed in isn't owned and must outlive the helper; without one, its own system clock is
// used.
FileHelper::FileHelper(Options options)
    : _folder(std::move(options.base), options.debug_build),
      _container(options.password),
      _account_id(std::move(options.account_id)),
      _clock(options.clock != nullptr ? options.clock : &_system_clock) {}

// Asked anew on each call, so the same path can lead to another file after the account changes.
// Without a callback the id is 0.
uint64_t FileHelper::account_id() const {
    return _account_id ? _account_id() : 0;
}

fs::path FileHelper::get_real_path(std::string_view path) const {
    return _folder.real_path(path, account_id());
}

FileHelper::LoadResult FileHelper::load(std::string_view path) {
    const fs::path real = get_real_path(path);
    LoadResult result;
    // Looked up by real path before the disk is touched, so a file found bad earlier is neither
    // read nor announced again.
    if (auto kept = _kept.find(real); kept != _kept.end()) {
        // Already reported; it stays untouched until the game restarts.
        result.status = kept->second;
        return result;
    }
    LocalFiles::ReadResult read = LocalFiles::read(real);
    if (read.status == LocalFiles::ReadResult::Status::MISSING) return result;
    if (read.status == LocalFiles::ReadResult::Status::UNREADABLE) {
        // A file that can't be read may still hold good data, so it stays in place and is barred
        // from being overwritten or deleted through this helper.
        _kept.emplace(real, LoadResult::Status::UNREADABLE);
        UnreadableFile file{std::string(path), {}};
        _unreadable.push_back(file);
        unreadable_file_found.emit(file);
        result.status = LoadResult::Status::UNREADABLE;
        return result;
    }

    std::string text = std::move(read.bytes);
    // The content decides, not the build type, so a debug build's plain saves and sealed ones both
    // load.
    if (engine::EncryptedContainer::is_container(text)) {
        engine::EncryptedContainer::Opened opened = _container.open(text);
        if (!opened.ok()) return set_aside(path, real, engine::EncryptedContainer::describe(opened.status));
        text = std::move(opened.plaintext);
    }
    result.status = LoadResult::Status::OK;
    // An empty file, or a container with empty plaintext, counts as loaded and leaves data at its
    // default.
    if (text.empty()) return result;

    engine::json_text::Parsed<Dictionary> parsed = engine::json_text::parse<Dictionary>(text);
    if (!parsed.ok()) {
        // One line naming the error and where it is; no content, since a save can hold a login token.
        return set_aside(path, real, fmt::format("JSON Parse Error: {} at line {}", parsed.error, parsed.line));
    }
    result.data = std::move(*parsed.value);
    // Valid JSON such as [1, 2] also ends here. set_aside builds a fresh result, so neither the OK
    // status nor the parsed data gets out.
    if (!result.data.is_object()) return set_aside(path, real, "not a dictionary");
    return result;
}

FileHelper::LoadResult FileHelper::set_aside(std::string_view path, const fs::path& real, std::string_view reason) {
    LoadResult result;
    result.status = LoadResult::Status::CORRUPT;
    // Once moved, the old path is free, so a later save can write there. Only a failed move puts
    // the path in _kept.
    std::optional<fs::path> moved = LocalFiles::move_aside(real, _clock->now());
    if (moved) {
        result.moved_to = *moved;
        engine::log::warning("save", "{} could not be read ({}); kept as {}, defaults are used", std::string(path),
                             reason, moved->filename().string());
    } else {
        _kept.emplace(real, LoadResult::Status::CORRUPT);
        engine::log::error("save", "{} could not be read ({}) nor moved aside; it will not be written over",
                           std::string(path), reason);
    }
    UnreadableFile file{std::string(path), result.moved_to};
    // Queued before the signal, so a receiver that calls take_unreadable_files gets this file too.
    // The signal passes the local copy, which emptying the queue doesn't affect.
    _unreadable.push_back(file);
    unreadable_file_found.emit(file);
    return result;
}

// The action only completes the log line, as in "Not saving ...".
bool FileHelper::is_kept(const fs::path& real, std::string_view action) const {
    if (!_kept.contains(real)) return false;
    engine::log::warning("save", "Not {} {}: it could not be read and is kept as it is", action, real.string());
    return true;
}

// Compact JSON on one line plus a line break, so even an empty dictionary gives text that load has
// to parse.
std::string FileHelper::to_text(const Dictionary& data) {
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    return data.dump(-1, ' ', false, Dictionary::error_handler_t::replace) + "\n";
}

bool FileHelper::save(std::string_view path, const Dictionary& data, bool encrypt_file) {
    return write_prepared(prepare_save(path, encrypt_file), data);
}

// Takes a snapshot: path, root, refusal and sealing are fixed here, and write_prepared asks
// neither the account callback nor _kept again.
FileHelper::PreparedSave FileHelper::prepare_save(std::string_view path, bool encrypt_file) {
    PreparedSave target;
    target.real = get_real_path(path);
    target.refused = is_kept(target.real, "saving");
    target.root = _folder.root(account_id());
    // Debug builds write plain text even when encryption is asked for.
    target.seal = !is_debug_build() && encrypt_file;
    return target;
}

bool FileHelper::write_prepared(const PreparedSave& target, const Dictionary& data) const {
    if (target.refused) return false;
    // The per-user root (with its debug and account folders) is ours to create;
    // below it only one missing level is.
    if (is_inside(target.real, target.root) && !LocalFiles::is_dir(target.root) &&
        !LocalFiles::create_dirs(target.root)) {
        return false;
    }
    const fs::path parent = target.real.parent_path();
    if (!LocalFiles::is_dir(parent) && !LocalFiles::create_dir(parent)) return false;

    std::string text = to_text(data);
    // Sealing comes after the conversion to text, matching load, which opens the container before
    // it parses.
    if (target.seal) text = _container.seal(text);
    return engine::AtomicFile::write(target.real, text);
}

bool FileHelper::exists(std::string_view path) const {
    return LocalFiles::is_file(get_real_path(path));
}

bool FileHelper::delete_file(std::string_view path) {
    const fs::path real = get_real_path(path);
    // A kept file may be the only copy of the player's data, so the call returns false and leaves
    // it.
    if (is_kept(real, "removing")) return false;
    return LocalFiles::remove(real);
}

bool FileHelper::dir_exists(std::string_view path) const {
    return LocalFiles::is_dir(get_real_path(path));
}

bool FileHelper::create_dir(std::string_view path) {
    const fs::path real = get_real_path(path);
    const fs::path root = _folder.root(account_id());
    // Creates the root only for a folder directly below it; a deeper folder doesn't trigger this.
    if (real.parent_path() == root && !LocalFiles::is_dir(root) && !LocalFiles::create_dirs(root)) return false;
    return LocalFiles::create_dir(real);
}

std::vector<std::string> FileHelper::get_files_in_dir(std::string_view path) const {
    return LocalFiles::list_files(get_real_path(path));
}

int FileHelper::remove_leftover_temporaries() {
    // Starts at the base folder, not at the current account's root.
    return engine::AtomicFile::remove_leftovers(_folder.base());
}

std::vector<FileHelper::UnreadableFile> FileHelper::take_unreadable_files() {
    // Empties the queue, so each file is handed out once. _kept isn't touched, and files listed
    // there stay barred.
    return std::exchange(_unreadable, {});
}

}  // namespace game
