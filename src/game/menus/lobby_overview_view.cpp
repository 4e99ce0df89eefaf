/*
 * Builds the lobby screen, its member rows and the host's settings panel, and keeps them in step
 * with the LobbyOverview rules. A button press goes to the rules, which answer through the
 * presenter methods that redraw, play a sound or open something on the overlay. Redrawing copies
 * the rules' state into the title and buttons and builds the member rows anew. The settings panel
 * edits a copy and hands the result back through a callback, so the lobby changes only by way of
 * the rules. Opening happens once, when the view is first ready.
 */
#include "game/menus/lobby_overview_view.h"

#include <charconv>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/text_mark.h"
#include "game/run/game_manager.h"
#include "game/ui/simple_tooltip.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
constexpr float PORTRAIT = 64;
const engine::Color ROW{0.16f, 0.16f, 0.22f};

// Makes a square icon that keeps its own height in the row and ignores the mouse, so the pointer
// is not caught by it. The returned pointer is for later changes; the icon itself is a child of
// the parent.
engine::TextureRect* add_icon(engine::Control& parent, std::shared_ptr<const engine::Texture> texture, float size) {
    auto* icon = parent.emplace_child<engine::TextureRect>(std::move(texture));
    icon->set_custom_minimum_size({size, size});
    icon->set_expand(true);
    icon->set_v_size_flags(engine::Control::SIZE_SHRINK_CENTER);
    icon->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    return icon;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point to a
// new sound that has no file here.
const char* sound_file(LobbyOverview::Sound sound) {
    switch (sound) {
        case LobbyOverview::Sound::GAME_START: return "sounds/interface/game_start.wav";
        case LobbyOverview::Sound::DOOR_OPEN: return "sounds/interface/door_open.wav";
        case LobbyOverview::Sound::DOOR_CLOSE: return "sounds/interface/door_close.wav";
        case LobbyOverview::Sound::BELL: return "sounds/interface/bell.wav";
    }
    return "";
}

}  // namespace

// ---- A member ----

LobbyPlayerEntryView::LobbyPlayerEntryView(const MenuViewKit& kit, int64_t player_id) : _player_id(player_id) {
    set_style(engine::StyleBox::flat(ROW, 2, engine::Color(0.3f, 0.3f, 0.38f), {16, 8, 16, 8}));
    set_h_size_flags(SIZE_EXPAND_FILL);
    auto* row = emplace_child<engine::BoxContainer>(false);
    row->set_separation(18);
    // The frame is drawn over the portrait, both in one square.
    auto* picture = row->emplace_child<engine::Control>();
    picture->set_custom_minimum_size({PORTRAIT, PORTRAIT});
    picture->set_mouse_filter(MouseFilter::IGNORE);
    _portrait = picture->emplace_child<engine::TextureRect>();
    // Inset by 6 on each side, which leaves a square of 64 - 12 = 52 inside the frame's full 64.
    _portrait->set_rect({6, 6}, {PORTRAIT - 12, PORTRAIT - 12});
    _portrait->set_expand(true);
    _frame = picture->emplace_child<engine::TextureRect>();
    _frame->set_rect({0, 0}, {PORTRAIT, PORTRAIT});
    _frame->set_expand(true);
    _name = add_label(*row, {}, 30, menu_colors::TEXT);
    _name->set_h_size_flags(SIZE_EXPAND_FILL);
    _name->set_vertical_center(true);
    _crown = add_icon(*row, kit.picture("sprites/icons/interface/crown.png"), 44);
    _ready_icon = add_icon(*row, kit.picture("sprites/icons/interface/ready.png"), 44);
    // Both setters use the icons made just above, so they can run only from here on. A new row
    // starts with neither mark until the overview sets them.
    set_host(false);
    set_ready(false);
}

void LobbyPlayerEntryView::update_lobby_player(const std::string& shown_name,
                                               std::shared_ptr<const engine::Texture> portrait,
                                               std::shared_ptr<const engine::Texture> frame) {
    // All three are replaced at every call. A null texture is passed on as it is, which is what
    // happens for a member without an avatar or a frame.
    _name->set_text(shown_name);
    _portrait->set_texture(std::move(portrait));
    _frame->set_texture(std::move(frame));
}

