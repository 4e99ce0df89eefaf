#pragma once
// What the game asks of the mobile games services, our own interface to
// their four clients (sign-in, players, achievements, snapshots). Answers
// arrive later through the callbacks, on the main thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class MobileGamesServices {
public:
    struct Player {
        std::string id;
        std::string display_name;
        // Local file of the high-resolution picture; empty when there is none.
        std::string hi_res_image_path;
    };
    struct Friend {
        std::string id;
        std::string display_name;
    };
    struct Snapshot {
        // None when the snapshot has no content.
        std::optional<std::string> content;
    };
    struct Callbacks {
        std::function<void(bool)> user_authenticated;
        std::function<void(std::optional<Player>)> player_loaded;
        std::function<void(std::vector<Friend>)> friends_loaded;
        // None when this player has no snapshot of that name yet.
        std::function<void(std::optional<Snapshot>)> game_loaded;
        // (saved, name, description)
        std::function<void(bool, std::string_view, std::string_view)> game_saved;
        // (origin, conflict id)
        std::function<void(std::string_view, std::string_view)> conflict;
        // (path of a picture stored on the device)
        std::function<void(std::string_view)> image_stored;
    };

    virtual ~MobileGamesServices() = default;

    virtual void set_callbacks(Callbacks callbacks) = 0;
    // Whether each optional client exists on this device.
    virtual bool has_achievements_client() const = 0;
    virtual bool has_snapshots_client() const = 0;

    virtual void sign_in() = 0;
    virtual void ask_authenticated() = 0;
    virtual void load_current_player() = 0;
    virtual void load_friends() = 0;
    virtual void unlock_achievement(std::string_view mobile_id) = 0;
    virtual void show_achievements() = 0;
    virtual void load_snapshot(std::string_view name) = 0;
    virtual void save_snapshot(std::string_view name, std::string_view description, std::string_view content) = 0;
    // Stands in as the player's id when no player could be loaded.
    virtual std::string device_unique_id() const = 0;
};

}  // namespace game
