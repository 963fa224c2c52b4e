#include "qorvex/formats/locale/QXLocaleString.h"

#include "platform/engine/app/Application.h"

namespace qorvex {
namespace {

std::string inDeviceLanguage(const char* korean, const char* english) {
    return Application::getCurrentLanguage() == Language::Korean ? korean : english;
}

}  // namespace

std::string QXLocaleString::buttonDone() const {
    return inDeviceLanguage("확인", "Done");
}

std::string QXLocaleString::buttonCancel() const {
    return inDeviceLanguage("취소", "Cancel");
}

std::string QXLocaleString::buttonBack() const {
    return inDeviceLanguage("뒤로", "Back");
}

}  // namespace qorvex
