#pragma once
// A hero's stack: its icon, and its amount when above 1 beside it in the
// pixel font, green for a good stack and red for a bad one. Hovering it explains
// the stack kind; the pointer's movement stops here, its buttons go on to
// what lies below (a hero's place that is dragged by its stack icon).

#include <optional>

#include "engine/media/ui/control.h"
#include "game/data/buff_stack.h"

namespace engine {
class Label;
class TextureRect;
}  // namespace engine

namespace game {

class TooltipAssets;
class TooltipManager;

class StackDisplay : public engine::Control {
public:
    static constexpr engine::Color POPUP_GREEN{0.196f, 0.804f, 0.196f};
    static constexpr engine::Color POPUP_RED{0.831f, 0.118f, 0.235f};
    // The icon's pixels (a stack icon's picture is this size) are drawn this many times as large:
    // as large as the amount's font pixels, and whole screen pixels at 1280 by 720 as at 1920 by 1080.
    static constexpr engine::Vector2 ICON_PIXELS{12, 12};
    static constexpr float ICON_SCALE = 3.0f;
    static_assert(static_cast<int>(ICON_SCALE) % 3 == 0 && ICON_SCALE == static_cast<int>(ICON_SCALE));
    static constexpr int AMOUNT_FONT = 22;
    // The room between the icon and its amount (the amount's outline inside it), and the widest
    // amount a hero shows; a stack takes this much room beside the next column's.
    static constexpr float AMOUNT_GAP = 2 * ICON_SCALE;
    static constexpr float AMOUNT_WIDTH = 36;

    // Without a manager it explains nothing; without assets it draws no picture (headless figures).
    StackDisplay(TooltipManager* manager, TooltipAssets* assets);
    // None hides it; the same stack again changes nothing.
    void set_stack(std::optional<BuffStack> stack);
    const std::optional<BuffStack>& stack() const { return _stack; }
    // The amount's text, "" when none is shown.
    std::string amount_text() const;
    bool can_show_tooltip = true;

protected:
    bool gui_input(const engine::InputEvent& event, engine::Vector2 local) override;

private:
    TooltipManager* _manager;
    TooltipAssets* _assets;
    std::optional<BuffStack> _stack;
    engine::TextureRect* _icon = nullptr;
    engine::Label* _amount = nullptr;
};

}  // namespace game
