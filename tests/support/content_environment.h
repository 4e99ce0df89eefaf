/*
 * Answers lookups by scanning the characters of a content set in their stored order. The rarity
 * list feeds the deck list, which in turn feeds the random pick, while rewards and income are
 * accepted and dropped.
 */
#pragma once
// The loaded content answering for the game in battle tests: every hero is in
// the deck, nobody was killed before the battle and the run has no free slot.

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/actions/effect_action_environment.h"
#include "game/data/character_data.h"
#include "game/data/content/content_set.h"
#include "game/data/rarity.h"

namespace test_support {

class ContentEnvironment : public game::EffectActionEnvironment {
public:
    explicit ContentEnvironment(const game::ContentSet& set) : _set(set) {}
    std::shared_ptr<const game::CharacterData> get_character_data(game::CharacterData::Type type) const override {
        for (const auto& c : _set.characters) {
            if (c->type == type) return c;
        }
        // An unknown type falls back to the first character, so null comes back only from an empty
        // set.
        return _set.characters.empty() ? nullptr : _set.characters.front();
    }
    std::vector<std::shared_ptr<const game::CharacterData>> get_characters_from_rarity(
        game::Rarity::Value rarity) const override {
        std::vector<std::shared_ptr<const game::CharacterData>> out;
        for (const auto& c : _set.characters) {
            if (c->rarity == rarity) out.push_back(c);
        }
        return out;
    }
    std::vector<game::CharacterData::Type> get_deck_characters(game::Rarity::Value rarity) const override {
        std::vector<game::CharacterData::Type> out;
        for (const auto& c : get_characters_from_rarity(rarity)) out.push_back(c->type);
        return out;
    }
    game::CharacterData::Type get_random_character_for_round(engine::Random& random) const override {
        // The draw is always from the common characters, so the set needs at least one of them for
        // the pick to have a choice.
        return random.pick(get_deck_characters(game::Rarity::COMMON));
    }
    int get_empty_slots() const override { return 0; }
    int get_allies_killed(bool) const override { return 0; }
    void gain_more_rewards() override {}
    void gain_income(int) override {}

private:
    // Held by reference: the content set must outlive this environment.
    const game::ContentSet& _set;
};

}  // namespace test_support
