#pragma once
// A button of the shop screen: its picture at six times scale with an icon,
// a caption and a price in coins, the outline that shows it can be used now,
// and the hover enlargement. `press` comes only when the button can be used;
// any other press is announced as `refused` for the screen to answer.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/media/texture.h"
#include "engine/media/ui/base_button.h"
#include "engine/media/ui/label.h"

namespace game {

class ShopButton : public engine::BaseButton {
public:
    static constexpr float NORMAL_SCALE = 6.0f;
    static constexpr float HOVER_SCALE = 6.5f;
    static constexpr engine::Color OUTLINE_COLOR{1.0f, 0.9f, 0.35f};

    // `interaction_enabled` is the game-wide state (no replay, no open choice); the button's own
    // usability is set by the screen.
    ShopButton(std::string name, std::shared_ptr<const engine::Texture> picture,
               std::function<bool()> interaction_enabled);

    void set_icon(std::shared_ptr<const engine::Texture> icon);
    // Screen pixels per pixel of the icon.
    void set_icon_scale(float scale) { _icon_scale = scale; }
    // A toggle shows its state by a lit frame.
    void set_toggled(bool toggled) { _toggled = toggled; }
    bool is_toggled() const { return _toggled; }
    void set_caption(const std::string& text);
    const std::string& caption() const;
    // A price in coins shown under the caption; below 0 shows none.
    // The price and how it reads ("3 coins"); a negative price shows none.
    void set_price(int coins, const std::string& text);
    int price() const { return _price; }
    // The price is short of the coins: shown red.
    void set_shortfall(bool short_of_coins);

    bool is_interactable() const { return _interactable; }
    void set_interactable(bool interactable) { _interactable = interactable; }
    bool can_interact() const { return _interactable && (!_interaction_enabled || _interaction_enabled()); }
    // While a hero is dragged only buttons that take drops keep their outline.
    void set_focusable_when_dragged(bool focusable) { _focusable_when_dragged = focusable; }
    void set_character_dragged(bool dragged) { _dragged = dragged; }
    bool has_outline() const;
    // The small buttons of the heads-up display show no usability outline.
    void set_outline_shown(bool shown) { _outline_shown = shown; }

    engine::Signal<> press;
    engine::Signal<> refused;

protected:
    void on_pressed() override;
    void draw(engine::DrawContext& context) override;
    void hover_changed() override;
    void layout_children() override;

private:
    std::shared_ptr<const engine::Texture> _picture;
    std::shared_ptr<const engine::Texture> _icon;
    std::shared_ptr<const engine::Texture> _coin;
    std::function<bool()> _interaction_enabled;
    engine::Label* _caption = nullptr;
    engine::Label* _price_label = nullptr;
    int _price = -1;
    bool _interactable = true;
    bool _focusable_when_dragged = false;
    bool _dragged = false;
    bool _toggled = false;
    bool _outline_shown = true;
    float _icon_scale = 5.0f;
};

}  // namespace game
