/*
 * Declares three menu controls that each own a rules object and put its state on screen. Calls run
 * both ways: the views call into their rules, as back() does, and the rules answer through a
 * presenter interface that the view implements privately. The list view keeps its two pop-ups in
 * handles and its widgets in plain pointers. It takes part in back handling itself, while the
 * pop-ups override the back() they get from their base.
 */
#pragma once
// The lobby list over the deck menu, and the two pop-ups it opens: the join
// by name with its masked password, and the creation of a lobby. Lobby names
// come from other players and are shown as plain text. The rules are
// LobbyList's, JoinDirectPopup's and LobbyCreationPopup's.

#include <vector>

#include "engine/media/ui/check_box.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/slider.h"
#include "game/menu_logic/join_direct_popup.h"
#include "game/menu_logic/lobby_creation_popup.h"
#include "game/menu_logic/lobby_list.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_context.h"

namespace engine {
// Only pointers to these two are held here, so a declaration is enough; code that calls into them
// must include their full headers.
class BoxContainer;
class ScrollContainer;
}  // namespace engine

namespace game {

// The presenter base is private, so outside code cannot treat the pop-up as a presenter; the
// conversion works only inside the class, where refresh() is implemented.
class JoinDirectPopupView : public PopupView, private JoinDirectPopupPresenter {
public:
    JoinDirectPopupView(const ScreenContext& context, std::string lobby_name);
    // The rules live inside the view, so this reference is good only as long as the pop-up itself.
    JoinDirectPopup& rules() { return _rules; }
    engine::LineEdit* name_field() const { return _name; }
    engine::LineEdit* password_field() const { return _password; }
    engine::Button* join_button() const { return _join; }
    engine::Button* cancel_button() const { return _cancel; }
    engine::Label* error_line() const { return _error; }
    engine::Label* loading_indicator() const { return _loading; }
    // Back on the controller cancels.
    void back() override { _rules.cancel(); }

protected:
    // The safe control here is a text field, which is why the return type is Control and not
    // Button. It is null as long as _name is.
    engine::Control* safe_button() const override { return _name; }

private:
    void refresh() override;

    JoinDirectPopup _rules;
    // The widget pointers start as null and the getters return them unchecked.
    engine::LineEdit* _name = nullptr;
    engine::LineEdit* _password = nullptr;
    engine::Label* _error = nullptr;
    engine::Label* _loading = nullptr;
    engine::Button* _join = nullptr;
    engine::Button* _cancel = nullptr;
};

class LobbyCreationPopupView : public PopupView, private LobbyCreationPopupPresenter {
public:
    LobbyCreationPopupView(const ScreenContext& context);
    LobbyCreationPopup& rules() { return _rules; }
    engine::LineEdit* name_field() const { return _name; }
    engine::LineEdit* password_field() const { return _password; }
    engine::CheckBox* show_in_list_box() const { return _show_in_list; }
    engine::Slider* max_players_slider() const { return _max_players; }
    engine::Label* max_players_label() const { return _max_players_label; }
    engine::Label* name_taken_notice() const { return _name_taken; }
    engine::Label* failure_notice() const { return _failure; }
    engine::Label* wait_panel() const { return _wait; }
    engine::Button* create_button() const { return _create; }
    engine::Button* cancel_button() const { return _cancel; }
    void back() override { _rules.cancel(); }

protected:
    // As in the join pop-up, the name field takes this role, not Cancel.
    engine::Control* safe_button() const override { return _name; }

private:
    void refresh() override;

    LobbyCreationPopup _rules;
    engine::LineEdit* _name = nullptr;
    engine::LineEdit* _password = nullptr;
    engine::CheckBox* _show_in_list = nullptr;
    engine::Slider* _max_players = nullptr;
    engine::Label* _max_players_label = nullptr;
    engine::Label* _name_taken = nullptr;
    engine::Label* _failure = nullptr;
    engine::Label* _wait = nullptr;
    engine::Button* _create = nullptr;
    engine::Button* _cancel = nullptr;
};

class LobbyListView : public engine::Control, private LobbyListPresenter, public BackHandler {
public:
    LobbyListView(const ScreenContext& context);
    ~LobbyListView() override;

    LobbyList& rules() { return _rules; }
    // The enum value is used directly as the index with no bounds check, so the enumerators must
    // stay within 0 to 3 to fit the four slots.
    engine::Button* button(LobbyList::Button which) const { return _buttons[static_cast<size_t>(which)]; }
    // The rows' join buttons, in the list's order.
    const std::vector<engine::Button*>& join_buttons() const { return _joins; }
    engine::Label* notice() const { return _notice; }
    // Read from the handle at each call, so the result can be null and should be tested before
    // use.
    JoinDirectPopupView* join_popup() const { return _join_popup.get(); }
    LobbyCreationPopupView* creation_popup() const { return _creation_popup.get(); }
    // Goes through the same press() as a button would, so leaving by the controller follows the
    // rules' own handling of BACK.
    void back() override { _rules.press(LobbyList::Button::BACK); }

protected:
    void on_ready() override;

private:
    void refresh_entries() override;
    void open_join_popup(const std::string& lobby_name) override;
    void open_creation_popup() override;
    void _add_row(const LobbyList::Entry& entry);

    // Members are constructed in this order and destroyed in reverse: _rules comes after _screen
    // and _kit and goes before them. Moving a line changes both orders.
    ScreenContext _screen;

    MenuViewKit _kit;
    LobbyList _rules;
    engine::BoxContainer* _rows = nullptr;
    engine::ScrollContainer* _scroll = nullptr;
    engine::Label* _empty = nullptr;
    engine::Label* _notice = nullptr;
    engine::Button* _buttons[4] = {};
    std::vector<engine::Button*> _joins;
    // Handles, not raw pointers like the widgets above, because a pop-up can have a shorter life
    // than the list.
    engine::Handle<JoinDirectPopupView> _join_popup;
    engine::Handle<LobbyCreationPopupView> _creation_popup;
    AnimationComponent* _entrance = nullptr;
    bool _opened = false;
    // Declared last and so destroyed first, while the rules and the pop-up handles still exist.
    engine::Connection _back;
};

}  // namespace game
