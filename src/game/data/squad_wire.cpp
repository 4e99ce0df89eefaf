// The squad's wire form: what squad uploads, downloads and lobby submissions
// carry. Heroes read from it are other players' data and pass the same checks
// as saved squads.

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "game/data/squad.h"

namespace game {

namespace {

namespace fields = engine::json_fields;

constexpr std::string_view LOG_DOMAIN = "squad";

}  // namespace

// Takes one snapshot per hero, so the battle and lasting values written for it belong together.
// _hero_values supplies the keys shared with the saved form, and the rest is added behind them.
nlohmann::ordered_json Squad::chars_to_wire(const std::vector<std::shared_ptr<Character>>& chars) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& c : chars) {
        const Character::Snapshot v = c->snapshot();
        nlohmann::ordered_json d = _hero_values(*c, v);
        // The copy travels as its round and type number alone; chars_from_wire looks its
        // definition up again.
        if (c->effect_copy) {
            d["effect_copy"] = {{"game_round", c->effect_copy->game_round},
                                {"type", static_cast<int>(c->effect_copy->type)}};
        }
        // Battle health 7 with lasting health 5 adds "perma_health": 5, while 7 and 7 adds no key.
        if (v.perma.experience != v.battle.experience) d["perma_experience"] = v.perma.experience;
        if (v.perma.health != v.battle.health) d["perma_health"] = v.perma.health;
        if (v.perma.attack != v.battle.attack) d["perma_attack"] = v.perma.attack;
        list.push_back(std::move(d));
    }
    return list;
}

std::string Squad::chars_to_wire_text(const std::vector<std::shared_ptr<Character>>& chars) {
    return chars_to_wire(chars).dump();
}

// Rewrites the entries into the saved form, lets from_dict build and check the heroes, then goes
// over them again to set what differs on the wire. One unusable entry gives up the whole list.
std::optional<std::vector<std::shared_ptr<Character>>> Squad::chars_from_wire(const nlohmann::json& list,
                                                                              const DefinitionLookup& lookup,
                                                                              int current_round) {
    if (!list.is_array()) {
        engine::log::warning(LOG_DOMAIN, "wire squad: the heroes are not a list");
        return std::nullopt;
    }
    // The saved form with the same values, so that one reader checks both.
    nlohmann::json saved = nlohmann::json::array();
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) {
            engine::log::warning(LOG_DOMAIN, "wire squad: a hero is not a dictionary");
            return std::nullopt;
        }
        nlohmann::json d = nlohmann::json::object();
        // Only these keys reach from_dict. The effect copy is not among them and is read from the
        // original entry further down.
        for (const char* key : {"type", "grid_x", "grid_y", "exp", "health", "attack", "stacks", "perma_experience",
                                "perma_health", "perma_attack"}) {
            if (entry.contains(key)) d[key] = entry[key];
        }
        // These three replace whatever was copied above. A missing cell becomes -1, which is off
        // the grid, so from_dict refuses the squad.
        d["type"] = fields::small_integer_or(entry, "type", CharacterData::INVALID);
        d["grid_x"] = fields::small_integer_or(entry, "grid_x", -1);
        d["grid_y"] = fields::small_integer_or(entry, "grid_y", -1);
        // A missing value gets the lowest one that passes the checks. A value that is present
        // stays as it came, for from_dict to judge.
        if (!entry.contains("exp")) d["exp"] = 0;
        if (!entry.contains("health")) d["health"] = 1;
        if (!entry.contains("attack")) d["attack"] = 1;
        saved.push_back(std::move(d));
    }
    std::optional<Squad> squad = from_dict(nlohmann::json{{"chars", saved}}, false, lookup);
    if (!squad) return std::nullopt;
    // Hero i is paired with entry i of the list, so from_dict must keep one hero per entry, in the
    // same order.
    for (size_t i = 0; i < squad->chars.size(); ++i) {
        Character& c = *squad->chars[i];
        const nlohmann::json& entry = list[i];
        // Wire stacks are the lasting ones; charges do not travel and start as the definition's.
        Character::Snapshot v = c.snapshot();
        v.perma.stacks = v.battle.stacks;
        // A fresh hero built from the same definition supplies the starting charges, for both the
        // battle and the lasting value.
        v.perma.charges = v.battle.charges = Character(c.data).get_charges(Character::FORCE_PERMA);
        c.restore(v);
        // from_dict marks its heroes as in battle; these have not entered one yet.
        c.is_in_battle = false;
        auto copy = entry.find("effect_copy");
        if (copy != entry.end() && copy->is_object()) {
            auto e = std::make_shared<Character::EffectCopy>();
            // In round 6 a copy from round 5 is kept and one from round 4 dropped. A missing round
            // reads as -1, which is too old from round 1 on.
            e->game_round = fields::small_integer_or(*copy, "game_round", -1);
            const int type = fields::small_integer_or(*copy, "type", CharacterData::INVALID);
            if (type != CharacterData::INVALID && type >= 0) {
                // The lookup may be empty or know no such type; the copy then has no definition
                // and its type is INVALID.
                e->data = lookup ? lookup(type) : nullptr;
                e->type = e->data ? e->data->type : CharacterData::INVALID;
            }
            // A copy made in round R lasts through rounds R and R + 1.
            if (e->game_round >= current_round - 1) c.effect_copy = std::move(e);
        }
    }
    return std::move(squad->chars);
}

// Reads each field with its own default, then the heroes, which come as JSON text inside the JSON.
// Unreadable text still gives a squad, but without heroes.
std::optional<Squad> Squad::from_wire(const nlohmann::json& dict, const DefinitionLookup& lookup, int current_round) {
    if (!dict.is_object()) {
        engine::log::warning(LOG_DOMAIN, "wire squad: not a dictionary");
        return std::nullopt;
    }
    Squad s;
    s.id = fields::integer_or(dict, "id", -1);
    s.game_round = fields::small_integer_or(dict, "game_round", 1);
    s.wins = fields::small_integer_or(dict, "wins", 0);
    s.lives = fields::small_integer_or(dict, "lives", 5);
    s.elo = fields::small_integer_or(dict, "elo", -1);
    s.player_id = fields::integer_or(dict, "player_id", -1);
    s.external_provider = fields::text_or(dict, "external_provider", "");
    s.external_id = fields::text_or(dict, "external_id", "");
    s.player_frame = fields::small_integer_or(dict, "player_frame", 0);
    s.player_banner_flair = fields::small_integer_or(dict, "player_banner_flair", 0);
    s.player_name_color = fields::small_integer_or(dict, "player_name_color", 0);
    s.player_avatar = fields::small_integer_or(dict, "player_avatar", 0);
    s.player_level = fields::small_integer_or(dict, "player_level", 1);
    // A missing name becomes empty here, not the "unnamed" a new Squad starts with.
    s.player_name = fields::text_or(dict, "player_name", "");
    // Text that does not parse as JSON counts as no heroes.
    const nlohmann::json heroes = engine::json_text::parse_or_discarded(fields::text_or(dict, "chars_json_text", "[]"));
    if (heroes.is_discarded() || !heroes.is_array()) {
        engine::log::warning(LOG_DOMAIN, "wire squad {}: chars_json_text is not a JSON list; no heroes", s.id);
        return s;
    }
    auto chars = chars_from_wire(heroes, lookup, current_round);
    // A list that was read but holds an unusable hero refuses the squad, unlike text that is no
    // list.
    if (!chars) return std::nullopt;
    s.chars = std::move(*chars);
    return s;
}

}  // namespace game
