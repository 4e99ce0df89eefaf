#pragma once
// One item on the shop counter: its picture tinted by rarity, its amount
// (with the attack beside it for items that raise both stats), its price, a
// sparkle while it is discounted, the hover highlight and its tooltip. A
// second view of the same item is the drag preview.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"

#include "engine/media/texture.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "game/data/shop_items/shop_item.h"

namespace game {

class ScreenKit;

class ShopItemView : public engine::Control {
public:
    static constexpr engine::Vector2 SIZE{150, 150};

    // `price_text` says a price in coins in the player's language ("3 coins").
    using PriceText = std::function<std::string(int coins)>;
    ShopItemView(ScreenKit* kit, std::shared_ptr<ShopItem> item, PriceText price_text);

    const std::shared_ptr<ShopItem>& item() const { return _item; }
    // Re-reads the price, the discount and the frozen look.
    void refresh(bool coins_cover_price);
    void set_dragged(bool dragged);
    bool is_dragged() const { return _dragged; }
    void set_selection(bool visible, engine::Color color);
    void set_preview_mode(bool preview);
    int shown_amount() const { return _amount_value; }

    void process(double delta) override;

    // The controller's accept (or the keyboard's) while the item has the focus.
    engine::Signal<> accepted;

protected:
    void draw(engine::DrawContext& context) override;
    bool gui_input(const engine::InputEvent& event, engine::Vector2 local) override;

private:
    PriceText _price_text;
    ScreenKit* _kit;
    std::shared_ptr<ShopItem> _item;
    std::shared_ptr<const engine::Texture> _icon;
    std::shared_ptr<const engine::Texture> _effect_icon;
    std::shared_ptr<const engine::Texture> _sparkle;
    engine::Label* _amount = nullptr;
    engine::Label* _attack = nullptr;
    engine::Label* _price = nullptr;
    int _amount_value = 0;
    bool _dragged = false;
    bool _selection = false;
    engine::Color _selection_color = engine::Color::white();
    double _time = 0.0;
};

}  // namespace game
