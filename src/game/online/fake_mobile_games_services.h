#pragma once
// A stand-in for the mobile games services: a scripted player, friends and
// cloud snapshot, a record of calls, answers held until pump(). Used by
// tests and by builds with the mobile tag on machines without the services.

#include "game/online/fake_platform_calls.h"
#include "game/online/mobile_games_services.h"

namespace game {

class FakeMobileGamesServices : public MobileGamesServices, public FakePlatformCalls {
public:
    // The script.
    bool achievements_client = true;
    bool snapshots_client = true;
    bool authenticated = true;
    std::optional<Player> player = Player{"g-player-1", "Mobile Player", ""};
    std::vector<Friend> friends;
    // The snapshot answer: none means this player has no snapshot yet.
    std::optional<Snapshot> snapshot;
    bool snapshot_never_answers = false;
    std::string device_id = "device-0001";
    // Every snapshot saved, newest last.
    std::vector<std::string> saved_snapshots;

    void set_callbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }
    bool has_achievements_client() const override { return achievements_client; }
    bool has_snapshots_client() const override { return snapshots_client; }
    void sign_in() override;
    void ask_authenticated() override;
    void load_current_player() override;
    void load_friends() override;
    void unlock_achievement(std::string_view mobile_id) override;
    void show_achievements() override { _record("show_achievements"); }
    void load_snapshot(std::string_view name) override;
    void save_snapshot(std::string_view name, std::string_view description, std::string_view content) override;
    std::string device_unique_id() const override { return device_id; }
    // Holds the notice that a picture was stored on the device.
    void store_image(std::string path);

private:
    Callbacks _callbacks;
};

}  // namespace game
