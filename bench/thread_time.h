#pragma once
// The calling thread's CPU time in seconds: what a frame spends on the main
// thread, without the waits of other threads or of a busy machine.

#include <time.h>

namespace bench {

inline double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
