/*
 * Turns the numbers in a hero definition into levels, names, colours and head icons. Type and tag
 * names sit in tables indexed by enum number, and lookups in both directions use the same table.
 * For a head icon, get_head_icon has the caller's loader read the level's frame, lets
 * make_head_icon crop and outline it, and keeps the result in a slot for that level, so later
 * requests do no image work.
 */
#include "game/data/character_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "game/data/enum_member.h"
#include "game/data/text_mark.h"

namespace game {

namespace {

// Position carries the meaning: KNIGHT at index 1 is Type 1. A name inserted in the middle would
// shift those behind it, so an addition goes at the end, together with the enum and TYPE_COUNT.
constexpr std::array<std::string_view, CharacterData::TYPE_COUNT> TYPE_NAMES = {
    "INVALID",      "KNIGHT",         "DWARF_DRUMMER", "DWARF_FIGHTER", "DOC",         "ELF_HUNTER",    "ELF_HEALER",
    "LIZARD_SCOUT", "LIZARD_GUARD",   "WIZARD",        "ANGEL",         "ORC_WARRIOR", "ORC_SHAMAN",    "ORC_MANIAC",
    "DEMON",        "CAT_WITCH",      "CAT_KNIGHT",    "NECROMANCER",   "SKELETON",    "SLUG",          "SLIME",
    "ZOMBIE",       "ROGUE",          "ELVEN_KING",    "ELVEN_QUEEN",   "GOLEM",       "ELVEN_SOLDIER", "WOLFMAN",
    "TOADSTOOL",    "DWARF_CLERIC",   "ORC_PEON",      "GOLDEN_KNIGHT", "PIRATE",      "WORM",          "PRINCESS",
    "KING",         "PIRATE_CAPTAIN", "BUNNY",         "HAMMERHEAD",    "JESTER",      "BARD",          "AMAZON",
    "LOOTER",       "ENCHANTRESS",    "PORCUPINE",     "THIEF",         "BLOATER",     "OCTOBUS",       "PIRANHA",
    "TROOPER",      "EMPRESS",        "WARLORD",       "OCCULTIST",     "PRIESTESS",   "ALCHEMIST",     "DRUID",
    "DEATH_KNIGHT", "SCIENTIST",      "WARDEN",        "ARCHER",        "RAT_KING",    "BAT",           "CACTUS",
    "CHEF",         "MAID",           "PRISONER",      "CENTAUR",       "DEVIL",       "DRAGON_SLAYER", "FARMER",
    "BLACKSMITH",   "ENGINEER",       "MINER",         "ENT",           "EXECUTIONER", "ICE_SPIRIT",    "FIRE_DRAGON",
    "FIRE_SPIRIT",  "HARPY",          "KINGUIN",       "YETI",          "DETECTIVE",   "SCHOLAR",       "SQUIRE",
    "MARSHMALLOW",  "MINOTAUR",       "MONK",          "NUN",           "PALADIN",     "PENGUIN",       "PIG",
    "POISON_RAT",   "POPE",           "PYROMANCER",    "COWBOY",        "RHINO",       "SAND_WORM",     "SATYR",
    "SCORPION",     "SNOWMAN",        "TURKEY",        "TURTLE",        "BONE_DRAGON", "WASP",          "CHICKEN",
    "CYCLOPS",      "FROG",           "TAMER",         "FLAME_PRIEST",  "FLAME_HOG",   "EVOKER",        "CANDLE",
    "LAVA_GOLEM",   "HELLHOUND",
};

// Also the names the heroes' tags show (translated) after the first three.
constexpr std::array<std::string_view, CharacterData::TAG_COUNT> TAG_MEMBER_NAMES = {
    "INVALID",
    "TANK",
    "HEALER",
    "DAMAGE_DEALER",
    mark_text("HUMAN"),
    mark_text("ELF"),
    mark_text("DWARF"),
    mark_text("LIZARD"),
    mark_text("MYTHIC"),
    mark_text("ORC"),
    mark_text("ECONOMY"),
    mark_text("DEVIL"),
    mark_text("CAT"),
    mark_text("MONSTER"),
};

// The colour get_tag_color gives for tags without one of their own, such as ORC or CAT.
constexpr engine::Color8 MAGENTA{255, 0, 255, 255};

// Topmost row a head crop may start at: heads never sit lower on the 32-pixel cell.
constexpr int LOWEST_HEAD_TOP = 22;
// With one pixel of border on each side, 10 makes the 12 of HEAD_ICON_SIZE. A crop starting at row
// 22 ends exactly at the bottom of the cell.
constexpr int HEAD_CROP_SIZE = 10;

// Expects six hexadecimal digits with no prefix: "5698cc" gives 86, 152 and 204. A missing pair
// makes substr or stoi throw.
engine::Color8 color_from_hex(std::string_view hex) {
    auto channel = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    };
    return engine::Color8{channel(0), channel(2), channel(4), 255};
}

bool is_opaque_enough(engine::Color8 c) {
    return c.a > 127;
}  // alpha above 0.5

}  // namespace

