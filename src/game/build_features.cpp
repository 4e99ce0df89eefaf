/*
 * Keeps a sorted set of feature tags checked against a fixed list when added; lookup and removal
 * accept any string and treat an unlisted one as absent.
 */
#include "game/build_features.h"

#include "engine/core/assert.h"

namespace game {

namespace {
constexpr std::string_view KNOWN[] = {"demo",    "steam",      "mobile",         "web",      "dev_server",
                                      "vandrel", "crazygames", "steam_playtest", "headless", "cheats_enabled"};
}

BuildFeatures::BuildFeatures(std::initializer_list<std::string_view> tags) {
    for (auto t : tags) add(t);
}

bool BuildFeatures::is_known(std::string_view tag) {
    for (auto k : KNOWN) {
        if (k == tag) return true;
    }
    return false;
}

bool BuildFeatures::has(std::string_view tag) const {
    // The set's transparent comparator lets find() take the view without building a string.
    return _tags.find(tag) != _tags.end();
}

void BuildFeatures::add(std::string_view tag) {
    ENGINE_ASSERT(is_known(tag), "unknown build feature");
    // Adding a tag already present changes nothing.
    _tags.emplace(tag);
}

void BuildFeatures::remove(std::string_view tag) {
    auto it = _tags.find(tag);
    if (it != _tags.end()) _tags.erase(it);
}

std::string BuildFeatures::describe() const {
    if (_tags.empty()) return {};
    // The leading space lets the result follow other text directly; steam added before demo still
    // gives " [demo, steam]".
    std::string out = " [";
    bool first = true;
    for (const auto& t : _tags) {
        if (!first) out += ", ";
        out += t;
        first = false;
    }
    out += "]";
    return out;
}

}  // namespace game
