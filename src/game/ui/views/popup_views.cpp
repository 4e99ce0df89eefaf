/*
 * Builds the modal dialogs that open over a screen, from the new-game question to the
 * lost-connection message. Each constructor calls build() before it adds widgets, because build()
 * fills the dialog whose body and button row they go into. A press usually goes to the view's
 * rules object, whose signal comes back to close(); views without rules close straight from the
 * button. close() announces popup_closed once and queues the node to be freed. on_ready() asks the
 * subclass for its safe button, so the constructor must have made it by then.
 */
#include "game/ui/views/popup_views.h"

#include <SDL.h>

#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/text_mark.h"
#include "game/run/game_manager.h"
#include "game/ui/views/store_text_input.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};

}  // namespace

PopupView::PopupView(const ScreenContext& context, std::string name)
    : engine::Control(std::move(name)), _screen(context), _kit(menu_view_kit(context)) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    // The control spans the whole 1920 by 1080 layout, so it leaves the pointer alone and lets the
    // dialog inside it deal with clicks.
    set_mouse_filter(MouseFilter::IGNORE);
}

void PopupView::build(const std::string& title, float min_width) {
    _dialog = add_dialog(*this, title, min_width);
}

// safe_button() is pure virtual, so it can be asked for here but not in the base constructor,
// where the subclass does not exist yet. A null answer leaves the focus where it is.
void PopupView::on_ready() {
    engine::Control::on_ready();
    if (engine::Control* first = safe_button()) push_focus_after(_kit, *first, _dialog.entrance);
    _back = connect_back(*this, *this);
}

// Presses the safe button as a click would, so both ways out run the same handler. Nothing happens
// when the safe control is disabled or is not a button, as with the name field.
void PopupView::back() {
    if (auto* button = dynamic_cast<engine::BaseButton*>(safe_button()); button && !button->disabled()) button->press();
}

void PopupView::close() {
    if (_closed) return;
    // Set before the signal goes out, so a listener that leads back to close() returns at once and
    // popup_closed is not sent twice.
    _closed = true;
    popup_closed.emit();
    // Queued rather than deleted here, since close() often runs inside a handler of the view's own
    // button.
    queue_free();
}

// ---- New game ----

NewGameConfirmationView::NewGameConfirmationView(const ScreenContext& context, const GameState* saved,
                                                 std::function<void()> yes)
    : PopupView(context, "new_game_confirmation"), _rules(saved) {
    // The this-> is needed: the local named kit already hides the method within its own
    // initializer.
    const MenuViewKit& kit = this->kit();
    build(kit.tr("Start a new game?"));
    add_label(*dialog().body, kit.tr("The saved run will be lost."));
    if (!_rules.rating_markup().empty()) add_markup(*dialog().body, kit, _rules.rating_markup());
    _no = add_button(
        *dialog().buttons, kit, kit.tr("No"), [this] { _rules.no(); }, 200);
    _yes = add_button(
        *dialog().buttons, kit, kit.tr("Yes"), [this] { _rules.yes(); }, 200);
    // _connections is declared after _rules, so it is destroyed first, while the signals it refers
    // to still exist.
    _connections += _rules.closed.connect([this] { close(); });
    // The callback may be empty, and calling an empty std::function throws. This handler does not
    // close the dialog; that is left to the closed signal above.
    _connections += _rules.yes_pressed.connect([yes = std::move(yes)] {
        if (yes) yes();
    });
}

// ---- Level up ----

