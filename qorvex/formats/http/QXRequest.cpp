#include "qorvex/formats/http/QXRequest.h"

#include "qorvex/formats/http/QXURL.h"
#include "qorvex/foundation/values/LeafText.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {

void QXRequest::setURL(QXURL* url) {
    url_ = url;
}

QXURLResponse* QXRequest::syncExec() {
    return nullptr;
}

void QXRequest::asyncExec(QXURLConnectionDelegate* /*delegate*/) {}

void QXRequest::setHTTPHeader(const std::string& name, QXValue* value) {
    if (value) {
        headers_[name] = value;
    } else {
        headers_.erase(name);
    }
}

void QXRequest::addHTTPHeader(const std::string& name, QXValue* value) {
    if (!value) return;
    const QXValue* earlier = valueForHTTPHeaderField(name);
    setHTTPHeader(name, earlier ? QXValue::Create()->init(earlier->asString() + ',' + value->asString()) : value);
}

QXValue* QXRequest::valueForHTTPHeaderField(const std::string& name) const {
    const auto found = headers_.find(name);
    return found != headers_.end() ? found->second.get() : nullptr;
}

std::vector<std::string> QXRequest::allHTTPHeader() const {
    std::vector<std::string> lines;
    lines.reserve(headers_.size());
    for (const auto& [name, value] : headers_) lines.push_back(name + ':' + value->asString());
    return lines;
}

void QXRequest::addHTTPParameter(const std::string& name, Ref* object) {
    parameters_[name] = object;
}

QXData* QXRequest::getHTTPBody() const {
    if (parameters_.empty()) return nullptr;
    std::string query;
    for (const auto& [name, object] : parameters_) {
        if (!query.empty()) query += '&';
        query += name + '=';
        const auto* data = kindCast<QXData>(object.get());
        query += data ? std::string(data->view()) : leafText(object).value_or("");
    }
    return QXData::Create()->init(query.data(), query.size());
}

}  // namespace qorvex
