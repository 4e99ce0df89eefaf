/*
 * Turns a JSON document into a list of typed shop steps, or into one message saying what is wrong.
 * The document's own fields are checked first, then each step in order: its name selects the kind,
 * and the kind selects which keys are read. The first problem ends the reading and no partial
 * script is returned. Only form and ranges are checked here, not whether the shop could carry a
 * step out.
 */
#include "game/shop/shop_script.h"

#include <array>
#include <utility>

#include "engine/platform/json_fields.h"

namespace game {

namespace {

// Read in both directions: name to kind when a step is read, kind to name in kind_name. The size
// is written out, so it must grow with the rows; a size larger than the rows would leave entries
// with an empty name.
constexpr std::array<std::pair<ShopScript::Kind, std::string_view>, 15> KINDS = {{
    {ShopScript::Kind::BUY, "buy"},
    {ShopScript::Kind::SELL, "sell"},
    {ShopScript::Kind::MOVE, "move"},
    {ShopScript::Kind::MERGE, "merge"},
    {ShopScript::Kind::ROLL, "roll"},
    {ShopScript::Kind::FREEZE, "freeze"},
    {ShopScript::Kind::BUY_SLOT, "buy_slot"},
    {ShopScript::Kind::END_TURN, "end_turn"},
    {ShopScript::Kind::ITEM, "item"},
    {ShopScript::Kind::FREEZE_ITEM, "freeze_item"},
    {ShopScript::Kind::REWARD, "reward"},
    {ShopScript::Kind::REWARD_TARGET, "reward_target"},
    {ShopScript::Kind::REWARD_REROLL, "reward_reroll"},
    {ShopScript::Kind::RELIC, "relic"},
    {ShopScript::Kind::SKIP_RELIC, "skip_relic"},
}};

// A squad cell: two whole numbers 0..2.
bool read_cell(const nlohmann::json& step, const char* key, GridPos& cell, std::string& error) {
    // Must precede the indexing below: on a const object, operator[] requires the key to exist.
    if (!step.contains(key)) {
        error = std::string("needs \"") + key + "\"";
        return false;
    }
    const auto& value = step[key];
    // The type check refuses fractions, even whole ones: [1, 2.0] fails here, while [1, 3] passes
    // and fails the range check below.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) {
        error = std::string("\"") + key + "\" is a pair of whole numbers";
        return false;
    }
    const auto x = engine::json_fields::integer(value[0], 0, 2);
    const auto y = engine::json_fields::integer(value[1], 0, 2);
    if (!x || !y) {
        error = std::string("\"") + key + "\" is a squad cell, 0 to 2 each";
        return false;
    }
    // Written only once both numbers are good, so a refused cell leaves the step's value as it
    // was.
    cell = GridPos{static_cast<int>(*x), static_cast<int>(*y)};
    return true;
}

// A whole number 0..highest under the key.
bool read_index(const nlohmann::json& step, const char* key, int highest, int& index, std::string& error) {
    if (!step.contains(key) || !step[key].is_number_integer()) {
        error = std::string("needs \"") + key + "\", a whole number";
        return false;
    }
    const auto value = engine::json_fields::integer(step[key], 0, highest);
    if (!value) {
        error = std::string("\"") + key + "\" is 0 to " + std::to_string(highest);
        return false;
    }
    index = static_cast<int>(*value);
    return true;
}

// The range is fixed at five offers; the shop's current number of tiles is not consulted.
bool read_offer(const nlohmann::json& step, int& offer, std::string& error) {
    return read_index(step, "offer", 4, offer, error);
}

// Messages are fragments that read on after the caller's "step N: " prefix. Keys the kind does not
// use are ignored.
bool read_step(const nlohmann::json& value, ShopScript::Step& step, std::string& error) {
    if (!value.is_object()) {
        error = "is not an object";
        return false;
    }
    if (!value.contains("do") || !value["do"].is_string()) {
        error = "needs \"do\", the action's name";
        return false;
    }
    const std::string name = value["do"].get<std::string>();
    bool known = false;
    for (const auto& [kind, kind_name] : KINDS) {
        if (kind_name == name) {
            step.kind = kind;
            known = true;
        }
    }
    if (!known) {
        error = "unknown action \"" + name + "\"";
        return false;
    }
    switch (step.kind) {
        case ShopScript::Kind::BUY:
            // The && stops at the first failure, so the message names the first bad key and is not
            // overwritten by a later one.
            return read_offer(value, step.offer, error) && read_cell(value, "cell", step.to, error);
        case ShopScript::Kind::SELL: return read_cell(value, "cell", step.from, error);
        case ShopScript::Kind::MOVE:
            return read_cell(value, "from", step.from, error) && read_cell(value, "to", step.to, error);
        case ShopScript::Kind::MERGE:
            // The presence of "offer" picks the form: an offer merges into "cell", a squad hero
            // goes from "from" to "to". With "offer" present, a "from" in the same step is not
            // read.
            if (value.contains("offer"))
                return read_offer(value, step.offer, error) && read_cell(value, "cell", step.to, error);
            return read_cell(value, "from", step.from, error) && read_cell(value, "to", step.to, error);
        case ShopScript::Kind::FREEZE: return read_offer(value, step.offer, error);
        case ShopScript::Kind::ITEM:
            return read_index(value, "place", 1, step.place, error) && read_cell(value, "cell", step.to, error);
        case ShopScript::Kind::FREEZE_ITEM: return read_index(value, "place", 1, step.place, error);
        case ShopScript::Kind::REWARD: return read_index(value, "card", 3, step.card, error);
        case ShopScript::Kind::REWARD_TARGET: return read_cell(value, "cell", step.to, error);
        case ShopScript::Kind::RELIC: return read_index(value, "card", 2, step.card, error);
        case ShopScript::Kind::ROLL:
        case ShopScript::Kind::BUY_SLOT:
        case ShopScript::Kind::END_TURN:
        case ShopScript::Kind::REWARD_REROLL:
        case ShopScript::Kind::SKIP_RELIC: return true;
    }
    return true;
}

}  // namespace

