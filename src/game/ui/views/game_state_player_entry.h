#pragma once
// One lobby player at a glance: portrait in its frame, name and lives, dimmed
// with a pulsing mark while the player is not connected. The shop lists the
// lobby's players with it. Names come from other players and are shown as
// plain text.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/media/texture.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/texture_rect.h"

namespace game {

class GameStatePlayerEntry : public engine::PanelContainer {
public:
    enum class LivesDisplayType { NONE, LABEL, LIST };
    static constexpr float PORTRAIT = 40;
    static constexpr engine::Color DISCONNECTED_TINT{0.412f, 0.412f, 0.412f};

    struct LobbyPlayer {
        std::string player_name;
        int lives = 0;
        // What the lobby starts with: the length of the list of lives.
        int start_lives = 0;
        bool is_connected_to_lobby = true;
    };
    struct Pictures {
        // The frame's icon; none for the frame NONE.
        std::shared_ptr<const engine::Texture> frame;
        std::shared_ptr<const engine::Texture> life;
        std::shared_ptr<const engine::Texture> disconnected;
    };

    GameStatePlayerEntry(LobbyPlayer lobby_player, LivesDisplayType lives_display_type, bool player_is_copy,
                         Pictures pictures, std::function<std::string(std::string_view)> translate = {});

    // The avatar's picture, once it has been loaded.
    void set_portrait(std::shared_ptr<const engine::Texture> portrait);
    // Answers that arrive after the entry is gone find this expired.
    std::weak_ptr<const void> lifetime() const { return _alive; }

    const std::string& shown_name() const { return _name->text(); }
    engine::Label* lives_label() const { return _lives_label; }
    engine::BoxContainer* lives_list() const { return _lives_list; }
    engine::TextureRect* disconnected_icon() const { return _disconnected; }

protected:
    void on_ready() override;

private:
    engine::TextureRect* _portrait = nullptr;
    engine::Label* _name = nullptr;
    engine::Label* _lives_label = nullptr;
    engine::BoxContainer* _lives_list = nullptr;
    engine::TextureRect* _disconnected = nullptr;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
