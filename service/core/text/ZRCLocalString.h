/*
 * Supplies fixed labels, button captions and messages, each as a static function that hands a
 * Korean and an English literal to `choose`. The answer is a string of its own, so text already on
 * a screen does not follow a later change of language until it is asked for again.
 */
#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"
#include "service/Namespace.h"

namespace service {

/// The texts of the service screens that are in no string table. They exist in Korean and English only, and each call
/// looks at the language anew.
class ZRCLocalString : public QXObject {
    QX_KIND(ZRCLocalString, QXObject)
    QX_SINGLETON(ZRCLocalString)

public:
    // Korean comes first. Both arguments have the same type, so swapped ones still compile and
    // show each language the other's wording.
    static std::string singIn() { return choose("로그인", "Sing In"); }
    static std::string singOut() { return choose("로그아웃", "Sign Out"); }
    static std::string tag() { return choose("태그", "Tag"); }
    static std::string title() { return choose("제목", "Title"); }
    static std::string description() { return choose("설명", "Description"); }
    static std::string location() { return choose("위치", "Location"); }
    static std::string year() { return choose("년", "Year"); }
    static std::string category() { return choose("카테고리", "Category"); }
    static std::string like() { return choose("좋아요", "Like"); }
    static std::string dislike() { return choose("싫어요", "Dislike"); }
    static std::string main() { return choose("메인", "Main"); }
    static std::string search() { return choose("검색", "Search"); }
    static std::string setting() { return choose("설정", "Setting"); }
    static std::string download() { return choose("다운로드", "Download"); }

    // `ZRCStringUtils::buttonDone` and `buttonCancel` hold the same wordings as this one and the
    // next, so a change here has to be made there too.
    static std::string BUTTON_done() { return choose("확인", "Done"); }
    static std::string BUTTON_cancel() { return choose("취소", "Cancel"); }
    static std::string BUTTON_edit() { return choose("변경", "Edit"); }
    static std::string BUTTON_delete() { return choose("삭제", "Delete"); }
    static std::string BUTTON_add() { return choose("추가", "Add"); }
    static std::string BUTTON_upload() { return choose("업로드", "Upload"); }
    static std::string BUTTON_menu() { return choose("메뉴", "Menu"); }

    // The name stays in Latin letters in both languages; only the word for "App" differs.
    static std::string zentribApp() { return choose("Zentrib 앱", "Zentrib App"); }
    static std::string zentribPlusApp() { return choose("Zentrib Plus 앱", "Zentrib Plus App"); }

    static std::string MESSAGE_delete() { return choose("삭제되었습니다.", "Has been deleted."); }
    static std::string MESSAGE_edit() { return choose("수정되었습니다.", "It is changed."); }
    static std::string MESSAGE_input_title() { return choose("타이틀을 입력해주세요.", "Please enter the title."); }
    static std::string MESSAGE_upload() { return choose("업로드를 완료했습니다.", "Upload completed."); }

protected:
    /// By the language code.
    static std::string choose(const char* korean, const char* english);
};

}  // namespace service
