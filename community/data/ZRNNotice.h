#pragma once

#include <string>

#include "community/Namespace.h"

namespace community {

/// The one door of the community's notices: an alert that only informs, and outlives whoever shows it. It is closed by
/// the system's own word for OK, as the sign-in's dialogs are, so that every notice of the community is dismissed with
/// one word.
void showNotice(const std::string& message);

}  // namespace community
