#pragma once
// One banner flair: a drawing effect applied to the player's banner panel.
// The renderer has no shader materials: the material is a small picture that
// the panel animates by the motion its file name stands for (embers rise,
// snow falls, sparkles twinkle, bubbles drift).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/data/enum_member.h"

namespace game {

class BannerFlairData {
public:
    enum Type : int { NONE = 0, EMBERS = 1, SPARKLES = 2, SNOW = 3, BUBBLES = 4 };
    static constexpr std::array<EnumMember<Type>, 5> TYPE_MEMBERS{{
        {"NONE", Type::NONE},
        {"EMBERS", Type::EMBERS},
        {"SPARKLES", Type::SPARKLES},
        {"SNOW", Type::SNOW},
        {"BUBBLES", Type::BUBBLES},
    }};
    friend constexpr std::span<const EnumMember<Type>> enum_members(Type) { return TYPE_MEMBERS; }

    Type type = Type::NONE;
    std::string shader_material;  // asset path of the effect's picture; none: a plain panel

    std::string_view get_type_name() const { return enum_name<Type>(TYPE_MEMBERS, type); }
};

}  // namespace game
