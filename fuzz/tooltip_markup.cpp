// Tooltip mark-up from content and translations, with a value from outside (a
// player or deck name) put into it. Any text reads without a crash, and the
// outside value only ever adds plain text: never a link, an icon or a tag.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/run/game_manager.h"
#include "game/ui/tooltip_manager.h"
#include "support/fuzz_support.h"

namespace {

const game::TooltipManager& manager() {
    static game::TooltipManager* instance = [] {
        game::TooltipManager::Options options;
        options.game = &fuzz::game_with_content();
        auto* m = new game::TooltipManager(options);
        m->set_link_targets(fuzz::game_with_content().content().group_tooltip_links());
        return m;
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    // The first line is the mark-up, the rest the outside value.
    size_t cut = text.find('\n');
    std::string_view markup = text.substr(0, cut);
    std::string_view outside = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    const game::TooltipManager& m = manager();
    game::TooltipText with =
        m.parse_tooltip(markup, {}, 0, {{"name", game::TooltipValue::outside(std::string(outside))}});
    game::TooltipText without = m.parse_tooltip(markup, {}, 0, {{"name", game::TooltipValue::outside("")}});
    if (with.links.size() != without.links.size() || with.issues.size() != without.issues.size()) __builtin_trap();
    if (with.min_width > game::TooltipMarkup::MAX_TOOLTIP_SIZE) __builtin_trap();
    return 0;
}
