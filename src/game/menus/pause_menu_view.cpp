/*
 * Builds two popups that go on working while the game is paused: a tabbed legend and the pause
 * menu that opens it. Presses go to the rules, which answer through signals: one closes the popup,
 * the others create the options or the legend as a child. When that child closes, its pointer is
 * cleared, the rules are told and the menu reads visibility and enabling back from them.
 */
#include "game/menus/pause_menu_view.h"

#include <SDL.h>

#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/separator.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/text_mark.h"
#include "game/menus/social_buttons_view.h"
#include "game/run/event_bus.h"
#include "game/services.h"
#include "game/ui/tooltip_manager.h"

namespace game {

namespace {

// In the order of PauseMenu::Button.
const char* const CAPTIONS[] = {mark_text("Resume"), mark_text("Options"), mark_text("Legend"), mark_text("Wishlist"),
                                mark_text("Exit to main menu")};

}  // namespace

// All tabs and lines are built once from the rules' tabs; afterwards only the index of the chosen
// tab goes back to the rules.
LegendView::LegendView(const ScreenContext& context)
    : PopupView(context, "legend"), _rules(context.services.tooltip_manager()) {
    const MenuViewKit& kit = this->kit();
    set_pause_mode(PauseMode::ALWAYS);
    build(kit.tr("Legend"), 1200);
    _tabs = dialog().body->emplace_child<engine::TabContainer>();
    _tabs->set_custom_minimum_size({1100, 700});
    for (const Legend::Tab& tab : _rules.tabs()) {
        auto* scroll = _tabs->emplace_child<engine::ScrollContainer>(tab.caption);
        auto* list = scroll->emplace_child<engine::BoxContainer>(true);
        list->set_separation(5);
        for (const Legend::Line& line : tab.lines) {
            auto* row = list->emplace_child<engine::BoxContainer>(false);
            row->set_separation(14);
            // A 36 pixel box at the title's height; the picture keeps its own shape inside it.
            auto* icon = row->emplace_child<engine::TextureRect>(kit.picture(line.icon));
            icon->set_custom_minimum_size({LEGEND_ICON, LEGEND_ICON});
            icon->set_expand(true);
            icon->set_stretch(engine::TextureRect::Stretch::KEEP_ASPECT_CENTERED);
            icon->set_v_size_flags(engine::Control::SIZE_SHRINK_BEGIN);
            auto* text = row->emplace_child<engine::BoxContainer>(true);
            add_title(*text, line.title, 28);
            for (const std::string& description : line.descriptions) {
                engine::Control* rendered = add_markup(*text, kit, description);
                rendered->set_custom_minimum_size({900, 0});
            }
            list->emplace_child<engine::Separator>();
        }
    }
    _tabs->tab_changed.connect([this](int tab) { _rules.select_tab(tab); }).detach();
    // Back does not close the popup itself: it tells the rules, and their closed signal, connected
    // below, calls close().
    _back = add_button(
        *dialog().buttons, kit, kit.tr("Back"), [this] { _rules.back(); }, 220);
    _rules.closed.connect([this] { close(); }).detach();
}

PauseMenuView::PauseMenuView(const ScreenContext& screen) : PopupView(screen, "pause_menu") {
    set_pause_mode(PauseMode::ALWAYS);
    const MenuViewKit& kit = this->kit();
    _rules = MenuRules(screen).make_owned<PauseMenu>();
    build(kit.tr("Paused"), 520);
    using B = PauseMenu::Button;
    // The index i is at once the enum value, the place in CAPTIONS and the slot in _buttons. A new
    // button therefore needs the enum, the captions, the array size and the loops' 5 changed
    // together.
    for (size_t i = 0; i < 5; ++i) {
        const auto which = static_cast<B>(i);
        _buttons[i] = add_button(
            *dialog().body, kit, kit.tr(CAPTIONS[i]), [this, which] { _rules->press(which); }, 420);
    }
    dialog().buttons->emplace_child<SocialButtonsView>(screen);
    // A language chosen in the options over the menu is the menu's at once.
    _language = screen.services.event_bus().language_changed.connect([this] {
        // The event bus is not owned by this menu, so its connection is kept in a member rather
        // than detached like those to the menu's own rules and children.
        dialog().title->set_text(this->kit().tr("Paused"));
        for (size_t i = 0; i < 5; ++i) _buttons[i]->set_text(this->kit().tr(CAPTIONS[i]));
    });
    _rules->closed.connect([this] { close(); }).detach();
    _rules->options_requested
        .connect([this] {
            _options = emplace_child<OptionsMenuView>(this->screen());
            _options->popup_closed
                .connect([this] {
                    // The order matters: the rules must know that the options are closed before
                    // _refresh asks them whether the panel is visible.
                    _options = nullptr;
                    _rules->options_closed();
                    _refresh();
                })
                .detach();
            _refresh();
        })
        .detach();
    _rules->legend_requested
        .connect([this] {
            _legend = emplace_child<LegendView>(this->screen());
            _legend->popup_closed
                .connect([this] {
                    _legend = nullptr;
                    _rules->legend_closed();
                    _refresh();
                })
                .detach();
            _refresh();
        })
        .detach();
    _refresh();
}

void PauseMenuView::_refresh() {
    // Only the dialog's layer is hidden, not this whole view: the options and the legend are
    // children of the view and have to stay on screen while the panel is away.
    dialog().layer->set_visible(_rules->panel_visible());
    for (size_t i = 0; i < 5; ++i) {
        engine::Button* b = _buttons[i];
        const auto which = static_cast<PauseMenu::Button>(i);
        b->set_visible(_rules->visible(which));
        b->set_disabled(!_rules->enabled(which));
    }
}

}  // namespace game
