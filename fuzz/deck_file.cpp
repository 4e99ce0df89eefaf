// A custom deck file as the deck service reads it at start-up, beside the
// built-in decks.

#include <cstddef>
#include <cstdint>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    fuzz::game_with_content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start_with_saved_file("decks/TWluZQ==.deck", fuzz::as_text(data, size));
    return 0;
}
