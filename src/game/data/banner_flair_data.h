#pragma once
// One banner flair: a drawing effect applied to the player's banner panel.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/data/enum_member.h"

namespace game {

class BannerFlairData {
public:
    enum Type : int { NONE = 0 };
    static constexpr std::array<EnumMember<Type>, 1> TYPE_MEMBERS{{{"NONE", Type::NONE}}};
    friend constexpr std::span<const EnumMember<Type>> enum_members(Type) { return TYPE_MEMBERS; }

    Type type = Type::NONE;
    std::string shader_material;  // asset path of the drawing effect

    std::string_view get_type_name() const { return enum_name<Type>(TYPE_MEMBERS, type); }
};

}  // namespace game
