/*
 * Lists the cosmetic records of five tabs as buttons and writes the player's picks to the profile.
 * open fills the entries and presses the current choices; later presses run through toggle, which
 * updates the entry, the presenter and the profile. The toggled signal then releases the tab's
 * other buttons. Picks change the profile at once, but saving and sending wait for back.
 */
#include "game/menu_logic/customize_menu.h"

#include "engine/core/assert.h"
#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/game_manager.h"
#include "game/run/settings.h"

namespace game {

CustomizeMenu::CustomizeMenu(const MenuContext& context, CustomizeMenuPresenter& presenter)
    : _context(context), _presenter(presenter) {
    ENGINE_ASSERT(_context.profile != nullptr, "the customise menu changes the profile");
    // One pressed button per tab: a press releases every other button of its tab.
    _connections += toggled.connect([this](Tab tab, int type, bool pressed) {
        if (pressed) _released_others(tab, type);
    });
}

// The entries are filled before the presenter builds its tabs, and the choices are pressed after
// that, since toggle calls show_entry for buttons by tab and index.
void CustomizeMenu::open() {
    _fill();
    _presenter.build_tabs();
    // The profile's choices are pressed as the player would press them; a locked one is released at once.
    for (size_t t = 0; t < TAB_COUNT; ++t) {
        const Tab tab = static_cast<Tab>(t);
        const int choice = _profile_choice(tab);
        for (size_t i = 0; i < _entries[t].size(); ++i) {
            if (_entries[t][i].type == choice) {
                toggle(tab, i, true);
                break;
            }
        }
    }
    _open = true;
    _presenter.set_top_layer_order(TOP_LAYER_OPEN);
    _presenter.focus_on_open();
}

void CustomizeMenu::_fill() {
    GameManager& game = _context.game;
    // The menu can be opened again, and without clearing every record would be listed twice.
    for (auto& list : _entries) list.clear();
    // Backgrounds, frames, name colours, banner flairs, then avatars.
    for (const auto& b : game.content().group_backgrounds()) {
        Entry e;
        e.type = b->type;
        e.icon = b->icon;
        e.unlock_value = b->unlock_level;
        _entries[size_t(Tab::BACKGROUNDS)].push_back(e);
    }
    for (const auto& f : game.content().group_frames()) {
        Entry e;
        e.type = f->type;
        e.icon = f->icon;
        e.unlock_value = f->unlock_elo;
        _entries[size_t(Tab::FRAMES)].push_back(e);
    }
    for (const auto& c : game.content().group_name_colors()) {
        Entry e;
        e.type = c->type;
        e.display_text = c->display_text;
        _entries[size_t(Tab::NAME_COLORS)].push_back(e);
    }
    for (const auto& f : game.content().group_banner_flairs()) {
        Entry e;
        e.type = f->type;
        e.material = f->shader_material;
        _entries[size_t(Tab::BANNER_FLAIRS)].push_back(e);
    }
    for (const auto& a : game.content().group_avatars()) {
        Entry e;
        e.type = a->type;
        e.icon = a->icon;
        e.platform_avatar = a->type == AvatarData::PLATFORM;
        e.unlock_value = a->unlock_level;
        _entries[size_t(Tab::AVATARS)].push_back(e);
    }
    for (size_t t = 0; t < TAB_COUNT; ++t) {
        // Locks are worked out once per opening; a level gained while the menu is open shows at
        // the next one.
        for (Entry& e : _entries[t]) e.locked = _locked(static_cast<Tab>(t), e);
    }
}

// Reaching the value is enough: a background with unlock value 10 is locked at level 9 and free at
// level 10. Name colours and banner flairs have no lock, and the platform avatar is exempt from
// its tab's.
bool CustomizeMenu::_locked(Tab tab, const Entry& entry) const {
    const PlayerProfile& profile = *_context.profile;
    switch (tab) {
        case Tab::BACKGROUNDS: return profile.level() < entry.unlock_value;
        case Tab::AVATARS: return !entry.platform_avatar && profile.level() < entry.unlock_value;
        // Frames follow the best rating ever held, so a fall in rating takes none away.
        case Tab::FRAMES: return profile.highest_elo() < entry.unlock_value;
        default: return false;
    }
}

int CustomizeMenu::_profile_choice(Tab tab) const {
    const PlayerProfile& profile = *_context.profile;
    switch (tab) {
        case Tab::BACKGROUNDS: return profile.background_type();
        case Tab::AVATARS: return profile.avatar_type();
        case Tab::FRAMES: return profile.selected_frame();
        case Tab::NAME_COLORS: return profile.name_color_type();
        case Tab::BANNER_FLAIRS: return profile.banner_flair_type();
        case Tab::COUNT: break;
    }
    return 0;
}

void CustomizeMenu::press(Tab tab, size_t index) {
    const auto& list = entries(tab);
    ENGINE_ASSERT(index < list.size(), "a button of the tab");
    toggle(tab, index, !list[index].pressed);
}

// Puts a button into the wanted state, though a locked press or the release of a chosen arena or
// frame ends in the opposite one. Only a successful press changes the profile and emits toggled.
void CustomizeMenu::toggle(Tab tab, size_t index, bool pressed) {
    auto& list = _entries[static_cast<size_t>(tab)];
    ENGINE_ASSERT(index < list.size(), "a button of the tab");
    Entry& entry = list[index];
    if (pressed) {
        // A locked record never becomes the choice: the press is undone before anything changes.
        if (entry.locked) {
            entry.pressed = false;
            _presenter.show_entry(tab, index);
            return;
        }
        entry.pressed = true;
        _presenter.show_entry(tab, index);
        // The profile must change before the signal. Going from frame 1 to 2, the signal releases
        // 1, which stays released because the choice is already 2; emitted earlier, 1 would still
        // be the choice and press itself again.
        _choose(tab, entry);
        toggled.emit(tab, entry.type, true);
        return;
    }
    // The chosen arena and frame stay chosen: releasing them presses them again.
    if ((tab == Tab::BACKGROUNDS || tab == Tab::FRAMES) && entry.type == _profile_choice(tab) && !entry.locked) {
        entry.pressed = true;
        _presenter.show_entry(tab, index);
        return;
    }
    // Other tabs release the marker; the profile keeps its choice.
    entry.pressed = false;
    _presenter.show_entry(tab, index);
}

void CustomizeMenu::_choose(Tab tab, const Entry& entry) {
    PlayerProfile& profile = *_context.profile;
    switch (tab) {
        case Tab::BACKGROUNDS: profile.set_background_type(static_cast<BackgroundData::Type>(entry.type)); break;
        case Tab::AVATARS: profile.set_avatar_type(static_cast<AvatarData::Type>(entry.type)); break;
        case Tab::FRAMES: {
            profile.set_selected_frame(static_cast<FrameData::Type>(entry.type));
            const FrameData* shown = nullptr;
            for (const auto& f : _context.game.content().group_frames()) {
                if (f->type == entry.type) {
                    shown = f.get();
                    break;
                }
            }
            // The presenter gets a null pointer when no frame record has the type.
            _presenter.update_frame(shown);
            break;
        }
        case Tab::NAME_COLORS: profile.set_name_color_type(static_cast<NameColorData::Type>(entry.type)); break;
        case Tab::BANNER_FLAIRS: profile.set_banner_flair_type(static_cast<BannerFlairData::Type>(entry.type)); break;
        case Tab::COUNT: break;
    }
}

void CustomizeMenu::_released_others(Tab tab, int type) {
    auto& list = _entries[static_cast<size_t>(tab)];
    for (size_t i = 0; i < list.size(); ++i) {
        // A release emits no toggled, so this does not call itself again through the signal.
        if (list[i].type != type && list[i].pressed) toggle(tab, i, false);
    }
}

// An unlocked entry gives an empty result. Otherwise it holds the text, the placeholder's name and
// the value for it: a rating for frames, a level for the rest.
CustomizeMenu::LockText CustomizeMenu::lock_text(Tab tab, size_t index) const {
    const Entry& entry = entries(tab).at(index);
    if (!entry.locked) return {};
    if (tab == Tab::FRAMES) return {FrameData::LOCKED_TEXT, "amount", entry.unlock_value};
    return {AvatarData::LOCKED_TEXT, "level", entry.unlock_value};
}

std::string CustomizeMenu::display_name() const {
    if (_context.settings) return _context.settings->get_player_display_name();
    return _context.profile->player_name();
}

void CustomizeMenu::tab_changed(Tab tab) {
    // Reporting the current tab again leaves the focus where it is.
    if (tab == _tab) return;
    _tab = tab;
    _presenter.focus_first(tab);
}

void CustomizeMenu::back() {
    // A second call does nothing, so the profile is saved and closed is emitted once per opening.
    if (!_open) return;
    _open = false;
    _presenter.set_top_layer_order(TOP_LAYER_CLOSED);
    // Saved before it is sent: a failed update loses nothing here.
    _context.profile->save_to_file();
    // Online play and the platform are both optional; without either, the choices are just saved
    // locally.
    if (_context.online && _context.platform) _context.online->send_player_update(_context.platform->get_player_id());
    _presenter.close();
    closed.emit();
}

}  // namespace game
