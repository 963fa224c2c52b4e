#include "qorvex/firebase/QXFirebaseAnalytics.h"

#include "platform/firebase/Analytics.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

namespace analytics = firebase::analytics;

constexpr int minimumSessionMilliseconds = 10 * 1000;
constexpr int sessionTimeoutMilliseconds = 30 * 60 * 1000;

}  // namespace

void QXFirebaseAnalytics::prepareAnalytics() {
    QXJni::staticCall("com/qorvex/firebase/QXFirebaseAnalytics", "prepareAnalytics");

    const firebase::App* app = QXFirebase::Instance()->app();
    if (!app) {
        QX_DEBUG_LOG("[QXFirebaseAnalytics Error] *app is null");
        return;
    }

    analytics::Initialize(*app);
    QX_DEBUG_LOG("Enabling data collection.");
    analytics::SetAnalyticsCollectionEnabled(true);
    analytics::SetMinimumSessionDuration(minimumSessionMilliseconds);
    analytics::SetSessionTimeoutDuration(sessionTimeoutMilliseconds);

    // Launch does not wait for the id, so it is usually still pending here.
    QX_DEBUG_LOG("Get App Instance ID...");
    const auto instanceId = analytics::GetAnalyticsInstanceId();
    // Read once: the id may arrive between two looks, and both lines must tell of the same moment.
    const firebase::FutureStatus status = instanceId.status();
    QX_DEBUG_LOG("future_result.status() : %d ", static_cast<int>(status));
    const std::string* id = status == firebase::FutureStatus::Complete ? instanceId.result() : nullptr;
    if (id) {
        QX_DEBUG_LOG("Analytics Instance ID %s", id->c_str());
    } else {
        QX_DEBUG_LOG("ERROR: Failed to fetch Analytics Instance ID %s (%d)", instanceId.error_message().c_str(),
                     instanceId.error());
    }
}

void QXFirebaseAnalytics::logEvent(const std::string& name) {
    analytics::LogEvent(name.c_str());
}

void QXFirebaseAnalytics::logEvent(const std::string& name, const std::string& parameterName, const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Int: return analytics::LogEvent(name.c_str(), parameterName.c_str(), value.asInt());
    case Value::Kind::Double: return analytics::LogEvent(name.c_str(), parameterName.c_str(), value.asDouble());
    default: return analytics::LogEvent(name.c_str(), parameterName.c_str(), value.asString().c_str());
    }
}

}  // namespace qorvex
