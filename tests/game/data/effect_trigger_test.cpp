/*
 * Checks when an EffectTrigger reacts to an event, when two triggers count as equal, and that
 * trigger numbers and names stay fixed. The fixture holds a three-hero board and one trigger; a
 * test changes the heroes' flags or the trigger's switches and filters, then asks through fires,
 * which calls gets_triggered for hero 0 as receiver. Changes build up within a test, so the order
 * of its lines matters, but gtest makes a new fixture for each test and nothing carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/character.h"
#include "game/data/character_filter.h"
#include "game/data/effect_trigger.h"
#include "game/data/events/world_state.h"

namespace game {
namespace {

// Every hero is a KNIGHT, so outcomes in the fixture tests differ by side, cell and flags, not by
// hero type.
std::shared_ptr<Character> hero(GridPos pos, bool left) {
    auto d = std::make_shared<CharacterData>();
    d->type = CharacterData::KNIGHT;
    auto c = Character::create(d);
    c->is_left_side = left;
    c->set_grid_pos(pos);
    c->prepare_for_battle();
    return c;
}

std::shared_ptr<const CharacterFilter> filter(int teams, int positions, bool is_self = false,
                                              bool include_dead = false) {
    auto f = std::make_shared<CharacterFilter>();
    f->teams = teams;
    f->positions = positions;
    f->is_self = is_self;
    f->include_dead = include_dead;
    return f;
}

// Receiver 0 at left (0,0); ally 1 at left (0,1); enemy 2 at right (0,0).
class TriggerFixture : public ::testing::Test {
protected:
    // The order here gives the indexes that fires passes as receiver, subject and target.
    TriggerFixture() : chars{hero({0, 0}, true), hero({0, 1}, true), hero({0, 0}, false)} {
        trigger.trigger = EffectTrigger::ON_DAMAGE_DEALT;
    }
    // The receiver is fixed at index 0 and the amount at 7; -1 as subject or target means there is
    // no such hero.
    bool fires(int subject, int target, EffectTrigger::Trigger kind = EffectTrigger::ON_DAMAGE_DEALT) {
        return trigger.gets_triggered(&world, chars, kind, 0, subject, target, 7);
    }
    WorldState world;
    std::vector<std::shared_ptr<Character>> chars;
    EffectTrigger trigger;
};

TEST_F(TriggerFixture, OnlyItsOwnKind) {
    // With no filters set, a matching kind is enough.
    EXPECT_TRUE(fires(1, 2));
    EXPECT_FALSE(fires(1, 2, EffectTrigger::ON_ATTACK));
    EXPECT_FALSE(fires(-1, -1, EffectTrigger::INVALID));
}

TEST_F(TriggerFixture, ShopAndBattleSwitchesComeBeforeTheFilters) {
    trigger.works_in_shop = false;
    // This filter accepts hero 1, as the passing calls below show, so each refusal in this test
    // comes from a switch.
    trigger.subject_filter = filter(3, CharacterFilter::POSITIONS_ALL);
    EXPECT_FALSE(fires(1, 2));
    // The receiver's own flag picks which switch is read: out of battle works_in_shop, in battle
    // works_in_battle. The subject and target stay out of battle throughout.
    chars[0]->is_in_battle = true;
    EXPECT_TRUE(fires(1, 2));
    trigger.works_in_battle = false;
    EXPECT_FALSE(fires(1, 2));
    trigger.works_in_shop = true;
    chars[0]->is_in_battle = false;
    EXPECT_TRUE(fires(1, 2));
}

TEST_F(TriggerFixture, ADeadReceiverHearsOnlyAboutItself) {
    chars[0]->is_marked_dead = true;
    // Subject and target are both the receiver, yet without a filter marked is_self a dead
    // receiver is still refused.
    EXPECT_FALSE(fires(0, 0));  // no filters at all
    trigger.target_filter = filter(3, CharacterFilter::POSITIONS_ALL);
    EXPECT_FALSE(fires(0, 0));  // a filter, but not is_self
    // is_self lets the dead receiver past the trigger; the filter's own alive test still asks for include_dead.
    trigger.subject_filter = filter(3, 0, true);
    EXPECT_FALSE(fires(0, 2));
    trigger.subject_filter = filter(3, 0, true, true);
    EXPECT_TRUE(fires(0, 2));
    EXPECT_FALSE(fires(1, 2));  // the subject is another hero
    // An is_self filter on the target alone also lets the dead receiver through: the call with
    // target 0 passes and the one with target 2 does not.
    trigger.subject_filter = nullptr;
    trigger.target_filter = filter(3, 0, true, true);
    EXPECT_TRUE(fires(1, 0));
    EXPECT_FALSE(fires(1, 2));
}

TEST_F(TriggerFixture, SubjectThenTargetFilterSeenFromTheReceiver) {
    trigger.subject_filter = filter(CharacterFilter::ALLIES, CharacterFilter::BELOW);
    // SELF matches a cell and not an identity: enemy 2 stands at (0,0) on its own side, the same
    // cell as the receiver on the left, and so passes.
    trigger.target_filter = filter(CharacterFilter::ENEMIES, CharacterFilter::SELF);
    EXPECT_TRUE(fires(1, 2));
    EXPECT_FALSE(fires(2, 2));  // subject is an enemy
    EXPECT_FALSE(fires(1, 1));  // target is an ally
    // A missing subject passes a filter that only places it.
    EXPECT_TRUE(fires(-1, 2));
}

TEST_F(TriggerFixture, TheAmountPlaysNoPart) {
    for (int64_t amount : {int64_t{0}, int64_t{-5}, int64_t{1} << 40}) {
        EXPECT_TRUE(trigger.gets_triggered(&world, chars, EffectTrigger::ON_DAMAGE_DEALT, 0, 1, 2, amount));
    }
    // With no filters there is nothing to look up, so a null world and a missing subject and
    // target are accepted.
    EXPECT_TRUE(trigger.gets_triggered(nullptr, chars, EffectTrigger::ON_DAMAGE_DEALT, 0, -1, -1));
}

TEST(EffectTriggerEquality, ComparesKindAndPackedFilterFields) {
    EffectTrigger a;
    a.trigger = EffectTrigger::ON_SOLD;
    EffectTrigger b = a;
    // The title and the shop switch take no part in equality.
    b.title = "Other title";
    b.works_in_shop = false;
    EXPECT_TRUE(a.is_equal(b));

    b.trigger = EffectTrigger::ON_BOUGHT;
    EXPECT_FALSE(a.is_equal(b));

    b = a;
    auto f = std::make_shared<CharacterFilter>();
    // A default filter still differs from having none, whichever side asks.
    b.subject_filter = f;
    EXPECT_FALSE(a.is_equal(b));
    EXPECT_FALSE(b.is_equal(a));

    // A separate object with the same values, which shows that filters are compared by content and
    // not by pointer.
    a.subject_filter = std::make_shared<CharacterFilter>();
    EXPECT_TRUE(a.is_equal(b));
    auto rare = std::make_shared<CharacterFilter>();
    // Rarities, allowed types and freeze state are outside the comparison, so is_equal can be true
    // for filters that accept different heroes.
    rare->rarities = CharacterFilter::RARE;
    rare->types_allowed = {CharacterData::KNIGHT};
    rare->freeze_state = 1;
    a.subject_filter = rare;
    EXPECT_TRUE(a.is_equal(b));

    auto placed = std::make_shared<CharacterFilter>();
    placed->positions = CharacterFilter::BELOW;
    a.subject_filter = placed;
    EXPECT_FALSE(a.is_equal(b));

    // Sharing the subject filter leaves the extra target filter as the only difference.
    a.subject_filter = b.subject_filter;
    a.target_filter = std::make_shared<CharacterFilter>();
    EXPECT_FALSE(a.is_equal(b));
}

TEST(EffectTriggerNames, NumbersAndNamesAreFixed) {
    EXPECT_EQ(EffectTrigger::ON_CHARACTER_BURNED, 34);
    EXPECT_EQ(EffectTrigger::get_trigger_name(EffectTrigger::ON_LEVEL_UP), "ON_LEVEL_UP");
    EXPECT_EQ(EffectTrigger::trigger_from_name("ON_REMOVED_FROM_GRID"), EffectTrigger::ON_REMOVED_FROM_GRID);
    EXPECT_EQ(EffectTrigger::trigger_from_name("ON_NOTHING"), std::nullopt);
    // 35 is one past the last trigger, ON_CHARACTER_BURNED, and gives an empty name.
    EXPECT_TRUE(EffectTrigger::get_trigger_name(35).empty());
}

}  // namespace
}  // namespace game
