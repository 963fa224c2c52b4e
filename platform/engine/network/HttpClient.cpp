#include "platform/engine/network/HttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <memory>
#include <thread>

#include "platform/engine/app/Director.h"
#include "platform/engine/app/Scheduler.h"

namespace engine {
namespace {

constexpr char protocols[] = "http,https";
constexpr long connectSeconds = 30;
constexpr long stalledSeconds = 60;
constexpr long maxRedirects = 10;

/// What a worker needs of a request, copied because its owner may change the request meanwhile.
struct Transfer {
    std::string url;
    HttpRequest::Type type;
    std::vector<std::string> headers;
    std::string body;
};

struct Outcome {
    long status = 0;
    std::string data;
    std::string error;
};

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

/// libcurl would guess, and take the first folder of a path for the host.
bool namesHost(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.size() > scheme.size() && strncasecmp(url.data(), scheme.data(), scheme.size()) == 0) {
            return url[scheme.size()] != '/';
        }
    }
    return false;
}

HeaderList makeHeaderList(const std::vector<std::string>& lines) {
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (std::string line : lines) {
        // A line break would let a value add headers of its own.
        if (line.find_first_of("\r\n") != std::string::npos) continue;
        // To libcurl "name:" removes a header, and "name;" sends an empty one.
        if (!line.empty() && line.find(':') == line.size() - 1) line.back() = ';';
        list = curl_slist_append(list, line.c_str());
    }
    return {list, curl_slist_free_all};
}

void setMethod(CURL* curl, const Transfer& transfer) {
    using Type = HttpRequest::Type;
    if (transfer.type == Type::Post || transfer.type == Type::Put) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, transfer.body.data());
    }
    if (transfer.type == Type::Put) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    if (transfer.type == Type::Delete) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
}

size_t appendData(char* bytes, size_t size, size_t count, void* data) {
    static_cast<std::string*>(data)->append(bytes, size * count);
    return size * count;
}

Outcome perform(const Transfer& transfer) {
    if (!namesHost(transfer.url)) return {0, {}, "the URL names no http or https host"};
    const HeaderList headers = makeHeaderList(transfer.headers);
    const Handle handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    if (!curl) return {0, {}, curl_easy_strerror(CURLE_FAILED_INIT)};

    Outcome outcome;
    curl_easy_setopt(curl, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &outcome.data);
    setMethod(curl, transfer);

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) outcome.error = curl_easy_strerror(code);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    return outcome;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static auto* const instance = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return new HttpClient;
    }();
    return instance;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    queue_.emplace_back(request);
    if (queue_.size() == 1) start(request, &HttpClient::queuedRequestDidEnd);
}

void HttpClient::sendImmediate(HttpRequest* request) {
    if (!request) return;
    ++immediateCount_;
    start(request, &HttpClient::immediateRequestDidEnd);
}

void HttpClient::start(HttpRequest* request, void (HttpClient::*didEnd)()) {
    // The worker only carries the reference: its release, and with it the callback's end, is for the rendering thread.
    request->retain();
    const auto deliver = [this, request, didEnd](const Outcome& outcome) {
        const auto response =
            makeRef<HttpResponse>(adopt(request), static_cast<int>(outcome.status), outcome.data, outcome.error);
        (this->*didEnd)();
        // A copy, because the callback may clear itself.
        if (const auto callback = request->getResponseCallback()) callback(this, response);
    };

    Transfer transfer{request->getUrl(), request->getRequestType(), request->getHeaders(), request->getRequestData()};
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::thread([scheduler, deliver, transfer = std::move(transfer)] {
        scheduler->performOnRenderingThread([deliver, outcome = perform(transfer)] { deliver(outcome); });
    }).detach();
}

void HttpClient::queuedRequestDidEnd() {
    queue_.pop_front();
    if (!queue_.empty()) start(queue_.front(), &HttpClient::queuedRequestDidEnd);
}

void HttpClient::immediateRequestDidEnd() {
    --immediateCount_;
}

}  // namespace engine
