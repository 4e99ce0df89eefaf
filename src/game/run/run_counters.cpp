/*
 * Keeps each counter's value next to a seal made from the value and the owner's key. Reads and
 * writes both go through _check first, which compares the two and raises one shared flag for the
 * whole set. Writes then cap the value, seal it anew and announce it.
 */
#include "game/run/run_counters.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

RunCounters::Counter::Counter(RunCounters& owner, int initial, int max)
    : _owner(owner), _max(max), _value(initial), _seal(seal(initial)) {}

uint64_t RunCounters::Counter::seal(int value) const {
    // The cast through uint32_t keeps a negative value from spilling sign bits into the upper
    // half.
    const uint64_t v = static_cast<uint32_t>(value);
    return ((v << 32) | (v ^ 0x5bd1e995u)) ^ _owner._key;
}

int RunCounters::Counter::get() const {
    _owner._check(*this);
    return _value;
}

void RunCounters::Counter::set(int value) {
    // Must come before the new seal is stored, which would hide an outside change.
    _owner._check(*this);
    const int previous = _value;
    // Caps only upwards: 12 slots become 9, while negative values pass.
    _value = std::min(value, _max);
    _seal = seal(_value);
    changed.emit(previous, _value);
}

void RunCounters::Counter::restore(int value) {
    _restoring = true;
    set(value);
    _restoring = false;
}

RunCounters::RunCounters(uint64_t key)
    : _key(key),
      coins(*this, 10),
      lives(*this, 5),
      wins(*this, 0),
      rounds(*this, 1),
      survival_rounds(*this, 1),
      slots_used(*this, 0),
      slots_total(*this, 1, MAX_SLOTS),
      free_rerolls(*this, 1),
      _tamper_signal(&tamper_detected) {}

void RunCounters::_check(const Counter& counter) const {
    if (counter._seal == counter.seal(counter._value) || _tampered) return;
    // Set before the signal, so a listener that reads a counter does not trigger it again.
    _tampered = true;
    engine::log::warning("run", "A run counter was changed from outside the game; this run is no longer uploaded");
    _tamper_signal->emit();
}

}  // namespace game
