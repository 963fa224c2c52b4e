/*
 * Answers the Korean text only for the language code "ko", otherwise the English.
 */
#include "service/core/text/ZRCLocalString.h"

#include "platform/engine/app/Application.h"

namespace service {

std::string ZRCLocalString::choose(const char* korean, const char* english) {
    return Application::getCurrentLanguageCode() == "ko" ? korean : english;
}

}  // namespace service
