#pragma once

#include <map>
#include <string>

#include "community/Namespace.h"
#include "service/core/text/ZRCLocalString.h"

namespace community {

/// The indices under which the hosting app may supply texts.
namespace ZRNUserString {
inline constexpr int editorButton = 0;
inline constexpr int appTitle = 1;
/// The line above the code on the share card.
inline constexpr int shareCodeCaption = 2;
inline constexpr int firstHistorySegment = 3;
inline constexpr int secondHistorySegment = 4;
inline constexpr int thirdHistorySegment = 5;
inline constexpr int appIconFile = 6;
}  // namespace ZRNUserString

/// The community's own fixed texts, and those that the hosting app supplies.
class ZRNLocalString : public ZRCLocalString {
    QX_KIND(ZRNLocalString, ZRCLocalString)
    QX_SINGLETON(ZRNLocalString)

public:
    /// Empty until the app has set it.
    std::string userString(int index) const;
    void setUserString(int index, std::string text);

    static std::string google() { return choose("구글", "Google"); }
    static std::string zentribPlusLoginTitle() { return choose("Zentrib Plus 로그인", "Zentrib Plus Login"); }
    static std::string zentribPlusLoginDescription() {
        return choose("로그인 후 사용이 가능합니다.", "You can use it after logging in.");
    }
    static std::string MESSAGE_vote() { return choose("투표를 완료했습니다.", "You have completed your vote."); }
    static std::string MESSAGE_cannot_save() {
        return choose("변경 내용을 저장하지 못했습니다. 기기의 저장 공간이 부족할 수 있습니다.",
                      "The change could not be saved. The device may be out of storage space.");
    }
    static std::string MESSAGE_not_allowed() {
        return choose("커뮤니티 서버가 이 변경을 허락하지 않았습니다. 세트는 만든 사람만 바꿀 수 있습니다.",
                      "The community server did not allow this change. Only the set's owner can change it.");
    }
    static std::string MESSAGE_past_bound() {
        return choose("커뮤니티 서버가 이 변경을 받지 않았습니다. 계정마다 세트는 500개, 세트 하나는 64KB까지입니다.",
                      "The community server did not take this change. An account keeps at most 500 sets, and a set "
                      "holds at most 64 KB.");
    }
    static std::string MESSAGE_server_unreachable() {
        return choose("커뮤니티 서버에 연결하지 못해 변경 내용이 저장되지 않았을 수 있습니다. 나중에 확인해 보세요.",
                      "The community server could not be reached, so the change may not have been saved. Check again "
                      "later.");
    }
    /// The community server failed the change for a reason of its own, and did not make it.
    static std::string MESSAGE_server_failed() {
        return choose("커뮤니티 서버가 변경 내용을 처리하지 못해 저장하지 않았습니다. 나중에 다시 해 보세요.",
                      "The community server could not take the change, so it was not saved. Try again later.");
    }
    /// The server that answered is not the one that the settings trust, and was sent nothing.
    static std::string MESSAGE_server_untrusted() {
        return choose("연결된 서버가 설정에서 신뢰하는 커뮤니티 서버가 아니어서 변경 내용을 저장하지 않았습니다.",
                      "This is not the community server that the settings trust, so the change was not saved.");
    }
    /// A text of the change holds a character that no store keeps, so it was not sent; the same text never will be.
    static std::string MESSAGE_unstorable_text() {
        return choose(
            "글에 저장할 수 없는 문자(NUL 또는 UTF-8이 아닌 바이트)가 있어 변경 내용을 보내지 않았습니다. 그 "
            "문자를 지우고 다시 해 보세요.",
            "The text holds a character that cannot be stored (a NUL, or bytes that are not UTF-8), so the "
            "change was not sent. Remove it and try again.");
    }
    /// A set that was never shared, which nothing on the server can count a vote for.
    static std::string MESSAGE_set_unshared() {
        return choose("공유되지 않은 세트라서 투표를 보내지 않았습니다.",
                      "This set has not been shared, so the vote was not sent.");
    }
    /// A vote that the community server has counted before, as from another device of the same account.
    static std::string MESSAGE_vote_counted() {
        return choose("이 계정은 올해 이 세트에 이미 같은 투표를 했습니다.",
                      "This account has already voted this way on this set this year.");
    }
    /// A set that was deleted, here or elsewhere, before a change of it could be stored.
    static std::string MESSAGE_set_gone() {
        return choose("이 세트는 삭제되어 더 이상 없습니다.", "This set has been deleted and no longer exists.");
    }

    /// The device's own store of the community could not be read, and was set aside for a new one.
    static std::string MESSAGE_store_set_aside() {
        return choose(
            "이 기기에 저장된 커뮤니티 데이터가 손상되어 읽을 수 없었습니다. 손상된 파일은 데이터 폴더에 "
            "따로 보관했고, 커뮤니티는 새로 시작합니다.",
            "The community data saved on this device was damaged and could not be read. The damaged file "
            "was kept aside in the data folder, and the community starts anew.");
    }

    /// Why a list of sets or codes shows nothing: it could not be read, for the reason that the error's code gives.
    static std::string MESSAGE_list_failed(long errorCode);

private:
    std::map<int, std::string> userStrings_;
};

}  // namespace community
