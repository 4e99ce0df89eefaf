/*
 * Plays the mobile games services from scripted fields: a request is recorded where a test needs
 * to see it, and its answer is held until pump() calls the matching callback. Answers read the
 * player, friends and snapshot at delivery, so later script changes still count.
 */
#include "game/online/fake_mobile_games_services.h"

namespace game {

void FakeMobileGamesServices::sign_in() {
    _record("sign_in");
    // Shares the held answer; ask_authenticated on its own leaves no record.
    ask_authenticated();
}

void FakeMobileGamesServices::ask_authenticated() {
    _hold([this] {
        if (_callbacks.user_authenticated) _callbacks.user_authenticated(authenticated);
    });
}

void FakeMobileGamesServices::load_current_player() {
    _record("load_current_player");
    _hold([this] {
        if (_callbacks.player_loaded) _callbacks.player_loaded(player);
    });
}

void FakeMobileGamesServices::load_friends() {
    _record("load_friends");
    _hold([this] {
        if (_callbacks.friends_loaded) _callbacks.friends_loaded(friends);
    });
}

void FakeMobileGamesServices::unlock_achievement(std::string_view mobile_id) {
    _record("unlock_achievement " + std::string(mobile_id));
}

void FakeMobileGamesServices::load_snapshot(std::string_view name) {
    _record("load_snapshot " + std::string(name));
    // Tested at the request, so clearing the flag later does not bring back an answer.
    if (snapshot_never_answers) return;
    _hold([this] {
        if (_callbacks.game_loaded) _callbacks.game_loaded(snapshot);
    });
}

void FakeMobileGamesServices::save_snapshot(std::string_view name, std::string_view description,
                                            std::string_view content) {
    _record("save_snapshot " + std::string(name) + " " + std::string(description));
    // Kept at once, before the notice is pumped. The scripted snapshot is unchanged, so
    // load_snapshot does not return this content.
    saved_snapshots.emplace_back(content);
    // The views may not outlive this call, so the closure owns copies.
    _hold([this, name = std::string(name), description = std::string(description)] {
        if (_callbacks.game_saved) _callbacks.game_saved(true, name, description);
    });
}

void FakeMobileGamesServices::store_image(std::string path) {
    _hold([this, path = std::move(path)] {
        if (_callbacks.image_stored) _callbacks.image_stored(path);
    });
}

}  // namespace game
