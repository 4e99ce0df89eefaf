#pragma once
// The join by name: the lobby's exact name and its password. It looks the
// lobby up, refuses one that is not there or has started playing, and
// joins it; a refused join shows the error line (never the server's reason)
// and leaves the pop-up open for another try. The password is kept by the
// lobby it is sent to and never written anywhere.

#include <string>

#include "engine/core/signal.h"
#include "engine/core/task_list.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class JoinDirectPopupPresenter;

class JoinDirectPopup {
public:
    JoinDirectPopup(const MenuContext& context, JoinDirectPopupPresenter& presenter, std::string lobby_name = {});
    ~JoinDirectPopup();
    JoinDirectPopup(const JoinDirectPopup&) = delete;
    JoinDirectPopup& operator=(const JoinDirectPopup&) = delete;

    const std::string& lobby_name() const { return _name; }
    void set_lobby_name(std::string name);
    void set_password(std::string password) { _password = std::move(password); }

    // Join is pressed, or a field confirmed: starts a join (nothing with an empty name or while one runs).
    void join();
    bool join_enabled() const { return !_name.empty() && !_loading && !_closed; }
    void cancel();

    bool error_visible() const { return !_error.empty(); }
    // Translated.
    const std::string& error_text() const { return _error; }
    bool is_loading() const { return _loading; }
    bool is_closed() const { return _closed; }

    engine::Signal<> closed;

private:
    engine::Task<> _join();

    MenuContext _context;
    JoinDirectPopupPresenter& _presenter;
    std::string _name;
    std::string _password;
    std::string _error;
    bool _loading = false;
    bool _closed = false;
    engine::TaskList _tasks;
    engine::ConnectionList _answers;
};

class JoinDirectPopupPresenter {
public:
    virtual ~JoinDirectPopupPresenter() = default;
    // The error line, the indicator or the join button changed.
    virtual void refresh() = 0;
};

}  // namespace game
