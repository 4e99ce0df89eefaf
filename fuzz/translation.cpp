// A translation table as a translator's tool writes it (gettext PO). Any text
// either reads or is refused with a reason; what reads answers every look-up.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/run/translation.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    std::string error;
    auto table = game::Translation::parse_po(text, &error);
    if (!table) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Look-ups with pieces of the input, with and without a context.
    size_t half = text.size() / 2;
    (void)table->get(text.substr(0, half));
    (void)table->get(text.substr(half), text.substr(0, half));
    return 0;
}
