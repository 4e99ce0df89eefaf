#pragma once
// Changes a run counter the way a memory editor would, past its setter.

#include "game/run/run_counters.h"

namespace game {

struct RunCountersTamper {
    static void poke(RunCounters::Counter& counter, int value) { counter._value = value; }
};

}  // namespace game
