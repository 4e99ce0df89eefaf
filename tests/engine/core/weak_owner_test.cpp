/*
 * Checks that a WeakOwner counts as gone only when an owner was given and has since died.
 */
#include "engine/core/weak_owner.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(WeakOwner, NoOwnerNeverDropsAndAGivenOneDropsOnceItDies) {
    EXPECT_FALSE(WeakOwner().gone());
    // An empty weak_ptr also reports expired(), so that call alone cannot tell "no owner" from
    // "dead owner".
    EXPECT_FALSE(WeakOwner(std::weak_ptr<const void>()).gone());

    auto screen = std::make_shared<int>(1);
    const WeakOwner owner(screen);
    EXPECT_FALSE(owner.gone());
    screen.reset();
    EXPECT_TRUE(owner.gone());
}

TEST(WeakOwner, AnOwnerAlreadyDeadWhenGivenIsGone) {
    std::weak_ptr<const void> dead;
    {
        auto screen = std::make_shared<int>(1);
        dead = screen;
    }
    ASSERT_TRUE(dead.expired());
    EXPECT_TRUE(WeakOwner(dead).gone());
}

}  // namespace
}  // namespace engine