void LobbyPlayerEntryView::set_host(bool host) {
    // Hidden icons keep their room, so that names stay in one column.
    _crown->set_modulate(engine::Color::white().with_alpha(host ? 1.0f : 0.0f));
}

// The flag that is_ready() returns, the mark and the row's tint change together here. Setting one
// of them elsewhere would let them drift apart.
void LobbyPlayerEntryView::set_ready(bool ready) {
    _ready = ready;
    _ready_icon->set_modulate(engine::Color::white().with_alpha(ready ? 1.0f : 0.0f));
    set_self_modulate(ready ? READY_TINT : engine::Color::white());
}

// ---- The host's settings ----

LobbySettingsPanelView::LobbySettingsPanelView(const ScreenContext& context, const Lobby::LobbySettings& settings,
                                               std::function<void(const Lobby::LobbySettings&)> save)
    : PopupView(context, "lobby_settings_panel"), _settings(settings) {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("Lobby settings"));
    // Captions, SETTING_LIMITS and _fields are matched by index. The loop runs over the size taken
    // from SETTING_LIMITS, so a new limit needs a caption at the same place, or the loop would
    // read past this array.
    static constexpr const char* CAPTIONS[] = {mark_text("Lives at the start"), mark_text("Round time (seconds)"),
                                               mark_text("Extra time (seconds)"), mark_text("First aid in round"),
                                               mark_text("Lives the first aid restores")};
    for (size_t i = 0; i < _fields.size(); ++i) {
        const LobbyOverview::SettingLimit& limit = LobbyOverview::SETTING_LIMITS[i];
        auto* row = dialog().body->emplace_child<engine::BoxContainer>(false);
        row->set_separation(16);
        engine::Label* caption = add_label(*row, kit.tr(CAPTIONS[i]), 26, menu_colors::TEXT);
        caption->set_custom_minimum_size({440, 0});
        caption->set_vertical_center(true);
        auto* field = row->emplace_child<engine::LineEdit>();
        field->set_focus_mode(FocusMode::ALL);
        field->set_custom_minimum_size({140, 52});
        // Four characters allow typed values from -999 to 9999, which always fit an int. A limit
        // above 9999 could not be typed in.
        field->set_max_length(4);
        // The limit holds a pointer to a member of LobbySettings, so one loop serves every
        // setting; typed() writes back through the same pointer.
        field->set_text(std::to_string(settings.*limit.field));
        engine::Label* range =
            add_label(*row, std::to_string(limit.low) + " - " + std::to_string(limit.high), 22, menu_colors::DIM);
        range->set_vertical_center(true);
        _fields[i] = field;
    }
    // Closes without calling save, so whatever was typed is dropped.
    _cancel = add_button(
        *dialog().buttons, kit, kit.tr("Cancel"), [this] { close(); }, 220);
    _save = add_button(
        *dialog().buttons, kit, kit.tr("Save"),
        [this, save = std::move(save)] {
            // The fields are read before close(), and save gets that copy afterwards. The callback
            // is stored in this handler, so the button has to stay alive until the handler
            // returns.
            const Lobby::LobbySettings chosen = typed();
            close();
            save(chosen);
        },
        220);
}

Lobby::LobbySettings LobbySettingsPanelView::typed() const {
    // Starts from the settings the panel was opened with, not from the lobby's present ones;
    // changes made elsewhere in the meantime are not seen here.
    Lobby::LobbySettings chosen = _settings;
    for (size_t i = 0; i < _fields.size(); ++i) {
        const std::string& text = _fields[i]->text();
        int value = 0;
        // from_chars takes no leading space or plus sign and stops at the first character that
        // does not fit. "007" gives 7; "12a" stops at the "a", so end is not the end of the text;
        // an empty field gives an error. A value such as "-5" is accepted here and left to the
        // clamping.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A field that holds no whole number keeps the lobby's value.
        if (error == std::errc() && end == text.data() + text.size())
            chosen.*LobbyOverview::SETTING_LIMITS[i].field = value;
    }
    // Clamped last, so that values kept from the lobby pass through the limits as well as typed
    // ones.
    return LobbyOverview::clamp_settings(chosen);
}

