#include "platform/desktop/HostTexts.h"

#include "platform/engine/app/Application.h"

namespace desktop {

const HostTexts& HostTexts::current() {
    static const HostTexts english{"Ladder", "OK",   "Cancel",      "No program could open this",
                                   "More…",  "Open", "Name or path"};
    static const HostTexts korean{"사다리",   "확인", "취소",          "열 수 있는 프로그램이 없습니다",
                                  "더 보기…", "열기", "이름 또는 경로"};
    return engine::Application::getCurrentLanguage() == engine::Language::Korean ? korean : english;
}

}  // namespace desktop
