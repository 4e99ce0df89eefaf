/*
 * ActionBoard fills its character list through hero() and definition(), and context() packs its
 * generator and a pointer to its FakeEnvironment for the action under test. Before running an
 * action, a test sets the fake's fields to choose what the action's queries will return.
 * Afterwards it reads the characters, more_rewards and income to see what the action did.
 */
#pragma once
// A small board for effect action tests: heroes on both sides and a shop
// offer, a fake game environment and a seeded generator.

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/random.h"
#include "game/data/actions/effect_action_context.h"
#include "game/data/actions/effect_action_environment.h"
#include "game/data/character.h"
#include "game/data/character_filter.h"
#include "game/data/events/event.h"

namespace game {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Event and not move into test.
inline void PrintTo(const Event& e, std::ostream* os) {
    *os << Event::type_name(e.type) << "(data " << e.data << "; " << e.receiver << ", " << e.subject << ", " << e.target
        << ")";
}

namespace test {

class FakeEnvironment : public EffectActionEnvironment {
public:
    std::vector<std::shared_ptr<const CharacterData>> definitions;
    std::map<Rarity::Value, std::vector<CharacterData::Type>> deck;
    CharacterData::Type round_character = CharacterData::INVALID;
    // These counts are set by hand and not derived from the board, so removing a hero from chars
    // leaves them unchanged.
    int empty_slots = 0;
    int allies_killed_left = 0;
    int allies_killed_right = 0;
    int more_rewards = 0;
    int income = 0;

    std::shared_ptr<const CharacterData> get_character_data(CharacterData::Type type) const override {
        for (const auto& d : definitions) {
            if (d->type == type) return d;
        }
        // An unmatched type falls back to the first definition, so the result is null only when
        // the list is empty.
        return definitions.empty() ? nullptr : definitions.front();
    }
    std::vector<std::shared_ptr<const CharacterData>> get_characters_from_rarity(Rarity::Value rarity) const override {
        std::vector<std::shared_ptr<const CharacterData>> out;
        for (const auto& d : definitions) {
            if (d->rarity == rarity) out.push_back(d);
        }
        return out;
    }
    std::vector<CharacterData::Type> get_deck_characters(Rarity::Value rarity) const override {
        auto it = deck.find(rarity);
        return it == deck.end() ? std::vector<CharacterData::Type>{} : it->second;
    }
    // Stands in for the round's odds: one draw, then the configured hero.
    CharacterData::Type get_random_character_for_round(engine::Random& random) const override {
        // The drawn number is dropped, but the draw advances the generator and so affects whatever
        // is drawn next.
        random.randi_range(1, 100);
        return round_character;
    }
    int get_empty_slots() const override { return empty_slots; }
    int get_allies_killed(bool is_left_side) const override {
        return is_left_side ? allies_killed_left : allies_killed_right;
    }
    void gain_more_rewards() override { ++more_rewards; }
    // Amounts add up over calls: gains of 3 and then 2 leave income at 5.
    void gain_income(int amount) override { income += amount; }
};

inline std::shared_ptr<CharacterData> definition(CharacterData::Type type, int health = 5, int attack = 2,
                                                 Rarity::Value rarity = Rarity::COMMON) {
    auto d = std::make_shared<CharacterData>();
    d->type = type;
    d->health = health;
    d->attack = attack;
    d->rarity = rarity;
    return d;
}

// A hero in battle at a cell of its side; its permanent and battle values are the same.
inline std::shared_ptr<Character> hero(CharacterData::Type type, GridPos pos, bool left, int health, int attack) {
    auto c = Character::create(definition(type, health, attack));
    c->is_left_side = left;
    c->set_grid_pos(pos);
    c->prepare_for_battle();
    c->is_in_battle = true;
    return c;
}

inline std::shared_ptr<CharacterFilter> filter(int teams, int positions = CharacterFilter::POSITIONS_ALL) {
    auto f = std::make_shared<CharacterFilter>();
    f->teams = teams;
    f->positions = positions;
    return f;
}

// Indices of the standard board. Board order: L0, R0, L2, L1, R1, then the offer S0.
enum : int { L0 = 0, L1 = 1, L2 = 2, R0 = 3, R1 = 4, S0 = 5 };

class ActionBoard {
public:
    static constexpr uint64_t SEED = 20240611;

    // Its definitions start empty; those made for the heroes are not registered here, so a test
    // adds the ones it wants looked up.
    FakeEnvironment environment;
    engine::Random random{SEED};
    CharacterFilter::CharacterList chars;

    ActionBoard() {
        chars.push_back(hero(CharacterData::KNIGHT, {0, 0}, true, 5, 2));        // L0
        chars.push_back(hero(CharacterData::ARCHER, {1, 0}, true, 7, 3));        // L1
        chars.push_back(hero(CharacterData::DOC, {0, 1}, true, 7, 4));           // L2
        chars.push_back(hero(CharacterData::ORC_WARRIOR, {0, 0}, false, 6, 2));  // R0
        chars.push_back(hero(CharacterData::GOLEM, {1, 1}, false, 3, 5));        // R1
        // The offer bypasses hero(), so it gets neither prepare_for_battle() nor the is_in_battle
        // flag.
        auto offer = Character::create(definition(CharacterData::BAT, 2, 1));    // S0, shop slot 0
        offer->set_grid_pos({0, -1});
        chars.push_back(offer);
    }

    // The index must be within chars, 0 to 5 as constructed.
    Character& at(int index) { return *chars[static_cast<size_t>(index)]; }
    // The context points into this board, so the board must outlive it.
    EffectActionContext context() { return EffectActionContext{random, &environment, nullptr}; }
};

}  // namespace test
}  // namespace game
