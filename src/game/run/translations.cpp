/*
 * Loads the PO files of a folder into a map from locale name to table and picks the table that
 * serves a wanted locale. load_folder() filters by file name and size before it parses, then hands
 * each table to add(). match() gives the name of a loaded locale, which find() turns into the
 * table. The map is sorted, which fixes the order of locales() and the fallback in match().
 */
#include "game/run/translations.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace game {

namespace {

constexpr std::string_view LOG = "content";
// Far above any real table; a bigger file is not read.
constexpr std::uintmax_t MAX_FILE_BYTES = 8u << 20;

bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

bool Translations::is_locale_name(std::string_view text) {
    // Counts the leading small letters: "zh_TW" gives 2, and its size 5 equals 2 + 3. The size is
    // compared before the fixed positions are read.
    size_t letters = 0;
    while (letters < text.size() && is_lower(text[letters])) ++letters;
    if (letters < 2 || letters > 3) return false;
    if (letters == text.size()) return true;
    return text.size() == letters + 3 && text[letters] == '_' && is_upper(text[letters + 1]) &&
           is_upper(text[letters + 2]);
}

Translations Translations::load_folder(const std::filesystem::path& folder) {
    Translations out;
    std::error_code ec;
    // The overload with an error code reports a missing folder as false instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) return out;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (item.path().extension() == ".po") files.push_back(item.path());
    }
    // Directory order is unspecified; sorting makes the order of the log lines repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string locale = path.stem().string();
        if (!is_locale_name(locale) || locale == ENGLISH) {
            engine::log::warning(LOG, "{}: not a locale name, left out", path.filename().string());
            continue;
        }
        // The size is checked before anything is read, so an oversized file never gets into
        // memory.
        auto size = std::filesystem::file_size(path, ec);
        if (ec || size > MAX_FILE_BYTES) {
            engine::log::warning(LOG, "{}: cannot be read, left out", path.filename().string());
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<Translation::Issue> issues;
        Translation parsed = Translation::parse_po(text, &issues);
        for (const auto& issue : issues) {
            engine::log::warning(LOG, "{}: line {}: {}", path.filename().string(), issue.line, issue.what);
        }
        // A table with issues is added all the same, with the entries that did read.
        out.add(std::move(locale), std::move(parsed));
    }
    return out;
}

void Translations::add(std::string locale, Translation table) {
    // A second table for a locale replaces the first in place; pointers from find() stay valid,
    // but texts viewed in the old table do not.
    _tables.insert_or_assign(std::move(locale), std::move(table));
}

const Translation* Translations::find(std::string_view locale) const {
    auto found = _tables.find(locale);
    return found == _tables.end() ? nullptr : &found->second;
}

std::string Translations::match(std::string_view wanted) const {
    if (_tables.contains(wanted)) return std::string(wanted);
    // Without '_' the search gives npos and substr() takes the whole text as the language.
    std::string_view language = wanted.substr(0, wanted.find('_'));
    if (language.empty()) return {};
    std::string first;
    for (const auto& [locale, table] : _tables) {
        std::string_view own = std::string_view(locale).substr(0, locale.find('_'));
        if (own != language) continue;
        // A locale without a region must not reach substr(): for "de" the position 3 lies past its
        // size 2 and would throw.
        std::string_view region = locale.size() > own.size() ? std::string_view(locale).substr(own.size() + 1) : "";
        // Compares the region with the language in capitals. For "de_AT" with "de_CH" and "de_DE"
        // loaded, "de_CH" is noted as first, then "DE" matches "de" and "de_DE" is returned.
        bool named_alike =
            region.size() == language.size() && std::equal(region.begin(), region.end(), language.begin(),
                                                           [](char r, char l) { return r == l - 'a' + 'A'; });
        if (named_alike) return locale;
        if (first.empty()) first = locale;
    }
    return first;
}

std::vector<std::string> Translations::locales() const {
    std::vector<std::string> out;
    out.reserve(_tables.size());
    for (const auto& [locale, table] : _tables) out.push_back(locale);
    return out;
}

}  // namespace game
