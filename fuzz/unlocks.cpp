// "unlocked_characters.save" as the deck service reads it at start-up, then
// checks every custom deck against it.

#include <cstddef>
#include <cstdint>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    fuzz::game_with_content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start_with_saved_file("unlocked_characters.save", fuzz::as_text(data, size));
    return 0;
}
