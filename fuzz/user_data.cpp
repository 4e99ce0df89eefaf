// "user_data.save" as the game reads it at start-up: the deck service takes
// the active-deck choice from it.

#include <cstddef>
#include <cstdint>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    fuzz::game_with_content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start_with_saved_file("user_data.save", fuzz::as_text(data, size));
    return 0;
}
