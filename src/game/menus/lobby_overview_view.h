#pragma once
// The lobby before its game, over the main menu: its name, public or
// private, a row per member (portrait in its frame, name, host crown, ready
// mark and tint), and the buttons; the host's settings panel over it. Names
// come from other players and are shown as plain text. The rules are
// LobbyOverview's.

#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/panel_container.h"
#include "game/menu_logic/lobby_overview.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_context.h"

namespace engine {
class BoxContainer;
class TextureRect;
}  // namespace engine

namespace game {

// One member: portrait, frame, name, crown and ready mark; a ready row is tinted light green.
class LobbyPlayerEntryView : public engine::PanelContainer {
public:
    static constexpr engine::Color READY_TINT{0.784f, 1.0f, 0.69f};
    LobbyPlayerEntryView(const MenuViewKit& kit, int64_t player_id);

    int64_t player_id() const { return _player_id; }
    // The member's current name, avatar and frame.
    void update_lobby_player(const std::string& shown_name, std::shared_ptr<const engine::Texture> portrait,
                             std::shared_ptr<const engine::Texture> frame);
    void set_host(bool host);
    void set_ready(bool ready);
    bool is_ready() const { return _ready; }
    const std::string& shown_name() const { return _name->text(); }
    engine::TextureRect* crown() const { return _crown; }
    engine::TextureRect* ready_icon() const { return _ready_icon; }

private:
    int64_t _player_id;
    bool _ready = false;
    engine::TextureRect* _portrait = nullptr;
    engine::TextureRect* _frame = nullptr;
    engine::Label* _name = nullptr;
    engine::TextureRect* _crown = nullptr;
    engine::TextureRect* _ready_icon = nullptr;
};

// The host's five settings, each a number field within its limits.
class LobbySettingsPanelView : public PopupView {
public:
    LobbySettingsPanelView(const ScreenContext& context, const Lobby::LobbySettings& settings,
                           std::function<void(const Lobby::LobbySettings&)> save);
    engine::LineEdit* field(size_t index) const { return _fields[index]; }
    engine::Button* save_button() const { return _save; }
    engine::Button* cancel_button() const { return _cancel; }
    // What the fields hold now, each read as a whole number within its limits.
    Lobby::LobbySettings typed() const;

protected:
    engine::Control* safe_button() const override { return _cancel; }

private:
    Lobby::LobbySettings _settings;
    std::array<engine::LineEdit*, std::size(LobbyOverview::SETTING_LIMITS)> _fields{};
    engine::Button* _save = nullptr;
    engine::Button* _cancel = nullptr;
};

class LobbyOverviewView : public engine::Control, private LobbyOverviewPresenter, public BackHandler {
public:
    LobbyOverviewView(const ScreenContext& context, Lobby& lobby);
    ~LobbyOverviewView() override;

    LobbyOverview& rules() { return _rules; }
    engine::Button* button(LobbyOverview::Button which) const { return _buttons[static_cast<size_t>(which)]; }
    const std::vector<LobbyPlayerEntryView*>& player_entries() const { return _entries; }
    engine::Label* title() const { return _title; }
    engine::Label* visibility_label() const { return _visibility; }
    LobbySettingsPanelView* settings_panel() const { return _settings.get(); }
    void back() override { _rules.press(LobbyOverview::Button::LEAVE); }

protected:
    void on_ready() override;

private:
    void refresh() override;
    void play_sound(LobbyOverview::Sound sound) override;
    void open_settings_panel(const Lobby::LobbySettings& settings) override;
    void show_connection_lost() override;

    ScreenContext _screen;

    MenuViewKit _kit;
    LobbyOverview _rules;
    engine::Label* _title = nullptr;
    engine::Label* _visibility = nullptr;
    engine::BoxContainer* _rows = nullptr;
    std::vector<LobbyPlayerEntryView*> _entries;
    engine::Button* _buttons[4] = {};
    engine::Handle<LobbySettingsPanelView> _settings;
    AnimationComponent* _entrance = nullptr;
    bool _opened = false;
    engine::Connection _back;
};

}  // namespace game
