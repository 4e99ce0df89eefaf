#pragma once
// The glossary: three tabs listing, with icon, title and explanation, the
// general terms of a run, the hero attributes and the effect triggers. Built
// from the keyword records the tooltips link to, so both always say the same.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace game {

class TooltipLinkTarget;
class TooltipManager;

class Legend {
public:
    struct Line {
        std::string icon;
        std::string title;
        // Each in tooltip mark-up, rendered one below the other.
        std::vector<std::string> descriptions;
    };
    struct Tab {
        std::string caption;
        std::vector<Line> lines;
    };

    static const std::vector<std::string_view>& general_keys();
    static const std::vector<std::string_view>& attribute_keys();
    static const std::vector<std::string_view>& trigger_keys();
    // The keyword record of a key, looked up in lower case; the game's own name
    // for a trigger where it differs. Null when the content has none.
    static const TooltipLinkTarget* find(const TooltipManager& tooltips, std::string_view key);

    // Builds the three tabs; a key without a record is left out (logged).
    explicit Legend(const TooltipManager& tooltips);

    const std::vector<Tab>& tabs() const { return _tabs; }
    int current_tab() const { return _current; }
    // The shoulder buttons: the previous or next tab, not wrapping.
    void previous_tab();
    void next_tab();
    void select_tab(int index);
    void back() { closed.emit(); }

    engine::Signal<> closed;

private:
    std::vector<Tab> _tabs;
    int _current = 0;
};

}  // namespace game
