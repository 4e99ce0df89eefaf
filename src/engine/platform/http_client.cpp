#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/signal_awaiter.h"

namespace engine {

namespace {

constexpr std::string_view LOG_DOMAIN = "net";

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool is_http_url(const std::string& url) {
    const std::string l = lower(url.substr(0, 8));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

void curl_global() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

}  // namespace

std::string HttpResponse::header(std::string_view name) const {
    auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

struct HttpClient::Transfer {
    HttpRequest* owner = nullptr;
    CURL* easy = nullptr;
    curl_slist* header_list = nullptr;
    std::string body_out;
    HttpResponse response;

    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (header_list != nullptr) curl_slist_free_all(header_list);
    }

    static size_t on_body(char* data, size_t size, size_t count, void* self) {
        static_cast<Transfer*>(self)->response.body.append(data, size * count);
        return size * count;
    }
    static size_t on_header(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string_view line(data, size * count);
        // A new status line (a redirect or "100 Continue") starts a new header block.
        if (line.rfind("HTTP/", 0) == 0) t->response.headers.clear();
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) {
                value.remove_suffix(1);
            }
            t->response.headers[lower(line.substr(0, colon))] = std::string(value);
        }
        return size * count;
    }
};

HttpClient::HttpClient() {
    curl_global();
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Channels outliving the client lose their transfers quietly.
    for (Transfer* t : _active) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), t->easy);
    }
    _active.clear();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::_start(Transfer* transfer) {
    curl_multi_add_handle(static_cast<CURLM*>(_multi), transfer->easy);
    _active.push_back(transfer);
}

void HttpClient::_cancel(Transfer* transfer) {
    auto it = std::find(_active.begin(), _active.end(), transfer);
    if (it == _active.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
    _active.erase(it);
}

void HttpClient::poll() {
    if (_active.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<std::pair<HttpRequest*, HttpResponse>>& finished = _finishing;
    finished.clear();
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(_active.begin(), _active.end(),
                               [&](const Transfer* t) { return t->easy == msg->easy_handle; });
        if (it == _active.end()) continue;
        Transfer* t = *it;
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            t->response.result = HttpResponse::Result::SUCCESS;
            t->response.status = static_cast<int>(status);
        } else {
            t->response.result = code == CURLE_OPERATION_TIMEDOUT ? HttpResponse::Result::TIMEOUT
                                 : code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST
                                     ? HttpResponse::Result::CANT_CONNECT
                                     : HttpResponse::Result::FAILED;
            t->response.status = 0;
            log::debug(LOG_DOMAIN, "request failed: {}", curl_easy_strerror(code));
        }
        curl_multi_remove_handle(multi, t->easy);
        _active.erase(it);
        finished.emplace_back(t->owner, std::move(t->response));
    }
    // Completed outside curl's message loop: a waiting task may send the next request at once.
    // A listener may free another channel meanwhile: its entry is then cleared.
    for (size_t i = 0; i < finished.size(); ++i) {
        HttpRequest* owner = std::exchange(finished[i].first, nullptr);
        if (owner != nullptr) owner->_finish(std::move(finished[i].second));
    }
    finished.clear();
}

std::string HttpClient::percent_encode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

HttpRequest::HttpRequest(HttpClient& client, double timeout_seconds) : _client(client), _timeout(timeout_seconds) {}

HttpRequest::~HttpRequest() {
    if (_transfer) _client._cancel(_transfer.get());
    for (auto& entry : _client._finishing) {
        if (entry.first == this) entry.first = nullptr;
    }
}

bool HttpRequest::send(Method method, const std::string& url, const std::vector<std::string>& headers,
                       const std::string& body) {
    if (busy()) return false;
    if (!is_http_url(url)) {
        log::error(LOG_DOMAIN, "refusing a request to an address that is not http or https");
        return false;
    }
    auto t = std::make_unique<HttpClient::Transfer>();
    t->owner = this;
    t->easy = curl_easy_init();
    if (t->easy == nullptr) return false;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClient::Transfer::on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpClient::Transfer::on_header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (_timeout > 0.0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout * 1000.0));
    for (const std::string& h : headers) t->header_list = curl_slist_append(t->header_list, h.c_str());
    // No "Expect: 100-continue" round trip for bodies.
    t->header_list = curl_slist_append(t->header_list, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->header_list);
    switch (method) {
        case Method::GET: break;
        case Method::POST:
        case Method::PUT:
        case Method::DELETE:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST,
                             method == Method::POST  ? "POST"
                             : method == Method::PUT ? "PUT"
                                                     : "DELETE");
            if (method != Method::DELETE || !body.empty()) {
                t->body_out = body;
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body_out.c_str());
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->body_out.size()));
            }
            break;
    }
    _transfer = std::move(t);
    _client._start(_transfer.get());
    return true;
}

Task<HttpResponse> HttpRequest::request(Method method, std::string url, std::vector<std::string> headers,
                                        std::string body) {
    if (!send(method, url, headers, body)) co_return HttpResponse{};
    HttpResponse response = co_await completed;
    co_return response;
}

Task<> HttpRequest::wait_until_free() {
    while (busy()) co_await completed;
}

void HttpRequest::cancel() {
    if (!_transfer) return;
    _client._cancel(_transfer.get());
    HttpResponse r;
    r.result = HttpResponse::Result::CANCELLED;
    _finish(std::move(r));
}

void HttpRequest::_finish(HttpResponse response) {
    // The transfer ends before the announcement, so that a listener may send again.
    _transfer.reset();
    completed.emit(std::move(response));
}

}  // namespace engine