LevelUpMenuView::LevelUpMenuView(const ScreenContext& context, std::vector<LevelUnlockItem> items)
    : PopupView(context, "level_up_menu"), _rules(MenuRules(context).make<LevelUpMenu>(std::move(items))) {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("Level up!"), 720);
    auto* scroll = dialog().body->emplace_child<engine::ScrollContainer>();
    auto* list = scroll->emplace_child<engine::BoxContainer>(true);
    list->set_separation(10);
    // The items were moved into the rules by the initializer list, so the rows are read back from
    // there and not from the parameter.
    for (const LevelUnlockItem& item : _rules.unlock_items()) {
        auto* row = list->emplace_child<engine::BoxContainer>(false);
        row->set_separation(16);
        auto* icon = row->emplace_child<engine::TextureRect>(kit.picture(item.icon));
        icon->set_custom_minimum_size({48, 48});
        icon->set_expand(true);
        add_label(*row, item.description, 28);
    }
    // Measured only after the last row is added; taken earlier, the height would miss rows and the
    // scroll area would be sized for a shorter list.
    const float content = list->minimum_size().y;
    scroll->set_custom_minimum_size({640, LevelUpMenu::scroll_height(content)});
    _okay = add_button(
        *dialog().buttons, kit, kit.tr("Okay"), [this] { _rules.okay(); }, 240);
    // No handle is kept for a detached connection. Capturing this is fine because the signal
    // belongs to _rules, a member of this view.
    _rules.closed.connect([this] { close(); }).detach();
}

// ---- Credits ----

CreditsView::CreditsView(const ScreenContext& context)
    : PopupView(context, "credits"), _rules(MenuRules(context).make<Credits>()) {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("Credits"), 900);
    add_title(*dialog().body, kit.tr("Ninefold"), 32);
    for (const Credits::Line& line : Credits::lines()) {
        auto* text = dialog().body->emplace_child<engine::RichTextLabel>();
        // Translated first and filled afterwards, so the lookup uses the fixed line with {link}
        // still in it.
        text->set_markup(fill_text(kit.tr(line.text), "{link}", line.link));
        text->set_mouse_filter(MouseFilter::STOP);
        // The clicked value is ignored: each label opens the link of its own line, copied into the
        // handler because the loop variable is gone by then.
        text->meta_clicked.connect([this, link = line.link](const std::any&) { _rules.open_link(link); }).detach();
    }
    add_button(
        *dialog().buttons, kit, kit.tr("Our web site"), [this] { _rules.press_maker(); }, 280);
    _back = add_button(
        *dialog().buttons, kit, kit.tr("Back"), [this] { _rules.back(); }, 200);
    _rules.back_pressed.connect([this] { close(); }).detach();
}

// ---- Name ----

NamePopupView::NamePopupView(const ScreenContext& context)
    : PopupView(context, "name_popup"), _rules(MenuRules(context).make<NamePopup>()) {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("What is your name?"));
    _field = dialog().body->emplace_child<engine::LineEdit>();
    // The field is this view's safe control, so it must be able to take the focus that on_ready()
    // gives it.
    _field->set_focus_mode(FocusMode::ALL);
    _field->set_custom_minimum_size({560, 56});
    _field->set_max_length(32);
    _field->set_placeholder(kit.tr("Your name"));
    attach_store_text_input(*_field, context.services.platform_manager());
    _okay = add_button(
        *dialog().buttons, kit, kit.tr("Okay"), [this] { _rules.okay(); }, 240);
    // The field starts empty, so Okay stays disabled until a text change makes the rules allow it.
    _okay->set_disabled(true);
    _field->text_changed
        .connect([this](const std::string& text) {
            // The rules must have the new text before okay_enabled() is asked, or the button would
            // follow the text before the last keystroke.
            _rules.set_text(text);
            _okay->set_disabled(!_rules.okay_enabled());
        })
        .detach();
    _field->text_submitted.connect([this](const std::string&) { _rules.okay(); }).detach();
    _rules.closed.connect([this] { close(); }).detach();
}

// ---- Coins left ----

