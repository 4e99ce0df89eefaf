#pragma once
// What the game asks of the desktop store's client, our own interface to it.
// Every answer that comes later arrives through the callbacks, and only
// while run_callbacks() runs (the platform layer calls it once per frame).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DesktopStore {
public:
    struct StartAnswer {
        int status = 0;  // 0 on success
        std::string text;
    };
    struct AchievementState {
        bool known = false;  // the store's configuration has the id
        bool achieved = false;
    };
    struct TextInput {
        bool password = false;
        bool one_line = true;
        std::string description;
        int max_length = 0;
        std::string text;
    };
    struct Callbacks {
        // (account, square size in pixels, RGBA bytes)
        std::function<void(uint64_t, int, const std::vector<uint8_t>&)> avatar_loaded;
        // (account, change flags)
        std::function<void(uint64_t, int)> persona_state_changed;
        // (game id, result code, account); result 1 is success
        std::function<void(int64_t, int, uint64_t)> user_stats_received;
        // (game id, result text; "ok" on success)
        std::function<void(int64_t, std::string_view)> global_stats_received;
        // (submitted, entered text, application id)
        std::function<void(bool, std::string_view, int64_t)> text_input_dismissed;
    };
    static constexpr int RESULT_OK = 1;

    virtual ~DesktopStore() = default;

    // Starts the client for the application; statistics are not fetched by themselves.
    virtual StartAnswer start(int64_t app_id) = 0;
    virtual void set_callbacks(Callbacks callbacks) = 0;
    // Delivers the answers that are pending.
    virtual void run_callbacks() = 0;

    virtual uint64_t account_id() const = 0;
    virtual std::string persona_name() const = 0;
    virtual void request_medium_avatar(uint64_t account) = 0;
    // Name and avatar; true when a request started, false when it is cached already.
    virtual bool request_user_information(uint64_t account, bool name_only) = 0;
    virtual std::vector<uint64_t> immediate_friends() const = 0;

    virtual void request_user_stats(uint64_t account) = 0;
    virtual void request_global_stats(int days_of_history) = 0;
    virtual std::optional<int64_t> get_stat(std::string_view name) const = 0;
    virtual std::optional<int64_t> get_global_stat(std::string_view name) const = 0;
    virtual bool set_stat(std::string_view name, int64_t value) = 0;
    // Uploads statistics and achievements; false when that failed.
    virtual bool store_stats() = 0;
    virtual AchievementState get_achievement(std::string_view id) const = 0;
    virtual bool set_achievement(std::string_view id) = 0;
    // Resets every statistic, achievements included.
    virtual void reset_all_stats() = 0;

    virtual void open_overlay_page(std::string_view url) = 0;
    virtual bool is_on_handheld() const = 0;
    virtual bool show_text_input(const TextInput& input) = 0;
};

}  // namespace game
