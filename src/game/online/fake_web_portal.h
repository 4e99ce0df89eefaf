#pragma once
// A stand-in for the web portal's SDK: scripted user, token, pictures and
// advertisement outcomes, a record of calls, answers held until pump().
// Used by tests and by builds with the portal's tag outside a portal page.

#include <map>

#include "game/online/fake_platform_calls.h"
#include "game/online/web_portal.h"

namespace game {

class FakeWebPortal : public WebPortal, public FakePlatformCalls {
public:
    enum class AdOutcome { WATCHED, FAILS, NEVER_ANSWERS };

    // The script.
    bool user_account_available = true;
    std::optional<User> user = User{"Portal Player", "https://portal.invalid/avatar.png"};
    std::string token = "portal-user-token";
    std::map<std::string, Download, std::less<>> downloads;
    bool fail_download_start = false;
    AdOutcome ad_outcome = AdOutcome::WATCHED;
    std::map<std::string, std::string, std::less<>> items;

    void init() override { _record("init"); }
    bool is_user_account_available() const override { return user_account_available; }
    void get_user(std::function<void(std::optional<User>)> on_user) override;
    void get_user_token(std::function<void(std::string)> on_token) override;
    void request_ad(AdKind kind, const AdCallbacks& callbacks) override;
    void gameplay_start() override { _record("gameplayStart"); }
    void gameplay_stop() override { _record("gameplayStop"); }
    void happytime() override { _record("happytime"); }
    void loading_start() override { _record("sdkGameLoadingStart"); }
    void loading_stop() override { _record("sdkGameLoadingStop"); }
    bool download(std::string_view url, std::function<void(Download)> on_done) override;
    std::optional<std::string> get_item(std::string_view key) const override;
    void set_item(std::string_view key, std::string_view text) override;
    void remove_item(std::string_view key) override;
};

}  // namespace game
