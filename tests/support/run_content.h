#pragma once
// A small content set for run tests: ten heroes of each rarity (types 1 to
// 50 in order, COMMON first), one hero of type 60 outside every deck, and a
// built-in "Default" deck holding the fifty.

#include <memory>
#include <string>

#include "game/data/character_data.h"
#include "game/data/content/content_set.h"
#include "game/data/deck.h"

namespace test_support {

inline std::shared_ptr<game::CharacterData> make_hero(int type, game::Rarity::Value rarity) {
    auto hero = std::make_shared<game::CharacterData>();
    hero->type = static_cast<game::CharacterData::Type>(type);
    hero->name = std::string(game::CharacterData::type_name(type));
    hero->rarity = rarity;
    hero->health = 3 + type % 4;
    hero->attack = 1 + type % 3;
    return hero;
}

inline game::ContentSet run_content() {
    game::ContentSet content;
    for (int type = 1; type <= 50; ++type) {
        content.characters.push_back(make_hero(type, static_cast<game::Rarity::Value>((type - 1) / 10)));
    }
    content.characters.push_back(make_hero(60, game::Rarity::EPIC));
    auto deck = std::make_shared<game::Deck>();
    deck->title = "Default";
    deck->type = game::CharacterData::KNIGHT;
    deck->characters.assign(content.characters.begin(), content.characters.begin() + 50);
    deck->update_per_rarity();
    content.decks.push_back(deck);
    return content;
}

}  // namespace test_support
