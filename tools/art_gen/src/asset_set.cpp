/*
 * Collects generated files in a map from relative path to bytes, then reconciles that map with a
 * folder on disk. The add methods touch memory alone; write and compare walk the map in path order
 * and both finish with stale_files, so a comparison lists as stale what a successful write would
 * remove. Adding a path twice keeps the later content.
 */
#include "asset_set.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace art {

namespace fs = std::filesystem;

// If encoding fails, the log line is the only sign, and an entry already held under this path
// stays.
void AssetSet::add_png(const std::string& path, const engine::Image& image) {
    auto bytes = image.encode_png();
    if (!bytes) {
        engine::log::error("art", "cannot encode {}", path);
        return;
    }
    _files[path] = std::move(*bytes);
}

void AssetSet::add_text(const std::string& path, const std::string& text) {
    _files[path] = std::vector<uint8_t>(text.begin(), text.end());
}

size_t AssetSet::total_bytes() const {
    size_t n = 0;
    for (const auto& [path, bytes] : _files) n += bytes.size();
    return n;
}

// Whatever lies in a managed folder without being a key of the map counts as stale, so all files
// must be added before this runs.
std::vector<std::string> AssetSet::stale_files(const std::string& root, const std::vector<std::string>& managed) const {
    std::vector<std::string> out;
    for (const auto& folder : managed) {
        fs::path dir = fs::path(root) / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            // Hand-written notes live beside the pictures.
            if (entry.path().extension() == ".md") continue;
            // The map is keyed by paths with forward slashes, hence the generic form on every
            // platform.
            std::string rel = fs::relative(entry.path(), root).generic_string();
            if (!_files.count(rel)) out.push_back(rel);
        }
    }
    // Directory iteration has no fixed order; sorting keeps reports repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// A failure returns at once: files replaced so far stay replaced, and no stale file is removed.
bool AssetSet::write(const std::string& root, const std::vector<std::string>& managed) const {
    for (const auto& [path, bytes] : _files) {
        fs::path target = fs::path(root) / path;
        fs::create_directories(target.parent_path());
        // Leave unchanged files alone, so their times stay put.
        {
            std::ifstream in(target, std::ios::binary);
            if (in) {
                std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (old == bytes) continue;
            }
        }
        fs::path temp = target;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Flushing here brings a full disk to light in the check below; the destructor would
            // swallow the error.
            out.flush();
            if (!out) {
                engine::log::error("art", "cannot write {}", temp.string());
                return false;
            }
        }
        std::error_code ec;
        fs::rename(temp, target, ec);
        if (ec) {
            engine::log::error("art", "cannot rename {}: {}", temp.string(), ec.message());
            return false;
        }
    }
    // A .tmp file left in a managed folder by an interrupted run is no key either, so it goes here
    // too.
    auto stale = stale_files(root, managed);
    for (const auto& rel : stale) fs::remove(fs::path(root) / rel);
    if (!stale.empty()) engine::log::info("art", "removed {} files the sources no longer make", stale.size());
    return true;
}

std::vector<std::string> AssetSet::compare(const std::string& root, const std::vector<std::string>& managed) const {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : _files) {
        std::ifstream in(fs::path(root) / path, std::ios::binary);
        if (!in) {
            out.push_back("missing " + path);
            continue;
        }
        std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old != bytes) out.push_back("differs " + path);
    }
    for (const auto& rel : stale_files(root, managed)) out.push_back("stale " + rel);
    return out;
}

}  // namespace art