// ---- The overview ----

LobbyOverviewView::LobbyOverviewView(const ScreenContext& screen, Lobby& lobby)
    : engine::Control("lobby_overview"),
      _screen(screen),
      _kit(menu_view_kit(screen)),
      _rules(MenuRules(screen).make<LobbyOverview>(static_cast<LobbyOverviewPresenter&>(*this), lobby)) {
    // The rules were given this view as their presenter in the initialiser list, before any widget
    // existed. refresh() uses the title and buttons without a check, so it must not be called
    // until this body has run; on_ready() opens the rules later.
    set_theme(_kit.theme);
    set_size(SCREEN);
    const CentredPanel centred = add_centred_panel(*this, {1200, 820}, 0.6f);
    // Kept so that on_ready() can tie the first focus to the panel's entrance.
    _entrance = centred.entrance;
    auto* column = centred.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(14);
    _title = add_title(*column, {}, 44);
    _title->set_align(engine::TextLayout::Align::CENTER);
    _visibility = add_label(*column, {}, 26, menu_colors::DIM);
    _visibility->set_align(engine::TextLayout::Align::CENTER);
    auto* scroll = column->emplace_child<engine::ScrollContainer>();
    scroll->set_custom_minimum_size({1140, 520});
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _rows = scroll->emplace_child<engine::BoxContainer>(true);
    _rows->set_separation(8);
    _rows->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* row = column->emplace_child<engine::BoxContainer>(false);
    row->set_alignment(engine::BoxContainer::Alignment::CENTER);
    row->set_separation(24);
    using B = LobbyOverview::Button;
    // The inner handler outlives this constructor, so it copies which; the outer lambda may take
    // the local row by reference because it is used only here.
    auto put = [&](B which, const char* caption) {
        _buttons[static_cast<size_t>(which)] = add_button(
            *row, _kit, _kit.tr(caption), [this, which] { _rules.press(which); }, 240);
    };
    // The order of these calls is the order in the row, while the enum value picks the slot in
    // _buttons. The row can be rearranged without disturbing the lookup.
    put(B::LEAVE, mark_text("Leave"));
    put(B::SETTINGS, mark_text("Settings"));
    put(B::READY, mark_text("Ready"));
    put(B::START, mark_text("Start"));
    // A toggle flips by itself when pressed; refresh() then brings it back in line with the lobby.
    button(B::READY)->set_toggle_mode(true);
    // The kit may come without a tooltip manager, and the button then has no tooltip.
    if (_kit.tooltips) {
        TooltipManager* manager = _kit.tooltips;
        // The content is made inside the callback, so it takes the settings text as it stands when
        // the tooltip is asked for, not as it was at construction.
        attach_tooltip(*button(B::SETTINGS), *manager, [this, manager]() -> std::unique_ptr<TooltipContent> {
            std::vector<std::string> lines;
            const std::string text = _rules.settings_tooltip();
            // Splits at line breaks. For "a\nb", of length 3, the first pass takes 0 to 1, the
            // second 2 to 3, and start = 4 ends the loop. The min() turns "not found" into the
            // text's length. Because the test is <=, an empty text still gives one empty line.
            for (size_t start = 0; start <= text.size();) {
                const size_t end = std::min(text.find('\n', start), text.size());
                lines.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            return std::make_unique<SimpleTooltip>(*manager, std::string(), _kit.tr("Settings"), lines);
        });
    }
}

LobbyOverviewView::~LobbyOverviewView() {
    // The panel is opened on the overlay and is not a child of this view, yet its save callback
    // holds a pointer to it. Left open, it could call into a view that is gone.
    if (LobbySettingsPanelView* panel = _settings.get()) panel->queue_free();
}

void LobbyOverviewView::on_ready() {
    engine::Control::on_ready();
    // Keeps a repeated on_ready() from pushing the focus, connecting back and opening the rules a
    // second time.
    if (_opened) return;
    _opened = true;
    push_focus_after(_kit, *button(LobbyOverview::Button::LEAVE), _entrance);
    _back = connect_back(*this, *this);
    _rules.open();
}

void LobbyOverviewView::refresh() {
    _title->set_text(_rules.shown_name());
    _visibility->set_text(_rules.is_public() ? _kit.tr("Public lobby") : _kit.tr("Private lobby"));
    // The 4 is the size of _buttons, and the index is cast to the enum, so the two must grow
    // together.
    for (size_t i = 0; i < 4; ++i) {
        const auto which = static_cast<LobbyOverview::Button>(i);
        _buttons[i]->set_visible(_rules.visible(which));
        _buttons[i]->set_disabled(!_rules.enabled(which));
    }
    const Lobby* lobby = _rules.lobby();
    // The rules may have no lobby. The title and buttons are updated even so, and the old rows are
    // still removed below.
    if (lobby) {
        engine::Button* ready = button(LobbyOverview::Button::READY);
        // The lobby's own ready state wins over the toggle, which the press may already have
        // flipped.
        if (ready->button_pressed() != lobby->is_self_ready) ready->set_pressed(lobby->is_self_ready);
    }
    // The rows are few: built again from what the lobby holds now.
    for (LobbyPlayerEntryView* entry : _entries) {
        // Freeing is put off, so the old row is hidden first; otherwise it would stand among the
        // new rows until it goes.
        entry->set_visible(false);
        entry->queue_free();
    }
    // Cleared before the early return, so that no pointer to a row waiting to be freed is kept.
    _entries.clear();
    if (!lobby) return;
    for (const LobbyOverview::PlayerEntry& e : _rules.player_entries()) {
        auto* view = _rows->emplace_child<LobbyPlayerEntryView>(_kit, e.player_id);
        std::shared_ptr<const engine::Texture> portrait;
        std::shared_ptr<const engine::Texture> frame;
        // Looked up with find() because the map is const and the id may be absent; such a member
        // still gets a row, with neither portrait nor frame.
        if (auto it = lobby->lobby_players.find(e.player_id); it != lobby->lobby_players.end()) {
            const Lobby::LobbyPlayer& member = it->second;
            if (member.avatar && _kit.renderer) {
                // The texture is made anew from the avatar at each refresh. If that fails, or
                // there is no renderer, the portrait stays null.
                if (auto texture = engine::Texture::from_image(*_kit.renderer, *member.avatar))
                    portrait = std::make_shared<const engine::Texture>(std::move(*texture));
            }
            // The frame stays null for NONE and for a type that no entry of the content matches.
            if (member.frame != FrameData::NONE) {
                for (const auto& data : _screen.services.game_manager().content().group_frames()) {
                    if (data->type == member.frame) frame = _kit.picture(data->icon);
                }
            }
        }
        view->update_lobby_player(_rules.shown_player_name(e.player_id), portrait, frame);
        view->set_host(e.is_host);
        view->set_ready(e.is_ready);
        _entries.push_back(view);
    }
}

void LobbyOverviewView::play_sound(LobbyOverview::Sound sound) {
    // Music is optional in the screen context; without it the sound is skipped.
    if (_screen.music) _screen.music->play_sound(sound_file(sound));
}

void LobbyOverviewView::open_settings_panel(const Lobby::LobbySettings& settings) {
    // Only one panel at a time. Nothing here resets the handle when the panel closes, so opening
    // it again relies on the handle going empty once the panel is freed.
    if (_settings) return;
    // The panel never touches the lobby: the chosen values return through this callback to the
    // rules. The callback holds this view, which is why the destructor frees the panel.
    _settings = engine::Handle<LobbySettingsPanelView>(open_overlay(
        *this, std::make_unique<LobbySettingsPanelView>(
                   _screen, settings, [this](const Lobby::LobbySettings& chosen) { _rules.save_settings(chosen); })));
}

// Over the menu, not over the overview, which goes as soon as it has closed.
void LobbyOverviewView::show_connection_lost() {
    open_overlay(*this, std::make_unique<ConnectionErrorView>(_screen));
}

}  // namespace game
