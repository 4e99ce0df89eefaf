// The saved run: its dictionary form, a full round trip, and the checks that
// refuse or trim a damaged or tampered save.
#include "game/run/game_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "game/run/game_manager.h"
#include "support/run_content.h"

namespace game {
namespace {

using json = nlohmann::json;
using Result = GameState::ParseResult;

// The test content, its coupon a unique relic as the free purchase is in the game's content.
ContentSet state_content() {
    // The records are held as const, so the cast is needed to mark the coupon in place. This
    // happens before the set is loaded into a manager, and the mark is what the cases about a
    // unique relic listed or counted twice depend on.
    ContentSet content = test_support::run_content();
    for (auto& relic : content.relics) {
        if (relic->name == "Coupon") std::const_pointer_cast<RelicData>(relic)->unique = true;
    }
    return content;
}

// A manager whose content is ready as soon as the object exists, loaded from the set above without
// a start-up. Each test makes its own.
struct Content {
    Content() : game({}, "") { game.load_data(state_content()); }
    GameManager game;
};

// Puts the permanent and the battle position on one cell, as the saved form has a single grid_x
// and grid_y for both. Health and attack stay as the content gives them unless a test changes
// them.
std::shared_ptr<Character> hero(const GameManager& game, int type, int x, int y) {
    auto c = Character::create(game.content().get_character_data(type));
    c->set_grid_pos(GridPos{x, y}, Character::FORCE_PERMA);
    c->set_grid_pos(GridPos{x, y}, Character::FORCE_BATTLE);
    return c;
}

// A run in round 6 with something in every list.
GameState full_state(const GameManager& game) {
    // The values stay within the limits the reader enforces, so this state is accepted as it
    // stands. The cases further down rely on that: when an edited copy is refused, the edit is the
    // reason.
    GameState s;
    // A copy, so the run has a deck of its own and shares none with the content.
    s.active_deck = std::make_shared<Deck>(*game.content().group_decks().front());
    // Several limits hang on the round: in round 6 there may be four offers, a losing streak of at
    // most 5, a last purchase in round 6 at the latest and no seventh bunny flag. Changing it
    // means looking at those values too.
    s.game_round = 6;
    s.lives = 3;
    s.wins = 2;
    s.coins = 7;
    s.slots_total = 4;
    // The largest number the reader accepts; 5 is refused.
    s.max_level_up_rewards = 4;
    s.should_upload = false;
    auto knight = hero(game, 1, 0, 0);
    // Permanent and battle values differ on purpose, 3 against 4 here and 9 against 11 for the
    // health, so a reader or writer that mixed up the two sets would be noticed.
    knight->set_experience(3, Character::FORCE_PERMA);
    knight->set_experience(4, Character::FORCE_BATTLE);
    knight->set_health(9, Character::FORCE_PERMA);
    knight->set_health(11, Character::FORCE_BATTLE);
    knight->get_stacks(Character::FORCE_PERMA) = {BuffStack(BuffStack::ARMOR, 2)};
    // A stack type may appear once in a list, so a higher count belongs in the amount and not in a
    // second entry.
    knight->get_stacks(Character::FORCE_BATTLE) = {BuffStack(BuffStack::ARMOR, 2), BuffStack(BuffStack::POISON, 1)};
    knight->set_charges(2, Character::FORCE_PERMA);
    knight->set_charges(2, Character::FORCE_BATTLE);
    auto copier = hero(game, 12, 1, 2);
    // The copied effect is described by its round and type. The data pointer is not saved; the
    // reader looks it up again from type 33, so the two have to name the same hero.
    copier->effect_copy = std::make_shared<Character::EffectCopy>();
    copier->effect_copy->game_round = 5;
    copier->effect_copy->type = static_cast<CharacterData::Type>(33);
    copier->effect_copy->data = game.content().get_character_data(33);
    s.chars = {knight, copier, hero(game, 45, 2, 1)};
    auto offer = hero(game, 3, 1, -1);
    offer->discount = 1;
    // Four places, two of them empty. An offer's x is its index in the row and its y is -1; two
    // offers at one place or an offer on a grid cell would be refused.
    s.shop_chars = {hero(game, 2, 0, -1), offer, nullptr, nullptr};
    // As long as the row of offers, which the reader demands. The frozen hero stands at place 2,
    // where the row of offers is empty.
    s.bench_chars = {nullptr, nullptr, hero(game, 20, 2, -1), nullptr};
    auto potion = std::make_shared<ShopItem>(*game.content().get_shop_item("Potion", Rarity::UNCOMMON));
    // The effect with its own numbers makes this an item whose modifiers are written along with
    // it, 2 for attack and 3 for health. The bomb below keeps the content's effect and is saved
    // without modifiers.
    potion->effect = test_support::stats_action(2, 3);
    potion->is_frozen = true;
    auto bomb = std::make_shared<ShopItem>(*game.content().get_shop_item("Bomb", Rarity::COMMON));
    bomb->discount = 1;
    s.shop_items = {potion, bomb};
    // The last number is the round in which the relic was gained. It is not part of the saved
    // form, so the 4 given here comes back as 1.
    s.relics = {Relic{game.content().get_relic_data("Lucky Charm"), 2, 4},
                Relic{game.content().get_relic_data("Coupon"), 1, 6}};
    // This reward was drawn during the run and has no file in the content, so it has to be saved
    // with its own description and modifiers. The two beside it are saved as the path of their
    // content file.
    auto drawn = std::make_shared<LevelUpReward>();
    drawn->rarity = Rarity::EPIC;
    drawn->description = "+3 {attack} and +1 {health}";
    drawn->effect = test_support::stats_action(3, 1);
    s.rewards = {game.content().get_reward("rewards/economy/coins.json"), drawn,
                 game.content().get_reward("rewards/stacks/armor.json")};
    // The cell of the second hero, which the level-up belongs to. Without a hero standing there
    // the reader would drop the whole offer.
    s.rewards_character_pos = GridPos{1, 2};
    s.chosen_reward = 1;
    // The one battle file name the reader keeps; another name is replaced by an empty one.
    s.active_battle = "last_battle.save";
    s.rerolls = 1;
    // Larger than a 32-bit integer can hold, so a reader that narrows it would be caught by the
    // round trip.
    s.opponent_squad_id = 1234567890123;
    // Decides which limit applies to the wins: 15 are accepted in a survival, while 11 are already
    // too many without it.
    s.is_survival = true;
    s.game_mode = GameState::GameMode::Ranked;
    s.survival_elo = 30;
    s.survival_round = 2;
    s.exp_earned = true;
    s.left_side_deaths = 3;
    s.relic_choice = {"Coupon", "Lucky Charm"};
    s.losing_streak = 2;
    s.received_health_kit = true;
    s.bought_any_items = true;
    s.bought_epic_or_legendary_heroes = true;
    s.bunny_rounds = {true, false, true};
    // Set through the method, not a field, because the method also reports the coin achievement
    // from 75 on; 12 stays below that.
    s.set_additional_coins(12);
    s.bought_characters = {{12, true}, {45, true}};
    s.enemies_frozen = 4;
    auto enemy = hero(game, 7, 2, 2);
    // The saved form of a hero has no entry for the side. The reader has to put the heroes of this
    // list on the right by itself, which the round trip checks separately.
    enemy->is_left_side = false;
    s.quorvel_squad = {enemy};
    s.last_round_with_purchase = 6;
    s.free_rerolls = 2;
    s.last_battle_stats = {json{{"char_type", 1}, {"exp", 3}, {"damage_dealt_total", 14}}};
    s.additional_income = 1;
    return s;
}

// Goes through the text, as a file would, and parses it into plain json, whose objects compare
// equal whatever order their keys were written in.
json saved(const GameState& s) {
    return json::parse(s.to_json_string());
}

TEST(GameState, ANewStateWritesTheDefaultsInTheirOrder) {
    GameState s;
    const auto d = s.to_dict();
    // This list fixes the names and the order in which they are written. A new field has to be
    // added here at its place, and a renamed one would no longer be found in saves already on
    // disk.
    const std::vector<std::string> keys = {"version",
                                           "active_deck",
                                           "game_round",
                                           "lives",
                                           "wins",
                                           "coins",
                                           "slots_total",
                                           "max_level_up_rewards",
                                           "should_upload",
                                           "chars",
                                           "shop_chars",
                                           "shop_items",
                                           "bench_chars",
                                           "relics",
                                           "rewards",
                                           "rewards_character_pos",
                                           "chosen_reward",
                                           "active_battle",
                                           "rerolls",
                                           "opponent_squad_id",
                                           "is_survival",
                                           "game_mode",
                                           "is_ranked",
                                           "survival_elo",
                                           "survival_round",
                                           "exp_earned",
                                           "received_health_kit",
                                           "left_side_deaths",
                                           "relic_choice",
                                           "losing_streak",
                                           "bought_any_items",
                                           "bought_legendary_heroes",
                                           "bought_epic_or_legendary_heroes",
                                           "bunny_rounds",
                                           "additional_coins",
                                           "bought_characters",
                                           "enemies_frozen",
                                           "quorvel_squad",
                                           "last_round_with_purchase",
                                           "free_rerolls",
                                           "last_battle_stats",
                                           "additional_income"};
    std::vector<std::string> written;
    // The dictionary keeps its keys in the order of insertion, so walking through it gives the
    // order of writing.
    for (auto it = d.begin(); it != d.end(); ++it) written.push_back(it.key());
    EXPECT_EQ(written, keys);
    EXPECT_EQ(d["version"], 8);
    // The default of a bare state. Starting a run sets its own number, so the two need not agree.
    EXPECT_EQ(d["slots_total"], 3);
    EXPECT_EQ(d["coins"], 10);
    EXPECT_EQ(d["is_ranked"], false);
    EXPECT_EQ(d["chars"], json::array());
    // A position is saved as one text with a comma between the numbers; -1,-1 stands for no hero.
    EXPECT_EQ(d["rewards_character_pos"], "-1,-1");
    // The dumped text is compared, so the order of the keys inside the deck counts as well as
    // their values.
    EXPECT_EQ(d["active_deck"].dump(),
              R"({"type":0,"title":"","characters":[],"is_custom":false,"category":"Default"})");
}

TEST(GameState, AFullRunSurvivesARoundTrip) {
    Content c;
    const GameState original = full_state(c.game);
    const json first = saved(original);
    GameState back;
    ASSERT_EQ(back.from_json_string(first.dump(), c.game), Result::SUCCESS);
    // The second writing must equal the first. That covers each saved field at once without a
    // comparison of states, but it cannot see what is not written at all, such as the round a
    // relic was gained in; the checks below look at some of that.
    EXPECT_EQ(saved(back), first);

    // Spot checks of the forms, worked out from the state above.
    EXPECT_EQ(first["chars"][0], json::parse(R"({"type":1,"grid_x":0,"grid_y":0,"perma_exp":3,"perma_health":9,
        "perma_attack":2,"perma_stacks":[{"type":1,"amount":2}],"perma_charges":2,"battle_exp":4,"battle_health":11,
        "battle_attack":2,"battle_stacks":[{"type":1,"amount":2},{"type":4,"amount":1}],"battle_charges":2,
        "effect_copy":{},"discount":0})"));
    EXPECT_EQ(first["chars"][1]["effect_copy"], json::parse(R"({"game_round":5,"type":33})"));
    // An empty place is written as an empty dictionary, so the list keeps its length and the later
    // offers keep their index.
    EXPECT_EQ(first["shop_chars"][2], json::object());
    // Rarity is written as its number, and the modifiers are written as reals although whole
    // numbers were set.
    EXPECT_EQ(first["shop_items"][0], json::parse(R"({"shop_item_name":"Potion","shop_item_rarity":1,
        "shop_item_frozen":true,"shop_item_discount":0,"shop_item_attack_modifier":2.0,"shop_item_health_modifier":3.0})"));
    EXPECT_EQ(
        first["relics"],
        json::parse(R"([{"relic_name":"Lucky Charm","relic_amount":2},{"relic_name":"Coupon","relic_amount":1}])"));
    EXPECT_EQ(first["rewards"][0], "rewards/economy/coins.json");
    // The drawn reward carries all that is needed to build it again, in contrast to the plain path
    // before it.
    EXPECT_EQ(first["rewards"][1], json::parse(R"({"category":0,"rarity":3,"description":"+3 {attack} and +1 {health}",
        "attack_modifier":3.0,"health_modifier":1.0})"));
    EXPECT_EQ(first["rewards_character_pos"], "1,2");
    EXPECT_EQ(first["is_ranked"], true);
    // The keys are hero types, but a JSON object can have text keys only, so 12 becomes "12" and
    // has to be turned back on reading.
    EXPECT_EQ(first["bought_characters"], json::parse(R"({"12":true,"45":true})"));

    // What the reader rebuilt.
    ASSERT_EQ(back.chars.size(), 3u);
    EXPECT_EQ(back.chars[0]->data->type, CharacterData::KNIGHT);
    // The same record as in the content, found again through the saved type.
    EXPECT_EQ(back.chars[1]->effect_copy->data, c.game.content().get_character_data(33));
    // A copied effect comes back unable to trigger; nothing in its saved form, the round and the
    // type, says otherwise.
    EXPECT_FALSE(back.chars[1]->effect_copy->can_trigger);
    EXPECT_EQ(back.shop_chars[2], nullptr);
    EXPECT_EQ(back.shop_chars[1]->discount, 1);
    EXPECT_EQ(back.relics[0].data, c.game.content().get_relic_data("Lucky Charm"));
    // The state above had 4. As the round is not saved, a restored relic counts as gained in round
    // 1.
    EXPECT_EQ(back.relics[0].gained_in_round, 1);
    EXPECT_EQ(back.rewards[0], c.game.content().get_reward("rewards/economy/coins.json"));
    // A drawn reward has no name to look up, and the reader leaves it empty instead of inventing
    // one.
    EXPECT_TRUE(back.rewards[1]->name.empty());
    auto* drawn = dynamic_cast<const CharacterEffectActionChangeStats*>(back.rewards[1]->effect.get());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->attack_modifier, 3);
    EXPECT_EQ(drawn->health_modifier, 1);
    // The save holds the two modifiers and nothing else about the effect, so the reader has to
    // supply the amount type and a filter itself.
    EXPECT_EQ(drawn->health_type, CharacterEffectAction::AmountType::FLAT);
    EXPECT_NE(drawn->filter, nullptr);
    EXPECT_FALSE(back.quorvel_squad[0]->is_left_side);
    EXPECT_EQ(back.opponent_squad_id, 1234567890123);
    // The deck is saved as one flat list; the grouping by rarity is built again on reading.
    EXPECT_EQ(back.active_deck->characters_per_rarity.at(Rarity::LEGENDARY).size(), 10u);
}

TEST(GameState, ARestoredStatItemIsACopyAndLeavesTheContentItemAlone) {
    Content c;
    GameState back;
    ASSERT_EQ(back.from_dict(saved(full_state(c.game)), c.game), Result::SUCCESS);
    auto content_item = c.game.content().get_shop_item("Potion", Rarity::UNCOMMON);
    // Different pointers: the reader copied the content item before writing the saved modifiers
    // into it.
    ASSERT_NE(back.shop_items[0], content_item);
    auto* restored = dynamic_cast<const CharacterEffectActionChangeStats*>(back.shop_items[0]->effect.get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->attack_modifier, 2);
    EXPECT_EQ(restored->health_modifier, 3);
    auto* original = dynamic_cast<const CharacterEffectActionChangeStats*>(content_item->effect.get());
    // Still the 0 of the content. Had the saved 2 been written into the shared item, each later
    // shop offering this potion would have carried the numbers of one old run.
    EXPECT_EQ(original->attack_modifier, 0);
    EXPECT_FALSE(content_item->is_frozen);
}

TEST(GameState, TheCoinAchievementIsToldFrom75AlsoWhileReading) {
    Content c;
    GameState s = full_state(c.game);
    int told = 0;
    s.on_generate_coin = [&] { ++told; };
    // One below the limit, so the callback stays silent; 75 itself is enough to call it.
    s.set_additional_coins(74);
    EXPECT_EQ(told, 0);
    s.set_additional_coins(75);
    EXPECT_EQ(told, 1);
    GameState back;
    // Has to be connected before reading, as the call comes from inside from_dict. The same
    // counter is used for both states, so it goes from 1 to 2.
    back.on_generate_coin = [&] { ++told; };
    ASSERT_EQ(back.from_dict(saved(s), c.game), Result::SUCCESS);
    EXPECT_EQ(told, 2);
}

using Edit = std::function<void(json&)>;

TEST(GameState, DamagedOrTamperedRunsAreRefusedAndLeaveTheObjectAlone) {
    Content c;
    // Written once and copied for each case, so no edit can carry over into the next one.
    const json good = saved(full_state(c.game));
    struct Case {
        const char* name;
        Edit edit;
        Result expected;
    };
    // Several refused cases have an accepted neighbour that marks the exact limit: 5 lives against
    // 6, 2 reward rerolls against 3, 15 wins in a survival against 16, 4 rewards per level against
    // 5. VERSION_MISMATCH is kept for a whole number other than 8; a version that is absent or
    // given as text is an ordinary error.
    const std::vector<Case> cases = {
        {"empty dictionary", [](json& d) { d = json::object(); }, Result::UNDEFINED_ERROR},
        {"no version", [](json& d) { d.erase("version"); }, Result::UNDEFINED_ERROR},
        {"version as text", [](json& d) { d["version"] = "8"; }, Result::UNDEFINED_ERROR},
        {"older version", [](json& d) { d["version"] = 7; }, Result::VERSION_MISMATCH},
        {"newer version", [](json& d) { d["version"] = 9; }, Result::VERSION_MISMATCH},
        {"no lives", [](json& d) { d["lives"] = 0; }, Result::UNDEFINED_ERROR},
        {"lives beyond an int", [](json& d) { d["lives"] = int64_t{1} << 40; }, Result::UNDEFINED_ERROR},
        {"negative coins", [](json& d) { d["coins"] = -1; }, Result::UNDEFINED_ERROR},
        {"five rewards per level", [](json& d) { d["max_level_up_rewards"] = 5; }, Result::UNDEFINED_ERROR},
        {"more heroes than slots", [](json& d) { d["slots_total"] = 2; }, Result::UNDEFINED_ERROR},
        {"ten slots", [](json& d) { d["slots_total"] = 10; }, Result::UNDEFINED_ERROR},
        {"no slot", [](json& d) { d["slots_total"] = 0; }, Result::UNDEFINED_ERROR},
        {"round 0", [](json& d) { d["game_round"] = 0; }, Result::UNDEFINED_ERROR},
        {"game mode 3", [](json& d) { d["game_mode"] = 3; }, Result::UNDEFINED_ERROR},
        {"negative wins", [](json& d) { d["wins"] = -2; }, Result::UNDEFINED_ERROR},
        {"negative free rerolls", [](json& d) { d["free_rerolls"] = -1; }, Result::UNDEFINED_ERROR},
        {"hero column 3", [](json& d) { d["chars"][0]["grid_x"] = 3; }, Result::UNDEFINED_ERROR},
        {"hero row -2", [](json& d) { d["chars"][0]["grid_y"] = -2; }, Result::UNDEFINED_ERROR},
        {"two heroes in one cell", [](json& d) { d["chars"][1]["grid_x"] = 0, d["chars"][1]["grid_y"] = 0; },
         Result::UNDEFINED_ERROR},
        {"hero without health", [](json& d) { d["chars"][0].erase("perma_health"); }, Result::UNDEFINED_ERROR},
        {"hero health as text", [](json& d) { d["chars"][0]["perma_health"] = "9"; }, Result::UNDEFINED_ERROR},
        {"experience 6", [](json& d) { d["chars"][0]["battle_exp"] = 6; }, Result::UNDEFINED_ERROR},
        {"unknown stack", [](json& d) { d["chars"][0]["perma_stacks"][0]["type"] = 99; }, Result::UNDEFINED_ERROR},
        {"stack of 0", [](json& d) { d["chars"][0]["perma_stacks"][0]["amount"] = 0; }, Result::UNDEFINED_ERROR},
        {"hero list not a list", [](json& d) { d["chars"] = json::object(); }, Result::UNDEFINED_ERROR},
        {"hero entry not a dictionary", [](json& d) { d["chars"][0] = 5; }, Result::UNDEFINED_ERROR},
        {"offers and frozen offers differ", [](json& d) { d["bench_chars"].erase(3); }, Result::UNDEFINED_ERROR},
        {"more offers than the round has",
         [](json& d) { d["shop_chars"].push_back(json::object()), d["bench_chars"].push_back(json::object()); },
         Result::UNDEFINED_ERROR},
        {"offer beyond the row", [](json& d) { d["shop_chars"][0]["grid_x"] = 4; }, Result::UNDEFINED_ERROR},
        {"deck without legendaries",
         [](json& d) {
             // The legendaries stand at the end of the list, from index 40 on, so cutting there
             // leaves the other rarities complete.
             auto& list = d["active_deck"]["characters"];
             list.erase(list.begin() + 40, list.end());
         },
         Result::UNDEFINED_ERROR},
        {"no deck", [](json& d) { d.erase("active_deck"); }, Result::UNDEFINED_ERROR},
        {"item without its name", [](json& d) { d["shop_items"][1].erase("shop_item_name"); }, Result::UNDEFINED_ERROR},
        {"stat item without modifiers", [](json& d) { d["shop_items"][0].erase("shop_item_health_modifier"); },
         Result::UNDEFINED_ERROR},
        {"relic without amount", [](json& d) { d["relics"][0].erase("relic_amount"); }, Result::UNDEFINED_ERROR},
        {"negative relic count", [](json& d) { d["relics"][0]["relic_amount"] = -1; }, Result::UNDEFINED_ERROR},
        {"enemy squad off the grid", [](json& d) { d["quorvel_squad"][0]["grid_x"] = -1; }, Result::UNDEFINED_ERROR},
        {"hero with no health", [](json& d) { d["chars"][0]["battle_health"] = 0; }, Result::UNDEFINED_ERROR},
        {"hero with no lasting attack", [](json& d) { d["chars"][1]["perma_attack"] = 0; }, Result::UNDEFINED_ERROR},
        {"enemy hero with no health", [](json& d) { d["quorvel_squad"][0]["perma_health"] = 0; },
         Result::UNDEFINED_ERROR},
        {"enemy hero with no attack", [](json& d) { d["quorvel_squad"][0]["battle_attack"] = 0; },
         Result::UNDEFINED_ERROR},
        {"hero half off the grid", [](json& d) { d["chars"][0]["grid_x"] = 1, d["chars"][0]["grid_y"] = -1; },
         Result::UNDEFINED_ERROR},
        {"two stacks of one type",
         [](json& d) { d["chars"][0]["battle_stacks"].push_back(d["chars"][0]["battle_stacks"][0]); },
         Result::UNDEFINED_ERROR},
        {"charges below -1", [](json& d) { d["chars"][2]["perma_charges"] = -2; }, Result::UNDEFINED_ERROR},
        {"offer with experience 6", [](json& d) { d["shop_chars"][0]["perma_exp"] = 6; }, Result::UNDEFINED_ERROR},
        {"hero stored off the grid", [](json& d) { d["chars"][2]["grid_x"] = -1, d["chars"][2]["grid_y"] = -1; },
         Result::SUCCESS},
        {"bought heroes not a dictionary", [](json& d) { d["bought_characters"] = json::array(); },
         Result::UNDEFINED_ERROR},
        {"four rewards per level", [](json& d) { d["max_level_up_rewards"] = 4; }, Result::SUCCESS},
        // Values the rules of a run cannot reach.
        {"99 lives", [](json& d) { d["lives"] = 99; }, Result::UNDEFINED_ERROR},
        {"six lives", [](json& d) { d["lives"] = 6; }, Result::UNDEFINED_ERROR},
        {"five lives", [](json& d) { d["lives"] = 5; }, Result::SUCCESS},
        {"three reward rerolls", [](json& d) { d["rerolls"] = 3; }, Result::UNDEFINED_ERROR},
        {"two reward rerolls", [](json& d) { d["rerolls"] = 2; }, Result::SUCCESS},
        {"an offer on a grid cell", [](json& d) { d["shop_chars"][0]["grid_y"] = 1; }, Result::UNDEFINED_ERROR},
        {"an offer at another offer's place", [](json& d) { d["shop_chars"][1]["grid_x"] = 0; },
         Result::UNDEFINED_ERROR},
        {"a frozen offer on a grid cell", [](json& d) { d["bench_chars"][2]["grid_y"] = 0; }, Result::UNDEFINED_ERROR},
        {"a relic listed twice", [](json& d) { d["relics"].push_back(d["relics"][0]); }, Result::UNDEFINED_ERROR},
        {"a unique relic listed twice", [](json& d) { d["relics"].push_back(d["relics"][1]); },
         Result::UNDEFINED_ERROR},
        {"a unique relic counted twice", [](json& d) { d["relics"][1]["relic_amount"] = 2; }, Result::UNDEFINED_ERROR},
        {"a relic counted 0 that is no spent protection", [](json& d) { d["relics"][0]["relic_amount"] = 0; },
         Result::UNDEFINED_ERROR},
        {"four relics on offer",
         [](json& d) {
             // Four different names, so the refusal is due to their number and not to a
             // repetition, which the next case covers.
             d["relic_choice"] = {"Coupon", "Lucky Charm", "Coupon 2", "Coupon 3"};
         },
         Result::UNDEFINED_ERROR},
        {"one relic offered twice",
         [](json& d) {
             d["relic_choice"] = {"Coupon", "Coupon"};
         },
         Result::UNDEFINED_ERROR},
        {"more wins than a survival holds", [](json& d) { d["wins"] = 16; }, Result::UNDEFINED_ERROR},
        {"the wins of a survival", [](json& d) { d["wins"] = 15; }, Result::SUCCESS},
        {"more wins than a run holds",
         [](json& d) {
             // The survival is switched off first, since it allows more wins. With it off, 11 is
             // one more than the 10 of a full run.
             d["is_survival"] = false;
             d["wins"] = 11;
         },
         Result::UNDEFINED_ERROR},
        {"a survival round beyond the survival", [](json& d) { d["survival_round"] = 6; }, Result::UNDEFINED_ERROR},
        {"a losing streak longer than the rounds played", [](json& d) { d["losing_streak"] = 6; },
         Result::UNDEFINED_ERROR},
        {"every round played lost", [](json& d) { d["losing_streak"] = 5; }, Result::SUCCESS},
        {"a purchase in a later round", [](json& d) { d["last_round_with_purchase"] = 7; }, Result::UNDEFINED_ERROR},
        {"bunny flags beyond this round", [](json& d) { d["bunny_rounds"] = std::vector<bool>(7, true); },
         Result::UNDEFINED_ERROR},
    };
    for (const auto& cs : cases) {
        json d = good;
        cs.edit(d);
        GameState s;
        // A mark that is neither the default 10 nor the saved 7. If the reader had begun to fill
        // the object before it refused the run, the 77 would be gone, so the whole save has to be
        // checked before anything is taken over.
        s.coins = 77;
        EXPECT_EQ(s.from_dict(d, c.game), cs.expected) << cs.name;
        if (cs.expected != Result::SUCCESS) {
            EXPECT_EQ(s.coins, 77) << cs.name;
        }
    }
    GameState s;
    EXPECT_EQ(s.from_json_string("{\"version\": 8,", c.game), Result::UNDEFINED_ERROR);
    // Valid JSON, but a list where a dictionary is expected; the line before it breaks off and
    // fails in the parser.
    EXPECT_EQ(s.from_json_string("[8]", c.game), Result::UNDEFINED_ERROR);
}

TEST(GameState, PartsThatDoNotResolveAreDroppedAndTheRestIsRead) {
    Content c;
    const json good = saved(full_state(c.game));
    struct Case {
        const char* name;
        Edit edit;
        std::function<void(const GameState&)> check;
    };
    // A level-up offer stands or falls as a whole. The chosen index and the hero's position mean
    // nothing without the list they refer to, so one bad part resets all three and the run itself
    // is still accepted.
    auto offer_dropped = [](const GameState& s) {
        EXPECT_TRUE(s.rewards.empty());
        EXPECT_EQ(s.chosen_reward, -1);
        EXPECT_EQ(s.rewards_character_pos, GridPos{});
    };
    // These edits concern things a run can do without, such as a relic or item that the content no
    // longer has. The reader leaves them out or takes a default and still reports success, unlike
    // the broken rules of the test above.
    const std::vector<Case> cases = {
        {"unknown relic", [](json& d) { d["relics"][0]["relic_name"] = "Gone"; },
         [](const GameState& s) {
             // The size is asserted before the index is used. The coupon was second and has moved
             // up, so a dropped relic leaves no gap, unlike an empty place in the shop row.
             ASSERT_EQ(s.relics.size(), 1u);
             EXPECT_EQ(s.relics[0].data->name, "Coupon");
         }},
        {"unknown item", [](json& d) { d["shop_items"][0]["shop_item_name"] = "Gone"; },
         [](const GameState& s) {
             ASSERT_EQ(s.shop_items.size(), 1u);
             EXPECT_EQ(s.shop_items[0]->name, "Bomb");
         }},
        {"item of an unknown rarity", [](json& d) { d["shop_items"][0]["shop_item_rarity"] = 99; },
         [](const GameState& s) {
             ASSERT_EQ(s.shop_items.size(), 1u);
             EXPECT_EQ(s.shop_items[0]->name, "Bomb");
         }},
        {"reward text not among the loaded rewards", [](json& d) { d["rewards"][0] = "../last_run.save"; },
         offer_dropped},
        {"chosen reward outside the offer", [](json& d) { d["chosen_reward"] = 3; }, offer_dropped},
        {"reward hero not on the grid", [](json& d) { d["rewards_character_pos"] = "2,2"; }, offer_dropped},
        {"reward position not two numbers", [](json& d) { d["rewards_character_pos"] = "1;2"; }, offer_dropped},
        {"a chosen reward where none was offered",
         [](json& d) {
             d["rewards"] = json::array();
             // Index 0 with no reward to point to. The position still names a real hero, so the
             // index is what gives the offer away.
             d["chosen_reward"] = 0;
         },
         [&](const GameState& s) {
             offer_dropped(s);
             // The state was saved with one reroll. Rerolls belong to the offer, so they go back
             // to 0 with it.
             EXPECT_EQ(s.rerolls, 0);
         }},
        {"more rewards than a level-up offers",
         [](json& d) {
             // Three are allowed and the next line makes four. Without lowering the limit, four
             // would still fit.
             d["max_level_up_rewards"] = 3;
             // A second drawn split: a record of its own, so only the count is wrong.
             d["rewards"].push_back(d["rewards"][1]);
         },
         offer_dropped},
        {"one reward record offered twice", [](json& d) { d["rewards"][2] = d["rewards"][0]; }, offer_dropped},
        {"battle file other than the battle save", [](json& d) { d["active_battle"] = "../../profile.save"; },
         [](const GameState& s) { EXPECT_EQ(s.active_battle, ""); }},
        {"items beyond the round's places",
         [](json& d) {
             // An earlier round has fewer shop places, so the rest has to be brought into line:
             // the last purchase may not lie in a later round and the rows lose their fourth
             // place. Otherwise the run would be refused before the items are looked at.
             d["game_round"] = 4;
             d["last_round_with_purchase"] = 4;
             d["shop_chars"].erase(3), d["bench_chars"].erase(3);
         },
         [](const GameState& s) {
             // Of the two saved items one fits. The list is cut from the end, so the potion stays
             // and the bomb goes.
             ASSERT_EQ(s.shop_items.size(), 1u);
             EXPECT_EQ(s.shop_items[0]->name, "Potion");
         }},
        {"unknown relic on offer",
         [](json& d) {
             // The unknown name comes first, which shows that reading goes on behind it.
             d["relic_choice"] = {"Gone", "Coupon"};
         },
         [](const GameState& s) { EXPECT_EQ(s.relic_choice, std::vector<std::string>{"Coupon"}); }},
        {"hero type without a definition", [](json& d) { d["chars"][0]["type"] = 99; },
         [&c](const GameState& s) { EXPECT_EQ(s.chars[0]->data, c.game.content().all_characters().front()); }},
        {"hero without stacks", [](json& d) { d["chars"][0].erase("perma_stacks"); },
         [](const GameState& s) { EXPECT_TRUE(s.chars[0]->get_stacks(Character::FORCE_PERMA).empty()); }},
        {"bought hero keys that are not numbers",
         [](json& d) {
             d["bought_characters"] = {{"12", true}, {"x", true}};
         },
         [](const GameState& s) {
             // The key that is no number is skipped on its own; the entry for 12 beside it
             // survives.
             EXPECT_EQ(s.bought_characters, (std::map<int, bool>{{12, true}}));
         }},
        {"five offers in round 9",
         [](json& d) {
             // Round 9 has five places, while the same fifth place is refused in round 6. Both
             // rows grow together because their lengths must match.
             d["game_round"] = 9;
             d["shop_chars"].push_back(json::object()), d["bench_chars"].push_back(json::object());
         },
         [](const GameState& s) {
             ASSERT_EQ(s.shop_chars.size(), 5u);
             EXPECT_EQ(s.shop_chars[4], nullptr);
             EXPECT_NE(s.bench_chars[2], nullptr);
         }},
        {"a real where an integer belongs", [](json& d) { d["wins"] = 2.5; },
         [](const GameState& s) { EXPECT_EQ(s.wins, 0); }},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        json d = good;
        cs.edit(d);
        GameState s;
        // Asserted, not merely expected: the checks look into the lists, which would be empty or
        // default after a refusal.
        ASSERT_EQ(s.from_dict(d, c.game), Result::SUCCESS);
        cs.check(s);
        // The saved 3 differs from the 5 lives of a new run, so finding it after each case shows
        // that the remainder was read and not replaced by a fresh state.
        EXPECT_EQ(s.lives, 3);
    }
}

}  // namespace
}  // namespace game
