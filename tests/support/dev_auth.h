#pragma once
// The developer credential of the tests' own servers. It lives in the tests
// only: no game binary holds a developer credential (see the binary check).

#include <string_view>

namespace test_support {

// Base64 of "test-developer:not-for-games".
inline constexpr std::string_view TEST_DEV_AUTH = "dGVzdC1kZXZlbG9wZXI6bm90LWZvci1nYW1lcw==";

}  // namespace test_support
