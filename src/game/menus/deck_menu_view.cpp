/*
 * Shows the deck menu's state as tiles and buttons and passes presses on to the rules object,
 * which decides what happens and calls back through the presenter methods implemented here. A
 * refresh throws away the tiles of both grids and builds new ones from the rules' entry lists. The
 * deck editor and the lobby list open as overlays: the main panel is hidden while one is up, and
 * its closing signal brings the panel back before the rules are told. The delete confirmation and
 * the connection error leave the panel visible.
 */
#include "game/menus/deck_menu_view.h"

#include <SDL.h>

#include "engine/media/draw_context.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/separator.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/text_mark.h"
#include "game/menus/deck_creation_view.h"
#include "game/menus/lobby_list_view.h"
#include "game/menus/weekly_debug_container_view.h"
#include "game/run/game_manager.h"
#include "game/ui/deck_tooltip.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};

// The delete confirmation: the deck's title in quotes, Cancel and Delete.
class DeleteDeckConfirmation : public PopupView {
public:
    // The remove callback runs only from the Delete button; Cancel does nothing but close. The
    // title is shown between quotes and is not translated.
    DeleteDeckConfirmation(const ScreenContext& context, const std::string& title, std::function<void()> remove)
        : PopupView(context, "delete_deck_confirmation") {
        const MenuViewKit& kit = this->kit();
        build(kit.tr("Delete this deck?"));
        add_label(*dialog().body, "\"" + title + "\"", 30);
        _cancel = add_button(
            *dialog().buttons, kit, kit.tr("Cancel"), [this] { close(); }, 200);
        add_button(
            *dialog().buttons, kit, kit.tr("Delete"),
            [this, remove = std::move(remove)] {
                // The popup is told to close first, so whatever remove sets off starts with the
                // closing already requested.
                close();
                remove();
            },
            200);
    }

protected:
    engine::Control* safe_button() const override { return _cancel; }

private:
    engine::Button* _cancel = nullptr;
};

}  // namespace

// The rules get this view as their presenter while it is still being built, before the widget
// pointers declared after _rules are set. They must not call back until the constructor has made
// the widgets, which is why they are opened in on_ready and not here.
DeckMenuView::DeckMenuView(const ScreenContext& screen)
    : engine::Control("deck_menu"),
      _screen(screen),
      _kit(menu_view_kit(screen)),
      _rules(MenuRules(screen).make<DeckMenu>(static_cast<DeckMenuPresenter&>(*this))) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    const CentredPanel modal = add_centred_panel(*this, {1500, 820}, 0.6f);
    _main = modal.center;
    _entrance = modal.entrance;
    auto* column = modal.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(18);
    auto* title = add_title(*column, _kit.tr("Choose your deck"), 44);
    title->set_align(engine::TextLayout::Align::CENTER);
    _default_grid = column->emplace_child<engine::GridContainer>(4);
    _custom_caption = add_title(*column, _kit.tr("Your decks"), 30);
    _custom_grid = column->emplace_child<engine::GridContainer>(4);
    // Takes the free height of the column, which pushes the button row to the bottom however few
    // tiles there are.
    auto* spacer = column->emplace_child<engine::Control>();
    spacer->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* row = column->emplace_child<engine::BoxContainer>(false);
    row->set_alignment(engine::BoxContainer::Alignment::CENTER);
    row->set_separation(24);
    using B = DeckMenu::Button;
    // Each button is stored under its enum value, so the order of the calls below sets only the
    // order on the screen. The caption is translated here, not by the caller.
    auto put = [&](B which, const char* caption) {
        _buttons[static_cast<size_t>(which)] = add_button(
            *row, _kit, _kit.tr(caption), [this, which] { _rules.press(which); }, 250);
    };
    put(B::BACK, mark_text("Back"));
    put(B::HELP, mark_text("Help"));
    put(B::NEW_DECK, mark_text("New deck"));
    put(B::WITH_FRIENDS, mark_text("With friends"));
    put(B::RANKED, mark_text("Ranked"));
    put(B::CASUAL, mark_text("Casual"));
    // The lock texts are asked for once, while building; refresh_entries changes only whether the
    // buttons are disabled.
    add_hover_text(*button(B::RANKED), _kit, _rules.lock_text(B::RANKED));
    add_hover_text(*button(B::NEW_DECK), _kit, _rules.lock_text(B::NEW_DECK));
    // The makers' weekly-deck tool exists only in debug builds.
    if (_screen.services.debug_build()) _weekly_tool = emplace_child<WeeklyDebugContainerView>(_screen, &_rules);
}

DeckMenuView::~DeckMenuView() = default;

// A second call stops at _opened, so the rules are opened, the focus is pushed and the back action
// is connected a single time.
void DeckMenuView::on_ready() {
    engine::Control::on_ready();
    if (_opened) return;
    _opened = true;
    _rules.open();
    push_focus_after(_kit, *button(DeckMenu::Button::CASUAL), _entrance);
    _back = connect_back(*this, *this);
}

