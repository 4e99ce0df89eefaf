#pragma once
// What one key of a content record holds, for listings and checks.

#include <string>

namespace game {

struct KeyDescription {
    std::string name;
    std::string type;           // "integer", "member of Rarity", "list of CharacterEffect"...
    std::string default_value;  // as it would be written in a file; "none" for an absent record
    std::string range;          // "1..3", "at least 0", or empty
    bool required = false;
};

}  // namespace game
