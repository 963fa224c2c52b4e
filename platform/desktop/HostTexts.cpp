/*
 * Supplies the host's dialog and window texts as two complete sets, one English and one Korean.
 * Both are built on the first call and live until the program ends, while the choice between them
 * is made anew on each call.
 */
#include "platform/desktop/HostTexts.h"

#include "platform/engine/app/Application.h"

namespace desktop {

const HostTexts& HostTexts::current() {
    // The strings fill the struct's fields by position, so they must keep the order of the
    // declarations in the header, in both tables. A string put in the wrong place still compiles.
    // Literals without a comma between them are one text.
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
        "The community settings are refused",
        "The settings file names a community server, but not both its URI and its authority. Give it "
        "community.server.uri and community.server.authority, or neither, and start the game again.",
        "The community server's URI in the settings file is not of the form postgresql://HOST:PORT/DATABASE. Correct "
        "community.server.uri, and start the game again.",
        "The community server's URI in the settings file has parameters that could ask for less than a verified TLS "
        "connection: only ?sslmode=verify-full may follow the database. Correct community.server.uri, and start the "
        "game again.",
    };
    // Here "{process}" comes before "{folder}", the reverse of the English, so the marks have to
    // be replaced by name and not by order.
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
        "커뮤니티 설정을 쓸 수 없습니다",
        "설정 파일이 커뮤니티 서버를 지정하지만, 그 URI와 인증 기관을 모두 주지는 않았습니다. community.server.uri와 "
        "community.server.authority를 모두 주거나 둘 다 빼고, 게임을 다시 시작하세요.",
        "설정 파일에 있는 커뮤니티 서버의 URI가 postgresql://HOST:PORT/DATABASE 형식이 아닙니다. "
        "community.server.uri를 고치고, 게임을 다시 시작하세요.",
        "설정 파일에 있는 커뮤니티 서버의 URI에 검증된 TLS 연결보다 약한 연결을 요청할 수 있는 매개변수가 있습니다. "
        "데이터베이스 이름 뒤에는 ?sslmode=verify-full만 올 수 있습니다. community.server.uri를 고치고, 게임을 다시 "
        "시작하세요.",
    };
    // A caller that keeps the reference keeps the old language if it changes later.
    return engine::Application::getCurrentLanguage() == engine::Language::Korean ? korean : english;
}

}  // namespace desktop
