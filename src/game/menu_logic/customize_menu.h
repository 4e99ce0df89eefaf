#pragma once
// The customise menu: one tab per kind of cosmetic (arena, avatar, frame,
// name colour, banner flair), one button per record. A press of an unlocked
// button makes its record the profile's choice at once and releases the other
// buttons of its tab; a locked one is released again before anything changes.
// Back saves the profile and sends the player's looks to the game server.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class CustomizeMenuPresenter;
class FrameData;

class CustomizeMenu {
public:
    enum class Tab { BACKGROUNDS, AVATARS, FRAMES, NAME_COLORS, BANNER_FLAIRS, COUNT };
    static constexpr size_t TAB_COUNT = static_cast<size_t>(Tab::COUNT);
    // The drawing order of the main menu's top layer while the menu is open, and after.
    static constexpr int TOP_LAYER_OPEN = 101;
    static constexpr int TOP_LAYER_CLOSED = 0;

    // One selection button.
    struct Entry {
        int type = 0;
        std::string icon;          // backgrounds, avatars and frames: asset path
        std::string display_text;  // name colours: the format with one "%s"
        std::string material;      // banner flairs: the effect's picture
        bool platform_avatar = false;
        bool locked = false;
        bool pressed = false;
        // The record's unlock level (backgrounds, avatars) or rating (frames).
        int unlock_value = 0;
    };

    // The lock overlay's tooltip: mark-up with one named value.
    struct LockText {
        std::string_view markup;
        std::string value_name;
        int value = 0;
    };

    CustomizeMenu(const MenuContext& context, CustomizeMenuPresenter& presenter);

    // Fills the tabs (in the order the shared lists hold), presses the profile's choices, raises the top layer
    // and gives the controller to the first background.
    void open();
    bool is_open() const { return _open; }

    const std::vector<Entry>& entries(Tab tab) const { return _entries[static_cast<size_t>(tab)]; }
    // The button is being pressed (true) or released (false).
    void toggle(Tab tab, size_t index, bool pressed);
    // A click on the button: a released one is pressed, a pressed one released.
    void press(Tab tab, size_t index);
    // Why the entry is locked; empty mark-up when it is not.
    LockText lock_text(Tab tab, size_t index) const;
    // The name as each name-colour button shows it (plain text, goes into the format's "%s").
    std::string display_name() const;

    Tab current_tab() const { return _tab; }
    // The tab bar shows another tab (a click on its header, a shoulder button or a trigger).
    void tab_changed(Tab tab);

    // Leaves: the top layer goes back, the profile is saved, the server hears of the looks, the screen closes.
    void back();

    // Announced for every press that went through: the tab, the record's type and true.
    engine::Signal<Tab, int, bool> toggled;
    engine::Signal<> closed;

private:
    void _fill();
    void _released_others(Tab tab, int type);
    bool _locked(Tab tab, const Entry& entry) const;
    void _choose(Tab tab, const Entry& entry);
    int _profile_choice(Tab tab) const;

    MenuContext _context;
    CustomizeMenuPresenter& _presenter;
    std::array<std::vector<Entry>, TAB_COUNT> _entries;
    Tab _tab = Tab::BACKGROUNDS;
    bool _open = false;
    engine::ConnectionList _connections;
};

// What the customise menu asks of its view.
class CustomizeMenuPresenter {
public:
    virtual ~CustomizeMenuPresenter() = default;
    // The buttons of every tab, from entries().
    virtual void build_tabs() = 0;
    // The lock or marker of one button changed.
    virtual void show_entry(CustomizeMenu::Tab tab, size_t index) = 0;
    // The drawing order of the main menu's top layer (the player's panel).
    virtual void set_top_layer_order(int order) = 0;
    // The main menu's player panel shows this frame at once (null: no frame).
    virtual void update_frame(const FrameData* frame) = 0;
    // On opening: controller focus on the first background without moving the pointer; the controller's
    // cursor goes there once Back has entered.
    virtual void focus_on_open() = 0;
    // Controller focus on the first button of the tab, after the current frame.
    virtual void focus_first(CustomizeMenu::Tab tab) = 0;
    virtual void close() = 0;
};

}  // namespace game
