#pragma once
// How the content loader finds the member names of an enumeration: through
// enum_members(E), found next to the enumeration's class by argument-dependent
// look-up. Enumerations that do not offer it get a specialisation here.

#include <span>
#include <string>

#include "game/data/enum_member.h"

namespace game {

template <typename E>
struct EnumTraits {
    static std::span<const EnumMember<E>> members() { return enum_members(E{}); }
};

// "ARMOR, POWER, ..." for short tables, else the number of names.
template <typename E>
std::string describe_members() {
    auto members = EnumTraits<E>::members();
    if (members.size() > 12) return "one of " + std::to_string(members.size()) + " member names";
    std::string out;
    for (const auto& m : members) {
        if (!out.empty()) out += ", ";
        out += m.name;
    }
    return "one of " + out;
}

}  // namespace game
