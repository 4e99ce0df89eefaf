#pragma once
// The small screens drawn over another: each a modal dialog over its host
// that owns its rules, gives the controller its safe button, and frees itself
// when it closes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/ui/button.h"
#include "engine/media/ui/check_box.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/line_edit.h"
#include "game/menu_logic/coins_left_confirmation.h"
#include "game/menu_logic/credits.h"
#include "game/menu_logic/full_game_features.h"
#include "game/menu_logic/level_up_menu.h"
#include "game/menu_logic/life_back.h"
#include "game/menu_logic/name_popup.h"
#include "game/menu_logic/new_game_confirmation.h"
#include "game/menu_logic/quit_menu.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/screen_context.h"

namespace game {

// The base of the dialogs: a full-screen control over the host holding the modal dialog.
class PopupView : public engine::Control, public BackHandler {
public:
    PopupView(const ScreenContext& context, std::string name);
    // Announced once, when it closes (before it is freed).
    engine::Signal<> popup_closed;
    // Back on the controller presses the safe button.
    void back() override;
    // The modal panel, where the dialog is drawn.
    engine::Control& panel() const { return *_dialog.panel; }

protected:
    // The button the controller starts on (the safe way out).
    virtual engine::Control* safe_button() const = 0;
    void on_ready() override;
    void close();
    const MenuViewKit& kit() const { return _kit; }
    // What the pop-up was made with, for what it opens in turn.
    const ScreenContext& screen() const { return _screen; }
    Dialog& dialog() { return _dialog; }
    void build(const std::string& title, float min_width = 640);

private:
    ScreenContext _screen;
    MenuViewKit _kit;
    Dialog _dialog;
    bool _closed = false;
    engine::Connection _back;
};

class NewGameConfirmationView : public PopupView {
public:
    NewGameConfirmationView(const ScreenContext& context, const GameState* saved, std::function<void()> yes);
    NewGameConfirmation& rules() { return _rules; }
    engine::Button* yes_button() const { return _yes; }
    engine::Button* no_button() const { return _no; }

protected:
    engine::Control* safe_button() const override { return _no; }

private:
    NewGameConfirmation _rules;
    engine::Button* _yes = nullptr;
    engine::Button* _no = nullptr;
    engine::ConnectionList _connections;
};

class LevelUpMenuView : public PopupView {
public:
    LevelUpMenuView(const ScreenContext& context, std::vector<LevelUnlockItem> items);
    engine::Button* okay_button() const { return _okay; }

protected:
    engine::Control* safe_button() const override { return _okay; }

private:
    LevelUpMenu _rules;
    engine::Button* _okay = nullptr;
};

class CreditsView : public PopupView {
public:
    explicit CreditsView(const ScreenContext& context);
    Credits& rules() { return _rules; }
    engine::Button* back_button() const { return _back; }

protected:
    engine::Control* safe_button() const override { return _back; }

private:
    Credits _rules;
    engine::Button* _back = nullptr;
};

class NamePopupView : public PopupView {
public:
    // On the store's handheld the field takes the store's text input through the platform.
    explicit NamePopupView(const ScreenContext& context);
    NamePopup& rules() { return _rules; }
    engine::LineEdit* field() const { return _field; }
    engine::Button* okay_button() const { return _okay; }

protected:
    engine::Control* safe_button() const override { return _field; }

private:
    NamePopup _rules;
    engine::LineEdit* _field = nullptr;
    engine::Button* _okay = nullptr;
};

class CoinsLeftConfirmationView : public PopupView {
public:
    // `start_battle` runs when the player goes on to battle.
    CoinsLeftConfirmationView(const ScreenContext& context, std::function<void()> start_battle);
    CoinsLeftConfirmation& rules() { return *_rules; }
    engine::Button* back_button() const { return _back; }
    engine::Button* start_button() const { return _start; }
    engine::CheckBox* check_box() const { return _check; }

protected:
    engine::Control* safe_button() const override { return _back; }

private:
    std::unique_ptr<CoinsLeftConfirmation> _rules;
    engine::Button* _back = nullptr;
    engine::Button* _start = nullptr;
    engine::CheckBox* _check = nullptr;
    engine::ConnectionList _connections;
};

class LifeBackView : public PopupView {
public:
    LifeBackView(const ScreenContext& context, std::function<void(bool)> set_paused, std::function<void()> done);
    engine::Button* back_button() const { return _back; }

protected:
    engine::Control* safe_button() const override { return _back; }

private:
    std::unique_ptr<LifeBack> _rules;
    engine::Button* _back = nullptr;
};

class QuitMenuView : public PopupView {
public:
    explicit QuitMenuView(const ScreenContext& context);
    engine::Button* back_button() const { return _back; }
    engine::Button* quit_button() const { return _quit; }

protected:
    engine::Control* safe_button() const override { return _back; }

private:
    QuitMenu _rules;
    engine::Button* _back = nullptr;
    engine::Button* _quit = nullptr;
};

// The demo's list of what the full game holds.
class FullGameFeaturesView : public PopupView {
public:
    // `continue_to` runs on Continue (shown when given); otherwise Back and Quit are shown.
    FullGameFeaturesView(const ScreenContext& context, std::function<void()> continue_to);
    // Back, or Continue when given; Quit only with Back.
    engine::Button* back_button() const { return _first; }
    engine::Button* quit_button() const { return _quit; }

protected:
    engine::Control* safe_button() const override { return _first; }

private:
    FullGameFeatures _rules;
    engine::Button* _first = nullptr;
    engine::Button* _quit = nullptr;
};

// A saved file that could not be read: the player is told, once.
class NoticeView : public PopupView {
public:
    NoticeView(const ScreenContext& context, const std::vector<std::string>& notices);
    engine::Button* okay_button() const { return _okay; }

protected:
    engine::Control* safe_button() const override { return _okay; }

private:
    engine::Button* _okay = nullptr;
};

// The end of a battle watched on its own: its result over the board, and Close.
class WatchedBattleEndView : public PopupView {
public:
    // `result_text` as the result screen words it; `close` ends the watching.
    WatchedBattleEndView(const ScreenContext& context, const std::string& result_text, std::function<void()> close);
    engine::Button* close_button() const { return _close; }

protected:
    engine::Control* safe_button() const override { return _close; }

private:
    engine::Button* _close = nullptr;
};

// The game server cannot be reached; only this pop-up takes the controller until Close.
class ConnectionErrorView : public PopupView {
public:
    // `host` is the control it is placed on: it takes no focus while the pop-up is open.
    explicit ConnectionErrorView(const ScreenContext& context, engine::Control* host = nullptr);
    engine::Button* close_button() const { return _close; }

protected:
    engine::Control* safe_button() const override { return _close; }
    void on_ready() override;

private:
    engine::Button* _close = nullptr;
    engine::Control* _host = nullptr;
    engine::Control::FocusMode _host_focus = engine::Control::FocusMode::NONE;
};

}  // namespace game
