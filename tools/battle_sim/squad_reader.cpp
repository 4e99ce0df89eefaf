/*
 * Turns a squads document into checked hero entries, then into live squads, and fights them.
 * load() reads and parses the file and passes the document to read(), which checks every key and
 * range and stops at the first problem, leaving its message in error. The resulting Input is plain
 * data that fight() only reads, so one Input can serve many battles. fight() calls build() for
 * each side on every call. build() repeats none of the checks and relies on read() having made
 * them.
 */
#include "squad_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/core/random.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "engine/platform/local_files.h"
#include "game/data/character.h"

namespace battle_sim {

namespace {

using json = nlohmann::ordered_json;

// The first key of an object that is not among the known ones, or none.
std::optional<std::string> unknown_key(const json& object, std::initializer_list<std::string_view> known) {
    // Walks the keys in document order, so the message names the first unknown key as the file has
    // it.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) return it.key();
    }
    return std::nullopt;
}

// True only if the value is an integer within low and high. Callers test this before get<int>(),
// which by itself would convert a fraction or a number out of range without complaint.
bool is_small_int(const json& value, int low, int high) {
    return engine::json_fields::integer(value, low, high).has_value();
}

// Each failure puts where, such as "left hero 0", in front of the message, so the entry can be
// found in the file.
std::optional<SquadReader::Hero> read_hero(const json& entry, const SimEnvironment& heroes, const std::string& where,
                                           std::string& error) {
    if (!entry.is_object()) {
        error = where + ": a hero is an object";
        return std::nullopt;
    }
    if (auto key = unknown_key(entry, {"type", "level", "experience", "cell", "stacks", "health", "attack"})) {
        error = fmt::format("{}: unknown key \"{}\"", where, *key);
        return std::nullopt;
    }
    SquadReader::Hero hero;
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        error = where + ": \"type\" (a hero type name) is missing";
        return std::nullopt;
    }
    const auto parsed = game::CharacterData::type_from_name(type->get<std::string>());
    // Two separate tests: a name may be a valid type and still have no definition in the loaded
    // content. build() depends on the second one, as it uses the definition without a null check.
    if (!parsed || !heroes.find(*parsed)) {
        error = fmt::format("{}: no hero \"{}\" in the content", where, type->get<std::string>());
        return std::nullopt;
    }
    hero.type = *parsed;
    // With neither key given, experience stays 0, which is level 1.
    const bool has_level = entry.contains("level");
    const bool has_experience = entry.contains("experience");
    if (has_level && has_experience) {
        error = where + ": give \"level\" or \"experience\", not both";
        return std::nullopt;
    }
    if (has_level) {
        if (!is_small_int(entry["level"], 1, 3)) {
            error = where + ": \"level\" is 1, 2 or 3";
            return std::nullopt;
        }
        // Indexed by level, which the check above holds to 1 to 3; entry 0 is only padding. Level
        // 2 gives experience 2 and level 3 gives 5.
        static constexpr int EXPERIENCE_OF_LEVEL[] = {0, 0, 2, 5};
        hero.experience = EXPERIENCE_OF_LEVEL[entry["level"].get<int>()];
    } else if (has_experience) {
        if (!is_small_int(entry["experience"], 0, game::Character::MAX_EXPERIENCE)) {
            error = where + ": \"experience\" is 0 to 5";
            return std::nullopt;
        }
        hero.experience = entry["experience"].get<int>();
    }
    const auto cell = entry.find("cell");
    // The order of the tests matters: the array and its size are checked before elements 0 and 1
    // are read.
    if (cell == entry.end() || !cell->is_array() || cell->size() != 2 || !is_small_int((*cell)[0], 0, 2) ||
        !is_small_int((*cell)[1], 0, 2)) {
        error = where + ": \"cell\" is [column, row], each 0 to 2";
        return std::nullopt;
    }
    hero.cell = game::GridPos{(*cell)[0].get<int>(), (*cell)[1].get<int>()};
    if (entry.contains("stacks")) {
        const json& stacks = entry["stacks"];
        if (!stacks.is_object()) {
            error = where + ": \"stacks\" maps stack names to amounts";
            return std::nullopt;
        }
        for (auto it = stacks.begin(); it != stacks.end(); ++it) {
            // An amount of 0 is refused too; a stack that is not wanted has to be left out.
            const auto kind = game::BuffStack::from_title(it.key());
            if (!kind || !is_small_int(it.value(), 1, 999)) {
                error = fmt::format("{}: stack \"{}\" needs a known name and an amount of 1 to 999", where, it.key());
                return std::nullopt;
            }
            hero.stacks.emplace_back(*kind, it.value().get<int>());
        }
    }
    // A stat that is absent leaves its optional empty, which tells build() to work out the
    // default.
    for (const char* stat : {"health", "attack"}) {
        if (!entry.contains(stat)) continue;
        if (!is_small_int(entry[stat], 1, 999)) {
            error = fmt::format("{}: \"{}\" is 1 to 999", where, stat);
            return std::nullopt;
        }
        (std::string_view(stat) == "health" ? hero.health : hero.attack) = entry[stat].get<int>();
    }
    return hero;
}

