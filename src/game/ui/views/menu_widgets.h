#pragma once
// Small builders the menu views share: captions, buttons, a framed panel, a
// modal dialog centred over its host, entrances, mark-up text with icons,
// hover texts and the controller's focus contexts.

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/panel_container.h"
#include "game/ui/animation_component.h"
#include "game/ui/views/custom_button.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/tooltip_assets.h"

namespace game {

namespace menu_colors {
inline const engine::Color TITLE{1.0f, 0.86f, 0.45f};
inline const engine::Color TEXT{0.92f, 0.92f, 0.95f};
inline const engine::Color DIM{0.7f, 0.72f, 0.78f};
inline const engine::Color WIN{0.45f, 0.85f, 0.45f};
inline const engine::Color LOSS{0.9f, 0.4f, 0.35f};
}  // namespace menu_colors

// The texts given to these builders come translated (MenuViewKit::tr), except hover texts and
// mark-up, which the tooltips translate as they read them.
// A line of plain text (never read as mark-up).
engine::Label* add_label(engine::Control& parent, std::string text, int font_size = 0,
                         engine::Color color = menu_colors::TEXT);
// A heading, a number or a screen's title, in the pixel font where it draws the text.
engine::Label* add_title(engine::Control& parent, std::string text, int font_size = 0,
                         engine::Color color = menu_colors::TITLE);
// A button that runs `on_press` when pressed by mouse, key or controller: it clicks and grows a
// little under the pointer.
CustomButton* add_button(engine::Control& parent, const MenuViewKit& kit, std::string text,
                         std::function<void()> on_press, float min_width = 320);
// The menus' entrance of a panel or a block: it fades in and grows to its size, after `after`
// has entered when given.
AnimationComponent* add_entrance(engine::Control& control, AnimationComponent* after = nullptr, double delay = 0.0);
// A text in tooltip mark-up ("+8 {MMR}"), its words in braces as icons; plain text without tooltips.
engine::Control* add_markup(engine::Control& parent, const MenuViewKit& kit, const std::string& markup,
                            int font_size = 0);
// The bouncing "Coming soon" tag over the top-right corner of a control.
void add_coming_soon(engine::Control& control, const MenuViewKit& kit);
// A hover text on a control, when the kit has tooltips; `beside` for a button in a column, whose
// text would otherwise cover the button above it.
void add_hover_text(engine::Control& control, const MenuViewKit& kit, std::string text, bool beside = false);
// A picture of the tooltip assets (a region of a texture) scaled into its rectangle; takes no pointer.
class PictureRect : public engine::Control {
public:
    explicit PictureRect(TooltipAssets::Picture picture);

protected:
    void draw(engine::DrawContext& context) override;

private:
    TooltipAssets::Picture _picture;
};

// The framed panel style of the menus.
engine::StyleBox menu_panel_style();

// A modal layer over the whole host, dimming it (over a blurred copy of it while the theme asks for
// blur), with a framed panel centred on it that enters.
struct CentredPanel {
    engine::ModalLayer* layer = nullptr;
    // Holds the panel in the middle; hidden, it hides the panel and keeps the layer.
    engine::Control* center = nullptr;
    engine::PanelContainer* panel = nullptr;
    AnimationComponent* entrance = nullptr;
};
CentredPanel add_centred_panel(engine::Control& host, engine::Vector2 min_size, float dim = 0.55f);

// A modal layer over the whole host with a panel centred on it, a title and a body.
struct Dialog {
    engine::ModalLayer* layer = nullptr;
    engine::PanelContainer* panel = nullptr;
    // None without a title.
    engine::Label* title = nullptr;
    engine::BoxContainer* body = nullptr;
    // The row of buttons at the bottom.
    engine::BoxContainer* buttons = nullptr;
    // The panel's entrance.
    AnimationComponent* entrance = nullptr;
};
Dialog add_dialog(engine::Control& host, const std::string& title, float min_width = 640);

// A screen that B on the controller (or Escape) leads back from.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    virtual void back() = 0;
};
// Calls the handler's back() when back is pressed while the controller's focus context lies
// within it and no nearer handler holds that context. Connect once the handler is in the tree.
engine::Connection connect_back(engine::Control& handler_control, BackHandler& handler);

// The controller's focus goes to the control when it opens (the pointer follows when asked).
void push_focus(const MenuViewKit& kit, engine::Control& control, bool move_pointer);
// The focus goes to the control now, and the pointer onto it once `entrance` has entered, when
// the controller is in use.
void push_focus_after(const MenuViewKit& kit, engine::Control& control, AnimationComponent* entrance);

}  // namespace game
