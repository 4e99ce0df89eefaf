#pragma once
// What the game asks of the web portal's SDK, our own interface to it. The
// SDK answers later through the callbacks it is handed, always on the main
// thread.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class WebPortal {
public:
    struct User {
        std::string username;
        std::string profile_picture_url;
    };
    struct Download {
        bool transfer_ok = false;
        std::map<std::string, std::string> headers;  // lower-case names
        std::vector<uint8_t> body;
    };
    enum class AdKind { REWARDED, MIDGAME };
    struct AdCallbacks {
        std::function<void()> ad_started;
        std::function<void()> ad_finished;
        std::function<void()> ad_error;
    };

    virtual ~WebPortal() = default;

    virtual void init() = 0;
    virtual bool is_user_account_available() const = 0;
    // Answers with the user, or none when nobody is signed in.
    virtual void get_user(std::function<void(std::optional<User>)> on_user) = 0;
    virtual void get_user_token(std::function<void(std::string)> on_token) = 0;
    virtual void request_ad(AdKind kind, const AdCallbacks& callbacks) = 0;

    virtual void gameplay_start() = 0;
    virtual void gameplay_stop() = 0;
    virtual void happytime() = 0;
    virtual void loading_start() = 0;
    virtual void loading_stop() = 0;

    // Fetches a picture; false when the request could not be started.
    virtual bool download(std::string_view url, std::function<void(Download)> on_done) = 0;

    // The portal's key-value store.
    virtual std::optional<std::string> get_item(std::string_view key) const = 0;
    virtual void set_item(std::string_view key, std::string_view text) = 0;
    virtual void remove_item(std::string_view key) = 0;
};

}  // namespace game
