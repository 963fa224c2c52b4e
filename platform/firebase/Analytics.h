#pragma once

#include <cstdint>
#include <string>

#include "platform/firebase/App.h"
#include "platform/firebase/Future.h"

/// Usage events. The latest are kept in the local backend's table "analytics_events", and none leaves the machine.
/// For one thread.
namespace firebase::analytics {

/// Events that are logged before this are dropped.
void Initialize(const App& app);
void SetAnalyticsCollectionEnabled(bool enabled);

/// An event is counted to its session only once that has lasted this long.
void SetMinimumSessionDuration(int64_t milliseconds);
/// A pause longer than this starts a new session.
void SetSessionTimeoutDuration(int64_t milliseconds);

/// The id of this installation. It is made with the first event, and until then the future fails.
Future<std::string> GetAnalyticsInstanceId();

void LogEvent(const char* name);
void LogEvent(const char* name, const char* parameterName, int value);
void LogEvent(const char* name, const char* parameterName, double value);
void LogEvent(const char* name, const char* parameterName, const char* value);

}  // namespace firebase::analytics
