#pragma once
// Instruction counts that do not depend on the machine's load: run the bench
// under callgrind with collection off at start (scripts/bench_instructions).
// Only the work inside a Measured scope is collected, and the events it
// reports are summed, so the script divides the one by the other. Outside
// valgrind the scope costs a few instructions.

#include <cstdint>
#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define NINEFOLD_HAS_CALLGRIND 1
#else
#define NINEFOLD_HAS_CALLGRIND 0
#endif

namespace bench {

inline int64_t& measured_events() {
    static int64_t events = 0;
    return events;
}

class Measured {
public:
    Measured() {
#if NINEFOLD_HAS_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
    ~Measured() {
#if NINEFOLD_HAS_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;
    // Events handled inside the scope.
    static void add_events(int64_t count) {
        measured_events() += count;
    }
};

// Printed last, for the script; only under valgrind, so normal runs print what they did before.
inline void report_measured_events() {
#if NINEFOLD_HAS_CALLGRIND
    if (RUNNING_ON_VALGRIND) std::fprintf(stderr, "measured events: %lld\n", static_cast<long long>(measured_events()));
#endif
}

}  // namespace bench

// BENCHMARK_MAIN, and the events measured for the instruction count.
#define NINEFOLD_BENCHMARK_MAIN()                                         \
    int main(int argc, char** argv) {                                     \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        bench::report_measured_events();                                  \
        return 0;                                                         \
    }
