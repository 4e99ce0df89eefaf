#pragma once
// The counters of the run in play. Every assignment announces the previous
// and the new value, also when they are equal. Each value is kept beside a
// sealed copy; a value changed behind the counter's back (a memory editor)
// no longer matches its seal, which trips the guard once.

#include <cstdint>
#include <limits>

#include "engine/core/signal.h"

namespace game {

class RunCounters {
    // First, so that it is set before any counter is sealed.
    uint64_t _key;

public:
    class Counter {
    public:
        int get() const;
        // Stores the value (limited to the counter's maximum) and announces it.
        void set(int value);
        void change_by(int amount) { set(get() + amount); }
        // Stores a value the run already holds (a continued run, a new run's
        // start) and announces it like set; while it is announced,
        // is_restoring() is true, so that rules counting a raise (trophies) skip it.
        void restore(int value);
        bool is_restoring() const { return _restoring; }

        // (previous value, new value)
        engine::Signal<int, int> changed;

    private:
        friend class RunCounters;
        friend struct RunCountersTamper;
        Counter(RunCounters& owner, int initial, int max = std::numeric_limits<int>::max());
        uint64_t seal(int value) const;

        RunCounters& _owner;
        int _max;
        int _value;
        uint64_t _seal;
        bool _restoring = false;
    };

    // `key` seals the values; the game draws it at start.
    explicit RunCounters(uint64_t key);
    RunCounters(const RunCounters&) = delete;
    RunCounters& operator=(const RunCounters&) = delete;

    static constexpr int MAX_SLOTS = 9;

    Counter coins;
    Counter lives;
    Counter wins;
    Counter rounds;
    Counter survival_rounds;
    Counter slots_used;
    Counter slots_total;
    Counter free_rerolls;

    bool is_tampered() const { return _tampered; }
    // Announced once, when a changed value is first noticed.
    engine::Signal<> tamper_detected;

private:
    void _check(const Counter& counter) const;

    mutable bool _tampered = false;
    // Announcing from a const read: the signal itself is not part of the value.
    engine::Signal<>* _tamper_signal;
};

}  // namespace game
