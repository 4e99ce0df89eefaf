#pragma once
// The content record of one kind of hero. Definitions are loaded once and
// never changed; a hero in play is a Character that refers to one.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <span>
#include "engine/core/image.h"
#include "game/data/buff_stack.h"
#include "game/data/character_effect.h"
#include "game/data/enum_member.h"
#include "game/data/rarity.h"

namespace game {

class CharacterData {
public:
    // Numbers and member names are both stored (saves, squads, unlocks, statistics, links): never change them.
    enum Type {
        INVALID = 0,
        KNIGHT = 1,
        DWARF_DRUMMER = 2,
        DWARF_FIGHTER = 3,
        DOC = 4,
        ELF_HUNTER = 5,
        ELF_HEALER = 6,
        LIZARD_SCOUT = 7,
        LIZARD_GUARD = 8,
        WIZARD = 9,
        ANGEL = 10,
        ORC_WARRIOR = 11,
        ORC_SHAMAN = 12,
        ORC_MANIAC = 13,
        DEMON = 14,
        CAT_WITCH = 15,
        CAT_KNIGHT = 16,
        NECROMANCER = 17,
        SKELETON = 18,
        SLUG = 19,
        SLIME = 20,
        ZOMBIE = 21,
        ROGUE = 22,
        ELVEN_KING = 23,
        ELVEN_QUEEN = 24,
        GOLEM = 25,
        ELVEN_SOLDIER = 26,
        WOLFMAN = 27,
        TOADSTOOL = 28,
        DWARF_CLERIC = 29,
        ORC_PEON = 30,
        GOLDEN_KNIGHT = 31,
        PIRATE = 32,
        WORM = 33,
        PRINCESS = 34,
        KING = 35,
        PIRATE_CAPTAIN = 36,
        BUNNY = 37,
        HAMMERHEAD = 38,
        JESTER = 39,
        BARD = 40,
        AMAZON = 41,
        LOOTER = 42,
        ENCHANTRESS = 43,
        PORCUPINE = 44,
        THIEF = 45,
        BLOATER = 46,
        OCTOBUS = 47,
        PIRANHA = 48,
        TROOPER = 49,
        EMPRESS = 50,
        WARLORD = 51,
        OCCULTIST = 52,
        PRIESTESS = 53,
        ALCHEMIST = 54,
        DRUID = 55,
        DEATH_KNIGHT = 56,
        SCIENTIST = 57,
        WARDEN = 58,
        ARCHER = 59,
        RAT_KING = 60,
        BAT = 61,
        CACTUS = 62,
        CHEF = 63,
        MAID = 64,
        PRISONER = 65,
        CENTAUR = 66,
        DEVIL = 67,
        DRAGON_SLAYER = 68,
        FARMER = 69,
        BLACKSMITH = 70,
        ENGINEER = 71,
        MINER = 72,
        ENT = 73,
        EXECUTIONER = 74,
        ICE_SPIRIT = 75,
        FIRE_DRAGON = 76,
        FIRE_SPIRIT = 77,
        HARPY = 78,
        KINGUIN = 79,
        YETI = 80,
        DETECTIVE = 81,
        SCHOLAR = 82,
        SQUIRE = 83,
        MARSHMALLOW = 84,
        MINOTAUR = 85,
        MONK = 86,
        NUN = 87,
        PALADIN = 88,
        PENGUIN = 89,
        PIG = 90,
        POISON_RAT = 91,
        POPE = 92,
        PYROMANCER = 93,
        COWBOY = 94,
        RHINO = 95,
        SAND_WORM = 96,
        SATYR = 97,
        SCORPION = 98,
        SNOWMAN = 99,
        TURKEY = 100,
        TURTLE = 101,
        BONE_DRAGON = 102,
        WASP = 103,
        CHICKEN = 104,
        CYCLOPS = 105,
        FROG = 106,
        TAMER = 107,
        FLAME_PRIEST = 108,
        FLAME_HOG = 109,
        EVOKER = 110,
        CANDLE = 111,
        LAVA_GOLEM = 112,
        HELLHOUND = 113,
    };
    static constexpr int TYPE_COUNT = 114;

    // Scoped: DEVIL and INVALID are also hero types.
    enum class Tag {
        INVALID = 0,
        TANK = 1,
        HEALER = 2,
        DAMAGE_DEALER = 3,
        HUMAN = 4,
        ELF = 5,
        DWARF = 6,
        LIZARD = 7,
        MYTHIC = 8,
        ORC = 9,
        ECONOMY = 10,
        DEVIL = 11,
        CAT = 12,
        MONSTER = 13,
    };
    static constexpr int TAG_COUNT = 14;

