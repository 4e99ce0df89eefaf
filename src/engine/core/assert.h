#pragma once
// Programming errors: active in debug builds, compiled out in release builds.

#include <cstdio>
#include <cstdlib>

namespace engine::detail {
[[noreturn]] inline void assert_failed(const char* expr, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, expr);
    std::abort();
}
}  // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(cond, message) ((void)0)
#else
#define ENGINE_ASSERT(cond, message) \
    ((cond) ? (void)0 : ::engine::detail::assert_failed(#cond, message, __FILE__, __LINE__))
#endif
