/*
 * Turns a run into a JSON dictionary and back. The long table of keys pairs a writer with a reader
 * for most entries, so to_dict and from_dict walk the same list; a smaller table does the same for
 * one hero. Readers fill a fresh GameState, and from_dict moves it over the live one only after
 * the whole table and its cross-checks have passed. Bad input ends in one of two ways: refuse_save
 * abandons the whole load, while a warning drops a single item, relic, copied effect or the open
 * reward offer. Later readers use values set by earlier ones, above all game_round and
 * slots_total, so the order of the table matters.
 */
#include "game/run/game_state.h"

#include <charconv>
#include <limits>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "game/battle/battle.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/character_filter.h"
#include "game/data/squad.h"
#include "game/run/deck_manager.h"
#include "game/run/game_manager.h"
#include "game/run/save_keys.h"

namespace game {

namespace {

namespace fields = engine::json_fields;

constexpr std::string_view LOG = "save";
using json = nlohmann::json;
using Dictionary = GameState::Dictionary;

// Reads "x,y" as written for rewards_character_pos. Both halves must be consumed to their ends, so
// "1,2" gives (1, 2), while "1,2,3", "1, 2", "1," and "" give nullopt. from_chars skips no leading
// blanks and accepts no plus sign.
std::optional<GridPos> parse_pos(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    GridPos pos;
    auto a = std::from_chars(text.data(), text.data() + comma, pos.x);
    auto b = std::from_chars(text.data() + comma + 1, text.data() + text.size(), pos.y);
    // Comparing the end pointers is what rejects trailing text; from_chars by itself reports
    // success for "1x" and stops at the x.
    if (a.ec != std::errc() || a.ptr != text.data() + comma || b.ec != std::errc() ||
        b.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return pos;
}

// Null for another kind of effect and also for a null pointer, since dynamic_cast passes null
// through. Callers can therefore hand in an item's effect without testing it first.
const CharacterEffectActionChangeStats* as_stats(const CharacterEffectAction* effect) {
    return dynamic_cast<const CharacterEffectActionChangeStats*>(effect);
}

// A string entry is a content path and is looked up in the loaded content; anything else must be
// an object describing a drawn reward. Null means the reward did not resolve. The caller does not
// refuse the run for that but drops the open offer.
std::shared_ptr<const LevelUpReward> read_reward(const json& entry, const GameManager& game, const std::string& where) {
    if (entry.is_string()) return game.content().get_reward(entry.get<std::string>());
    auto reward = LevelUpReward::new_from_dict(save_value::to_object(entry, where));
    if (!reward) engine::log::warning(LOG, "{}: not a drawn stats reward", where);
    return reward;
}

// One hero entry of the save, as its keys hold it.
struct SavedHero {
    // Starts as INVALID, so an entry whose type was not filled in cannot pass for a real hero.
    int type = CharacterData::INVALID;
    // -1 on both axes is the place of a hero off the grid; an offer uses its slot as x and -1 as
    // y.
    int grid_x = -1;
    int grid_y = -1;
    // Holds the permanent and the battle values. The grid positions inside it are not saved as
    // keys of their own: grid_x and grid_y stand for both, and read_char copies them back into the
    // two sets.
    Character::Snapshot values;
    // The saved round and type of a copied effect; none for an empty effect_copy.
    std::optional<std::pair<int, int>> effect_copy;
    int discount = 0;
};

// The bounds that differ between the lists of heroes. The squad and quorvel_squad use columns up
// to 2; offers use up to offer_count - 1, which is 4 from round 9 on. The highest row is 2 for all
// of them.
struct CellRule {
    int max_x;  // highest column (offers stand at their slot number)
    // When set, -1 is refused on either axis, so each hero of the list has to stand on a real
    // cell.
    bool must_be_on_grid;
};

// Context handed to the hero key readers. The cell rule travels here because one static key table
// serves all the lists, each with its own bounds.
struct HeroReading {
    const GameManager& game;
    CellRule cells;
};

Dictionary stacks_to_list(const std::vector<BuffStack>& list) {
    Dictionary out = Dictionary::array();
    for (const auto& s : list) out.push_back(Dictionary{{"type", static_cast<int>(s.type)}, {"amount", s.amount}});
    return out;
}

// Gives an empty vector when there is no list. The type is checked before the cast to the enum, so
// a number outside the known types refuses the run instead of becoming a meaningless enum value.
std::vector<BuffStack> read_stacks(const json* value, std::string_view key) {
    std::vector<BuffStack> stacks;
    const json* list = save_value::to_list(value, key);
    if (!list) return stacks;
    for (const auto& entry : *list) {
        const json& e = save_value::to_object(entry, key);
        const int type = save_value::required_int(fields::member(e, "type"), std::string(key) + ".type");
        const int amount = save_value::required_int(fields::member(e, "amount"), std::string(key) + ".amount");
        if (!BuffStack::is_valid_type(type)) refuse_save("unknown stack type " + std::to_string(type));
        stacks.emplace_back(static_cast<BuffStack::Type>(type), amount);
    }
    return stacks;
}

// The keys of one set of values: the permanent set under perma_*, the battle set under battle_*.
void value_set_keys(SaveKeys<SavedHero, HeroReading>& keys, const std::string& prefix,
                    Character::Values Character::Snapshot::*set) {
    // The lambdas capture the member pointer and the full key name by value. They live on in the
    // static table after this call has returned, so a reference to prefix or set would dangle.
    keys.key(
            prefix + "exp", [set](const SavedHero& h) { return Dictionary((h.values.*set).experience); },
            [set, name = prefix + "exp"](const json* v, SavedHero& h, HeroReading&) {
                (h.values.*set).experience = save_value::required_int(v, name);
            })
        .key(
            prefix + "health", [set](const SavedHero& h) { return Dictionary((h.values.*set).health); },
            [set, name = prefix + "health"](const json* v, SavedHero& h, HeroReading&) {
                (h.values.*set).health = save_value::required_int(v, name);
            })
        .key(
            prefix + "attack", [set](const SavedHero& h) { return Dictionary((h.values.*set).attack); },
            [set, name = prefix + "attack"](const json* v, SavedHero& h, HeroReading&) {
                (h.values.*set).attack = save_value::required_int(v, name);
            })
        .key(
            prefix + "stacks", [set](const SavedHero& h) { return stacks_to_list((h.values.*set).stacks); },
            [set, name = prefix + "stacks"](const json* v, SavedHero& h, HeroReading&) {
                (h.values.*set).stacks = read_stacks(v, name);
            })
        .key(
            prefix + "charges", [set](const SavedHero& h) { return Dictionary((h.values.*set).charges); },
            [set, name = prefix + "charges"](const json* v, SavedHero& h, HeroReading&) {
                (h.values.*set).charges = save_value::required_int(v, name);
            });
}

// The table is built once, on the first call, and shared by reading and writing. A key added here
// must suit both directions, or a saved hero will not read back as it was.
const SaveKeys<SavedHero, HeroReading>& hero_keys() {
    static const SaveKeys<SavedHero, HeroReading> keys = [] {
        SaveKeys<SavedHero, HeroReading> k;
        k.required("type", &SavedHero::type)
            .required("grid_x", &SavedHero::grid_x)
            .required("grid_y", &SavedHero::grid_y)
            .check([](SavedHero& h, HeroReading& r) {
                // Runs after the three required keys so that both coordinates are known. With
                // max_x 2, (2, 2) and (-1, -1) pass, while (3, 0) and (0, 3) are refused; with
                // must_be_on_grid (-1, -1) is refused as well. A mixed cell such as (1, -1) passes
                // here, because that is how an offer in slot 1 is stored.
                if (h.grid_x < -1 || h.grid_x > r.cells.max_x || h.grid_y < -1 || h.grid_y > 2 ||
                    (r.cells.must_be_on_grid && (h.grid_x < 0 || h.grid_y < 0))) {
                    refuse_save("cell (" + std::to_string(h.grid_x) + ", " + std::to_string(h.grid_y) +
                                ") is not allowed");
                }
            });
        value_set_keys(k, "perma_", &Character::Snapshot::perma);
        value_set_keys(k, "battle_", &Character::Snapshot::battle);
        k.key(
             "effect_copy",
             [](const SavedHero& h) {
                 // No copy is written as {}, and the reader treats a missing key and {} alike as
                 // no copy. Once the object holds anything, both of its numbers are required.
                 Dictionary copy = Dictionary::object();
                 if (h.effect_copy) {
                     copy["game_round"] = h.effect_copy->first;
                     copy["type"] = h.effect_copy->second;
                 }
                 return copy;
             },
             [](const json* v, SavedHero& h, HeroReading&) {
                 if (!v) return;
                 const json& ce = save_value::to_object(*v, "effect_copy");
                 if (ce.empty()) return;
                 h.effect_copy =
                     std::pair{save_value::required_int(fields::member(ce, "game_round"), "effect_copy.game_round"),
                               save_value::required_int(fields::member(ce, "type"), "effect_copy.type")};
             })
            .integer("discount", &SavedHero::discount, 0, 0);
        return k;
    }();
    return keys;
}

// Flattens a live hero into the plain record the key table writes. The snapshot has to be taken
// before the grid fields, because these are read out of its permanent set; a position that differs
// in the battle set is not kept.
Dictionary char_dict(const Character& c) {
    SavedHero h;
    h.type = static_cast<int>(c.data->type);
    h.values = c.snapshot();
    h.grid_x = h.values.perma.grid_pos.x;
    h.grid_y = h.values.perma.grid_pos.y;
    if (c.effect_copy) h.effect_copy = std::pair{c.effect_copy->game_round, static_cast<int>(c.effect_copy->type)};
    h.discount = c.discount;
    return hero_keys().write(h);
}

// Builds a live hero from one entry: read the keys, find the definition, create, restore the
// values, then check the result. Failures go through refuse_save with `where` naming the entry,
// such as "chars[2]". The returned hero is not null.
std::shared_ptr<Character> read_char(const json& entry, const GameManager& game, const std::string& where,
                                     CellRule cells) {
    const json& e = save_value::to_object(entry, where);
    SavedHero h;
    HeroReading reading{game, cells};
    hero_keys().read(e, h, reading, where);
    auto data = game.content().get_character_data(h.type);
    // The lines below use data without another test, so refuse_save has to leave the function
    // here; it does so by an exception that from_dict catches.
    if (!data) refuse_save(where + ": no hero definitions loaded");
    auto c = Character::create(data);
    // One saved cell serves both sets. This must come before restore, which is given the finished
    // values.
    h.values.perma.grid_pos = h.values.battle.grid_pos = GridPos{h.grid_x, h.grid_y};
    c->restore(h.values);
    // The same checks as for a squad from outside.
    if (auto problem = Squad::hero_problem(*c)) refuse_save(where + ": " + *problem);
    c->discount = h.discount;
    if (h.effect_copy) {
        auto record = std::make_shared<Character::EffectCopy>();
        record->game_round = h.effect_copy->first;
        // INVALID is a legal copied type: the record is then kept with its round but without data.
        // A real type is searched for among the loaded heroes, and if none matches only the copied
        // effect is lost, not the hero.
        const int copied = h.effect_copy->second;
        if (copied != CharacterData::INVALID) {
            for (const auto& d : game.content().all_characters()) {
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
    return c;
}

// Keeps the length and order of the list: a null entry becomes {}, so an empty offer slot still
// holds its index in the save.
Dictionary chars_to_list(const GameState::CharacterList& list) {
    Dictionary out = Dictionary::array();
    for (const auto& c : list) out.push_back(GameState::char_to_dict(c.get()));
    return out;
}

// Heroes of one list; {} entries become null where `allow_empty`.
GameState::CharacterList read_chars(const json* value, const char* key, const GameManager& game, bool allow_empty,
                                    CellRule cells) {
    GameState::CharacterList out;
    const json* list = save_value::to_list(value, key);
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i) {
        // Index i is carried into the messages and, where empty entries are allowed, into the
        // result: [{}, hero] reads as [null, hero], which keeps the hero in slot 1. Without
        // allow_empty an empty entry is handed to read_char like any other.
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

// Accepts whole and fractional JSON numbers; a missing key, a string or a boolean refuses the run.
double required_number(const json& obj, const char* key, const std::string& where) {
    const json* v = fields::member(obj, key);
    if (!v || !v->is_number()) refuse_save(where + ": " + key + " missing or not a number");
    return v->get<double>();
}

// Restores the shop's items against the loaded content. Wrongly formed fields refuse the run,
// whereas a well-formed item with an unknown rarity or one the content does not have is left out.
// Since entries are appended, gaps close: [A, {}, B] reads as [A, B].
void read_shop_items(const json* value, GameState& s, const GameManager& game) {
    const json* items = save_value::to_list(value, "shop_items");
    if (!items) return;
    // Relies on game_round having been read already. In round 3 of the full game this is 1 and in
    // round 5 it is 2; outside the full game it is 0, so each item found is dropped with a
    // warning.
    const size_t places = static_cast<size_t>(GameState::item_places(s.game_round, game.is_full_game()));
    for (size_t i = 0; i < items->size(); ++i) {
        const std::string where = "shop_items[" + std::to_string(i) + "]";
        const json& e = save_value::to_object((*items)[i], where);
        if (e.empty()) continue;
        const json* name = fields::member(e, "shop_item_name");
        if (!name || !name->is_string()) refuse_save(where + ": shop_item_name missing");
        const int rarity = save_value::required_int(fields::member(e, "shop_item_rarity"), where + ".shop_item_rarity");
        if (!Rarity::is_valid(rarity)) {
            engine::log::warning(LOG, "{}: unknown rarity {}; item dropped", where, rarity);
            continue;
        }
        const json* frozen = fields::member(e, "shop_item_frozen");
        if (!frozen || !frozen->is_boolean()) refuse_save(where + ": shop_item_frozen missing");
        const int discount = save_value::to_int(fields::member(e, "shop_item_discount"), "shop_item_discount", 0);
        if (discount < 0) refuse_save(where + ": discount is negative");
        auto found = game.content().get_shop_item(name->get<std::string>(), static_cast<Rarity::Value>(rarity));
        if (!found) continue;
        // The item found belongs to the shared content, so the frozen flag and discount are set on
        // a copy. Setting them on the original would change the definition for later shops too.
        auto copy = std::make_shared<ShopItem>(*found);
        copy->is_frozen = frozen->get<bool>();
        copy->discount = discount;
        if (const auto* stats = as_stats(found->effect.get())) {
            // Copying the item copies only the pointer to its effect. The saved modifiers
            // therefore need an effect object of their own, or they would overwrite the values in
            // the content. Both modifiers are required for such an item.
            auto own = std::make_shared<CharacterEffectActionChangeStats>(*stats);
            own->attack_modifier = required_number(e, "shop_item_attack_modifier", where);
            own->health_modifier = required_number(e, "shop_item_health_modifier", where);
            copy->effect = std::move(own);
        }
        // Tested last, so a surplus item has had its fields checked and can still refuse the run;
        // a surplus item that is well formed is merely dropped.
        if (s.shop_items.size() >= places) {
            engine::log::warning(LOG, "{}: more items than item places; dropped", where);
            continue;
        }
        s.shop_items.push_back(std::move(copy));
    }
}

// Restores the owned relics in saved order. A relic unknown to the content is skipped, but its
// name and amount must still be well formed. Counts that the rules of the run cannot produce
// refuse the load.
void read_relics(const json* value, GameState& s, const GameManager& game) {
    const json* list = save_value::to_list(value, "relics");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = "relics[" + std::to_string(i) + "]";
        const json& e = save_value::to_object((*list)[i], where);
        if (e.empty()) continue;
        const json* name = fields::member(e, "relic_name");
        if (!name || !name->is_string()) refuse_save(where + ": relic_name missing");
        const int amount = save_value::required_int(fields::member(e, "relic_amount"), where + ".relic_amount");
        if (amount < 0) refuse_save(where + ": relic_amount is negative");
        auto data = game.content().get_relic_data(name->get<std::string>());
        if (!data) {
            engine::log::warning(LOG, "{}: unknown relic skipped", where);
            continue;
        }
        // Gaining an owned relic raises its count; a unique one is offered only while none of
        // its kind is owned; only a spent protection counts 0.
        for (const Relic& owned : s.relics) {
            // Compares definitions by pointer: one relic held twice has to be a single entry with
            // amount 2, not two entries with amount 1.
            if (owned.data == data) refuse_save(where + ": " + data->name + " is listed twice");
            if (data->unique && owned.data->type == data->type)
                refuse_save(where + ": a second unique relic of one kind");
        }
        if (data->unique && amount > 1) refuse_save(where + ": a unique relic counts " + std::to_string(amount));
        if (amount == 0 && data->type != Relics::PROTECTION) refuse_save(where + ": relic_amount is 0");
        s.relics.push_back(Relic{data, amount, 1});
    }
}

// Offers stand on the offer row, each at its own slot: (slot, -1).
void refuse_offers_off_their_places(const GameState::CharacterList& offers, const char* key) {
    // Empty slots are passed over but keep their index. The hero at index 2 must stand at (2, -1);
    // (1, -1) or (2, 0) there refuses the run, because list index and position would name
    // different slots.
    for (size_t i = 0; i < offers.size(); ++i) {
        if (!offers[i]) continue;
        const GridPos pos = offers[i]->get_grid_pos(Character::FORCE_PERMA);
        if (pos != GridPos{static_cast<int>(i), -1}) {
            refuse_save(std::string(key) + "[" + std::to_string(i) + "]: an offer at (" + std::to_string(pos.x) + ", " +
                        std::to_string(pos.y) + ")");
        }
    }
}

}  // namespace

// What reading a run needs beyond the dictionary, and what it learns on the way.
struct GameStateReading {
    const GameManager& game;
    // Whether the open reward offer resolved completely; dropped otherwise.
    bool offer_ok = true;

    static const SaveKeys<GameState, GameStateReading>& keys();
};

// Stores the value first and notifies afterwards, so a callback that looks at the counter sees the
// new value. The callback may be unset. This function does not take anything off the counter when
// the threshold is reached.
void GameState::set_additional_coins(int value) {
    _additional_coins = value;
    if (value >= GENERATE_COIN_AMOUNT && on_generate_coin) on_generate_coin();
}

// Offers per round: rounds up to 4 give 3, rounds 5 to 8 give 4, and from round 9 on 5. The loader
// uses it both as the limit on list length and, less one, as the highest slot.
int GameState::offer_count(int round) {
    return round < 5 ? 3 : round < 9 ? 4 : 5;
}

// Without items there are no places at all; otherwise 1 up to round 4 and 2 from round 5.
int GameState::item_places(int round, bool has_items) {
    return !has_items ? 0 : round < 5 ? 1 : 2;
}

// Null gives {}, the same form that read_chars turns back into null for lists that allow empty
// slots.
GameState::Dictionary GameState::char_to_dict(const Character* c) {
    return c ? char_dict(*c) : Dictionary::object();
}

const SaveKeys<GameState, GameStateReading>& GameStateReading::keys() {
    using S = GameState;
    using R = GameStateReading;
    static const SaveKeys<S, R> table = [] {
        SaveKeys<S, R> k;
        // Checked before anything else is read (see from_dict).
        k.written(std::string(S::VERSION_KEY), [](const S&) { return Dictionary(S::GAME_STATE_VERSION); })
            .key(
                "active_deck",
                [](const S& s) { return DeckManager::deck_to_dict(s.active_deck ? *s.active_deck : Deck{}); },
                [](const json* v, S& s, R& r) {
                    // A missing deck is read as an empty object, while a value of another type is
                    // refused. The loop below then refuses a deck in which one of its rarities
                    // lists no hero.
                    if (v && !v->is_object()) refuse_save("active_deck is not a dictionary");
                    s.active_deck = DeckManager::dict_to_deck(r.game, v ? *v : json::object());
                    for (const auto& [rarity, list] : s.active_deck->characters_per_rarity) {
                        if (list.empty()) {
                            refuse_save("the deck has no hero of rarity " + std::to_string(static_cast<int>(rarity)));
                        }
                    }
                })
            .integer("game_round", &S::game_round, 1, 1)
            .integer("lives", &S::lives, 5, 1, GameManager::MAX_LIVES)
            .integer("wins", &S::wins, 0, 0)
            .integer("coins", &S::coins, 10, 0)
            .integer("slots_total", &S::slots_total, 3, 1, GameManager::MAX_CHARACTERS_PER_GRID)
            .integer("max_level_up_rewards", &S::max_level_up_rewards, 3, 3, S::MAX_LEVEL_UP_REWARDS)
            .boolean("should_upload", &S::should_upload, true)
            .key(
                "chars", [](const S& s) { return chars_to_list(s.chars); },
                [](const json* v, S& s, R& r) {
                    // Columns 0 to 2 are allowed, and -1 for heroes off the grid. Empty entries
                    // are not, so later code can use each pointer in chars without a null test, as
                    // the reward check at the end of the table does.
                    s.chars = read_chars(v, "chars", r.game, false, {2, false});
                    // The squad fights as it is saved; heroes off the grid stand at (-1, -1).
                    if (auto problem = Squad::side_problem(s.chars, "chars", true)) refuse_save(*problem);
                    // Needs slots_total, which stands earlier in the table. Heroes off the grid
                    // count too, since the whole list is measured.
                    if (s.chars.size() > static_cast<size_t>(s.slots_total)) refuse_save("more heroes than slots");
                })
            .key(
                "shop_chars", [](const S& s) { return chars_to_list(s.shop_chars); },
                [](const json* v, S& s, R& r) {
                    // The highest slot follows from the round: in round 5 there are 4 offers, so
                    // slots 0 to 3 are legal.
                    s.shop_chars = read_chars(v, "shop_chars", r.game, true, {S::offer_count(s.game_round) - 1, false});
                    refuse_offers_off_their_places(s.shop_chars, "shop_chars");
                })
            .key(
                "shop_items",
                [](const S& s) {
                    Dictionary items = Dictionary::array();
                    for (const auto& item : s.shop_items) {
                        Dictionary e = Dictionary::object();
                        if (item) {
                            e["shop_item_name"] = item->name;
                            e["shop_item_rarity"] = static_cast<int>(item->rarity);
                            e["shop_item_frozen"] = item->is_frozen;
                            e["shop_item_discount"] = item->discount;
                            // The modifiers are written only for an effect that changes stats, and
                            // the reader demands them in the same case. They are saved because the
                            // item's own values can differ from the definition it is looked up by.
                            if (const auto* stats = as_stats(item->effect.get())) {
                                e["shop_item_attack_modifier"] = stats->attack_modifier;
                                e["shop_item_health_modifier"] = stats->health_modifier;
                            }
                        }
                        items.push_back(std::move(e));
                    }
                    return items;
                },
                [](const json* v, S& s, R& r) { read_shop_items(v, s, r.game); })
            .key(
                "bench_chars", [](const S& s) { return chars_to_list(s.bench_chars); },
                [](const json* v, S& s, R& r) {
                    s.bench_chars =
                        read_chars(v, "bench_chars", r.game, true, {S::offer_count(s.game_round) - 1, false});
                    refuse_offers_off_their_places(s.bench_chars, "bench_chars");
                    // This comparison sits with bench_chars because that is the later of the two
                    // keys, when both lists are filled. Empty slots count towards the length, and
                    // as the lengths are equal here, the limit below holds for both.
                    if (s.shop_chars.size() != s.bench_chars.size())
                        refuse_save("shop_chars and bench_chars differ in length");
                    if (s.shop_chars.size() > static_cast<size_t>(S::offer_count(s.game_round))) {
                        refuse_save("more offers than the round has");
                    }
                })
            .key(
                "relics",
                [](const S& s) {
                    Dictionary list = Dictionary::array();
                    for (const auto& relic : s.relics) {
                        list.push_back(
                            relic.data ? Dictionary{{"relic_name", relic.data->name}, {"relic_amount", relic.amount}}
                                       : Dictionary::object());
                    }
                    return list;
                },
                [](const json* v, S& s, R& r) { read_relics(v, s, r.game); })
            .key(
                "rewards",
                [](const S& s) {
                    Dictionary list = Dictionary::array();
                    for (const auto& reward : s.rewards) {
                        // Null rewards are left out on writing. A reward with a content path is
                        // stored as that path, one without as its full dictionary; read_reward
                        // tells them apart by the JSON type.
                        if (!reward) continue;
                        list.push_back(reward->content_path.empty() ? reward->to_dict()
                                                                    : Dictionary(reward->content_path));
                    }
                    return list;
                },
                [](const json* v, S& s, R& r) {
                    const json* list = save_value::to_list(v, "rewards");
                    if (!list) return;
                    for (size_t i = 0; i < list->size(); ++i) {
                        auto reward = read_reward((*list)[i], r.game, "rewards[" + std::to_string(i) + "]");
                        // The unresolved reward is still pushed as null so that the indices stay
                        // in step with chosen_reward. The check at the end of the table then
                        // clears the whole list, so no null stays in the run.
                        if (!reward) r.offer_ok = false;
                        s.rewards.push_back(std::move(reward));
                    }
                })
            .key(
                "rewards_character_pos",
                [](const S& s) {
                    return Dictionary(std::to_string(s.rewards_character_pos.x) + "," +
                                      std::to_string(s.rewards_character_pos.y));
                },
                [](const json* v, S& s, R& r) {
                    // A missing position leaves the default and is judged by the later check
                    // against the heroes. Text that does not parse drops the offer but not the
                    // run.
                    if (!v) return;
                    if (auto pos = parse_pos(save_value::to_string(v))) {
                        s.rewards_character_pos = *pos;
                    } else {
                        r.offer_ok = false;
                    }
                })
            .integer("chosen_reward", &S::chosen_reward, -1)
            .key(
                "active_battle", [](const S& s) { return Dictionary(s.active_battle); },
                [](const json* v, S& s, R&) {
                    s.active_battle = save_value::to_string(v);
                    // Empty means no battle is saved. Any other name than the one battle file is
                    // cleared with a warning, and the run itself still loads.
                    if (!s.active_battle.empty() && s.active_battle != Battle::BATTLE_DATA_PATH) {
                        engine::log::warning(LOG, "Saved run names a battle file other than {}; no saved battle",
                                             Battle::BATTLE_DATA_PATH);
                        s.active_battle.clear();
                    }
                })
            .integer("rerolls", &S::rerolls, 0, 0, S::MAX_REWARD_REROLLS)
            .integer64("opponent_squad_id", &S::opponent_squad_id, -1)
            .boolean("is_survival", &S::is_survival, false)
            .key(
                "game_mode", [](const S& s) { return Dictionary(static_cast<int>(s.game_mode)); },
                [](const json* v, S& s, R&) {
                    const int mode = save_value::to_int(v, "game_mode", 0);
                    // The range is tested before the cast, so game_mode holds one of the three
                    // values 0 to 2. A missing key counts as 0.
                    if (mode < 0 || mode > 2) refuse_save("unknown game_mode " + std::to_string(mode));
                    s.game_mode = static_cast<S::GameMode>(mode);
                })
            .written("is_ranked", [](const S& s) { return Dictionary(s.is_ranked()); })
            .integer("survival_elo", &S::survival_elo, 0, 0)
            .integer("survival_round", &S::survival_round, 0, 0)
            .boolean("exp_earned", &S::exp_earned, false)
            .boolean("received_health_kit", &S::received_health_kit, false)
            .integer("left_side_deaths", &S::left_side_deaths, 0, 0)
            .key(
                "relic_choice", [](const S& s) { return Dictionary(s.relic_choice); },
                [](const json* v, S& s, R& r) {
                    const json* list = save_value::to_list(v, "relic_choice");
                    if (!list) return;
                    // A choice shows at most three distinct relics.
                    if (list->size() > static_cast<size_t>(S::RELIC_CHOICES))
                        refuse_save("relic_choice holds more than " + std::to_string(S::RELIC_CHOICES) + " relics");
                    std::set<std::string> seen;
                    for (const auto& name : *list) {
                        if (!name.is_string()) continue;
                        // Tested before the content lookup, so a name listed twice refuses the run
                        // even if no such relic is loaded.
                        if (!seen.insert(name.get<std::string>()).second)
                            refuse_save("relic_choice offers " + name.get<std::string>() + " twice");
                        if (r.game.content().get_relic_data(name.get<std::string>()))
                            s.relic_choice.push_back(name.get<std::string>());
                    }
                })
            .integer("losing_streak", &S::losing_streak, 0, 0)
            .boolean("bought_any_items", &S::bought_any_items, false)
            .boolean("bought_legendary_heroes", &S::bought_legendary_heroes, false)
            .boolean("bought_epic_or_legendary_heroes", &S::bought_epic_or_legendary_heroes, false)
            .key(
                "bunny_rounds", [](const S& s) { return Dictionary(s.bunny_rounds); },
                [](const json* v, S& s, R&) {
                    const json* list = save_value::to_list(v, "bunny_rounds");
                    if (!list) return;
                    // An entry that is not a boolean becomes false rather than being skipped, so
                    // the flags after it keep their positions.
                    for (const auto& flag : *list) s.bunny_rounds.push_back(flag.is_boolean() && flag.get<bool>());
                })
            .integer("additional_coins", &S::_additional_coins, 0, 0)
            .key(
                "bought_characters",
                [](const S& s) {
                    Dictionary bought = Dictionary::object();
                    for (const auto& [type, flag] : s.bought_characters) {
                        // Only types that were bought are written, so absence stands for false.
                        // JSON object keys are strings, hence the number is turned into text here
                        // and parsed back on reading.
                        if (flag) bought[std::to_string(type)] = true;
                    }
                    return bought;
                },
                [](const json* v, S& s, R&) {
                    if (!v) return;
                    if (!v->is_object()) refuse_save("bought_characters is not a dictionary");
                    for (auto it = v->begin(); it != v->end(); ++it) {
                        const std::string& key = it.key();
                        int type = 0;
                        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), type);
                        // The whole key must be a number and a valid hero type; "12x" and unknown
                        // types are skipped without refusing the run. The presence of the key is
                        // what counts, its value is not looked at.
                        if (ec == std::errc() && end == key.data() + key.size() && CharacterData::is_valid_type(type)) {
                            s.bought_characters[type] = true;
                        }
                    }
                })
            .integer("enemies_frozen", &S::enemies_frozen, 0, 0)
            .key(
                "quorvel_squad", [](const S& s) { return chars_to_list(s.quorvel_squad); },
                [](const json* v, S& s, R& r) {
                    // Each hero must stand on the grid, unlike in chars, and the checks run before
                    // the side is changed.
                    s.quorvel_squad = read_chars(v, "quorvel_squad", r.game, false, {2, true});
                    if (auto problem = Squad::side_problem(s.quorvel_squad, "quorvel_squad")) refuse_save(*problem);
                    // Sets the side explicitly, since it is not among a hero's saved keys. The
                    // list holds no null here because empty entries are not allowed.
                    for (auto& c : s.quorvel_squad) c->is_left_side = false;
                })
            .integer("last_round_with_purchase", &S::last_round_with_purchase, 0, 0)
            .integer("free_rerolls", &S::free_rerolls, 0, 0)
            .key(
                "last_battle_stats",
                [](const S& s) {
                    Dictionary list = Dictionary::array();
                    for (const auto& stats : s.last_battle_stats) list.push_back(Dictionary(stats));
                    return list;
                },
                [](const json* v, S& s, R&) {
                    const json* list = save_value::to_list(v, "last_battle_stats");
                    if (!list) return;
                    for (const auto& e : *list) {
                        if (e.is_object()) s.last_battle_stats.push_back(e);
                    }
                })
            .integer("additional_income", &S::additional_income, 0, 0)
            // An open reward offer that does not resolve completely is dropped, as if none was open.
            .check([](S& s, R& r) {
                if (!s.rewards.empty()) {
                    // -1 means nothing has been chosen yet. With three rewards, -1 to 2 are valid
                    // and 3 drops the offer.
                    if (s.chosen_reward < -1 || s.chosen_reward >= static_cast<int>(s.rewards.size()))
                        r.offer_ok = false;
                    // An offer holds up to max_level_up_rewards rewards, never one record twice.
                    if (s.rewards.size() > static_cast<size_t>(s.max_level_up_rewards)) r.offer_ok = false;
                    for (size_t i = 0; i < s.rewards.size(); ++i) {
                        for (size_t j = 0; j < i; ++j) {
                            // Compares pointers, not values. Unresolved rewards are null and are
                            // passed over here, having already marked the offer as bad.
                            if (s.rewards[i] && s.rewards[i] == s.rewards[j]) r.offer_ok = false;
                        }
                    }
                    bool names_hero = false;
                    for (const auto& c : s.chars) {
                        // The offer belongs to the hero standing at the saved position, so at
                        // least one hero of the squad must have that permanent cell. This works
                        // only because chars was read earlier in the table.
                        names_hero = names_hero || c->get_grid_pos(Character::FORCE_PERMA) == s.rewards_character_pos;
                    }
                    if (!names_hero) r.offer_ok = false;
                }
                // The four fields are reset together. This also happens when no offer is open, so
                // a stray position, choice or reroll count from the save does not carry over into
                // the next offer.
                if (!r.offer_ok || s.rewards.empty()) {
                    if (!r.offer_ok) engine::log::warning(LOG, "Saved reward offer dropped: it does not match the run");
                    s.rewards.clear();
                    s.rewards_character_pos = GridPos{};
                    s.chosen_reward = -1;
                    s.rerolls = 0;
                }
            })
            // Counters that only booked rounds raise stay within the rounds played.
            .check([](S& s, R& r) {
                // The current round is not yet finished: in round 1 nothing has been played and
                // losing_streak must be 0. A purchase can fall in the current round, so
                // last_round_with_purchase and bunny_rounds are measured against game_round
                // itself.
                const int played = s.game_round - 1;
                // Survival raises the limit on wins by its own maximum of rounds; this needs
                // is_survival from earlier in the table.
                const int max_wins = r.game.MAX_WINS + (s.is_survival ? r.game.MAX_SURVIVAL_ROUNDS : 0);
                if (s.wins > max_wins) refuse_save("wins above " + std::to_string(max_wins));
                if (s.survival_round > r.game.MAX_SURVIVAL_ROUNDS)
                    refuse_save("survival_round above " + std::to_string(r.game.MAX_SURVIVAL_ROUNDS));
                if (s.losing_streak > played) refuse_save("losing_streak above the rounds played");
                if (s.last_round_with_purchase > s.game_round) refuse_save("last_round_with_purchase after this round");
                if (s.bunny_rounds.size() > static_cast<size_t>(s.game_round))
                    refuse_save("bunny_rounds longer than the rounds");
            });
        return k;
    }();
    return table;
}

GameState::Dictionary GameState::to_dict() const {
    return GameStateReading::keys().write(*this);
}

std::string GameState::to_json_string() const {
    return to_dict().dump();
}

// Text that does not parse and valid JSON that is not an object, such as a list, give the same
// result. Neither touches the current run.
GameState::ParseResult GameState::from_json_string(std::string_view text, const GameManager& game) {
    auto parsed = engine::json_text::parse(text);
    if (!parsed.ok() || !parsed.value->is_object()) {
        engine::log::warning(LOG, "Saved run is not a JSON dictionary");
        return ParseResult::UNDEFINED_ERROR;
    }
    return from_dict(*parsed.value, game);
}

// Replaces this run with the saved one, or leaves it unchanged. Every failure returns before the
// assignment near the end, because reading goes into the local state s.
GameState::ParseResult GameState::from_dict(const nlohmann::json& dict, const GameManager& game) {
    // The version is looked at before the table is run, so a save in another format is reported as
    // VERSION_MISMATCH and not as some broken key. A version given as text or as a fraction counts
    // as missing.
    const json* version = dict.is_object() ? fields::member(dict, VERSION_KEY) : nullptr;
    if (!version || !version->is_number_integer()) {
        engine::log::warning(LOG, "Saved run refused: no version");
        return ParseResult::UNDEFINED_ERROR;
    }
    if (save_value::to_int64(version, 0) != GAME_STATE_VERSION) {
        engine::log::warning(LOG, "Saved run refused: version {} is not {}", version->dump(), GAME_STATE_VERSION);
        return ParseResult::VERSION_MISMATCH;
    }
    GameState s;
    s.version = GAME_STATE_VERSION;
    GameStateReading reading{game};
    try {
        GameStateReading::keys().read(dict, s, reading);
    } catch (const SaveRefused& refused) {
        engine::log::warning(LOG, "Saved run refused: {}", refused.reason);
        return ParseResult::UNDEFINED_ERROR;
    }
    // The callback belongs to the live object and is not part of the save. The fresh state has
    // none, so the assignment below would erase it if it were not moved aside and put back.
    auto notify = std::move(on_generate_coin);
    *this = std::move(s);
    on_generate_coin = std::move(notify);
    // Told while reading too, once the run is accepted.
    set_additional_coins(_additional_coins);
    return ParseResult::SUCCESS;
}

}  // namespace game
