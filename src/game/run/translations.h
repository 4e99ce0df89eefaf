#pragma once
// The translation tables of every language the game ships, one PO file per
// locale ("de_DE.po") in the content folder "translations". English needs no
// table: its texts are the keys. A locale is only ever looked up in this
// list, never turned into a path.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/run/translation.h"

namespace game {

class Translations {
public:
    static constexpr std::string_view FOLDER = "translations";
    static constexpr std::string_view ENGLISH = "en";

    // Reads every "<locale>.po" directly inside the folder; a file that does not
    // read logs one line and is left out. A missing folder gives no tables.
    static Translations load_folder(const std::filesystem::path& folder);

    // "de", "de_DE", "zh_TW": two or three small letters, then "_" and two capitals.
    static bool is_locale_name(std::string_view text);

    void add(std::string locale, Translation table);
    // The table of exactly this locale, or null.
    const Translation* find(std::string_view locale) const;
    // The loaded locale that serves `wanted`: the same one, else one of its language ("de_AT" and "de"
    // find "de_DE"), preferring the region named like the language, else the first. Empty when none.
    std::string match(std::string_view wanted) const;
    // The loaded locales, sorted (English is not among them).
    std::vector<std::string> locales() const;

private:
    std::map<std::string, Translation, std::less<>> _tables;
};

}  // namespace game
