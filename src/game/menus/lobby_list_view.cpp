/*
 * Shows the lobbies that can be joined, and the two pop-ups for joining by name and for making a
 * new lobby. In all three the controls pass what is typed or pressed to a rules object, and a
 * refresh method then writes the state of those rules back to the controls. The list opens its
 * rules once in on_ready, rebuilds its rows on each refresh_entries, and holds its pop-ups by
 * handle, at most one at a time.
 */
#include "game/menus/lobby_list_view.h"

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/text_mark.h"
#include "game/ui/views/overlay_layer.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
// Names are typed in at most this many characters.
constexpr size_t NAME_CHARS = 32;
const engine::Color ROW{0.14f, 0.14f, 0.2f};

// The caption goes in as a label of its own above the field. Password fields are made here as
// well, so the limit of NAME_CHARS holds for them too.
engine::LineEdit* add_field(engine::Control& parent, const std::string& caption, const std::string& placeholder) {
    add_label(parent, caption, 24, menu_colors::DIM);
    auto* field = parent.emplace_child<engine::LineEdit>();
    field->set_focus_mode(engine::Control::FocusMode::ALL);
    field->set_custom_minimum_size({560, 56});
    field->set_max_length(NAME_CHARS);
    field->set_placeholder(placeholder);
    return field;
}

// A line that keeps its room while hidden, so that the buttons below stay where they were seen.
void show_line(engine::Label& label, bool shown) {
    label.set_modulate(engine::Color::white().with_alpha(shown ? 1.0f : 0.0f));
}

}  // namespace

// ---- Join by name ----

JoinDirectPopupView::JoinDirectPopupView(const ScreenContext& screen, std::string lobby_name)
    : PopupView(screen, "join_direct_popup"),
      _rules(MenuRules(screen).make<JoinDirectPopup>(static_cast<JoinDirectPopupPresenter&>(*this),
                                                     std::move(lobby_name))) {
    const MenuViewKit& kit = this->kit();
    // Makes the dialog whose body and buttons are filled below, so it has to come first.
    build(kit.tr("Join a lobby"));
    _name = add_field(*dialog().body, kit.tr("Lobby name"), kit.tr("Lobby name"));
    // Read back from the rules, since the argument was moved into them. The text is set before
    // text_changed is connected, so this does not count as typing.
    _name->set_text(_rules.lobby_name());
    _password = add_field(*dialog().body, kit.tr("Password"), kit.tr("No password"));
    // What is typed is never shown.
    _password->set_secret(true);
    _error = add_label(*dialog().body, kit.tr("Couldn't find lobby"), 24, menu_colors::LOSS);
    _loading = add_label(*dialog().body, kit.tr("Loading..."), 24, menu_colors::DIM);
    _cancel = add_button(
        *dialog().buttons, kit, kit.tr("Cancel"), [this] { _rules.cancel(); }, 220);
    _join = add_button(
        *dialog().buttons, kit, kit.tr("Join"), [this] { _rules.join(); }, 220);
    _name->text_changed.connect([this](const std::string& text) { _rules.set_lobby_name(text); }).detach();
    _name->text_submitted
        .connect([this](const std::string& text) {
            // Enter on an empty name does nothing, while in the password field it always asks the
            // rules to join.
            if (!text.empty()) _rules.join();
        })
        .detach();
    _password->text_changed.connect([this](const std::string& text) { _rules.set_password(text); }).detach();
    _password->text_submitted.connect([this](const std::string&) { _rules.join(); }).detach();
    // The Cancel and Join buttons do not close the pop-up themselves: they tell the rules, and it
    // closes when the rules emit closed.
    _rules.closed.connect([this] { close(); }).detach();
    // Needs every control above, as refresh uses them without a null check.
    refresh();
}

// Takes the whole state from the rules, so it can be called after any change and in any order.
void JoinDirectPopupView::refresh() {
    _join->set_disabled(!_rules.join_enabled());
    // A hidden error line keeps its last text; the caption it was built with stands until the
    // first error.
    if (_rules.error_visible()) _error->set_text(_rules.error_text());
    show_line(*_error, _rules.error_visible());
    show_line(*_loading, _rules.is_loading());
}

// ---- New lobby ----