int CharacterData::get_level(int experience) {
    ENGINE_ASSERT(experience >= 0 && experience <= 5, "experience must be 0 to 5");
    if (experience >= 5) return 3;
    if (experience >= 2) return 2;
    return 1;
}

// A level 3 without its own set goes straight to level 1, even if level 2 has one. The reference
// points into this definition and lives no longer than it.
const std::string& CharacterData::get_sprite_frames(int level) const {
    if (level == 1) return sprite_frames_level_1;
    if (level == 2 && !sprite_frames_level_2.empty()) return sprite_frames_level_2;
    if (!sprite_frames_level_3.empty()) return sprite_frames_level_3;
    return sprite_frames_level_1;
}

CharacterData::SpriteFrame CharacterData::get_icon(int level) const {
    return SpriteFrame{get_sprite_frames(level), "idle", 0};
}

CharacterData::HeadIcon CharacterData::make_head_icon(const engine::Image& icon) {
    const engine::RectI used = icon.get_used_rect();
    // Starting one row above the topmost used row leaves a gap over the head: a used.y of 12 gives
    // 11, while 30 is held at 22.
    const int top = std::min(used.y - 1, LOWEST_HEAD_TOP);

    int first = -1;
    int last = 0;
    bool found = false;
    // Only the top used row is scanned, so the crop is centred on the top of the head and not on
    // the whole figure. Gaps between the first and last pixel do not matter.
    for (int x = used.x; x < used.x + used.w; ++x) {
        if (!is_opaque_enough(icon.get_pixel(x, used.y))) continue;
        if (!found) first = x;
        last = x;
        found = true;
    }
    // Pixels 14 to 17 give 14 + lround(1.5) = 16 and a crop of columns 11 to 20. If no pixel
    // passed, -1 and 0 give a centre of 0.
    const int centre = first + static_cast<int>(std::lround((last - first) * 0.5));

    const engine::Image crop =
        icon.get_region(engine::RectI{centre - HEAD_CROP_SIZE / 2, top, HEAD_CROP_SIZE, HEAD_CROP_SIZE});
    HeadIcon result;
    result.base = engine::Image(HEAD_ICON_SIZE, HEAD_ICON_SIZE);
    // The offset of 1 keeps a border free, so the outline has room even where the crop is opaque
    // up to its edge.
    result.base.blit(crop, 1, 1);

    // Transparent pixels touching an opaque one, row by row.
    std::vector<std::pair<int, int>> outline;
    const engine::Image& b = result.base;
    // Neighbours of border pixels fall outside the image; the range test counts them as not opaque
    // and must run before get_pixel.
    auto opaque_at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < HEAD_ICON_SIZE && y < HEAD_ICON_SIZE && is_opaque_enough(b.get_pixel(x, y));
    };
    for (int y = 0; y < HEAD_ICON_SIZE; ++y) {
        for (int x = 0; x < HEAD_ICON_SIZE; ++x) {
            // Only fully transparent pixels can become outline. One with alpha 1 to 127 is neither
            // painted over nor counted as opaque, so it keeps its own colour. Diagonal contact
            // does not count.
            if (b.get_pixel(x, y).a != 0) continue;
            if (opaque_at(x - 1, y) || opaque_at(x + 1, y) || opaque_at(x, y - 1) || opaque_at(x, y + 1)) {
                outline.emplace_back(x, y);
            }
        }
    }

    result.left_side = engine::Image(HEAD_ICON_SIZE, HEAD_ICON_SIZE);
    result.left_side.blit(crop, 1, 1);
    result.right_side = engine::Image(HEAD_ICON_SIZE, HEAD_ICON_SIZE);
    result.right_side.blit(crop, 1, 1);
    const engine::Color8 left = color_from_hex(TEAM_LEFT_COLOR);
    const engine::Color8 right = color_from_hex(TEAM_RIGHT_COLOR);
    // The positions were collected from base, which stays unpainted, so one list serves both sides
    // and the outline stays one pixel wide.
    for (auto [x, y] : outline) {
        result.left_side.set_pixel(x, y, left);
        result.right_side.set_pixel(x, y, right);
    }
    return result;
}

