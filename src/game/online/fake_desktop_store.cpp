/*
 * Plays the desktop store's client from scripted fields. Requests that answer later put a closure
 * in the held queue, and run_callbacks delivers it through the registered callbacks; getters and
 * setters work on the scripted maps at once. Calls that start, request or change something are
 * recorded, while the plain getters are not.
 */
#include "game/online/fake_desktop_store.h"

#include <string>

namespace game {

DesktopStore::StartAnswer FakeDesktopStore::start(int64_t app_id) {
    _record("start " + std::to_string(app_id));
    // Kept even when the scripted status is a failure; later answers carry this id, which is -1
    // before start.
    _app_id = app_id;
    return {start_status, start_status == 0 ? "ok" : "failed"};
}

void FakeDesktopStore::request_medium_avatar(uint64_t account_id) {
    _record("request_medium_avatar " + std::to_string(account_id));
    const auto it = avatars.find(account_id);
    if (it == avatars.end()) return;  // never answers
    // The pixels are copied now, so changing the script before the pump does not alter this
    // answer.
    _hold([this, account_id, pixels = it->second] {
        if (_callbacks.avatar_loaded) _callbacks.avatar_loaded(account_id, pixels.size, pixels.rgba);
    });
}

bool FakeDesktopStore::request_user_information(uint64_t account_id, bool name_only) {
    _record("request_user_information " + std::to_string(account_id) + (name_only ? " name" : " name_and_avatar"));
    if (cached_users.count(account_id) > 0) return false;
    // Marked as cached when requested, not when answered: a second request before the pump already
    // returns false and holds no further answer. A name-only request marks the account too.
    cached_users.insert(account_id);
    _hold([this, account_id] {
        if (_callbacks.persona_state_changed) _callbacks.persona_state_changed(account_id, 1);
    });
    return true;
}

void FakeDesktopStore::request_user_stats(uint64_t account_id) {
    _record("request_user_stats " + std::to_string(account_id));
    // The result code is read when the answer is delivered, so a test may still change it after
    // the request.
    _hold([this, account_id] {
        if (_callbacks.user_stats_received) _callbacks.user_stats_received(_app_id, user_stats_result, account_id);
    });
}

void FakeDesktopStore::request_global_stats(int days_of_history) {
    _record("request_global_stats " + std::to_string(days_of_history));
    _hold([this] {
        if (_callbacks.global_stats_received) _callbacks.global_stats_received(_app_id, global_stats_result);
    });
}

std::optional<int64_t> FakeDesktopStore::get_stat(std::string_view name) const {
    const auto it = stats.find(name);
    return it == stats.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

std::optional<int64_t> FakeDesktopStore::get_global_stat(std::string_view name) const {
    const auto it = global_stats.find(name);
    return it == global_stats.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

bool FakeDesktopStore::set_stat(std::string_view name, int64_t value) {
    _record("set_stat " + std::string(name) + " " + std::to_string(value));
    // Visible to get_stat at once, whether or not store_stats is called or succeeds.
    stats[std::string(name)] = value;
    return true;
}

bool FakeDesktopStore::store_stats() {
    _record("store_stats");
    return !fail_store_stats;
}

DesktopStore::AchievementState FakeDesktopStore::get_achievement(std::string_view id) const {
    const auto it = achievements.find(id);
    // An id not in the map gives known = false, which differs from a known id not yet achieved.
    if (it == achievements.end()) return {};
    return {true, it->second};
}

bool FakeDesktopStore::set_achievement(std::string_view id) {
    _record("set_achievement " + std::string(id));
    if (fail_set_achievement) return false;
    // An id the script did not list becomes known as well as achieved.
    achievements[std::string(id)] = true;
    return true;
}

void FakeDesktopStore::reset_all_stats() {
    _record("reset_all_stats");
    // Names stay in the maps, so get_stat then gives 0 rather than none and achievements remain
    // known. Global statistics are left alone.
    for (auto& [name, value] : stats) value = 0;
    for (auto& [id, achieved] : achievements) achieved = false;
}

void FakeDesktopStore::open_overlay_page(std::string_view url) {
    _record("open_overlay_page " + std::string(url));
}

bool FakeDesktopStore::show_text_input(const TextInput& input) {
    _record(std::string("show_text_input ") + (input.password ? "password " : "normal ") +
            std::to_string(input.max_length));
    // Set before the screen is asked, so it holds the input even when showing it fails.
    shown_input = input;
    return text_input_screen ? text_input_screen(input) : true;
}

void FakeDesktopStore::answer_text_input(bool submitted, std::string_view text) {
    if (_callbacks.text_input_dismissed) _callbacks.text_input_dismissed(submitted, text, _app_id);
}

void FakeDesktopStore::dismiss_text_input(bool submitted, std::string text) {
    // Owns its text because delivery waits for the pump, whereas answer_text_input can pass a view
    // straight through.
    _hold([this, submitted, text = std::move(text)] {
        if (_callbacks.text_input_dismissed) _callbacks.text_input_dismissed(submitted, text, _app_id);
    });
}

}  // namespace game