// A kind missing from the table gives "unknown" instead of failing.
std::string_view ShopScript::kind_name(Kind kind) {
    for (const auto& [k, name] : KINDS)
        if (k == kind) return name;
    return "unknown";
}

// `error` is written only on failure, so callers go by the returned optional and not by the text.
// An absent seed or round keeps the script's default, whereas "steps" is required but may be
// empty.
std::optional<ShopScript> ShopScript::read(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "the script is not an object";
        return std::nullopt;
    }
    ShopScript script;
    if (document.contains("seed")) {
        // The test is on the stored JSON type. Parsed text gives an unsigned number for 5 and a
        // signed one for -1, which is refused; a document built in code from a signed int is
        // refused too, even for 5.
        if (!document["seed"].is_number_unsigned()) {
            error = "\"seed\" is a whole number of 0 or more";
            return std::nullopt;
        }
        script.seed = document["seed"].get<uint64_t>();
    }
    if (document.contains("round")) {
        const auto round = engine::json_fields::integer(document["round"], 1, MAX_ROUND);
        if (!round) {
            error = "\"round\" is 1 to " + std::to_string(MAX_ROUND);
            return std::nullopt;
        }
        script.round = static_cast<int>(*round);
    }
    if (!document.contains("steps") || !document["steps"].is_array()) {
        error = "the script needs \"steps\", a list";
        return std::nullopt;
    }
    const auto& steps = document["steps"];
    // Checked before any step is read, so an oversized list costs no parsing of its steps.
    if (steps.size() > static_cast<size_t>(MAX_STEPS)) {
        error = "more than " + std::to_string(MAX_STEPS) + " steps";
        return std::nullopt;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        Step step;
        std::string problem;
        if (!read_step(steps[i], step, problem)) {
            // Counted from 1 for the reader: a bad entry at index 2 is reported as step 3.
            error = "step " + std::to_string(i + 1) + ": " + problem;
            return std::nullopt;
        }
        script.steps.push_back(step);
    }
    return script;
}

}  // namespace game
