/*
 * Plays the web portal from scripted fields, recording requests and storage changes and holding
 * answers until they are pumped. Stored items are the exception: they are read and written
 * immediately.
 */
#include "game/online/fake_web_portal.h"

namespace game {

void FakeWebPortal::get_user(std::function<void(std::optional<User>)> on_user) {
    _record("getUser");
    // The user is read at delivery, so the script may change between request and pump.
    _hold([this, on_user = std::move(on_user)] { on_user(user); });
}

void FakeWebPortal::get_user_token(std::function<void(std::string)> on_token) {
    // The token is a secret: the record names the call only.
    _record("getUserToken");
    _hold([this, on_token = std::move(on_token)] { on_token(token); });
}

void FakeWebPortal::request_ad(AdKind kind, const AdCallbacks& callbacks) {
    _record(kind == AdKind::REWARDED ? "requestAd rewarded" : "requestAd midgame");
    // The outcome is fixed at the request; changing ad_outcome afterwards affects only later ads.
    // With NEVER_ANSWERS nothing is held, so no callback comes.
    switch (ad_outcome) {
        case AdOutcome::WATCHED:
            // Started at one pump, watched at the next.
            _hold([this, callbacks] {
                if (callbacks.ad_started) callbacks.ad_started();
                _hold([callbacks] {
                    if (callbacks.ad_finished) callbacks.ad_finished();
                });
            });
            break;
        case AdOutcome::FAILS:
            _hold([callbacks] {
                if (callbacks.ad_error) callbacks.ad_error();
            });
            break;
        case AdOutcome::NEVER_ANSWERS: break;
    }
}

bool FakeWebPortal::download(std::string_view url, std::function<void(Download)> on_done) {
    _record("download " + std::string(url));
    // When the start fails, on_done is never called; the return value is the only sign.
    if (fail_download_start) return false;
    const auto it = downloads.find(url);
    // An unscripted address still gets an answer, a default Download. The answer is copied now, so
    // later changes to the script do not reach it.
    Download answer = it == downloads.end() ? Download{} : it->second;
    _hold([on_done = std::move(on_done), answer = std::move(answer)] { on_done(answer); });
    return true;
}

std::optional<std::string> FakeWebPortal::get_item(std::string_view key) const {
    // A key stored with empty text gives an empty string, not none.
    const auto it = items.find(key);
    return it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void FakeWebPortal::set_item(std::string_view key, std::string_view text) {
    _record("setItem " + std::string(key));
    items[std::string(key)] = std::string(text);
}

void FakeWebPortal::remove_item(std::string_view key) {
    _record("removeItem " + std::string(key));
    const auto it = items.find(key);
    // Removing an absent key is recorded but changes nothing.
    if (it != items.end()) items.erase(it);
}

}  // namespace game
