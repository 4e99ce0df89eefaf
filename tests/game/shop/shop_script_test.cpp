// The shop simulator's script reader: what it reads and what it refuses.

#include <gtest/gtest.h>

#include "game/shop/shop_script.h"

namespace game {
namespace {

// Feeds JSON documents to ShopScript::read and checks both of its outcomes. A good document gives
// a script whose steps carry the parsed fields; a bad one gives an empty result and leaves its
// message in the error string passed by reference. The first test reads one document of sixteen
// steps, the second runs a table of broken documents against the exact message for each. Neither
// needs a shop or a run.
TEST(ShopScript, ReadsEveryKindOfStep) {
    const auto document = nlohmann::json::parse(R"({"seed": 9, "round": 5, "steps": [
        {"do": "buy", "offer": 1, "cell": [0, 2]},
        {"do": "merge", "offer": 0, "cell": [0, 2]},
        {"do": "merge", "from": [1, 1], "to": [0, 2]},
        {"do": "move", "from": [0, 2], "to": [2, 2]},
        {"do": "sell", "cell": [2, 2]},
        {"do": "roll"}, {"do": "freeze", "offer": 4}, {"do": "buy_slot"}, {"do": "end_turn"},
        {"do": "item", "place": 1, "cell": [2, 0]}, {"do": "freeze_item", "place": 0},
        {"do": "reward", "card": 3}, {"do": "reward_target", "cell": [1, 2]}, {"do": "reward_reroll"},
        {"do": "relic", "card": 2}, {"do": "skip_relic"}]})");
    std::string error;
    const auto script = ShopScript::read(document, error);
    // Stops the test on failure, because the lines below dereference the script; the reader's own
    // message is then printed.
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed, 9u);
    EXPECT_EQ(script->round, 5);
    ASSERT_EQ(script->steps.size(), 16u);
    EXPECT_EQ(script->steps[0].kind, ShopScript::Kind::BUY);
    EXPECT_EQ(script->steps[0].offer, 1);
    // The "cell" of a buy is stored as the target, in the same order as in the JSON pair.
    EXPECT_EQ(script->steps[0].to, (GridPos{0, 2}));
    // Both merges share one action name. Step 1 merges an offer, step 2 a squad hero, and the -1
    // is what marks a merge that has no offer.
    EXPECT_EQ(script->steps[2].offer, -1);
    EXPECT_EQ(script->steps[2].from, (GridPos{1, 1}));
    // A sale stores its "cell" in from, while buy, item and reward_target store theirs in to.
    EXPECT_EQ(script->steps[4].from, (GridPos{2, 2}));
    EXPECT_EQ(script->steps[6].offer, 4);
    EXPECT_EQ(script->steps[8].kind, ShopScript::Kind::END_TURN);
    EXPECT_EQ(script->steps[9].kind, ShopScript::Kind::ITEM);
    EXPECT_EQ(script->steps[9].place, 1);
    EXPECT_EQ(script->steps[9].to, (GridPos{2, 0}));
    EXPECT_EQ(script->steps[10].place, 0);
    EXPECT_EQ(script->steps[11].card, 3);
    EXPECT_EQ(script->steps[12].kind, ShopScript::Kind::REWARD_TARGET);
    EXPECT_EQ(script->steps[12].to, (GridPos{1, 2}));
    EXPECT_EQ(script->steps[13].kind, ShopScript::Kind::REWARD_REROLL);
    EXPECT_EQ(script->steps[14].card, 2);
    EXPECT_EQ(script->steps[15].kind, ShopScript::Kind::SKIP_RELIC);
}

TEST(ShopScript, RefusesWithTheStepNamed) {
    // Messages count steps from 1, though the steps list is indexed from 0: the 3 after the roll
    // is "step 2". The upper limit can depend on the action, so card 3 passes for a reward but not
    // for a relic.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([])", "the script is not an object"},
        {R"({})", "the script needs \"steps\", a list"},
        {R"({"seed": -1, "steps": []})", "\"seed\" is a whole number of 0 or more"},
        {R"({"round": 0, "steps": []})", "\"round\" is 1 to 100"},
        {R"({"steps": [{"do": "roll"}, 3]})", "step 2: is not an object"},
        {R"({"steps": [{"what": "roll"}]})", "step 1: needs \"do\", the action's name"},
        {R"({"steps": [{"do": "dance"}]})", "step 1: unknown action \"dance\""},
        {R"({"steps": [{"do": "buy", "cell": [0, 0]}]})", "step 1: needs \"offer\", a whole number"},
        {R"({"steps": [{"do": "buy", "offer": 5, "cell": [0, 0]}]})", "step 1: \"offer\" is 0 to 4"},
        {R"({"steps": [{"do": "buy", "offer": 0}]})", "step 1: needs \"cell\""},
        {R"({"steps": [{"do": "sell", "cell": [3, 0]}]})", "step 1: \"cell\" is a squad cell, 0 to 2 each"},
        {R"({"steps": [{"do": "move", "from": [0, 0], "to": "here"}]})", "step 1: \"to\" is a pair of whole numbers"},
        {R"({"steps": [{"do": "merge", "from": [0, 0, 1], "to": [0, 0]}]})",
         "step 1: \"from\" is a pair of whole numbers"},
        {R"({"steps": [{"do": "item", "place": 2, "cell": [0, 0]}]})", "step 1: \"place\" is 0 to 1"},
        {R"({"steps": [{"do": "item", "place": 0}]})", "step 1: needs \"cell\""},
        {R"({"steps": [{"do": "freeze_item"}]})", "step 1: needs \"place\", a whole number"},
        {R"({"steps": [{"do": "reward", "card": 4}]})", "step 1: \"card\" is 0 to 3"},
        {R"({"steps": [{"do": "relic", "card": 3}]})", "step 1: \"card\" is 0 to 2"},
        {R"({"steps": [{"do": "relic", "card": "first"}]})", "step 1: needs \"card\", a whole number"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        // Each text must be valid JSON, since a syntax error would throw in parse before the
        // reader is called. The fresh error string keeps one row's message from satisfying the
        // next.
        EXPECT_FALSE(ShopScript::read(nlohmann::json::parse(text), error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

}  // namespace
}  // namespace game
