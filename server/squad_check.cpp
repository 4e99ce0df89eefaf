/*
 * Parses a hero list and walks it hero by hero, stopping at the first thing out of bounds and
 * leaving the reason in words. Number fields go through integer_in, which adds presence and range
 * checks to read_integer. Nothing is converted or kept: the caller goes on using the text it
 * passed in, with any fields not named here unchecked.
 */
#include "squad_check.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "game/data/grid_pos.h"

#include <set>
#include <utility>

namespace server {

namespace {
constexpr int GRID_SIZE = game::GridPos::GRID_SIZE;
constexpr int MAX_HEROES = GRID_SIZE * GRID_SIZE;
constexpr int64_t MAX_STAT = 1'000'000;

// Both bounds are allowed values. An absent optional key passes and leaves out as it was; a key
// that is present must hold an integer in range even when optional. The reason is written only on
// failure.
bool integer_in(const nlohmann::json& o, const char* key, int64_t low, int64_t high, bool required, int64_t& out,
                std::string& reason) {
    if (!o.contains(key)) {
        if (!required) return true;
        reason = std::string("missing ") + key;
        return false;
    }
    if (!read_integer(o, key, out) || out < low || out > high) {
        reason = std::string(key) + " is not an integer in " + std::to_string(low) + ".." + std::to_string(high);
        return false;
    }
    return true;
}
}  // namespace

// On false, out keeps its earlier value.
bool read_integer(const nlohmann::json& object, const char* key, int64_t& out) {
    const auto value = engine::json_fields::integer_at(object, key);
    if (!value) return false;
    out = *value;
    return true;
}

bool check_heroes_text(const std::string& text, std::string& reason) {
    nlohmann::json list = engine::json_text::parse_or_discarded(text);
    if (list.is_discarded() || !list.is_array()) {
        reason = "the heroes are not a JSON list";
        return false;
    }
    if (list.size() > MAX_HEROES) {
        reason = "more than nine heroes";
        return false;
    }
    std::set<std::pair<int64_t, int64_t>> cells;
    for (const nlohmann::json& hero : list) {
        if (!hero.is_object()) {
            reason = "a hero is not an object";
            return false;
        }
        // Only x and y are used after the range checks; the other variables just give integer_in
        // somewhere to write.
        int64_t type = 0, x = 0, y = 0, exp = 0, health = 1, attack = 1, value = 0;
        // The chain stops at the first failure, so the reason names the first bad field in this
        // order.
        if (!integer_in(hero, "type", 0, 1'000'000, true, type, reason) ||
            !integer_in(hero, "grid_x", 0, GRID_SIZE - 1, true, x, reason) ||
            !integer_in(hero, "grid_y", 0, GRID_SIZE - 1, true, y, reason) ||
            !integer_in(hero, "exp", 0, 5, false, exp, reason) ||
            !integer_in(hero, "health", 1, MAX_STAT, false, health, reason) ||
            !integer_in(hero, "attack", 1, MAX_STAT, false, attack, reason) ||
            !integer_in(hero, "perma_experience", 0, 5, false, value, reason) ||
            !integer_in(hero, "perma_health", 1, MAX_STAT, false, value, reason) ||
            !integer_in(hero, "perma_attack", 1, MAX_STAT, false, value, reason)) {
            return false;
        }
        // The insert reports false when the cell is already in the set, so a second hero at (1, 2)
        // is refused.
        if (!cells.insert({x, y}).second) {
            reason = "two heroes on one cell";
            return false;
        }
        if (hero.contains("stacks")) {
            const nlohmann::json& stacks = hero["stacks"];
            if (!stacks.is_array() || stacks.size() > 64) {
                reason = "stacks are not a list";
                return false;
            }
            for (const nlohmann::json& s : stacks) {
                if (!s.is_object() || !integer_in(s, "type", 0, 1000, true, value, reason) ||
                    !integer_in(s, "amount", 1, MAX_STAT, true, value, reason)) {
                    // A reason already written by integer_in is more exact and is kept; it is
                    // still empty when the entry was no object, because integer_in was then not
                    // called.
                    if (reason.empty()) reason = "a stack is not an object";
                    return false;
                }
            }
        }
        if (hero.contains("effect_copy")) {
            const nlohmann::json& copy = hero["effect_copy"];
            // Both fields may be absent, and here -1 is a legal value too.
            if (!copy.is_object() || !integer_in(copy, "game_round", -1, 1'000'000, false, value, reason) ||
                !integer_in(copy, "type", -1, 1'000'000, false, value, reason)) {
                if (reason.empty()) reason = "the effect copy is not an object";
                return false;
            }
        }
    }
    return true;
}

}  // namespace server
