#pragma once
// A hero's stack: its icon, and its amount when above 1, green for a good
// stack and red for a bad one. Hovering it explains the stack kind.

#include <optional>

#include "engine/media/ui/control.h"
#include "game/data/buff_stack.h"

namespace game {

class TooltipAssets;
class TooltipManager;

class StackDisplay : public engine::Control {
public:
    static constexpr engine::Color POPUP_GREEN{0.196f, 0.804f, 0.196f};
    static constexpr engine::Color POPUP_RED{0.831f, 0.118f, 0.235f};

    StackDisplay(TooltipManager& manager, TooltipAssets& assets);
    // None hides it; the same stack again changes nothing.
    void set_stack(std::optional<BuffStack> stack);
    const std::optional<BuffStack>& stack() const { return _stack; }
    bool can_show_tooltip = true;

private:
    TooltipManager& _manager;
    TooltipAssets& _assets;
    std::optional<BuffStack> _stack;
};

}  // namespace game
