#pragma once
// The feature tags of a build ("demo", "steam", "web", ...). The game takes
// them from the build; tests construct any set they need.

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace game {

class BuildFeatures {
public:
    BuildFeatures() = default;
    BuildFeatures(std::initializer_list<std::string_view> tags);

    // The tags this build was configured with.
    static BuildFeatures from_build();

    bool has(std::string_view tag) const;
    void add(std::string_view tag);
    void remove(std::string_view tag);
    const std::set<std::string, std::less<>>& tags() const { return _tags; }
    // Tags joined for the start line, e.g. " [demo, steam]"; empty without tags.
    std::string describe() const;

    static bool is_known(std::string_view tag);

private:
    std::set<std::string, std::less<>> _tags;
};

}  // namespace game
