#pragma once
// Golden frames of the interface kit live in tests/fixtures/ui/.

#include <string>

#include "../golden.h"

namespace engine::testing {

inline ::testing::AssertionResult matches_ui_golden(const Image& frame, const std::string& name,
                                                    GoldenTolerance tolerance = {}) {
    return matches_golden(frame, "../ui/" + name, tolerance);
}

}  // namespace engine::testing
