#include "game/run/game_state.h"

#include <charconv>
#include <limits>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/json_text.h"
#include "game/battle/battle.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/character_filter.h"
#include "game/run/deck_manager.h"
#include "game/run/game_manager.h"

namespace game {

namespace {

constexpr std::string_view LOG = "save";
using json = nlohmann::json;

// Thrown inside the reader only: the run is refused with this reason.
struct Refused {
    std::string reason;
};

[[noreturn]] void refuse(std::string reason) { throw Refused{std::move(reason)}; }

const json* find(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// An integer field: absent or not an integer gives the default; a number
// beyond the range of int refuses the run.
int read_int(const json& obj, const char* key, int fallback) {
    const json* v = find(obj, key);
    if (!v || !v->is_number_integer()) return fallback;
    if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        refuse(std::string(key) + " out of range");
    }
    const int64_t n = v->get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        refuse(std::string(key) + " out of range");
    }
    return static_cast<int>(n);
}

int64_t read_int64(const json& obj, const char* key, int64_t fallback) {
    const json* v = find(obj, key);
    if (!v || !v->is_number_integer() || (v->is_number_unsigned() && v->get<uint64_t>() > INT64_MAX)) return fallback;
    return v->get<int64_t>();
}

int required_int(const json& obj, const char* key, const std::string& where) {
    const json* v = find(obj, key);
    if (!v || !v->is_number_integer()) refuse(where + ": " + key + " missing or not an integer");
    return read_int(obj, key, 0);
}

int non_negative(const json& obj, const char* key, int fallback) {
    const int n = read_int(obj, key, fallback);
    if (n < 0) refuse(std::string(key) + " is negative");
    return n;
}

bool read_bool(const json& obj, const char* key, bool fallback) {
    const json* v = find(obj, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string read_string(const json& obj, const char* key, std::string fallback = {}) {
    const json* v = find(obj, key);
    return v && v->is_string() ? v->get<std::string>() : std::move(fallback);
}

// A list field: absent gives none; any other kind refuses the run.
const json* read_list(const json& obj, const char* key) {
    const json* v = find(obj, key);
    if (!v) return nullptr;
    if (!v->is_array()) refuse(std::string(key) + " is not a list");
    return v;
}

const json& entry_object(const json& entry, const std::string& where) {
    if (!entry.is_object()) refuse(where + " is not a dictionary");
    return entry;
}

double required_number(const json& obj, const char* key, const std::string& where) {
    const json* v = find(obj, key);
    if (!v || !v->is_number()) refuse(where + ": " + key + " missing or not a number");
    return v->get<double>();
}

std::vector<BuffStack> read_stacks(const json& obj, const char* key, const std::string& where) {
    std::vector<BuffStack> stacks;
    const json* list = read_list(obj, key);
    if (!list) return stacks;
    for (const auto& entry : *list) {
        const json& e = entry_object(entry, where + "." + key);
        const int type = required_int(e, "type", where + "." + key);
        const int amount = required_int(e, "amount", where + "." + key);
        if (!BuffStack::is_valid_type(type)) refuse(where + ": unknown stack type " + std::to_string(type));
        stacks.emplace_back(static_cast<BuffStack::Type>(type), amount);
    }
    return stacks;
}

struct CellRule {
    int max_x;          // highest column (offers stand at their slot number)
    bool must_be_on_grid;
};

std::shared_ptr<Character> read_char(const json& entry, const GameManager& game, const std::string& where,
                                     CellRule cells) {
    const json& e = entry_object(entry, where);
    const int type = required_int(e, "type", where);
    const int x = required_int(e, "grid_x", where);
    const int y = required_int(e, "grid_y", where);
    if (x < -1 || x > cells.max_x || y < -1 || y > 2 || (cells.must_be_on_grid && (x < 0 || y < 0))) {
        refuse(where + ": cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is not allowed");
    }
    auto data = game.get_character_data(type);
    if (!data) refuse(where + ": no hero definitions loaded");
    auto c = Character::create(data);
    c->_perma_grid_pos = GridPos{x, y};
    c->_perma_experience = required_int(e, "perma_exp", where);
    c->_perma_health = required_int(e, "perma_health", where);
    c->_perma_attack = required_int(e, "perma_attack", where);
    c->_perma_charges = required_int(e, "perma_charges", where);
    c->_battle_experience = required_int(e, "battle_exp", where);
    c->_battle_health = required_int(e, "battle_health", where);
    c->_battle_attack = required_int(e, "battle_attack", where);
    c->_battle_charges = required_int(e, "battle_charges", where);
    c->_battle_grid_pos = c->_perma_grid_pos;
    c->_perma_stacks = read_stacks(e, "perma_stacks", where);
    c->_battle_stacks = read_stacks(e, "battle_stacks", where);
    // The same checks as for a squad from outside.
    if (auto problem = Squad::hero_problem(*c)) refuse(where + ": " + *problem);
    c->discount = read_int(e, "discount", 0);
    if (c->discount < 0) refuse(where + ": discount is negative");
    if (const json* copy = find(e, "effect_copy")) {
        const json& ce = entry_object(*copy, where + ".effect_copy");
        if (!ce.empty()) {
            auto record = std::make_shared<Character::EffectCopy>();
            record->game_round = required_int(ce, "game_round", where + ".effect_copy");
            const int copied = required_int(ce, "type", where + ".effect_copy");
            if (copied != CharacterData::INVALID) {
                for (const auto& d : game.all_characters()) {
                    if (d->type == copied) {
                        record->data = d;
                        break;
                    }
                }
            }
            if (copied == CharacterData::INVALID || record->data) {
                record->type = static_cast<CharacterData::Type>(copied);
                c->effect_copy = std::move(record);
            } else {
                engine::log::warning(LOG, "{}: copied effect of unknown hero type {} dropped", where, copied);
            }
        }
    }
    return c;
}

// Heroes of one list; {} entries become null where `allow_empty`.
GameState::CharacterList read_chars(const json& dict, const char* key, const GameManager& game, bool allow_empty,
                                    CellRule cells) {
    GameState::CharacterList out;
    const json* list = read_list(dict, key);
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (allow_empty && entry.is_object() && entry.empty()) {
            out.push_back(nullptr);
            continue;
        }
        out.push_back(read_char(entry, game, where, cells));
    }
    return out;
}

std::optional<GridPos> parse_pos(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    GridPos pos;
    auto a = std::from_chars(text.data(), text.data() + comma, pos.x);
    auto b = std::from_chars(text.data() + comma + 1, text.data() + text.size(), pos.y);
    if (a.ec != std::errc() || a.ptr != text.data() + comma || b.ec != std::errc() ||
        b.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return pos;
}

const CharacterEffectActionChangeStats* as_stats(const CharacterEffectAction* effect) {
    return dynamic_cast<const CharacterEffectActionChangeStats*>(effect);
}

std::shared_ptr<const LevelUpReward> read_reward(const json& entry, const GameManager& game, const std::string& where) {
    if (entry.is_string()) return game.get_reward(entry.get<std::string>());
    auto reward = LevelUpReward::new_from_dict(entry_object(entry, where));
    if (!reward) engine::log::warning(LOG, "{}: not a drawn stats reward", where);
    return reward;
}

}  // namespace

void GameState::set_additional_coins(int value) {
    _additional_coins = value;
    if (value >= GENERATE_COIN_AMOUNT && on_generate_coin) on_generate_coin();
}

int GameState::offer_count(int round) { return round < 5 ? 3 : round < 9 ? 4 : 5; }

int GameState::item_places(int round, bool has_items) { return !has_items ? 0 : round < 5 ? 1 : 2; }

GameState::Dictionary GameState::char_to_dict(const Character* c) {
    Dictionary d = Dictionary::object();
    if (!c) return d;
    auto stacks = [](const std::vector<BuffStack>& list) {
        Dictionary out = Dictionary::array();
        for (const auto& s : list) out.push_back(Dictionary{{"type", static_cast<int>(s.type)}, {"amount", s.amount}});
        return out;
    };
    d["type"] = static_cast<int>(c->data->type);
    d["grid_x"] = c->_perma_grid_pos.x;
    d["grid_y"] = c->_perma_grid_pos.y;
    d["perma_exp"] = c->_perma_experience;
    d["perma_health"] = c->_perma_health;
    d["perma_attack"] = c->_perma_attack;
    d["perma_stacks"] = stacks(c->_perma_stacks);
    d["perma_charges"] = c->_perma_charges;
    d["battle_exp"] = c->_battle_experience;
    d["battle_health"] = c->_battle_health;
    d["battle_attack"] = c->_battle_attack;
    d["battle_stacks"] = stacks(c->_battle_stacks);
    d["battle_charges"] = c->_battle_charges;
    Dictionary copy = Dictionary::object();
    if (c->effect_copy) {
        copy["game_round"] = c->effect_copy->game_round;
        copy["type"] = static_cast<int>(c->effect_copy->type);
    }
    d["effect_copy"] = std::move(copy);
    d["discount"] = c->discount;
    return d;
}

GameState::Dictionary GameState::to_dict() const {
    auto chars_of = [](const CharacterList& list) {
        Dictionary out = Dictionary::array();
        for (const auto& c : list) out.push_back(char_to_dict(c.get()));
        return out;
    };
    Dictionary d = Dictionary::object();
    d["version"] = GAME_STATE_VERSION;
    d["active_deck"] = DeckManager::deck_to_dict(active_deck ? *active_deck : Deck{});
    d["game_round"] = game_round;
    d["lives"] = lives;
    d["wins"] = wins;
    d["coins"] = coins;
    d["slots_total"] = slots_total;
    d["max_level_up_rewards"] = max_level_up_rewards;
    d["should_upload"] = should_upload;
    d["chars"] = chars_of(chars);
    d["shop_chars"] = chars_of(shop_chars);
    Dictionary items = Dictionary::array();
    for (const auto& item : shop_items) {
        Dictionary e = Dictionary::object();
        if (item) {
            e["shop_item_name"] = item->name;
            e["shop_item_rarity"] = static_cast<int>(item->rarity);
            e["shop_item_frozen"] = item->is_frozen;
            e["shop_item_discount"] = item->discount;
            if (const auto* stats = as_stats(item->effect.get())) {
                e["shop_item_attack_modifier"] = stats->attack_modifier;
                e["shop_item_health_modifier"] = stats->health_modifier;
            }
        }
        items.push_back(std::move(e));
    }
    d["shop_items"] = std::move(items);
    d["bench_chars"] = chars_of(bench_chars);
    Dictionary relic_list = Dictionary::array();
    for (const auto& r : relics) {
        if (r.data) {
            relic_list.push_back(Dictionary{{"relic_name", r.data->name}, {"relic_amount", r.amount}});
        } else {
            relic_list.push_back(Dictionary::object());
        }
    }
    d["relics"] = std::move(relic_list);
    Dictionary reward_list = Dictionary::array();
    for (const auto& r : rewards) {
        if (!r) continue;
        if (!r->content_path.empty()) {
            reward_list.push_back(r->content_path);
            continue;
        }
        reward_list.push_back(r->to_dict());
    }
    d["rewards"] = std::move(reward_list);
    d["rewards_character_pos"] = std::to_string(rewards_character_pos.x) + "," + std::to_string(rewards_character_pos.y);
    d["chosen_reward"] = chosen_reward;
    d["active_battle"] = active_battle;
    d["rerolls"] = rerolls;
    d["opponent_squad_id"] = opponent_squad_id;
    d["is_survival"] = is_survival;
    d["game_mode"] = static_cast<int>(game_mode);
    d["is_ranked"] = is_ranked();
    d["survival_elo"] = survival_elo;
    d["survival_round"] = survival_round;
    d["exp_earned"] = exp_earned;
    d["received_health_kit"] = received_health_kit;
    d["left_side_deaths"] = left_side_deaths;
    d["relic_choice"] = relic_choice;
    d["losing_streak"] = losing_streak;
    d["bought_any_items"] = bought_any_items;
    d["bought_legendary_heroes"] = bought_legendary_heroes;
    d["bought_epic_or_legendary_heroes"] = bought_epic_or_legendary_heroes;
    d["bunny_rounds"] = bunny_rounds;
    d["additional_coins"] = _additional_coins;
    Dictionary bought = Dictionary::object();
    for (const auto& [type, flag] : bought_characters) {
        if (flag) bought[std::to_string(type)] = true;
    }
    d["bought_characters"] = std::move(bought);
    d["enemies_frozen"] = enemies_frozen;
    d["quorvel_squad"] = chars_of(quorvel_squad);
    d["last_round_with_purchase"] = last_round_with_purchase;
    d["free_rerolls"] = free_rerolls;
    Dictionary stats_list = Dictionary::array();
    for (const auto& s : last_battle_stats) stats_list.push_back(Dictionary(s));
    d["last_battle_stats"] = std::move(stats_list);
    d["additional_income"] = additional_income;
    return d;
}

std::string GameState::to_json_string() const { return to_dict().dump(); }

GameState::ParseResult GameState::from_json_string(std::string_view text, const GameManager& game) {
    auto parsed = engine::json_text::parse(text);
    if (!parsed.ok() || !parsed.value->is_object()) {
        engine::log::warning(LOG, "Saved run is not a JSON dictionary");
        return ParseResult::UNDEFINED_ERROR;
    }
    return from_dict(*parsed.value, game);
}

GameState::ParseResult GameState::from_dict(const nlohmann::json& dict, const GameManager& game) {
    if (!dict.is_object() || !dict.contains("version") || !dict.at("version").is_number_integer()) {
        engine::log::warning(LOG, "Saved run refused: no version");
        return ParseResult::UNDEFINED_ERROR;
    }
    if (read_int64(dict, "version", 0) != GAME_STATE_VERSION) {
        engine::log::warning(LOG, "Saved run refused: version {} is not {}", dict.at("version").dump(),
                             GAME_STATE_VERSION);
        return ParseResult::VERSION_MISMATCH;
    }
    GameState s;
    try {
        s.version = GAME_STATE_VERSION;
        s.rerolls = non_negative(dict, "rerolls", 0);
        const json* deck = find(dict, "active_deck");
        if (deck && !deck->is_object()) refuse("active_deck is not a dictionary");
        s.active_deck = DeckManager::dict_to_deck(game, deck ? *deck : json::object());
        for (const auto& [rarity, list] : s.active_deck->characters_per_rarity) {
            if (list.empty()) refuse("the deck has no hero of rarity " + std::to_string(static_cast<int>(rarity)));
        }
        s.game_round = read_int(dict, "game_round", 1);
        if (s.game_round < 1) refuse("game_round below 1");
        s.is_survival = read_bool(dict, "is_survival", false);
        const int mode = read_int(dict, "game_mode", 0);
        if (mode < 0 || mode > 2) refuse("unknown game_mode " + std::to_string(mode));
        s.game_mode = static_cast<GameMode>(mode);
        s.survival_elo = non_negative(dict, "survival_elo", 0);
        s.survival_round = non_negative(dict, "survival_round", 0);
        s.exp_earned = read_bool(dict, "exp_earned", false);
        s.received_health_kit = read_bool(dict, "received_health_kit", false);

        s.lives = read_int(dict, "lives", 5);
        if (s.lives < 1) refuse("lives below 1");
        s.wins = non_negative(dict, "wins", 0);
        s.coins = non_negative(dict, "coins", 10);
        s.slots_total = read_int(dict, "slots_total", 3);
        if (s.slots_total < 1 || s.slots_total > GameManager::MAX_CHARACTERS_PER_GRID) refuse("slots_total outside 1..9");
        s.max_level_up_rewards = read_int(dict, "max_level_up_rewards", 3);
        if (s.max_level_up_rewards < 3 || s.max_level_up_rewards > 4) refuse("max_level_up_rewards outside 3..4");
        s.should_upload = read_bool(dict, "should_upload", true);

        s.chars = read_chars(dict, "chars", game, false, {2, false});
        // The squad fights as it is saved; heroes off the grid stand at (-1, -1).
        if (auto problem = Squad::side_problem(s.chars, "chars", true)) refuse(*problem);
        if (s.chars.size() > static_cast<size_t>(s.slots_total)) refuse("more heroes than slots");

        if (const json* items = read_list(dict, "shop_items")) {
            const size_t places = static_cast<size_t>(item_places(s.game_round, game.is_full_game()));
            for (size_t i = 0; i < items->size(); ++i) {
                const std::string where = "shop_items[" + std::to_string(i) + "]";
                const json& e = entry_object((*items)[i], where);
                if (e.empty()) continue;
                const json* name = find(e, "shop_item_name");
                if (!name || !name->is_string()) refuse(where + ": shop_item_name missing");
                const int rarity = required_int(e, "shop_item_rarity", where);
                if (!Rarity::is_valid(rarity)) {
                    engine::log::warning(LOG, "{}: unknown rarity {}; item dropped", where, rarity);
                    continue;
                }
                const json* frozen = find(e, "shop_item_frozen");
                if (!frozen || !frozen->is_boolean()) refuse(where + ": shop_item_frozen missing");
                const int discount = read_int(e, "shop_item_discount", 0);
                if (discount < 0) refuse(where + ": discount is negative");
                auto found = game.get_shop_item(name->get<std::string>(), static_cast<Rarity::Value>(rarity));
                if (!found) continue;
                auto copy = std::make_shared<ShopItem>(*found);
                copy->is_frozen = frozen->get<bool>();
                copy->discount = discount;
                if (const auto* stats = as_stats(found->effect.get())) {
                    auto own = std::make_shared<CharacterEffectActionChangeStats>(*stats);
                    own->attack_modifier = required_number(e, "shop_item_attack_modifier", where);
                    own->health_modifier = required_number(e, "shop_item_health_modifier", where);
                    copy->effect = std::move(own);
                }
                if (s.shop_items.size() >= places) {
                    engine::log::warning(LOG, "{}: more items than item places; dropped", where);
                    continue;
                }
                s.shop_items.push_back(std::move(copy));
            }
        }

        const CellRule offer_cells{GameState::offer_count(s.game_round) - 1, false};
        s.shop_chars = read_chars(dict, "shop_chars", game, true, offer_cells);
        s.bench_chars = read_chars(dict, "bench_chars", game, true, offer_cells);
        if (s.shop_chars.size() != s.bench_chars.size()) refuse("shop_chars and bench_chars differ in length");
        if (s.shop_chars.size() > static_cast<size_t>(offer_count(s.game_round))) refuse("more offers than the round has");

        if (const json* relic_list = read_list(dict, "relics")) {
            for (size_t i = 0; i < relic_list->size(); ++i) {
                const std::string where = "relics[" + std::to_string(i) + "]";
                const json& e = entry_object((*relic_list)[i], where);
                if (e.empty()) continue;
                const json* name = find(e, "relic_name");
                if (!name || !name->is_string()) refuse(where + ": relic_name missing");
                const int amount = required_int(e, "relic_amount", where);
                if (amount < 0) refuse(where + ": relic_amount is negative");
                auto data = game.get_relic_data(name->get<std::string>());
                if (!data) {
                    engine::log::warning(LOG, "{}: unknown relic skipped", where);
                    continue;
                }
                s.relics.push_back(Relic{data, amount, 1});
            }
        }

        // An open reward offer that does not resolve completely is dropped, as if none was open.
        bool offer_ok = true;
        if (const json* reward_list = read_list(dict, "rewards")) {
            for (size_t i = 0; i < reward_list->size(); ++i) {
                auto reward = read_reward((*reward_list)[i], game, "rewards[" + std::to_string(i) + "]");
                if (!reward) offer_ok = false;
                s.rewards.push_back(std::move(reward));
            }
        }
        if (find(dict, "rewards_character_pos")) {
            auto pos = parse_pos(read_string(dict, "rewards_character_pos"));
            if (pos) {
                s.rewards_character_pos = *pos;
            } else {
                offer_ok = false;
            }
        }
        s.chosen_reward = read_int(dict, "chosen_reward", -1);
        if (!s.rewards.empty()) {
            if (s.chosen_reward < -1 || s.chosen_reward >= static_cast<int>(s.rewards.size())) offer_ok = false;
            bool names_hero = false;
            for (const auto& c : s.chars) names_hero = names_hero || c->_perma_grid_pos == s.rewards_character_pos;
            if (!names_hero) offer_ok = false;
        }
        if (!offer_ok || s.rewards.empty()) {
            if (!offer_ok) engine::log::warning(LOG, "Saved reward offer dropped: it does not match the run");
            s.rewards.clear();
            s.rewards_character_pos = GridPos{};
            s.chosen_reward = -1;
        }

        s.active_battle = read_string(dict, "active_battle");
        if (!s.active_battle.empty() && s.active_battle != Battle::BATTLE_DATA_PATH) {
            engine::log::warning(LOG, "Saved run names a battle file other than {}; no saved battle",
                                 Battle::BATTLE_DATA_PATH);
            s.active_battle.clear();
        }
        s.opponent_squad_id = read_int64(dict, "opponent_squad_id", -1);
        s.left_side_deaths = non_negative(dict, "left_side_deaths", 0);
        if (const json* choice = read_list(dict, "relic_choice")) {
            for (const auto& name : *choice) {
                if (name.is_string() && game.get_relic_data(name.get<std::string>())) {
                    s.relic_choice.push_back(name.get<std::string>());
                }
            }
        }
        s.losing_streak = non_negative(dict, "losing_streak", 0);
        s.bought_any_items = read_bool(dict, "bought_any_items", false);
        s.bought_legendary_heroes = read_bool(dict, "bought_legendary_heroes", false);
        s.bought_epic_or_legendary_heroes = read_bool(dict, "bought_epic_or_legendary_heroes", false);
        if (const json* bunnies = read_list(dict, "bunny_rounds")) {
            for (const auto& flag : *bunnies) s.bunny_rounds.push_back(flag.is_boolean() && flag.get<bool>());
        }
        s._additional_coins = non_negative(dict, "additional_coins", 0);
        if (const json* bought = find(dict, "bought_characters")) {
            if (!bought->is_object()) refuse("bought_characters is not a dictionary");
            for (auto it = bought->begin(); it != bought->end(); ++it) {
                const std::string& key = it.key();
                int type = 0;
                auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), type);
                if (ec == std::errc() && end == key.data() + key.size() && CharacterData::is_valid_type(type)) {
                    s.bought_characters[type] = true;
                }
            }
        }
        s.enemies_frozen = non_negative(dict, "enemies_frozen", 0);
        s.quorvel_squad = read_chars(dict, "quorvel_squad", game, false, {2, true});
        if (auto problem = Squad::side_problem(s.quorvel_squad, "quorvel_squad")) refuse(*problem);
        for (auto& c : s.quorvel_squad) c->is_left_side = false;
        s.last_round_with_purchase = non_negative(dict, "last_round_with_purchase", 0);
        s.free_rerolls = non_negative(dict, "free_rerolls", 0);
        if (const json* stats = read_list(dict, "last_battle_stats")) {
            for (const auto& e : *stats) {
                if (e.is_object()) s.last_battle_stats.push_back(e);
            }
        }
        s.additional_income = non_negative(dict, "additional_income", 0);
    } catch (const Refused& refused) {
        engine::log::warning(LOG, "Saved run refused: {}", refused.reason);
        return ParseResult::UNDEFINED_ERROR;
    }
    auto notify = std::move(on_generate_coin);
    *this = std::move(s);
    on_generate_coin = std::move(notify);
    // Told while reading too, once the run is accepted.
    set_additional_coins(_additional_coins);
    return ParseResult::SUCCESS;
}

}  // namespace game