// The two lists hold plain pointers into the tiles, so they are emptied before the tiles are given
// up and filled again by _add_tile.
void DeckMenuView::refresh_entries() {
    _selects.clear();
    _tiles.clear();
    for (engine::GridContainer* grid : {_default_grid, _custom_grid}) {
        // Freed after the frame: the press that led here may come from one of these tiles.
        for (size_t i = 0; i < grid->child_count(); ++i) {
            auto* old = static_cast<engine::Control*>(grid->child(i));
            // A second refresh in the same frame still finds the tiles that the first one queued;
            // they are passed over.
            if (old->is_queued_for_deletion()) continue;
            // Hidden right away, since the old tile stays a child of the grid next to its
            // replacement until it is freed.
            old->set_visible(false);
            old->queue_free();
        }
    }
    // The first filling enters, one tile after the other, once the menu has entered; so does a
    // refilling while the menu is still entering (the weekly deck arriving), later ones do not.
    const bool entering = !_filled || !_entrance->has_entered();
    // Set only after entering has read it; set earlier, the first filling could no longer be told
    // from a later one.
    _filled = true;
    int index = 0;
    auto add = [&](engine::GridContainer& grid, const DeckMenu::Entry& entry) {
        engine::Control* tile = _add_tile(grid, entry);
        // The index runs on across both grids. With three default decks the tiles get 0, 0.04 and
        // 0.08, and the first custom tile gets 0.12.
        if (entering) add_entrance(*tile, _entrance, TILE_STAGGER * index++);
    };
    // Default entries go first because the order of these loops is the order of _selects and
    // _tiles, which the accessors promise.
    for (const DeckMenu::Entry& entry : _rules.default_entries()) add(*_default_grid, entry);
    for (const DeckMenu::Entry& entry : _rules.custom_entries()) add(*_custom_grid, entry);
    _custom_caption->set_visible(_rules.show_custom_grid());
    _custom_grid->set_visible(_rules.show_custom_grid());
    // Six is the size of _buttons; the index is turned back into the enum value it was stored
    // under.
    for (size_t i = 0; i < 6; ++i) {
        if (_buttons[i]) _buttons[i]->set_disabled(!_rules.enabled(static_cast<DeckMenu::Button>(i)));
    }
}

// Builds one tile and adds exactly one element to both _tiles and _selects, null pointers
// included, so the same index means the same tile in each.
engine::Control* DeckMenuView::_add_tile(engine::Control& grid, const DeckMenu::Entry& entry) {
    auto* tile = grid.emplace_child<engine::PanelContainer>();
    const engine::Color edge = entry.active ? menu_colors::TITLE : engine::Color(0.3f, 0.3f, 0.38f);
    tile->set_style(
        engine::StyleBox::flat(entry.active ? engine::Color(0.2f, 0.18f, 0.12f) : engine::Color(0.14f, 0.14f, 0.2f),
                               entry.active ? 4 : 2, edge, {16, 12, 16, 12}));
    tile->set_custom_minimum_size({340, 150});
    auto* rows = tile->emplace_child<engine::BoxContainer>(true);
    rows->set_separation(8);
    auto* row = rows->emplace_child<engine::BoxContainer>(false);
    row->set_separation(14);
    // The box keeps its 96 by 96 place even when no picture goes in, as for an entry without a
    // deck or with a hero the content does not know, so the text starts at the same distance in
    // all tiles.
    auto* picture_box = row->emplace_child<engine::Control>();
    picture_box->set_custom_minimum_size({96, 96});
    picture_box->set_mouse_filter(MouseFilter::IGNORE);
    if (entry.deck && _kit.tooltip_assets) {
        if (auto hero = _screen.services.game_manager().content().get_character_data(entry.deck->type)) {
            auto* picture = picture_box->emplace_child<PictureRect>(_kit.tooltip_assets->hero_frame(*hero, 1));
            picture->set_rect({0, 0}, {96, 96});
        }
    }
    auto* text = row->emplace_child<engine::BoxContainer>(true);
    text->set_separation(6);
    // A custom title is the player's own text and shown as it stands.
    add_label(*text, entry.is_loading ? (entry.weekly ? _kit.tr("Weekly deck") : std::string()) : entry.title, 26,
              menu_colors::TEXT);
    engine::Button* select = nullptr;
    // The first case that holds wins: a chosen deck shows "Chosen" even if it is also locked, and
    // a locked one shows its lock even while loading. Chosen, loading and invalid tiles leave
    // select null.
    if (entry.active) {
        add_title(*text, _kit.tr("Chosen"), 22);
    } else if (entry.locked) {
        auto* lock = text->emplace_child<engine::BoxContainer>(false);
        auto* icon = lock->emplace_child<engine::TextureRect>(_kit.picture("sprites/icons/interface/lock.png"));
        icon->set_custom_minimum_size({36, 36});
        icon->set_expand(true);
        // The button has no action and stays disabled; it is there to carry the hover text with
        // the reason for the lock.
        select = add_button(*lock, _kit, _kit.tr("Select"), {}, 140);
        select->set_disabled(true);
        add_hover_text(*select, _kit, _rules.weekly_lock_text());
    } else if (entry.is_loading) {
        add_label(*text, _kit.tr("Loading..."), 22, menu_colors::DIM);
    } else if (!entry.valid) {
        add_label(*text, _kit.tr("Invalid deck"), 22, menu_colors::LOSS);
    } else {
        // The press comes after this call has returned, so the action keeps its own copy of the
        // entry and not the reference.
        DeckMenu::Entry chosen = entry;
        select = add_button(
            *text, _kit, _kit.tr("Select"), [this, chosen] { _rules.select(chosen); }, 160);
        select->set_disabled(_rules.is_starting());
    }
    TileControls controls;
    auto* actions = rows->emplace_child<engine::BoxContainer>(false);
    actions->set_separation(8);
    if (entry.deck) {
        // The deck's heroes by rarity.
        auto* contents =
            actions->emplace_child<engine::TextureRect>(_kit.picture("sprites/icons/interface/deck_contents.png"));
        contents->set_custom_minimum_size({36, 36});
        contents->set_expand(true);
        contents->set_v_size_flags(SIZE_SHRINK_CENTER);
        // The controller lands on it, which brings the pointer and so the tooltip.
        contents->set_focus_mode(FocusMode::ALL);
        if (_kit.tooltips) {
            TooltipManager* manager = _kit.tooltips;
            // The callback shares ownership of the deck, which therefore stays alive for the
            // tooltip even if the rules drop their entry.
            std::shared_ptr<const Deck> deck = entry.deck;
            // The icon is the 36 by 36 square the tooltip is anchored to.
            attach_tooltip(*contents, *manager, [manager, deck] {
                auto tip = std::make_unique<DeckTooltip>();
                tip->init_from_deck(*manager, deck);
                return tip;
            });
        }
        controls.contents = contents;
    }
    // Copied for the same reason as above; edit, copy and delete each capture their own.
    DeckMenu::Entry chosen = entry;
    if (_rules.can_edit(entry)) {
        controls.edit = add_button(
            *actions, _kit, _kit.tr("Edit"), [this, chosen] { _rules.edit(chosen); }, 84);
    }
    if (_rules.can_duplicate(entry)) {
        controls.duplicate = add_button(
            *actions, _kit, _kit.tr("Copy"), [this, chosen] { _rules.duplicate(chosen); }, 84);
    }
    // Delete is offered only for an editable entry whose deck is present, and not while a run is
    // starting or a deck is being edited.
    if (entry.editable && entry.deck && !_rules.is_starting() && !_rules.is_editing()) {
        controls.remove = add_button(
            *actions, _kit, _kit.tr("Delete"), [this, chosen] { _rules.request_delete(chosen); }, 100);
    }
    _tiles.push_back(controls);
    _selects.push_back(select);
    return tile;
}

