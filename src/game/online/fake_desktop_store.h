#pragma once
// A stand-in for the desktop store's client: scripted answers, a record of
// calls, answers held until run_callbacks(), failures on request. Used by
// tests and by builds with the store's tag on machines without the client.

#include <functional>
#include <map>
#include <set>

#include "game/online/desktop_store.h"
#include "game/online/fake_platform_calls.h"

namespace game {

class FakeDesktopStore : public DesktopStore, public FakePlatformCalls {
public:
    struct AvatarPixels {
        int size = 0;
        std::vector<uint8_t> rgba;
    };

    // The script.
    int start_status = 0;
    uint64_t account = 76561190000000001ull;
    std::string persona = "Store Player";
    std::vector<uint64_t> friends;
    std::map<std::string, int64_t, std::less<>> stats;
    std::map<std::string, int64_t, std::less<>> global_stats;
    // Ids the store's configuration knows, with whether each is achieved.
    std::map<std::string, bool, std::less<>> achievements;
    std::map<uint64_t, AvatarPixels> avatars;
    // Accounts whose name and avatar are cached already.
    std::set<uint64_t> cached_users;
    int user_stats_result = RESULT_OK;
    std::string global_stats_result = "ok";
    bool on_handheld = false;
    bool fail_set_achievement = false;
    bool fail_store_stats = false;
    // The text input last shown, for the test to answer.
    std::optional<TextInput> shown_input;
    // Where the game has a screen, its own keyboard stands in for the store's; it answers
    // through answer_text_input. False when it could not be shown.
    std::function<bool(const TextInput&)> text_input_screen;

    // Holds the dismissal of the text input shown.
    void dismiss_text_input(bool submitted, std::string text);
    // The dismissal at once, as the keyboard on screen closes.
    void answer_text_input(bool submitted, std::string_view text);

    StartAnswer start(int64_t app_id) override;
    void set_callbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }
    void run_callbacks() override { pump(); }
    uint64_t account_id() const override { return account; }
    std::string persona_name() const override { return persona; }
    void request_medium_avatar(uint64_t account_id) override;
    bool request_user_information(uint64_t account_id, bool name_only) override;
    std::vector<uint64_t> immediate_friends() const override { return friends; }
    void request_user_stats(uint64_t account_id) override;
    void request_global_stats(int days_of_history) override;
    std::optional<int64_t> get_stat(std::string_view name) const override;
    std::optional<int64_t> get_global_stat(std::string_view name) const override;
    bool set_stat(std::string_view name, int64_t value) override;
    bool store_stats() override;
    AchievementState get_achievement(std::string_view id) const override;
    bool set_achievement(std::string_view id) override;
    void reset_all_stats() override;
    void open_overlay_page(std::string_view url) override;
    bool is_on_handheld() const override { return on_handheld; }
    bool show_text_input(const TextInput& input) override;

private:
    Callbacks _callbacks;
    int64_t _app_id = -1;
};

}  // namespace game
