// Summons handed out by the pool, given back when their last holder lets go.

#include "game/resolver/summon_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "resolver_fixtures.h"

namespace game {
namespace {

// Shortens building a definition to the two values these tests vary, type and health.
std::shared_ptr<const CharacterData> definition(CharacterData::Type type, int health) {
    return fixtures::definition({.health = health, .type = type});
}

TEST(SummonPool, AHeroNobodyHoldsIsRenewedForTheNextSummon) {
    SummonPool pool;
    std::shared_ptr<Character> first = pool.make(definition(CharacterData::SKELETON, 3));
    // Kept as a bare pointer so that it does not count as a holder; it serves only to compare
    // addresses later.
    const Character* address = first.get();
    // Health and the death mark are changed on purpose, so that a reused hero which was not
    // renewed would show it.
    first->set_health(1);
    first->is_marked_dead = true;
    std::shared_ptr<Character> second_holder = first;
    // The second holder still shares ownership, so dropping the first must not return the hero to
    // the pool.
    first.reset();
    EXPECT_EQ(pool.idle_count(), 0u) << "still held";
    second_holder.reset();
    EXPECT_EQ(pool.idle_count(), 1u);

    const auto knight = definition(CharacterData::KNIGHT, 7);
    std::shared_ptr<Character> again = pool.make(knight);
    // The same object comes back, although it was a skeleton before and is now asked for as a
    // knight.
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(pool.idle_count(), 0u);
    // As a new hero of the new definition.
    const auto fresh = Character::create(knight);
    EXPECT_EQ(again->data, knight);
    EXPECT_EQ(again->get_health(), fresh->get_health());
    EXPECT_EQ(again->is_marked_dead, fresh->is_marked_dead);
    EXPECT_EQ(again->get_grid_pos(), fresh->get_grid_pos());
}

TEST(SummonPool, AHeroStillHeldIsNeverHandedOutAgain) {
    SummonPool pool;
    std::shared_ptr<Character> kept = pool.make(definition(CharacterData::SKELETON, 3));
    std::shared_ptr<Character> other = pool.make(definition(CharacterData::SKELETON, 3));
    EXPECT_NE(kept.get(), other.get());
    const Character* released = other.get();
    other.reset();
    // One hero is held and one idle, so the pool has to pick the idle one.
    std::shared_ptr<Character> next = pool.make(definition(CharacterData::SKELETON, 3));
    EXPECT_EQ(next.get(), released);
    EXPECT_NE(next.get(), kept.get());
}

TEST(SummonPool, HeroesMayOutliveThePool) {
    std::shared_ptr<Character> kept;
    {
        // The inner scope ends the pool while kept still owns a hero.
        std::optional<SummonPool> pool(std::in_place);
        kept = pool->make(definition(CharacterData::SKELETON, 3));
        // One back in the pool when it goes: freed with it.
        pool->make(definition(CharacterData::SKELETON, 3));
    }
    kept->set_health(2);
    EXPECT_EQ(kept->get_health(), 2);
    // The last holder lets go when there is no pool to return to, so the release must not depend
    // on it being alive.
    kept.reset();
}

}  // namespace
}  // namespace game
