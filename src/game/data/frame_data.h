#pragma once
// One portrait frame, unlocked by the highest rating ever reached.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/data/enum_member.h"
#include "game/data/text_mark.h"

namespace game {

class FrameData {
public:
    enum Type : int {
        NONE = 0,
        BRONZE = 1,
        SILVER = 2,
        GOLD = 3,
        PLATINUM = 4,
        DIAMOND = 5,
        MASTER = 6,
        GRANDMASTER = 7,
        KNIGHT = 8,
    };
    static constexpr std::array<EnumMember<Type>, 9> TYPE_MEMBERS{{
        {"NONE", Type::NONE},
        {"BRONZE", Type::BRONZE},
        {"SILVER", Type::SILVER},
        {"GOLD", Type::GOLD},
        {"PLATINUM", Type::PLATINUM},
        {"DIAMOND", Type::DIAMOND},
        {"MASTER", Type::MASTER},
        {"GRANDMASTER", Type::GRANDMASTER},
        {"KNIGHT", Type::KNIGHT},
    }};
    friend constexpr std::span<const EnumMember<Type>> enum_members(Type) { return TYPE_MEMBERS; }

    Type type = Type::BRONZE;
    std::string icon;  // asset path
    int unlock_elo = 0;

    // Shown on a locked frame, the rating filled in.
    static constexpr std::string_view LOCKED_TEXT = mark_text("Unlocked at {amount} {MMR}");

    std::string_view get_type_name() const { return enum_name<Type>(TYPE_MEMBERS, type); }
    // From the highest rating the player ever reached.
    bool is_available(int highest_elo) const { return highest_elo >= unlock_elo; }
};

}  // namespace game
