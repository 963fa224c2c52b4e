#include "platform/desktop/HostTexts.h"

#include "platform/engine/app/Application.h"

namespace desktop {

const HostTexts& HostTexts::current() {
    static const HostTexts english{
        "Ladder",
        "OK",
        "Cancel",
        "No program could open this",
        "More…",
        "Open",
        "Name or path",
        "The data folder is in use",
        "{folder} is in use by another game{process}. Close it, or start this one with --data-dir.",
        " (process {number})",
    };
    static const HostTexts korean{
        "사다리",
        "확인",
        "취소",
        "열 수 있는 프로그램이 없습니다",
        "더 보기…",
        "열기",
        "이름 또는 경로",
        "데이터 폴더를 사용 중입니다",
        "다른 게임{process}이 {folder} 폴더를 쓰고 있습니다. 그 게임을 닫거나, 이 게임을 --data-dir 옵션으로 "
        "시작하세요.",
        "(프로세스 {number})",
    };
    return engine::Application::getCurrentLanguage() == engine::Language::Korean ? korean : english;
}

}  // namespace desktop
