/*
 * Builds the menus' widgets as children of a control the caller passes in, so the returned
 * pointers are borrowed from the tree. Larger builders stack on smaller ones: a dialog is a
 * centred panel with a column in it, and that panel is a modal layer, a centring container and an
 * entrance animation. The rest routes input: back presses go to the nearest enclosing handler, and
 * focus goes through the gamepad helper when the kit has one, otherwise straight to the Gui.
 */
#include "game/ui/views/menu_widgets.h"

#include <algorithm>

#include "engine/media/draw_context.h"
#include "engine/media/ui/center_container.h"
#include "engine/media/ui/gui.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/coming_soon_label.h"
#include "game/ui/views/control_animation.h"
#include "game/ui/views/gamepad_focus.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_label.h"

namespace game {

namespace {

constexpr float HOVER_GROWTH = 1.05f;
constexpr double ENTRANCE_SECONDS = 0.25;
constexpr float ENTRANCE_SCALE = 0.9f;

}  // namespace

engine::Label* add_label(engine::Control& parent, std::string text, int font_size, engine::Color color) {
    auto* label = parent.emplace_child<engine::Label>(std::move(text));
    // A size of 0, the default, leaves the label's own font size alone.
    if (font_size > 0) label->set_font_size(font_size);
    label->set_font_color(color);
    label->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    return label;
}

engine::Label* add_title(engine::Control& parent, std::string text, int font_size, engine::Color color) {
    engine::Label* label = add_label(parent, std::move(text), font_size, color);
    label->set_display(true);
    return label;
}

CustomButton* add_button(engine::Control& parent, const MenuViewKit& kit, std::string text,
                         std::function<void()> on_press, float min_width) {
    auto* button = parent.emplace_child<CustomButton>(std::move(text), kit.buttons);
    button->set_focus_mode(engine::Control::FocusMode::ALL);
    button->set_display(true);
    button->set_custom_minimum_size({min_width, 56});
    // The press handler outlives this call, so whatever on_press captures must stay valid for as
    // long as the button can be pressed. An empty on_press is allowed and does nothing.
    button->pressed
        .connect([on_press = std::move(on_press)] {
            if (on_press) on_press();
        })
        .detach();
    AnimationComponent::Settings hover;
    hover.mouse_hover = true;
    hover.hover.scale = {HOVER_GROWTH, HOVER_GROWTH};
    add_animation(*button, hover);
    return button;
}

AnimationComponent* add_entrance(engine::Control& control, AnimationComponent* after, double delay) {
    AnimationComponent::Settings entrance = AnimationComponent::entrance(
        ENTRANCE_SECONDS, delay, engine::Easing::Transition::CUBIC, engine::Easing::Mode::OUT);
    entrance.enter_after = after;
    entrance.enter.scale = {ENTRANCE_SCALE, ENTRANCE_SCALE};
    entrance.enter.modulate = engine::Color::white().with_alpha(0.0f);
    return add_animation(control, entrance);
}

engine::Control* add_markup(engine::Control& parent, const MenuViewKit& kit, const std::string& markup, int font_size) {
    if (!kit.tooltips || !kit.tooltip_assets) return add_label(parent, markup, font_size);
    auto* label = parent.emplace_child<TooltipLabel>(*kit.tooltips, *kit.tooltip_assets,
                                                     kit.tooltips->parse_tooltip(markup), kit.theme);
    if (font_size > 0) label->set_font_size(font_size);
    label->set_mouse_filter(engine::Control::MouseFilter::PASS);
    return label;
}

void add_coming_soon(engine::Control& control, const MenuViewKit& kit) {
    auto* tag = control.emplace_child<ComingSoonLabel>(kit.tr("Coming soon"));
    const engine::Vector2 size = tag->minimum_size();
    // The control may not have been laid out yet and still have no size, so its minimum width
    // stands in. With a control 320 wide and a tag of 100 by 20, the tag lands at x 265 and y -10:
    // 45 of its width hangs past the right edge and half its height above the top.
    const float width = std::max(control.size().x, control.custom_minimum_size().x);
    tag->set_rect({width - size.x * 0.55f, -size.y * 0.5f}, size);
}

void add_hover_text(engine::Control& control, const MenuViewKit& kit, std::string text, bool beside) {
    if (!kit.tooltips || text.empty()) return;
    TooltipAttachOptions options;
    options.beside = beside;
    attach_tooltip_text(control, *kit.tooltips, std::move(text), options);
}

engine::StyleBox menu_panel_style() {
    return engine::StyleBox::flat(engine::Color(0.1f, 0.1f, 0.15f, 0.96f), 3, engine::Color(0.55f, 0.47f, 0.3f),
                                  {32, 28, 32, 28});
}

CentredPanel add_centred_panel(engine::Control& host, engine::Vector2 min_size, float dim) {
    CentredPanel centred;
    centred.layer = host.emplace_child<engine::ModalLayer>(engine::Color(0, 0, 0, dim));
    centred.layer->set_full_rect();
    centred.layer->set_backdrop(true);
    auto* center = centred.layer->emplace_child<engine::CenterContainer>();
    center->set_full_rect();
    // The container covers the whole layer, so it must let the pointer through; otherwise it would
    // take the presses meant for the layer behind the panel.
    center->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    centred.center = center;
    centred.panel = center->emplace_child<engine::PanelContainer>();
    centred.panel->set_style(menu_panel_style());
    centred.panel->set_custom_minimum_size(min_size);
    centred.entrance = add_entrance(*centred.panel);
    return centred;
}

Dialog add_dialog(engine::Control& host, const std::string& title, float min_width) {
    Dialog dialog;
    // A minimum height of 0 leaves the panel's height to its contents, while min_width keeps short
    // dialogs from shrinking.
    const CentredPanel centred = add_centred_panel(host, {min_width, 0});
    dialog.layer = centred.layer;
    dialog.panel = centred.panel;
    dialog.entrance = centred.entrance;
    auto* column = dialog.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(20);
    if (!title.empty()) {
        dialog.title = add_title(*column, title, 40);
        dialog.title->set_align(engine::TextLayout::Align::CENTER);
    }
    dialog.body = column->emplace_child<engine::BoxContainer>(true);
    dialog.body->set_separation(12);
    dialog.buttons = column->emplace_child<engine::BoxContainer>(false);
    dialog.buttons->set_alignment(engine::BoxContainer::Alignment::CENTER);
    dialog.buttons->set_separation(24);
    return dialog;
}

// The slot holds a plain reference to the handler, so the caller must keep the returned connection
// and drop it no later than the handler dies. Without a Gui an empty connection comes back and
// nothing is listened to.
engine::Connection connect_back(engine::Control& handler_control, BackHandler& handler) {
    engine::Gui* gui = handler_control.gui();
    if (!gui) return {};
    return gui->back_pressed.connect([gui, &handler] {
        engine::Node* node = gui->top_context();
        if (!node) node = gui->focused();
        for (; node; node = node->parent()) {
            if (auto* owner = dynamic_cast<BackHandler*>(node)) {
                // The walk ends at the first handler it meets, whether or not it is this one. With
                // a dialog handler inside a screen handler, both slots run on one press and both
                // stop at the dialog, so the dialog alone goes back.
                if (owner == &handler) handler.back();
                return;
            }
        }
    });
}

void push_focus(const MenuViewKit& kit, engine::Control& control, bool move_pointer) {
    if (kit.gamepad) {
        kit.gamepad->push_context(&control, move_pointer);
    } else if (engine::Gui* gui = control.gui()) {
        gui->push_context(&control, move_pointer);
    }
}

void push_focus_after(const MenuViewKit& kit, engine::Control& control, AnimationComponent* entrance) {
    push_focus(kit, control, false);
    if (!kit.gamepad) return;
    GamepadFocus* gamepad = kit.gamepad;
    // The entrance may end after the control is gone, so the slot holds a handle and does nothing
    // once that is null. The gamepad is a plain pointer and has to outlive the entrance.
    engine::Handle<engine::Control> target(&control);
    auto move = [gamepad, target] {
        // Only while the controller is in use; the mouse stays where the player left it.
        if (engine::Control* c = target.get()) gamepad->move_cursor_to_node(*c);
    };
    // An entrance that is already over may not signal again, so the pointer moves at once instead
    // of waiting.
    if (!entrance || entrance->has_entered()) {
        move();
        return;
    }
    entrance->entered.connect(move).detach();
}

PictureRect::PictureRect(TooltipAssets::Picture picture) : _picture(std::move(picture)) {
    set_mouse_filter(MouseFilter::IGNORE);
}

void PictureRect::draw(engine::DrawContext& context) {
    if (!_picture.texture) return;
    context.draw_texture(*_picture.texture, _picture.region, {}, size());
}

}  // namespace game
