#pragma once
// The hit area and the highlight of one shop place: a squad place, an offer
// place or a bench. The controller's focus lands on it; the shop screen
// decides what a press, a release or a hover here means. It draws the
// highlight in the colour it is given.

#include <memory>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/media/texture.h"
#include "engine/media/ui/control.h"
#include "game/shop/shop.h"

namespace game {

class ShopSlotView : public engine::Control {
public:
    static constexpr engine::Color DEFAULT_SELECTION_COLOR{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color VALID_SELECTION_COLOR{0.196f, 0.804f, 0.196f};
    static constexpr engine::Color LEVEL_SELECTION_COLOR{1.0f, 0.961f, 0.251f};
    static constexpr engine::Color ERROR_SELECTION_COLOR{0.831f, 0.118f, 0.235f};
    static constexpr engine::Color EFFECT_AFFECTION_COLOR{0.181f, 0.121f, 0.824f};

    ShopSlotView(Shop::SlotRef ref, std::shared_ptr<const engine::Texture> highlight);

    Shop::SlotRef ref() const { return _ref; }
    void set_selection(bool visible, engine::Color color);
    void set_selection_visible(bool visible) { _selection_visible = visible; }
    bool selection_visible() const { return _selection_visible; }
    engine::Color selection_color() const { return _selection_color; }

    // The controller's accept (or the keyboard's) while the place has the focus.
    engine::Signal<> accepted;

protected:
    void draw(engine::DrawContext& context) override;
    bool gui_input(const engine::InputEvent& event, engine::Vector2 local) override;

private:
    Shop::SlotRef _ref;
    std::shared_ptr<const engine::Texture> _highlight;
    bool _selection_visible = false;
    // Not white at first: white marks the place under the pointer.
    engine::Color _selection_color = VALID_SELECTION_COLOR;
};

}  // namespace game
