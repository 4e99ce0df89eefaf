/*
 * Wires a control's signals to the tooltip manager. attach_tooltip does the work, and the other
 * two attach functions call it with a content maker of their own. On pointer entry or focus the
 * handler checks for an open tooltip of this control, builds the content, then the source, and
 * passes both to the manager; when the control leaves the tree the manager is told. The control's
 * address identifies the source in all these calls, so they have to use the same pointer.
 */
#include "game/ui/views/tooltip_attach.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/media/ui/base_button.h"
#include "game/ui/character_data_tooltip.h"
#include "game/ui/hotkeys.h"

namespace game {

namespace {

// Holds a control's tooltip connections as its child, so they go when it goes.
class TooltipHook : public engine::Node {
public:
    TooltipHook() : engine::Node("tooltip_hook") {}
    std::vector<engine::Connection> connections;
};

}  // namespace

TooltipSource tooltip_source_of(engine::Control& control, const TooltipAttachOptions& options) {
    TooltipSource source;
    source.id = &control;
    if (options.rect) {
        source.rect = options.rect;
    } else {
        engine::Handle<engine::Control> handle(&control);
        // The rectangle is worked out when asked for, so a control that has moved gives its
        // present place. Once the control is gone the handle gives null and the answer is an empty
        // rectangle.
        source.rect = [handle] {
            auto* c = handle.get();
            if (!c) return ScreenRect{};
            auto r = c->screen_rect();
            return ScreenRect{r.position, r.size};
        };
    }
    source.focusable_when_dragged = options.focusable_when_dragged;
    source.hotkey_glyph = options.hotkey_glyph;
    source.beside = options.beside;
    source.hero_on_grid = options.hero_on_grid;
    // A button shows the key of its shortcut as it is now (a tutorial may take shortcuts away).
    if (source.hotkey_glyph.empty()) {
        if (auto* button = dynamic_cast<engine::BaseButton*>(&control); button && !button->shortcut().empty()) {
            source.hotkey_glyph = Hotkeys::key_to_texture(button->shortcut().front());
        }
    }
    return source;
}

void attach_tooltip(engine::Control& control, TooltipManager& manager,
                    std::function<std::unique_ptr<TooltipContent>()> make, TooltipAttachOptions options) {
    engine::Control* c = &control;
    // Both handlers get a copy of this, with `make` and the options inside. The manager is held by
    // reference and has to outlive the control, as does whatever `make` refers to.
    auto open = [c, &manager, make, options](bool by_focus) {
        // The focus moves the pointer onto the control.
        if (by_focus) manager.set_cursor_position(c->screen_center());
        // Pointer entry and focus can both arrive for one control; the second stops here, before
        // content is built for nothing.
        if (manager.has_tooltip_from_source(c)) return;
        // A source with nothing to explain right now opens nothing.
        std::unique_ptr<TooltipContent> content = make();
        if (!content) return;
        // Built anew at each opening, so a shortcut changed since the last one shows its new key.
        TooltipSource source = tooltip_source_of(*c, options);
        if (options.open == TooltipOpen::NEW) {
            manager.add_new_tooltip(std::move(source), std::move(content));
        } else {
            // draw_order counts for nested tooltips only; the other branch does not pass it on.
            manager.add_tooltip(std::move(source), std::move(content), options.draw_order);
        }
    };
    auto* hook = control.emplace_child<TooltipHook>();
    hook->connections.push_back(control.mouse_entered.connect([open] { open(false); }));
    hook->connections.push_back(control.focus_entered.connect([open] { open(true); }));
    hook->connections.push_back(control.tree_exiting.connect([c, &manager] { manager.source_exited(c); }));
}

void attach_definition_tooltip(engine::Control& control, TooltipManager& manager,
                               std::shared_ptr<const CharacterData> data, int draw_order) {
    TooltipAttachOptions options;
    options.open = TooltipOpen::NESTED;
    options.draw_order = draw_order;
    // The maker shares ownership of `data`, so the definition is still there whenever the control
    // is hovered.
    attach_tooltip(
        control, manager,
        [&manager, data] {
            auto tooltip = std::make_unique<CharacterDataTooltip>();
            tooltip->init_from_character_data(manager, data);
            return tooltip;
        },
        options);
}

void attach_tooltip_text(engine::Control& control, TooltipManager& manager, std::string markup,
                         TooltipAttachOptions options) {
    // The mark-up is kept as text and parsed at each opening, not when it is attached.
    attach_tooltip(
        control, manager, [&manager, markup] { return std::make_unique<TextTooltip>(manager.parse_tooltip(markup)); },
        std::move(options));
}

}  // namespace game
