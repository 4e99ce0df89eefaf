/*
 * Checks how long a slot stays connected and what emit does when slots change the signal under it.
 * A Connection owns its slot's place in the signal: destroying it or calling disconnect() removes
 * the slot, while detach() leaves the slot to live as long as the signal. The tests count calls
 * and connections around emit, including emits in which a slot disconnects others, adds one or
 * destroys the signal itself.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(Signal, ConnectionDisconnectsWhenReceiverDies) {
    engine::Signal<int> signal;
    std::vector<int> got;
    {
        engine::Connection c = signal.connect([&](int v) { got.push_back(v); });
        signal.emit(1);
        EXPECT_EQ(signal.connection_count(), 1u);
    }
    signal.emit(2);
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_EQ(signal.connection_count(), 0u);
}

// A signal makes its slot list on the first connect: before that, and once moved from, it
// still emits (to nobody), closes and takes new slots.
TEST(Signal, WorksBeforeItsFirstSlotAndAfterBeingMovedFrom) {
    engine::Signal<int> signal;
    signal.emit(1);
    signal.disconnect_all();
    EXPECT_EQ(signal.connection_count(), 0u);
    std::vector<int> got;
    engine::Connection c = signal.connect([&](int v) { got.push_back(v); });
    signal.emit(2);
    EXPECT_EQ(got, std::vector<int>{2});

    // The slot list travels with the move, so the connection made on the old object now serves the
    // new one.
    engine::Signal<int> moved = std::move(signal);
    moved.emit(3);
    EXPECT_EQ(got, (std::vector<int>{2, 3}));
    // The negated value shows which slot ran: emit(4) adds just -4, so the first slot no longer
    // hangs on this signal.
    engine::Connection again = signal.connect([&](int v) { got.push_back(-v); });
    signal.emit(4);
    EXPECT_EQ(got, (std::vector<int>{2, 3, -4}));
}

TEST(Signal, ConnectionTurnsInertWhenSignalDies) {
    engine::Connection c;
    {
        engine::Signal<> signal;
        c = signal.connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();  // must not touch the dead signal
}

TEST(Signal, SlotMayDisconnectItselfAndOthersDuringEmit) {
    engine::Signal<> signal;
    int first = 0, second = 0;
    engine::Connection c1, c2;
    c1 = signal.connect([&] {
        ++first;
        c1.disconnect();
        // The second slot comes later in the same emit, so removing it here must keep it from
        // running even once.
        c2.disconnect();
    });
    c2 = signal.connect([&] { ++second; });
    signal.emit();
    signal.emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(Signal, SlotConnectedDuringEmitWaitsForNextEmit) {
    engine::Signal<> signal;
    int late = 0;
    std::vector<engine::Connection> keep;
    engine::Connection c = signal.connect([&] {
        // The new Connection has to be stored, because dropping it would disconnect the slot at
        // once. The empty() test keeps later emits from adding more slots.
        if (keep.empty()) keep.push_back(signal.connect([&] { ++late; }));
    });
    signal.emit();
    EXPECT_EQ(late, 0);
    signal.emit();
    EXPECT_EQ(late, 1);
}

TEST(Signal, SlotMayDestroyTheSignalOwner) {
    struct Owner {
        engine::Signal<> died;
    };
    auto owner = std::make_unique<Owner>();
    int calls = 0;
    // This destroys the signal while its emit is still running. The second slot is called all the
    // same, so emit must not depend on the signal object after a slot returns.
    engine::Connection a = owner->died.connect([&] { owner.reset(); });
    engine::Connection b = owner->died.connect([&] { ++calls; });
    owner->died.emit();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(Signal, DetachKeepsSlotAndListDropsAll) {
    engine::Signal<int> signal;
    int sum = 0;
    signal.connect([&](int v) { sum += v; }).detach();
    {
        engine::ConnectionList list;
        list += signal.connect([&](int v) { sum += 100 * v; });
        list += signal.connect([&](int v) { sum += 1000 * v; });
        signal.emit(1);
    }
    signal.emit(1);
    // The first emit reaches all three slots (1 + 100 + 1000); the second reaches just the
    // detached one, as the list has gone.
    EXPECT_EQ(sum, 1 + 100 + 1000 + 1);
}

TEST(Signal, CloseHookRunsOnceWhenTheSignalGoesAndNotAfterDisconnecting) {
    int closed = 0;
    auto count = [](void* c) { ++*static_cast<int*>(c); };
    {
        engine::Signal<int> signal;
        signal.connect_with_close([](int) {}, count, &closed).detach();
        engine::Connection dropped = signal.connect_with_close([](int) {}, count, &closed);
        // Removes the slot without running its hook, so the signal's end counts one close and not
        // two.
        dropped.disconnect();
        signal.emit(1);
        EXPECT_EQ(closed, 0);
    }
    EXPECT_EQ(closed, 1);

    engine::Signal<> other;
    engine::Connection c = other.connect_with_close([] {}, count, &closed);
    other.disconnect_all();
    // A second call finds no slot left, so the hook is not run again.
    other.disconnect_all();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(other.connection_count());
}

}  // namespace
