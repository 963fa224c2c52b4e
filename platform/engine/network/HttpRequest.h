#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

/// What `HttpClient` sends. Make one with `makeRef<HttpRequest>()`.
class HttpRequest : public Ref {
public:
    enum class Type { Get = 0, Post = 1, Put = 2, Delete = 3 };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    /// A name that is none of the four, in capitals, counts as GET.
    static Type typeOfMethod(const std::string& method) {
        if (method == "POST") return Type::Post;
        if (method == "PUT") return Type::Put;
        return method == "DELETE" ? Type::Delete : Type::Get;
    }

    /// Sent byte for byte, so the caller escapes it.
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    /// Lines of the form "name:value".
    void setHeaders(std::vector<std::string> lines) { headers_ = std::move(lines); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    /// The body of a POST or PUT, which may be empty.
    void setRequestData(std::string bytes) { requestData_ = std::move(bytes); }
    const std::string& getRequestData() const { return requestData_; }

    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    void setUserData(void* userData) { userData_ = userData; }
    void* getUserData() const { return userData_; }

    /// Read at delivery, so clearing it drops a reply that is on its way.
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::Get;
    std::vector<std::string> headers_;
    std::string requestData_;
    std::string tag_;
    void* userData_ = nullptr;
    Callback callback_;
};

}  // namespace engine
