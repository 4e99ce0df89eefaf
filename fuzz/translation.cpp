// A translation table as a translator's tool writes it (gettext PO). Any text
// reads: what is broken is named with its line and left out, and what reads
// answers every look-up, counted ones included, without a placeholder that the
// English text lacks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/run/translation.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    std::vector<game::Translation::Issue> issues;
    game::Translation table = game::Translation::parse_po(text, &issues);
    for (const auto& issue : issues) {
        if (issue.what.empty() || issue.line == 0) __builtin_trap();
    }
    // Every entry that was kept uses only the English text's placeholders.
    for (const auto& entry : game::Translation::read_entries(text)) {
        if (entry.id.empty()) continue;
        std::string_view kept = entry.has_plural ? table.get_plural(entry.id, entry.plural_id, size, entry.context)
                                                 : table.get(entry.id, entry.context);
        auto english = game::Translation::placeholders(entry.id);
        for (auto& token : game::Translation::placeholders(entry.plural_id)) english.push_back(std::move(token));
        for (const auto& token : game::Translation::placeholders(kept)) {
            bool known = false;
            for (const auto& own : english) known = known || own == token;
            if (!known) __builtin_trap();
        }
    }
    // Look-ups with pieces of the input, with and without a context.
    size_t half = text.size() / 2;
    (void)table.get(text.substr(0, half));
    (void)table.get(text.substr(half), text.substr(0, half));
    (void)table.get_plural(text.substr(0, half), text.substr(half), half);
    return 0;
}
