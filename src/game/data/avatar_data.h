#pragma once
// One avatar the player may choose. The type number is stored in the profile
// and travels with squads, so the numbering is fixed.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.h"
#include "game/data/text_mark.h"

#include "game/data/enum_member.h"

namespace game {

// Where the pictures of platform accounts come from: the platform layer.
class AvatarSource {
public:
    virtual ~AvatarSource() = default;
    // Whether the provider names the connected platform (never "no platform").
    virtual bool provides_avatars_of(std::string_view provider) const = 0;
    // The picture of an account ("-1": the player's own); an answer for an owner that has gone is dropped.
    virtual void load_platform_avatar(std::string_view provider, std::string_view external_id,
                                      std::function<void(const engine::Image&)> on_loaded,
                                      std::weak_ptr<const void> owner) = 0;
};

class AvatarData {
public:
    enum Type : int { PLATFORM = 0, DEFAULT = 2, DOC = 3, LIZARD = 4, WIZARD = 5, PIRATE = 6, CAT_WITCH = 7 };
    static constexpr std::array<EnumMember<Type>, 7> TYPE_MEMBERS{{
        {"PLATFORM", Type::PLATFORM},
        {"DEFAULT", Type::DEFAULT},
        {"DOC", Type::DOC},
        {"LIZARD", Type::LIZARD},
        {"WIZARD", Type::WIZARD},
        {"PIRATE", Type::PIRATE},
        {"CAT_WITCH", Type::CAT_WITCH},
    }};
    friend constexpr std::span<const EnumMember<Type>> enum_members(Type) { return TYPE_MEMBERS; }

    Type type = Type::PLATFORM;
    std::string icon;  // asset path
    int unlock_level = 0;

    // Shown on a locked avatar or background, the level filled in.
    static constexpr std::string_view LOCKED_TEXT = mark_text("Unlocked at player level {level}");

    // What load_icon delivers: an account's picture from the platform, or a record's icon.
    struct Picture {
        engine::Image platform_image;  // empty unless from the platform
        std::string icon;              // asset path, when not from the platform
    };
    using OnPicture = std::function<void(const Picture&)>;

    // The picture of an avatar type as its owner sees it: the owner's platform
    // picture for PLATFORM when that is the connected platform, otherwise the
    // first record of the type (DEFAULT in place of PLATFORM), at once. No
    // record of the type: not called.
    static void load_icon(int type, std::string_view provider, std::string_view external_id,
                          const std::vector<std::shared_ptr<const AvatarData>>& avatars, AvatarSource* platform,
                          OnPicture on_loaded, std::weak_ptr<const void> owner = {});

    std::string_view get_type_name() const { return enum_name<Type>(TYPE_MEMBERS, type); }
    // The platform's picture always; any other from its unlock level on.
    bool is_available(int player_level) const { return type == PLATFORM || player_level >= unlock_level; }
};

}  // namespace game
