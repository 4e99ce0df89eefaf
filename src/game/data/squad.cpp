/*
 * Copies squads, writes them as JSON and rebuilds them from it, checking what it reads. to_dict
 * hands each hero to char_to_dict; from_dict goes the other way through dict_to_char and then lets
 * side_problem judge the heroes together. Two levels of strictness apply: a plain value of the
 * wrong kind or beyond its integer type is logged and replaced by its default, while an unusable
 * hero, cell or stack entry refuses the whole squad. The writer omits permanent values equal to
 * the battle ones, and the reader's defaults depend on that.
 */
#include "game/data/squad.h"

#include <limits>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"

namespace game {

namespace {

constexpr std::string_view LOG_DOMAIN = "squad";

namespace fields = engine::json_fields;

// Integer of a key: the default when absent; the default and one logged line when of the wrong kind or
// beyond [low, high].
int64_t read_int64(const nlohmann::json& dict, const char* key, int64_t fallback, const std::string& where,
                   int64_t low = std::numeric_limits<int64_t>::min(),
                   int64_t high = std::numeric_limits<int64_t>::max()) {
    const nlohmann::json* value = fields::member(dict, key);
    if (!value) return fallback;
    if (!value->is_number_integer()) {
        engine::log::warning(LOG_DOMAIN, "{}.{}: expected an integer, using {}", where, key, fallback);
        return fallback;
    }
    const auto n = fields::integer(*value, low, high);
    if (!n) {
        engine::log::warning(LOG_DOMAIN, "{}.{}: integer out of range, using {}", where, key, fallback);
        return fallback;
    }
    return *n;
}

// The int limits go in as the range, so the cast cannot wrap: 3000000000 is logged and gives the
// fallback instead of turning into -1294967296.
int read_int(const nlohmann::json& dict, const char* key, int fallback, const std::string& where) {
    return static_cast<int>(
        read_int64(dict, key, fallback, where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string read_string(const nlohmann::json& dict, const char* key, const std::string& fallback,
                        const std::string& where) {
    const nlohmann::json* value = fields::member(dict, key);
    if (!value) return fallback;
    if (!value->is_string()) {
        engine::log::warning(LOG_DOMAIN, "{}.{}: expected a text, using the default", where, key);
        return fallback;
    }
    return value->get<std::string>();
}

// Returns false so that a bool check can log and fail in one statement. Callers that return a
// pointer or an optional ignore the result and return their own empty value.
bool refuse(const std::string& where, std::string_view reason) {
    engine::log::warning(LOG_DOMAIN, "{}: {}", where, reason);
    return false;
}

// Both ends are allowed values.
bool check_range(int value, int low, int high, const std::string& where, const char* key) {
    if (value >= low && value <= high) return true;
    return refuse(where, fmt::format("{} {} is outside {}..{}", key, value, low, high));
}

// False means that the hero must be refused. A missing list, or a value that is not a list, counts
// as no stacks and returns true. After a failure `out` may already hold the entries read before
// the bad one, so the caller has to drop it.
bool read_stacks(const nlohmann::json& dict, std::vector<BuffStack>& out, const std::string& where) {
    auto it = dict.find("stacks");
    if (it == dict.end()) return true;
    if (!it->is_array()) {
        engine::log::warning(LOG_DOMAIN, "{}.stacks: expected a list, using none", where);
        return true;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        const std::string at = fmt::format("{}.stacks[{}]", where, i);
        if (!entry.is_object()) return refuse(at, "expected a dictionary");
        const int type = read_int(entry, "type", BuffStack::INVALID, at);
        // A missing amount becomes 0 and passes here; amounts and repeated types are left to
        // hero_problem, which runs on the finished hero.
        const int amount = read_int(entry, "amount", 0, at);
        if (!BuffStack::is_valid_type(type)) return refuse(at, fmt::format("unknown stack type {}", type));
        out.emplace_back(static_cast<BuffStack::Type>(type), amount);
    }
    return true;
}

}  // namespace

Squad Squad::clone() const {
    Squad copy = *this;
    // The copy of *this brings over the plain fields but also pointers to the same heroes. They
    // are replaced by clones, so that changing a hero of the copy leaves the original's alone.
    // Entries of chars must not be null.
    copy.chars.clear();
    copy.chars.reserve(chars.size());
    for (const auto& c : chars) copy.chars.push_back(c->clone());
    return copy;
}

// The plain keys carry the battle values, except the cell, which comes from the permanent state.
// Only battle stacks are written. Charges are left to char_to_dict.
nlohmann::ordered_json Squad::_hero_values(const Character& c, const Character::Snapshot& v) {
    nlohmann::ordered_json d;
    d["type"] = static_cast<int>(c.data->type);
    d["grid_x"] = v.perma.grid_pos.x;
    d["grid_y"] = v.perma.grid_pos.y;
    d["exp"] = v.battle.experience;
    d["health"] = v.battle.health;
    d["attack"] = v.battle.attack;
    nlohmann::ordered_json stacks = nlohmann::ordered_json::array();
    for (const BuffStack& s : v.battle.stacks) {
        stacks.push_back({{"type", static_cast<int>(s.type)}, {"amount", s.amount}});
    }
    d["stacks"] = std::move(stacks);
    return d;
}

nlohmann::ordered_json Squad::char_to_dict(const Character& c) {
    const Character::Snapshot v = c.snapshot();
    nlohmann::ordered_json d = _hero_values(c, v);
    d["charges"] = v.battle.charges;
    // A permanent value is written only where it differs, and dict_to_char falls back to the
    // battle value for a missing key. Battle health 12 with permanent health 10 writes both; with
    // 12 and 12 "perma_health" is left out and reads back as 12.
    if (v.perma.experience != v.battle.experience) d["perma_experience"] = v.perma.experience;
    if (v.perma.health != v.battle.health) d["perma_health"] = v.perma.health;
    if (v.perma.attack != v.battle.attack) d["perma_attack"] = v.perma.attack;
    if (v.perma.charges != v.battle.charges) d["perma_charges"] = v.perma.charges;
    return d;
}

// Null, with a logged reason, when the entry cannot become a hero. Health and attack may still be
// 0 in the result, their default for missing keys; side_problem is what demands at least 1.
std::shared_ptr<Character> Squad::dict_to_char(const nlohmann::json& dict, const DefinitionLookup& lookup,
                                               const std::string& where) {
    if (!dict.is_object()) {
        refuse(where, "expected a dictionary");
        return nullptr;
    }
    const int type = read_int(dict, "type", CharacterData::INVALID, where);
    // An empty lookup function counts as an unknown type, since calling an empty std::function
    // would throw.
    std::shared_ptr<const CharacterData> definition = lookup ? lookup(type) : nullptr;
    if (!definition) {
        refuse(where, fmt::format("no hero definition for type {}", type));
        return nullptr;
    }

    const GridPos pos{read_int(dict, "grid_x", -1, where), read_int(dict, "grid_y", -1, where)};
    if (!check_range(pos.x, -1, GridPos::GRID_SIZE - 1, where, "grid_x") ||
        !check_range(pos.y, -1, GridPos::GRID_SIZE - 1, where, "grid_y")) {
        return nullptr;
    }
    // The range check lets mixed cells through: (1, -1) has both numbers within -1..2 but is a
    // shop slot, and (-1, 1) is no cell at all. Only a full cell or (-1, -1) may pass.
    if (!pos.is_on_grid() && !pos.is_off_grid()) {
        refuse(where, fmt::format("cell ({}, {}) is neither on the grid nor off it", pos.x, pos.y));
        return nullptr;
    }

    const int exp = read_int(dict, "exp", 0, where);
    const int health = read_int(dict, "health", 0, where);
    const int attack = read_int(dict, "attack", 0, where);
    const int charges = read_int(dict, "charges", 0, where);
    // The default is the battle experience just read, not 0, to match the key that char_to_dict
    // leaves out.
    const int perma_exp = read_int(dict, "perma_experience", exp, where);
    std::vector<BuffStack> stacks;
    if (!read_stacks(dict, stacks, where)) return nullptr;

    // Starting from the new hero's own snapshot keeps its values for whatever the dictionary does
    // not carry; restore then applies the whole state at once.
    auto c = Character::create(std::move(definition));
    // The permanent stacks stay the new hero's; the squad carries only the battle ones.
    Character::Snapshot v = c->snapshot();
    // Both states get the same cell, as only one is saved.
    v.perma.grid_pos = v.battle.grid_pos = pos;
    v.battle.experience = exp;
    v.battle.health = health;
    v.battle.attack = attack;
    v.battle.charges = charges;
    v.battle.stacks = std::move(stacks);
    v.perma.experience = perma_exp;
    v.perma.health = read_int(dict, "perma_health", health, where);
    v.perma.attack = read_int(dict, "perma_attack", attack, where);
    v.perma.charges = read_int(dict, "perma_charges", charges, where);
    c->restore(v);
    // Checked after restore, so the rules are applied to the values the hero really holds.
    if (auto problem = hero_problem(*c)) {
        refuse(where, *problem);
        return nullptr;
    }
    return c;
}

// Returns the first broken rule as text, or nothing for a sound hero. It looks at one hero alone;
// cells, health and attack belong to side_problem.
std::optional<std::string> Squad::hero_problem(const Character& c) {
    if (c.get_experience(Character::FORCE_BATTLE) < 0 ||
        c.get_experience(Character::FORCE_BATTLE) > Character::MAX_EXPERIENCE) {
        return fmt::format("experience {} is outside 0..5", c.get_experience(Character::FORCE_BATTLE));
    }
    if (c.get_experience(Character::FORCE_PERMA) < 0 ||
        c.get_experience(Character::FORCE_PERMA) > Character::MAX_EXPERIENCE) {
        return fmt::format("permanent experience {} is outside 0..5", c.get_experience(Character::FORCE_PERMA));
    }
    // -1 is still accepted; only lower numbers are refused.
    if (c.get_charges(Character::FORCE_PERMA) < -1 || c.get_charges(Character::FORCE_BATTLE) < -1)
        return std::string("charges below -1");
    // The permanent and the battle list are checked separately, so one type may appear once in
    // each.
    for (const auto* stacks : {&c.get_stacks(Character::FORCE_PERMA), &c.get_stacks(Character::FORCE_BATTLE)}) {
        for (auto it = stacks->begin(); it != stacks->end(); ++it) {
            if (!BuffStack::is_valid_type(it->type))
                return fmt::format("unknown stack type {}", static_cast<int>(it->type));
            if (it->amount < 1) return fmt::format("stack amount {} is below 1", it->amount);
            // Comparing with earlier entries alone is enough: for types 1, 2, 1 the third entry
            // meets the first.
            for (auto other = stacks->begin(); other != it; ++other) {
                if (other->type == it->type)
                    return fmt::format("stack type {} appears twice", static_cast<int>(it->type));
            }
        }
    }
    return std::nullopt;
}

// Judges the heroes of one side together and returns the first problem, its text starting with
// `name`. It does not call hero_problem, so a caller that needs both has to run both. Entries must
// not be null.
std::optional<std::string> Squad::side_problem(const std::vector<std::shared_ptr<Character>>& heroes,
                                               std::string_view name, bool off_grid_allowed) {
    if (heroes.size() > static_cast<size_t>(MAX_CHARACTERS)) {
        return fmt::format("{}: {} heroes, at most {} fit", name, heroes.size(), MAX_CHARACTERS);
    }
    std::set<std::pair<int, int>> cells;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const Character& c = *heroes[i];
        const GridPos pos = c.get_grid_pos(Character::FORCE_PERMA);
        // is_on_grid tests only for negative numbers, so (3, 0) passes it and needs this upper
        // bound.
        if (pos.is_on_grid() && (pos.x >= GridPos::GRID_SIZE || pos.y >= GridPos::GRID_SIZE)) {
            return fmt::format("{}[{}]: cell ({}, {}) is outside the grid", name, i, pos.x, pos.y);
        }
        if (pos.is_on_grid()) {
            // insert reports false when the pair is already in the set, which means that two
            // heroes share a cell.
            if (!cells.insert({pos.x, pos.y}).second) {
                return fmt::format("{}[{}]: cell ({}, {}) is taken twice", name, i, pos.x, pos.y);
            }
        } else if (!off_grid_allowed || !pos.is_off_grid()) {
            // A shop slot ends here even when off-grid heroes are allowed. Allowed off-grid heroes
            // never enter the set, so several may share (-1, -1).
            return fmt::format("{}[{}]: cell ({}, {}); a hero entering a battle needs a cell on the grid", name, i,
                               pos.x, pos.y);
        }
        // Applies to off-grid heroes too, and to both states: a hero with battle health 5 but
        // permanent health 0 is refused.
        if (c.get_health(Character::FORCE_PERMA) < 1 || c.get_health(Character::FORCE_BATTLE) < 1 ||
            c.get_attack(Character::FORCE_PERMA) < 1 || c.get_attack(Character::FORCE_BATTLE) < 1) {
            return fmt::format("{}[{}]: a hero entering a battle needs health and attack of at least 1", name, i);
        }
    }
    return std::nullopt;
}

// The side and the in-battle flag are not written; from_dict sets them anew. The keys and their
// kinds must match what from_dict reads, because a mismatch there only logs or silently gives the
// default.
nlohmann::ordered_json Squad::to_dict() const {
    nlohmann::ordered_json d;
    d["id"] = id;
    d["game_round"] = game_round;
    d["elo"] = elo;
    d["wins"] = wins;
    d["lives"] = lives;
    d["player_id"] = player_id;
    d["external_provider"] = external_provider;
    d["external_id"] = external_id;
    d["player_name"] = player_name;
    d["player_frame"] = player_frame;
    d["player_banner_flair"] = player_banner_flair;
    d["player_name_color"] = player_name_color;
    d["player_avatar"] = player_avatar;
    d["player_level"] = player_level;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& c : chars) list.push_back(char_to_dict(*c));
    d["chars"] = std::move(list);
    return d;
}

std::optional<Squad> Squad::from_dict(const nlohmann::json& dict, bool is_left_side, const DefinitionLookup& lookup) {
    const std::string where = "squad";
    if (!dict.is_object()) {
        refuse(where, "expected a dictionary");
        return std::nullopt;
    }
    Squad s;
    s.id = read_int64(dict, "id", -1, where);
    s.game_round = read_int(dict, "game_round", 1, where);
    s.elo = read_int(dict, "elo", -1, where);
    s.wins = read_int(dict, "wins", 0, where);
    s.lives = read_int(dict, "lives", 5, where);
    s.player_id = read_int64(dict, "player_id", -1, where);
    s.external_provider = read_string(dict, "external_provider", "", where);
    s.external_id = read_string(dict, "external_id", "-1", where);
    s.player_name = read_string(dict, "player_name", "", where);
    s.player_frame = read_int(dict, "player_frame", 0, where);
    s.player_banner_flair = read_int(dict, "player_banner_flair", 0, where);
    s.player_name_color = read_int(dict, "player_name_color", 0, where);
    s.player_avatar = read_int(dict, "player_avatar", 0, where);
    s.player_level = read_int(dict, "player_level", 1, where);

    auto it = dict.find("chars");
    // A squad without a hero list is valid and has no heroes.
    if (it == dict.end()) return s;
    if (!it->is_array()) {
        engine::log::warning(LOG_DOMAIN, "{}.chars: expected a list, using none", where);
        return s;
    }
    // Tested before the loop so that an overlong list is refused without building a single hero.
    if (it->size() > static_cast<size_t>(MAX_CHARACTERS)) {
        refuse(where, fmt::format("{} heroes, at most {} fit", it->size(), MAX_CHARACTERS));
        return std::nullopt;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        std::shared_ptr<Character> c = dict_to_char((*it)[i], lookup, fmt::format("{}.chars[{}]", where, i));
        // One unusable hero refuses the squad instead of leaving a gap; dict_to_char has already
        // logged why.
        if (!c) return std::nullopt;
        c->is_left_side = is_left_side;
        c->is_in_battle = true;
        s.chars.push_back(std::move(c));
    }
    // Runs last because shared cells show only once the heroes are all there. The name passed is a
    // view of a temporary string, which is fine as long as side_problem copies it into its
    // message.
    if (auto problem = side_problem(s.chars, where + ".chars")) {
        // The message already carries its path, so it is logged directly rather than through
        // refuse, which would put another in front.
        engine::log::warning(LOG_DOMAIN, "{}", *problem);
        return std::nullopt;
    }
    return s;
}

}  // namespace game