const engine::Image& CharacterData::get_head_icon(int level, HeadIcon::Type icon_type, const FrameLoader& load) const {
    ENGINE_ASSERT(level >= 1 && level <= 3, "head icon level must be 1 to 3");
    static const engine::Image EMPTY;
    const size_t slot = static_cast<size_t>(std::clamp(level, 1, 3) - 1);
    // One load fills all three variants, so asking for another icon_type later does not call load
    // again. An empty load function counts as a failed load.
    if (!_head_icons.slots[slot]) {
        std::optional<engine::Image> icon = load ? load(get_icon(level)) : std::nullopt;
        if (!icon) return EMPTY;
        _head_icons.slots[slot] = make_head_icon(*icon);
    }
    const HeadIcon& cached = *_head_icons.slots[slot];
    switch (icon_type) {
        case HeadIcon::LEFT_SIDE: return cached.left_side;
        case HeadIcon::RIGHT_SIDE: return cached.right_side;
        default: return cached.base;
    }
}

std::string_view CharacterData::type_name(int value) {
    return member_of_number(TYPE_NAMES, value);
}

std::span<const EnumMember<CharacterData::Type>> enum_members(CharacterData::Type) {
    return NumberedMembers<CharacterData::Type, TYPE_NAMES>::TABLE;
}

std::span<const EnumMember<CharacterData::Tag>> enum_members(CharacterData::Tag) {
    return NumberedMembers<CharacterData::Tag, TAG_MEMBER_NAMES>::TABLE;
}

std::optional<CharacterData::Type> CharacterData::type_from_name(std::string_view type_name_) {
    return member_from_name<Type>(TYPE_NAMES, type_name_);
}

engine::Color8 CharacterData::get_tag_color(Tag tag) {
    switch (tag) {
        case Tag::TANK: return {0x41, 0x69, 0xE1, 255};
        case Tag::HEALER: return {0x00, 0xFF, 0x7F, 255};
        case Tag::DAMAGE_DEALER: return {0xE9, 0x96, 0x7A, 255};
        case Tag::HUMAN: return {0xFF, 0xF8, 0xDC, 255};
        case Tag::ELF: return {0x00, 0x64, 0x00, 255};
        case Tag::DWARF: return {0x69, 0x69, 0x69, 255};
        case Tag::LIZARD: return {0x9A, 0xCD, 0x32, 255};
        case Tag::MYTHIC: return {0xF8, 0xF8, 0xFF, 255};
        default: return MAGENTA;
    }
}

// Gives text for display. The table behind tag_from_member_name holds "DAMAGE_DEALER", not "Damage
// Dealer", so names meant to be read back come from tag_member_name.
std::string_view CharacterData::get_tag_name(Tag tag) {
    switch (tag) {
        case Tag::TANK: return mark_text("Tank");
        case Tag::HEALER: return mark_text("Healer");
        case Tag::DAMAGE_DEALER: return mark_text("Damage Dealer");
        default: return tag_member_name(static_cast<int>(tag));
    }
}

std::string_view CharacterData::tag_member_name(int tag) {
    return member_of_number(TAG_MEMBER_NAMES, tag);
}

std::optional<CharacterData::Tag> CharacterData::tag_from_member_name(std::string_view member) {
    return member_from_name<Tag>(TAG_MEMBER_NAMES, member);
}

}  // namespace game
