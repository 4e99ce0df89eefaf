/*
 * Builds one row for a lobby player: portrait and frame, name, lives in the chosen form, and a
 * mark for a lost connection. The constructor takes the player's state once and lays everything
 * out from it. Only the portrait can be filled in later, through set_portrait, and on_ready starts
 * the mark's pulse if the constructor left it visible.
 */
#include "game/ui/views/game_state_player_entry.h"

#include <algorithm>
#include <utility>

#include "engine/core/tween.h"

namespace game {

namespace {

// Keeps the texture's proportions inside a fixed minimum size and lets the pointer through to
// whatever lies below. The parent owns the result.
engine::TextureRect* picture(engine::Control& parent, std::shared_ptr<const engine::Texture> texture,
                             engine::Vector2 size) {
    auto* rect = parent.emplace_child<engine::TextureRect>(std::move(texture));
    rect->set_stretch(engine::TextureRect::Stretch::KEEP_ASPECT_CENTERED);
    rect->set_expand(true);
    rect->set_custom_minimum_size(size);
    rect->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    rect->set_v_size_flags(engine::Control::SIZE_SHRINK_CENTER);
    return rect;
}

}  // namespace

GameStatePlayerEntry::GameStatePlayerEntry(LobbyPlayer lobby_player, LivesDisplayType lives_display_type,
                                           bool player_is_copy, Pictures pictures,
                                           std::function<std::string(std::string_view)> translate) {
    set_name("game_state_player_entry");
    set_mouse_filter(MouseFilter::IGNORE);
    auto* row = emplace_child<engine::BoxContainer>(false);
    row->set_separation(10);
    row->set_mouse_filter(MouseFilter::IGNORE);

    // The portrait with its frame drawn over it.
    auto* face = row->emplace_child<engine::Control>("portrait");
    // A plain control rather than a box, so the portrait and the frame can be placed by hand on
    // top of each other.
    face->set_custom_minimum_size({PORTRAIT, PORTRAIT});
    face->set_mouse_filter(MouseFilter::IGNORE);
    face->set_v_size_flags(SIZE_SHRINK_CENTER);
    // Has no texture until set_portrait is called.
    _portrait = picture(*face, nullptr, {PORTRAIT, PORTRAIT});
    _portrait->set_rect({6, 6}, {PORTRAIT - 12, PORTRAIT - 12});
    if (pictures.frame) picture(*face, pictures.frame, {PORTRAIT, PORTRAIT})->set_rect({0, 0}, {PORTRAIT, PORTRAIT});

    std::string name = std::move(lobby_player.player_name);
    // Only the suffix goes through translate, never the player's name. With an empty function the
    // suffix stays English.
    if (player_is_copy) name += translate ? translate(" (Clone)") : std::string(" (Clone)");
    _name = row->emplace_child<engine::Label>(name);
    _name->set_outline(3, engine::Color::black());
    _name->set_custom_minimum_size({150, 0});
    _name->set_h_size_flags(SIZE_EXPAND_FILL);
    _name->set_v_size_flags(SIZE_SHRINK_CENTER);

    // Each branch fills only its own member and NONE fills neither, so lives_label and lives_list
    // can return null.
    if (lives_display_type == LivesDisplayType::LABEL) {
        auto* lives = row->emplace_child<engine::BoxContainer>(false, "lives");
        lives->set_separation(4);
        lives->set_v_size_flags(SIZE_SHRINK_CENTER);
        picture(*lives, pictures.life, {28, 28});
        _lives_label = lives->emplace_child<engine::Label>(std::to_string(lobby_player.lives));
        _lives_label->set_display(true);
        _lives_label->set_outline(3, engine::Color::black());
    } else if (lives_display_type == LivesDisplayType::LIST) {
        _lives_list = row->emplace_child<engine::BoxContainer>(false, "lives");
        _lives_list->set_separation(2);
        _lives_list->set_v_size_flags(SIZE_SHRINK_CENTER);
        // The longer of the two counts sets the length. With 5 at the start and 3 left, five
        // pictures are made and those at index 3 and 4 are dark; with 3 at the start and 5 now,
        // all five are bright.
        const int count = std::max(lobby_player.start_lives, lobby_player.lives);
        for (int i = 0; i < count; ++i) {
            auto* life = picture(*_lives_list, pictures.life, {24, 24});
            // Lost lives stay in the row, dark.
            if (i >= lobby_player.lives) life->set_modulate(engine::Color(0.2f, 0.2f, 0.2f));
        }
    }

    _disconnected = picture(*row, pictures.disconnected, {28, 28});
    // The icon is made for connected players too, only hidden, so on_ready can test it without a
    // null check.
    _disconnected->set_visible(!lobby_player.is_connected_to_lobby);
    if (!lobby_player.is_connected_to_lobby) set_modulate(DISCONNECTED_TINT);
}

void GameStatePlayerEntry::on_ready() {
    engine::PanelContainer::on_ready();
    // The mark pulses for as long as the entry is shown.
    if (_disconnected->visible()) {
        // One round takes two seconds, one to fade the icon out and one to bring it back. It
        // changes the icon's own modulate and leaves the tint on the whole entry alone.
        auto pulse = _disconnected->create_tween();
        auto* icon = _disconnected;
        auto get = [icon] { return icon->modulate(); };
        auto set = [icon](const engine::Color& c) { icon->set_modulate(c); };
        pulse->property<engine::Color>(get, set, engine::Color::white().with_alpha(0.0f), 1.0);
        pulse->property<engine::Color>(get, set, engine::Color::white(), 1.0);
        // Zero stands for repeating without end.
        pulse->set_loops(0);
    }
}

void GameStatePlayerEntry::set_portrait(std::shared_ptr<const engine::Texture> portrait) {
    _portrait->set_texture(std::move(portrait));
}

}  // namespace game