    // Outline colours of the two sides, hexadecimal red, green, blue.
    static constexpr std::string_view TEAM_LEFT_COLOR = "5698cc";
    static constexpr std::string_view TEAM_RIGHT_COLOR = "da4e38";
    // Head icons are this many pixels square, with a one-pixel border around the crop.
    static constexpr int HEAD_ICON_SIZE = 12;

    // Small head images of one level, plain and outlined in each side's colour.
    struct HeadIcon {
        enum Type { BASE, LEFT_SIDE, RIGHT_SIDE };
        engine::Image base;
        engine::Image left_side;
        engine::Image right_side;
    };

    // One frame of a sprite frame set: the set's path under assets/, an animation, a frame number.
    struct SpriteFrame {
        std::string frames;
        std::string animation;
        int frame = 0;
        friend bool operator==(const SpriteFrame&, const SpriteFrame&) = default;
    };
    // Turns a frame reference into pixels; none when the asset cannot be read.
    using FrameLoader = std::function<std::optional<engine::Image>(const SpriteFrame&)>;

    Type type = INVALID;
    // Sprite frame sets by path under assets/; empty means none. Level 1 is always present.
    std::string sprite_frames_level_1;
    std::string sprite_frames_level_2;
    std::string sprite_frames_level_3;
    std::string name;
    int health = 5;
    int attack = 2;
    std::string description;
    // Carried by content; sell prices come from the run-time hero.
    int base_sell_value = 1;
    int max_level = 3;
    Rarity::Value rarity = Rarity::COMMON;
    BuffStack::Type stack_type = BuffStack::INVALID;
    int stack_amount = 0;
    std::vector<Tag> tags;
    // Exactly one in every definition.
    std::vector<CharacterEffect> effects;
    // Sound path under assets/; empty means none.
    std::string buy_sound;

    // Level 1 for experience 0 and 1, 2 for 2 to 4, 3 for 5.
    static int get_level(int experience);
    // Rarity number plus 1.
    int get_base_cost() const { return static_cast<int>(rarity) + 1; }
    // The frame set of a level, falling back to level 3 for a missing level 2, then to level 1.
    const std::string& get_sprite_frames(int level) const;
    // Frame 0 of the "idle" animation of the level's frame set.
    SpriteFrame get_icon(int level) const;
    // The 12 x 12 head icon of a level, built from the level's icon on first request and cached
    // (main thread only: the cache is shared by every hero of the type).
    // An icon that cannot be loaded gives an empty image and is tried again next time.
    const engine::Image& get_head_icon(int level, HeadIcon::Type type, const FrameLoader& load) const;
    // The three head images of an icon image.
    static HeadIcon make_head_icon(const engine::Image& icon);

    std::string_view get_type_name() const { return type_name(type); }
    // Member name of a type number ("KNIGHT"); empty for unknown numbers.
    static std::string_view type_name(int type);
    static std::optional<Type> type_from_name(std::string_view name);
    static bool is_valid_type(int value) { return value >= 0 && value < TYPE_COUNT; }

    static engine::Color8 get_tag_color(Tag tag);
    // "Tank", "Healer", "Damage Dealer", otherwise the member name in capitals.
    static std::string_view get_tag_name(Tag tag);
    // Member name of a tag as content writes it ("DAMAGE_DEALER"); empty for unknown numbers.
    static std::string_view tag_member_name(int tag);
    static std::optional<Tag> tag_from_member_name(std::string_view name);
    // The names of types and tags as (name, value) pairs.
    friend std::span<const EnumMember<Type>> enum_members(Type);
    friend std::span<const EnumMember<Tag>> enum_members(Tag);

private:
    // One slot per level. Not copied: a copy of a definition builds its own icons.
    struct HeadIconCache {
        std::array<std::optional<HeadIcon>, 3> slots;
        HeadIconCache() = default;
        HeadIconCache(const HeadIconCache&) {}
        HeadIconCache& operator=(const HeadIconCache&) { return *this; }
        HeadIconCache(HeadIconCache&&) = default;
        HeadIconCache& operator=(HeadIconCache&&) = default;
    };
    mutable HeadIconCache _head_icons;
};

}  // namespace game