CoinsLeftConfirmationView::CoinsLeftConfirmationView(const ScreenContext& context, std::function<void()> start_battle)
    : PopupView(context, "coins_left_confirmation") {
    const MenuViewKit& kit = this->kit();
    // Made before the rows, since the rules decide which rows are shown and hold the counts.
    _rules = MenuRules(context).make_owned<CoinsLeftConfirmation>();
    build(kit.tr("Unspent resources"));
    if (_rules->show_coins_row()) {
        // The count picks the plural form, then only {n} is filled; the other braces are left for
        // the markup. With 3 coins the text becomes "You still have 3 {coins}".
        add_markup(*dialog().body, kit,
                   fill_text(kit.tr_plural("You still have {n} {coins}", "You still have {n} {coins}", _rules->coins()),
                             "{n}", std::to_string(_rules->coins())));
    }
    if (_rules->show_rerolls_row()) {
        add_markup(*dialog().body, kit,
                   fill_text(kit.tr_plural("You still have {n} {free reroll}", "You still have {n} {free rerolls}",
                                           _rules->free_rerolls()),
                             "{n}", std::to_string(_rules->free_rerolls())));
    }
    add_label(*dialog().body, kit.tr("They will be lost when the battle starts."), 0, menu_colors::DIM);
    if (_rules->show_dont_show_again()) {
        _check = dialog().body->emplace_child<engine::CheckBox>(kit.tr("Don't warn me again"));
        _check->set_focus_mode(FocusMode::ALL);
    }
    _back = add_button(
        *dialog().buttons, kit, kit.tr("Back"), [this] { _rules->back(); }, 220);
    // _check stays null when the box is not offered, which counts as not ticked. The box is read
    // at the press, not when the dialog is built.
    _start = add_button(
        *dialog().buttons, kit, kit.tr("Start battle"),
        [this] { _rules->start_battle(_check && _check->button_pressed()); }, 260);
    _connections += _rules->back_pressed.connect([this] { close(); });
    _connections += _rules->start_battle_pressed.connect([this, start_battle = std::move(start_battle)] {
        // Closes first, so popup_closed is out before the battle starts. The view is only queued
        // for freeing, so the callback held by this handler can still be called.
        close();
        if (start_battle) start_battle();
    });
}

// ---- Life back ----

LifeBackView::LifeBackView(const ScreenContext& context, std::function<void(bool)> set_paused,
                           std::function<void()> done)
    : PopupView(context, "life_back") {
    const MenuViewKit& kit = this->kit();
    // It works while the game is paused.
    set_pause_mode(PauseMode::ALWAYS);
    // Made directly instead of through MenuRules, as it takes its two callbacks and no menu
    // context.
    _rules = std::make_unique<LifeBack>(std::move(set_paused), std::move(done));
    build(kit.tr("A life back!"));
    auto* row = dialog().body->emplace_child<engine::BoxContainer>(false);
    row->set_alignment(engine::BoxContainer::Alignment::CENTER);
    auto* heart = row->emplace_child<engine::TextureRect>(kit.picture("sprites/icons/counters/lives.png"));
    heart->set_custom_minimum_size({72, 72});
    heart->set_expand(true);
    add_title(*row, _rules->label(), 56, menu_colors::WIN);
    add_label(*dialog().body, kit.tr("You made it to round three: have one life back."), 0, menu_colors::DIM);
    _back = add_button(
        *dialog().buttons, kit, kit.tr("Back"), [this] { _rules->back(); }, 220);
    _rules->closed.connect([this] { close(); }).detach();
}

// ---- Quit ----

QuitMenuView::QuitMenuView(const ScreenContext& context)
    : PopupView(context, "quit_menu"), _rules(MenuRules(context).make<QuitMenu>()) {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("Leave the game?"));
    // Only the label depends on the kind of community; both wordings send the same COMMUNITY
    // press.
    add_button(
        *dialog().body, kit, _rules.community_is_chat_group() ? kit.tr("Chat group") : kit.tr("Join the community"),
        [this] { _rules.press(QuitMenu::Button::COMMUNITY); }, 360);
    if (_rules.visible(QuitMenu::Button::WISHLIST)) {
        add_button(
            *dialog().body, kit, kit.tr("Wishlist"), [this] { _rules.press(QuitMenu::Button::WISHLIST); }, 360);
    }
    _back = add_button(
        *dialog().buttons, kit, kit.tr("Back"), [this] { _rules.press(QuitMenu::Button::BACK); }, 200);
    _quit = add_button(
        *dialog().buttons, kit, kit.tr("Quit"), [this] { _rules.press(QuitMenu::Button::QUIT); }, 200);
    _rules.closed.connect([this] { close(); }).detach();
}

