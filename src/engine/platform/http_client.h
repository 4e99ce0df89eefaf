#pragma once
// HTTP over libcurl's multi interface, driven by poll() once per frame: nothing
// blocks. An HttpRequest is a channel that carries one request at a time; a
// coroutine sends on it and suspends until the answer (or its failure) is in.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace engine {

struct HttpResponse {
    enum class Result { SUCCESS, TIMEOUT, CANT_CONNECT, FAILED, CANCELLED };

    Result result = Result::FAILED;
    // The status line's code; 0 when no answer came.
    int status = 0;
    // By lower-case name; a repeated header keeps its last value.
    std::map<std::string, std::string> headers;
    std::string body;

    bool transport_ok() const { return result == Result::SUCCESS; }
    // The transport worked and the status is 200 to 299.
    bool is_success() const { return transport_ok() && status >= 200 && status <= 299; }
    bool is_error_status() const { return transport_ok() && status >= 400; }
    // The value of a header by any-case name; empty when absent.
    std::string header(std::string_view name) const;
};

class HttpRequest;

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Moves every transfer on and completes the finished ones (their channels announce it).
    void poll();
    // Transfers under way.
    size_t active_count() const { return _active.size(); }

    // Percent-encodes everything but unreserved characters (letters, digits, "-._~").
    static std::string percent_encode(std::string_view text);

private:
    friend class HttpRequest;
    struct Transfer;
    void _start(Transfer* transfer);
    void _cancel(Transfer* transfer);

    void* _multi = nullptr;
    std::vector<Transfer*> _active;
    // Finished in this poll and not yet announced.
    std::vector<std::pair<HttpRequest*, HttpResponse>> _finishing;
};

class HttpRequest {
public:
    enum class Method { GET, POST, PUT, DELETE };

    // timeout_seconds 0 waits as long as the server takes.
    explicit HttpRequest(HttpClient& client, double timeout_seconds = 0.0);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    double timeout() const { return _timeout; }
    void set_timeout(double seconds) { _timeout = seconds; }
    bool busy() const { return _transfer != nullptr; }

    // Starts a request; false (and nothing sent) while another is under way or the address is not http(s).
    bool send(Method method, const std::string& url, const std::vector<std::string>& headers,
              const std::string& body = {});
    // Sends and suspends until the answer; a busy channel gives FAILED at once.
    Task<HttpResponse> request(Method method, std::string url, std::vector<std::string> headers, std::string body = {});
    // Suspends until the running request (if any) has finished.
    Task<> wait_until_free();
    // Abandons the running request; it completes with CANCELLED.
    void cancel();

    // Announced once per request when it has finished, with its response.
    Signal<HttpResponse> completed;

private:
    friend class HttpClient;
    void _finish(HttpResponse response);

    HttpClient& _client;
    double _timeout;
    std::unique_ptr<HttpClient::Transfer> _transfer;
};

}  // namespace engine