LobbyCreationPopupView::LobbyCreationPopupView(const ScreenContext& screen)
    : PopupView(screen, "lobby_creation_popup"),
      _rules(MenuRules(screen).make<LobbyCreationPopup>(static_cast<LobbyCreationPopupPresenter&>(*this))) {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("New lobby"));
    engine::BoxContainer& body = *dialog().body;
    _name = add_field(body, kit.tr("Lobby name"), kit.tr("Lobby name"));
    _password = add_field(body, kit.tr("Password"), kit.tr("No password"));
    _password->set_secret(true);
    _show_in_list = body.emplace_child<engine::CheckBox>(kit.tr("Show in the lobby list"));
    _show_in_list->set_focus_mode(FocusMode::ALL);
    // Set from the rules before toggled is connected, so the starting state is not sent back to
    // them as a change.
    _show_in_list->set_pressed(_rules.show_in_list());
    auto* players = body.emplace_child<engine::BoxContainer>(false);
    players->set_separation(16);
    add_label(*players, kit.tr("Players"), 24, menu_colors::DIM);
    _max_players = players->emplace_child<engine::Slider>();
    _max_players->set_focus_mode(FocusMode::ALL);
    _max_players->set_custom_minimum_size({380, 40});
    // The range comes before the value, so that the value is placed within the limits of the
    // rules.
    _max_players->set_range(LobbyCreationPopup::MIN_PLAYERS, LobbyCreationPopup::MAX_PLAYERS, 1);
    _max_players->set_value(_rules.max_players());
    _max_players_label = add_label(*players, std::to_string(_rules.max_players()), 26, menu_colors::TEXT);
    _name_taken = add_label(body, kit.tr("A lobby of that name exists already"), 24, menu_colors::LOSS);
    _failure = add_label(body, kit.tr("The lobby could not be created"), 24, menu_colors::LOSS);
    _wait = add_label(body, kit.tr("Please wait..."), 24, menu_colors::DIM);
    _cancel = add_button(
        *dialog().buttons, kit, kit.tr("Cancel"), [this] { _rules.cancel(); }, 220);
    _create = add_button(
        *dialog().buttons, kit, kit.tr("Create"), [this] { _rules.create(); }, 220);
    _name->text_changed.connect([this](const std::string& text) { _rules.set_lobby_name(text); }).detach();
    // Enter takes the same path as the Create button; the text is not checked here.
    _name->text_submitted.connect([this](const std::string&) { _rules.create(); }).detach();
    _password->text_changed.connect([this](const std::string& text) { _rules.set_password(text); }).detach();
    _show_in_list->toggled.connect([this](bool on) { _rules.set_show_in_list(on); }).detach();
    _max_players->value_changed
        .connect([this](double value) {
            _rules.set_max_players(value);
            // Read back from the rules and not from the slider's double, so the label shows the
            // number the rules have stored.
            _max_players_label->set_text(std::to_string(_rules.max_players()));
        })
        .detach();
    _rules.closed.connect([this] { close(); }).detach();
    refresh();
}

// The three lines are independent and each keeps its room, so the dialog does not change height
// when one of them appears.
void LobbyCreationPopupView::refresh() {
    _create->set_disabled(!_rules.create_enabled());
    show_line(*_name_taken, _rules.name_taken_visible());
    show_line(*_failure, _rules.failure_visible());
    show_line(*_wait, _rules.is_waiting());
}

// ---- The list ----

LobbyListView::LobbyListView(const ScreenContext& screen)
    : engine::Control("lobby_list"),
      _screen(screen),
      _kit(menu_view_kit(screen)),
      _rules(MenuRules(screen).make<LobbyList>(static_cast<LobbyListPresenter&>(*this))) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    const CentredPanel centred = add_centred_panel(*this, {1300, 820}, 0.6f);
    _entrance = centred.entrance;
    auto* column = centred.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(14);
    auto* title = add_title(*column, _kit.tr("Play with friends"), 44);
    title->set_align(engine::TextLayout::Align::CENTER);
    _scroll = column->emplace_child<engine::ScrollContainer>();
    _scroll->set_custom_minimum_size({1240, 560});
    _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _rows = _scroll->emplace_child<engine::BoxContainer>(true);
    _rows->set_separation(8);
    _rows->set_h_size_flags(SIZE_EXPAND_FILL);
    _empty = add_label(*column, _kit.tr("No lobbies to join"), 26, menu_colors::DIM);
    _empty->set_align(engine::TextLayout::Align::CENTER);
    // Empty at first; refresh_entries gives it the text of the rules.
    _notice = add_label(*column, {}, 24, menu_colors::LOSS);
    _notice->set_align(engine::TextLayout::Align::CENTER);
    auto* row = column->emplace_child<engine::BoxContainer>(false);
    row->set_alignment(engine::BoxContainer::Alignment::CENTER);
    row->set_separation(24);
    using B = LobbyList::Button;
    // Stores each button under its enum value, the index by which refresh_entries enables it. The
    // order of the calls below only sets the order on the screen. The press handler copies which,
    // because the parameter is gone by the time a button is pressed.
    auto put = [&](B which, const char* caption) {
        _buttons[static_cast<size_t>(which)] = add_button(
            *row, _kit, _kit.tr(caption), [this, which] { _rules.press(which); }, 260);
    };
    put(B::BACK, mark_text("Back"));
    put(B::JOIN_BY_NAME, mark_text("Join by name"));
    put(B::NEW_LOBBY, mark_text("New lobby"));
    put(B::REFRESH, mark_text("Refresh"));
}

