/*
 * Draws the customise panel and passes calls between the player and the CustomizeMenu rules. The
 * view owns the rules and hands itself to them as presenter: presses, tab changes and Back go to
 * _rules, and the rules act on the widgets through the presenter methods. A button is known by its
 * tab and its index among that tab's entries, so the button lists have to match the entries in
 * number and order. The constructor lays out the empty tabs and on_ready() opens the rules, since
 * their calls need the widgets to exist.
 */
#include "game/menus/customize_menu_view.h"

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/panel_container.h"
#include "game/data/avatar_data.h"
#include "game/data/text_mark.h"
#include "game/online/platform_manager.h"
#include "game/run/game_manager.h"
#include "game/ui/views/gamepad_focus.h"

namespace game {

namespace {

using Tab = CustomizeMenu::Tab;

// Right of the main menu's player panel, which stays in view.
constexpr engine::Vector2 PANEL_POSITION{560, 60};
// Above the main menu's link row at the bottom left, which it would otherwise cut.
constexpr engine::Vector2 PANEL_SIZE{1320, 890};
// Between the entrances of two buttons of a tab.
constexpr double BUTTON_STAGGER = 0.03;

struct TabLook {
    const char* caption;
    int columns;
};

// The captions are only marked for translation here; the constructor translates them when it makes
// the pages.
TabLook look_of(Tab tab) {
    switch (tab) {
        case Tab::BACKGROUNDS: return {mark_text("Arenas"), 4};
        case Tab::AVATARS: return {mark_text("Avatars"), 7};
        case Tab::FRAMES: return {mark_text("Frames"), 7};
        case Tab::NAME_COLORS: return {mark_text("Name colours"), 3};
        case Tab::BANNER_FLAIRS: return {mark_text("Banner flairs"), 3};
        // COUNT is listed instead of a default, so a compiler that checks enum switches can point
        // to a new tab without a look.
        case Tab::COUNT: break;
    }
    return {"", 1};
}

}  // namespace

// _rules receives this view as presenter while it is still half built, so nothing may call back
// before the constructor has made the tabs, the grids and Back.
CustomizeMenuView::CustomizeMenuView(const ScreenContext& screen, Host host)
    : engine::Control("customize_menu"),
      _screen(screen),
      _kit(menu_view_kit(screen)),
      _host(std::move(host)),
      _rules(MenuRules(screen).make<CustomizeMenu>(static_cast<CustomizeMenuPresenter&>(*this))) {
    if (_kit.theme) set_theme(_kit.theme);
    set_full_rect();
    set_mouse_filter(MouseFilter::IGNORE);
    // Nothing of the menu beneath takes the pointer; the player's panel stays undimmed.
    auto* layer = emplace_child<engine::ModalLayer>(engine::Color(0, 0, 0, 0));
    layer->set_full_rect();
    auto* panel = layer->emplace_child<engine::PanelContainer>();
    panel->set_style(menu_panel_style());
    panel->set_rect(PANEL_POSITION, PANEL_SIZE);
    _entrance = add_entrance(*panel);
    auto* column = panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(18);
    auto* title = add_title(*column, _screen.services.translate("Customise"), 44);
    title->set_align(engine::TextLayout::Align::CENTER);
    _tabs = column->emplace_child<engine::TabContainer>("tabs");
    _tabs->set_v_size_flags(SIZE_EXPAND_FILL);
    // The pages are made in the order of Tab, so the tab bar's index, the Tab value and the index
    // into _grids and _buttons are the same number. The cast in the tab_changed handler depends on
    // it.
    for (size_t t = 0; t < CustomizeMenu::TAB_COUNT; ++t) {
        const TabLook look = look_of(static_cast<Tab>(t));
        // A page's name is its tab's caption.
        auto* page = _tabs->emplace_child<engine::Control>(_screen.services.translate(look.caption));
        _grids[t] = page->emplace_child<engine::GridContainer>(look.columns);
        _grids[t]->set_rect({24, 24}, {0, 0});
        _grids[t]->set_separation(16, 16);
    }
    _connections += _tabs->tab_changed.connect([this](int tab) { _rules.tab_changed(static_cast<Tab>(tab)); });
    auto* row = column->emplace_child<engine::BoxContainer>(false);
    row->set_alignment(engine::BoxContainer::Alignment::CENTER);
    _back = add_button(
        *row, _kit, _screen.services.translate("Back"), [this] { _rules.back(); }, 300);
    // Chained to the panel's entrance; focus_on_open() in turn waits for this one.
    _back_entrance = add_entrance(*_back, _entrance);
}

CustomizeMenuView::~CustomizeMenuView() = default;

void CustomizeMenuView::on_ready() {
    engine::Control::on_ready();
    // Opens the rules and connects Back once, even if on_ready() is called again.
    if (_opened) return;
    _opened = true;
    _rules.open();
    _back_connection = connect_back(*this, *this);
}

SelectionButton* CustomizeMenuView::_make_button(Tab tab, const CustomizeMenu::Entry& entry) {
    engine::GridContainer& grid = *_grids[static_cast<size_t>(tab)];
    switch (tab) {
        case Tab::BACKGROUNDS: return grid.emplace_child<BackgroundSelectionButton>(_kit, entry);
        case Tab::AVATARS: {
            AvatarSelectionButton::PlatformPicture platform;
            // Captures the platform manager and not this view, so a call does not depend on the
            // view still being there.
            platform = [p = &_screen.services.platform_manager()](std::function<void(const engine::Image&)> done,
                                                                  std::weak_ptr<const void> owner) {
                p->load_local_avatar(std::move(done), std::move(owner));
            };
            return grid.emplace_child<AvatarSelectionButton>(_kit, entry, platform);
        }
        case Tab::FRAMES: return grid.emplace_child<FrameSelectionButton>(_kit, entry);
        case Tab::NAME_COLORS: return grid.emplace_child<NameColorSelectionButton>(_kit, entry, _rules.display_name());
        case Tab::BANNER_FLAIRS: return grid.emplace_child<BannerFlairSelectionButton>(_kit, entry);
        case Tab::COUNT: break;
    }
    return nullptr;
}

// Builds every tab afresh and may be called again: the old buttons leave the lists at once and are
// freed later. The index i goes into the press handler, the lock text and the button's place in
// the list, so each entry must give exactly one button. It also sets the delay of the entrance:
// the third button, i = 2, starts 0.06 after the first.
void CustomizeMenuView::build_tabs() {
    for (size_t t = 0; t < CustomizeMenu::TAB_COUNT; ++t) {
        const Tab tab = static_cast<Tab>(t);
        for (SelectionButton* b : _buttons[t]) b->queue_free();
        _buttons[t].clear();
        const auto& entries = _rules.entries(tab);
        for (size_t i = 0; i < entries.size(); ++i) {
            SelectionButton* button = _make_button(tab, entries[i]);
            const CustomizeMenu::LockText lock = _rules.lock_text(tab, i);
            if (!lock.markup.empty()) button->set_lock_text(std::string(lock.markup), lock.value_name, lock.value);
            // The signal belongs to the button and goes with it. Kept in _connections instead, the
            // connections of freed buttons would pile up with each rebuild.
            button->pressed.connect([this, tab, i] { _rules.press(tab, i); }).detach();
            // The buttons arrive one after another once the panel has.
            add_entrance(*button, _entrance, BUTTON_STAGGER * static_cast<double>(i));
            _buttons[t].push_back(button);
        }
    }
}

void CustomizeMenuView::show_entry(Tab tab, size_t index) {
    const auto& list = _buttons[static_cast<size_t>(tab)];
    // An index without a button is ignored, such as one that comes before the tabs are built.
    if (index < list.size()) list[index]->show(_rules.entries(tab)[index]);
}

void CustomizeMenuView::set_top_layer_order(int order) {
    // Either callback of the host may be left empty; the call then does nothing.
    if (_host.set_top_layer_order) _host.set_top_layer_order(order);
}

void CustomizeMenuView::update_frame(const FrameData* frame) {
    if (_host.update_frame) _host.update_frame(frame);
}

void CustomizeMenuView::focus_on_open() {
    const auto& backgrounds = _buttons[static_cast<size_t>(Tab::BACKGROUNDS)];
    // Back stands in when there are no arenas, so a gamepad has a place to start from in any case.
    engine::Control& first = backgrounds.empty() ? static_cast<engine::Control&>(*_back) : *backgrounds.front();
    push_focus_after(_kit, first, _back_entrance);
}

void CustomizeMenuView::focus_first(Tab tab) {
    const auto& list = _buttons[static_cast<size_t>(tab)];
    if (list.empty()) return;
    // build_tabs() may free the button before the deferred call runs. The handle then gives null,
    // where a plain pointer would dangle.
    engine::Handle<engine::Control> target(list.front());
    GamepadFocus* gamepad = _kit.gamepad;
    // The page is shown only once the tab bar has laid out this frame.
    call_deferred([target, gamepad] {
        engine::Control* c = target.get();
        if (!c) return;
        if (gamepad) {
            gamepad->focus_node(c);
        } else {
            c->grab_focus();
        }
    });
}

void CustomizeMenuView::close() {
    // Queued and not done at once, so a close that comes out of a press on one of the view's own
    // buttons does not destroy that button or _rules in the middle of the call.
    queue_free();
}

}  // namespace game
