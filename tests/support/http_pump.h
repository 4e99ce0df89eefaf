#pragma once
// Blocking calls over the polled HTTP client, for tests: each polls until its
// answer is in or ten seconds have passed.

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/task_list.h"
#include "engine/platform/http_client.h"

namespace test_support {

inline engine::HttpResponse http_call(engine::HttpClient& client, engine::HttpRequest::Method method,
                                      const std::string& url, const std::vector<std::string>& headers,
                                      const std::string& body = {}) {
    engine::HttpRequest channel(client, 10.0);
    if (!channel.send(method, url, headers, body)) return {};
    std::optional<engine::HttpResponse> out;
    engine::Connection c = channel.completed.connect([&](engine::HttpResponse r) { out = std::move(r); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!out && std::chrono::steady_clock::now() < end) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return out.value_or(engine::HttpResponse{});
}

}  // namespace test_support
