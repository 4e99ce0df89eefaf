/*
 * Parses the hero text file into descriptors and answers lookups by key and level. The loader
 * splits lines into words, opens a descriptor at a type name and stores the key=value words that
 * follow under the level they start from. Lookups then pick the value in force at a level, and the
 * typed getters build on that one search.
 */
#include "hero_descriptor.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.h"

namespace art {

std::optional<std::string> HeroDescriptor::get(const std::string& key, int level) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    std::optional<std::string> best;
    // The inner map iterates in ascending level order, so the last match wins: with hat=cap and
    // hat@2=crown, level 1 gives cap and level 3 gives crown.
    for (const auto& [from, value] : it->second)
        if (from <= level) best = value;
    return best;
}

std::string HeroDescriptor::get_or(const std::string& key, int level, const std::string& fallback) const {
    return get(key, level).value_or(fallback);
}

int HeroDescriptor::get_int(const std::string& key, int level, int fallback) const {
    auto v = get(key, level);
    if (!v) return fallback;
    return std::atoi(v->c_str());
}

std::vector<std::string> HeroDescriptor::get_list(const std::string& key, int level) const {
    std::vector<std::string> out;
    auto v = get(key, level);
    // Writing "none" at a higher level lets a hero drop a list that a lower level set.
    if (!v || *v == "none") return out;
    std::istringstream in(*v);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

std::optional<std::vector<HeroDescriptor>> HeroDescriptor::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::log::error("art", "cannot open {}", path);
        return std::nullopt;
    }
    std::vector<HeroDescriptor> out;
    std::set<std::string> seen;
    std::string line;
    int number = 0;
    HeroDescriptor* current = nullptr;
    while (std::getline(in, line)) {
        ++number;
        // Comments are whole lines; '#' inside a value starts a colour.
        if (auto first = line.find_first_not_of(" \t"); first != std::string::npos && line[first] == '#') continue;
        std::istringstream words(line);
        std::string word;
        bool first = true;
        // A line starting with blanks continues the hero above it.
        bool continuation = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        while (words >> word) {
            if (first && !continuation) {
                first = false;
                if (word.find('=') != std::string::npos || !seen.insert(word).second) {
                    engine::log::error("art", "{}:{}: expected a new hero type name, got \"{}\"", path, number, word);
                    return std::nullopt;
                }
                out.emplace_back();
                // Points into the vector, whose growth can move its elements, so it must be taken
                // again after every emplace_back.
                current = &out.back();
                current->type_name = word;
                current->line = number;
                continue;
            }
            first = false;
            auto eq = word.find('=');
            if (eq == std::string::npos || eq == 0 || current == nullptr) {
                engine::log::error("art", "{}:{}: expected key=value, got \"{}\"", path, number, word);
                return std::nullopt;
            }
            std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            int level = 1;
            if (auto at = key.find('@'); at != std::string::npos) {
                // A suffix that is not a number reads as 0 and so fails the range check below.
                level = std::atoi(key.substr(at + 1).c_str());
                key.resize(at);
                if (level < 1 || level > 3) {
                    engine::log::error("art", "{}:{}: level of \"{}\" must be 1 to 3", path, number, word);
                    return std::nullopt;
                }
            }
            // Repeating a key with the same level replaces the earlier value.
            current->set(key, level, value);
        }
    }
    return out;
}

}  // namespace art