// ---- Full game features ----

FullGameFeaturesView::FullGameFeaturesView(const ScreenContext& context, std::function<void()> continue_to)
    : PopupView(context, "full_game_features"), _rules(MenuRules(context).make<FullGameFeatures>()) {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("The full game"), 760);
    // The strings are still untranslated here. The loop looks each one up, and the dash is added
    // after that, so it is no part of the key.
    for (const char* line : {mark_text("Ranked games with a rating"), mark_text("Custom and weekly decks"),
                             mark_text("Every hero and arena"), mark_text("Leaderboards and statistics"),
                             mark_text("Games with friends")}) {
        add_label(*dialog().body, "- " + kit.tr(line));
    }
    add_button(*dialog().buttons, kit, kit.tr("Wishlist"), [this] { _rules.wishlist(); });
    // Tested before the capture below moves it away. With a callback, Continue is the safe button
    // and _quit stays null; without one, Back takes that place and Quit is added.
    if (continue_to) {
        _first = add_button(*dialog().buttons, kit, kit.tr("Continue"), [this, continue_to = std::move(continue_to)] {
            close();
            continue_to();
        });
    } else {
        _first = add_button(
            *dialog().buttons, kit, kit.tr("Back"), [this] { close(); }, 200);
        _quit = add_button(
            *dialog().buttons, kit, kit.tr("Quit"), [this] { _rules.quit(); }, 200);
    }
}

// ---- Notices ----

NoticeView::NoticeView(const ScreenContext& context, const std::vector<std::string>& notices)
    : PopupView(context, "saved_file_notice") {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("A saved file was damaged"), 900);
    // Each notice is shown as given, without a lookup, so it must arrive already worded for the
    // player.
    for (const std::string& text : notices) {
        auto* label = add_label(*dialog().body, text);
        label->set_wrap(true);
        // As tall as its wrapped lines, so that the button stays below them.
        label->set_fit_content(true);
        // A fixed width gives the text a place to wrap, 820 inside a dialog at least 900 wide; the
        // zero leaves the height to the wrapped lines.
        label->set_custom_minimum_size({820, 0});
    }
    _okay = add_button(
        *dialog().buttons, kit, kit.tr("Okay"), [this] { close(); }, 240);
}

WatchedBattleEndView::WatchedBattleEndView(const ScreenContext& context, const std::string& result_text,
                                           std::function<void()> close)
    : PopupView(context, "watched_battle_end") {
    const MenuViewKit& kit = this->kit();
    build(result_text, 520);
    _close = add_button(
        *dialog().buttons, kit, kit.tr("Close"),
        [this, close = std::move(close)] {
            // Qualified because the captured callback, also named close, hides the method. The
            // dialog closes first, then the callback runs if there is one.
            PopupView::close();
            if (close) close();
        },
        240);
}

ConnectionErrorView::ConnectionErrorView(const ScreenContext& context, engine::Control* host)
    : PopupView(context, "connection_error"), _host(host) {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("No connection"));
    add_label(*dialog().body, kit.tr("The game server cannot be reached right now."));
    // Back on the controller presses this same button, so both ways out give the host its focus
    // mode again. The host is not owned and must still exist then.
    _close = add_button(
        *dialog().buttons, kit, kit.tr("Close"),
        [this] {
            // The host takes focus again as it did before.
            if (_host) _host->set_focus_mode(_host_focus);
            close();
        },
        240);
}

// The host's mode is saved before it is overwritten, and the host stops taking focus before the
// base class moves the focus to Close.
void ConnectionErrorView::on_ready() {
    if (_host) {
        _host_focus = _host->focus_mode();
        _host->set_focus_mode(FocusMode::NONE);
    }
    PopupView::on_ready();
}

}  // namespace game