// The list must be present but may be empty, which gives a side without heroes.
std::optional<std::vector<SquadReader::Hero>> read_side(const json& document, const char* side,
                                                        const SimEnvironment& heroes, std::string& error) {
    const auto list = document.find(side);
    if (list == document.end() || !list->is_array()) {
        error = fmt::format("\"{}\" (a list of heroes) is missing", side);
        return std::nullopt;
    }
    if (list->size() > static_cast<size_t>(game::Squad::MAX_CHARACTERS)) {
        error = fmt::format("\"{}\" holds more than {} heroes", side, game::Squad::MAX_CHARACTERS);
        return std::nullopt;
    }
    std::vector<SquadReader::Hero> result;
    for (size_t i = 0; i < list->size(); ++i) {
        auto hero = read_hero((*list)[i], heroes, fmt::format("{} hero {}", side, i), error);
        if (!hero) return std::nullopt;
        // Cells are compared within one side only, so a left and a right hero may both stand on
        // [0, 1].
        for (const auto& placed : result) {
            if (placed.cell == hero->cell) {
                error = fmt::format("{} hero {}: cell [{}, {}] is taken", side, i, hero->cell.x, hero->cell.y);
                return std::nullopt;
            }
        }
        result.push_back(std::move(*hero));
    }
    return result;
}

}  // namespace

std::optional<SquadReader::Input> SquadReader::read(const json& document, const SimEnvironment& heroes,
                                                    std::string& error) {
    if (!document.is_object()) {
        error = "the squads file holds one object with \"left\" and \"right\"";
        return std::nullopt;
    }
    // Checked before anything else is read, so a misspelt optional key is reported and not
    // silently replaced by its default.
    if (auto key = unknown_key(document, {"left", "right", "seed", "round"})) {
        error = fmt::format("unknown key \"{}\"", *key);
        return std::nullopt;
    }
    Input input;
    auto left = read_side(document, "left", heroes, error);
    if (!left) return std::nullopt;
    auto right = read_side(document, "right", heroes, error);
    if (!right) return std::nullopt;
    input.left = std::move(*left);
    input.right = std::move(*right);
    if (document.contains("seed")) {
        // A seed of 7 passes; -1, 7.5 and "7" are refused. When the key is absent the optional
        // stays empty, and the caller picks the seed.
        if (!document["seed"].is_number_unsigned()) {
            error = "\"seed\" is a whole number of 0 or more";
            return std::nullopt;
        }
        input.seed = document["seed"].get<uint64_t>();
    }
    if (document.contains("round")) {
        if (!is_small_int(document["round"], 1, 1000)) {
            error = "\"round\" is 1 to 1000";
            return std::nullopt;
        }
        input.round = document["round"].get<int>();
    }
    return input;
}

// Every type must be one that definitions.find() knows. Permanent values are set first, then
// stacks are added, and the battle values are reset last.
game::Squad SquadReader::build(const std::vector<Hero>& heroes, const SimEnvironment& definitions) {
    game::Squad squad;
    for (const Hero& entry : heroes) {
        auto data = definitions.find(entry.type);
        auto hero = game::Character::create(data);
        // The snapshot of the new hero is edited and restored as a whole, so fields not set below
        // keep what create() gave them.
        game::Character::Snapshot values = hero->snapshot();
        values.perma.experience = entry.experience;
        // A definition with health 4 and experience 2 gives 6. A health of 9 given in the file is
        // taken as it is, with no experience added.
        values.perma.health = entry.health.value_or(data->health + entry.experience);
        values.perma.attack = entry.attack.value_or(data->attack + entry.experience);
        values.perma.grid_pos = entry.cell;
        // Charges of the effect level the hero has reached.
        if (!data->effects.empty()) {
            // Only the first effect decides the charges. If it has nothing for this level, the
            // charges from the snapshot stay.
            const auto* level =
                data->effects.front().get_effect_for_level(game::CharacterData::get_level(entry.experience));
            if (level) values.perma.charges = level->charges;
        }
        // The restore comes before the stacks are added, as the snapshot was taken without them.
        hero->restore(values);
        // Added to the definition's own starting stack, as a stack gained in the shop would be.
        for (const auto& [kind, amount] : entry.stacks) hero->change_stack(kind, amount, game::Character::FORCE_PERMA);
        hero->reset_battle_stats(1);
        squad.chars.push_back(std::move(hero));
    }
    return squad;
}

std::optional<SquadReader::Input> SquadReader::load(const std::string& path, const SimEnvironment& heroes,
                                                    std::string& error) {
    // A folder, a device or an unreadable file is refused like bad JSON, never thrown.
    const engine::LocalFiles::ReadResult file = engine::LocalFiles::read(path);
    if (file.status != engine::LocalFiles::ReadResult::Status::OK) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // Ordered, so that stacks are given in the file's order.
    auto parsed = engine::json_text::parse<nlohmann::ordered_json>(file.bytes);
    if (!parsed.ok()) {
        error = fmt::format("{} is not valid JSON: {} at line {}", path, parsed.error, parsed.line);
        return std::nullopt;
    }
    auto input = read(*parsed.value, heroes, error);
    // Puts the path in front of the message from read(), as in "squads.json: left hero 0: ...".
    if (!input) error = path + ": " + error;
    return input;
}

// Squads and random generator are local to the call, so no hero state or random position carries
// over from one battle to the next.
game::Battle::Data SquadReader::fight(const Input& input, SimEnvironment& environment, uint64_t seed) {
    game::Squad left = build(input.left, environment);
    game::Squad right = build(input.right, environment);
    engine::Random random(seed);
    return game::Battle::resolve_battle(left, right, random, input.round, &environment);
}

}  // namespace battle_sim