// The confirmation stays open after this call returns, so its callback holds a copy of the entry.
// The rules delete nothing until that callback runs.
void DeckMenuView::open_delete_confirmation(const DeckMenu::Entry& entry) {
    DeckMenu::Entry doomed = entry;
    emplace_child<DeleteDeckConfirmation>(_screen, entry.title, [this, doomed] { _rules.confirm_delete(doomed); });
}

// One editor at a time: a call while one is open changes nothing, not even the state it was opened
// with.
void DeckMenuView::open_deck_editor(DeckCreation::State state) {
    if (_editor) return;
    _main->set_visible(false);
    _editor = open_overlay(*this, std::make_unique<DeckCreationView>(_screen));
    _editor->rules().open(state);
    // Held by the menu: an editor that outlives it (a scene change) calls into nothing.
    _editor_closed = _editor->rules().close.connect([this] {
        // Freed after the frame: the press that closed it is one of its buttons.
        _editor->set_visible(false);
        _editor->queue_free();
        // Cleared before the rules hear of the closing, so that an editor they open in response is
        // not turned away by the check at the top.
        _editor = nullptr;
        _main->set_visible(true);
        // The editor's focus context goes with it, and the menu's own has the focus again.
        _rules.editor_closed();
    });
}

void DeckMenuView::open_lobby_list() {
    if (_lobby_list) return;
    _main->set_visible(false);
    _lobby_list = engine::Handle<LobbyListView>(open_overlay(*this, std::make_unique<LobbyListView>(_screen)));
    _lobby_list_closed = _lobby_list->rules().closed.connect([this] {
        // The handle is asked again at closing because the list may already be gone; the panel
        // comes back and the rules are told in either case.
        if (LobbyListView* list = _lobby_list.get()) {
            // Freed after the frame: the press that closed it is one of its buttons.
            list->set_visible(false);
            list->queue_free();
        }
        _lobby_list = {};
        _main->set_visible(true);
        _rules.lobby_list_closed();
    });
}

// Further errors while the pop-up is open add no second one. The pointer is cleared when it
// closes, so the next error can show again.
void DeckMenuView::open_connection_error() {
    if (_connection_error) return;
    _connection_error = emplace_child<ConnectionErrorView>(_screen, this);
    _connection_error->popup_closed.connect([this] { _connection_error = nullptr; }).detach();
}

}  // namespace game