// A handle whose pop-up is already gone gives null and is skipped.
LobbyListView::~LobbyListView() {
    // The pop-ups live above the list only as long as it does.
    if (JoinDirectPopupView* popup = _join_popup.get()) popup->queue_free();
    if (LobbyCreationPopupView* popup = _creation_popup.get()) popup->queue_free();
}

// Only the first call gets past the guard. Focus goes to Refresh, a button that is there even when
// the list has no rows, and the back action is connected before the rules open.
void LobbyListView::on_ready() {
    engine::Control::on_ready();
    if (_opened) return;
    _opened = true;
    push_focus_after(_kit, *button(LobbyList::Button::REFRESH), _entrance);
    _back = connect_back(*this, *this);
    _rules.open();
}

// Rebuilds all the rows instead of comparing them with the old ones, then brings the empty line,
// the notice and the lower buttons up to date.
void LobbyListView::refresh_entries() {
    // These point at buttons inside the rows about to be freed, so they are dropped first.
    _joins.clear();
    // Freed after the frame: the press that led here may come from one of these rows.
    for (size_t i = 0; i < _rows->child_count(); ++i) {
        auto* old = static_cast<engine::Control*>(_rows->child(i));
        // When this runs twice before the freeing is done, the rows of the earlier pass are still
        // children and already marked.
        if (old->is_queued_for_deletion()) continue;
        // Hidden at once, since the row stays a child until it is freed and would otherwise show
        // along with the new ones.
        old->set_visible(false);
        old->queue_free();
    }
    for (const LobbyList::Entry& entry : _rules.entries()) _add_row(entry);
    // While the list is still filling, having no entries does not yet mean that there are no
    // lobbies, so the line waits.
    show_line(*_empty, !_rules.is_filling() && _rules.entries().empty());
    _notice->set_text(_rules.notice());
    // Goes through the buttons by enum value, as they were stored in the constructor.
    for (size_t i = 0; i < 4; ++i) {
        if (_buttons[i]) _buttons[i]->set_disabled(!_rules.enabled(static_cast<LobbyList::Button>(i)));
    }
}

void LobbyListView::_add_row(const LobbyList::Entry& entry) {
    auto* panel = _rows->emplace_child<engine::PanelContainer>();
    panel->set_style(engine::StyleBox::flat(ROW, 2, engine::Color(0.3f, 0.3f, 0.38f), {16, 8, 16, 8}));
    panel->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* row = panel->emplace_child<engine::BoxContainer>(false);
    row->set_separation(18);
    // Without a password the picture is null, but the control keeps its 36 by 36, so the names
    // start at the same place in every row.
    auto* lock = row->emplace_child<engine::TextureRect>(
        entry.has_password ? _kit.picture("sprites/icons/interface/lock.png") : nullptr);
    lock->set_custom_minimum_size({36, 36});
    lock->set_expand(true);
    lock->set_v_size_flags(SIZE_SHRINK_CENTER);
    // Another player's text, shown as it stands.
    engine::Label* name = add_label(*row, entry.shown_name, 28, menu_colors::TEXT);
    // The name takes the width left over, which pushes the count and the Join button to the right
    // edge.
    name->set_h_size_flags(SIZE_EXPAND_FILL);
    name->set_vertical_center(true);
    engine::Label* count = add_label(*row, entry.count_text(), 28, menu_colors::DIM);
    count->set_custom_minimum_size({110, 0});
    count->set_vertical_center(true);
    // The handler keeps its own copy, as the entry is a reference into the list of the rules,
    // which may have changed by the time Join is pressed.
    const LobbyList::Entry chosen = entry;
    engine::Button* join = add_button(
        *row, _kit, _kit.tr("Join"), [this, chosen] { _rules.join(chosen); }, 180);
    // Disabled for a lobby that cannot be joined, and in every row once the rules are closed.
    join->set_disabled(!entry.can_join() || _rules.is_closed());
    // Rows are added in the order of the entries, so the button at index i belongs to entry i.
    _joins.push_back(join);
}

void LobbyListView::open_join_popup(const std::string& lobby_name) {
    // One pop-up at a time, of either kind: a request made while one is open is dropped along with
    // its lobby name. The handles are not reset here, so the next request depends on a handle
    // turning empty when its pop-up goes.
    if (_join_popup || _creation_popup) return;
    _join_popup = engine::Handle<JoinDirectPopupView>(
        open_overlay(*this, std::make_unique<JoinDirectPopupView>(_screen, lobby_name)));
}

void LobbyListView::open_creation_popup() {
    // The same guard as for joining, so the two pop-ups cannot be stacked.
    if (_join_popup || _creation_popup) return;
    _creation_popup =
        engine::Handle<LobbyCreationPopupView>(open_overlay(*this, std::make_unique<LobbyCreationPopupView>(_screen)));
}

}  // namespace game
