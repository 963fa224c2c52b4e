/*
 * Keeps the texts that the app supplies in a map by index, and turns the error code of a failed
 * list into a message in the chosen language. Setting a text again replaces the earlier one.
 */
#include "community/data/ZRNLocalString.h"

#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"

namespace community {

std::string ZRNLocalString::userString(int index) const {
    // Uses find because the method is const; a lookup must not add an entry for an unset index.
    const auto found = userStrings_.find(index);
    return found != userStrings_.end() ? found->second : "";
}

void ZRNLocalString::setUserString(int index, std::string text) {
    userStrings_[index] = std::move(text);
}

std::string ZRNLocalString::MESSAGE_list_failed(long errorCode) {
    // Each reason carries both languages, since the choice is made at each call and not when the
    // table is built. A new error code needs only a new row.
    static constexpr struct {
        long code;
        const char* korean;
        const char* english;
    } reasons[] = {
        {QXFBFSErrorCode::unreachable,
         "목록을 불러오지 못했습니다. 커뮤니티 서버에 연결할 수 없거나 서버가 제때 응답하지 않았습니다. 나중에 다시 "
         "해 보세요.",
         "The list could not be loaded: the community server could not be reached, or did not answer in time. Try "
         "again later."},
        {QXFBFSErrorCode::untrusted,
         "목록을 불러오지 못했습니다. 연결된 서버가 설정에서 신뢰하는 커뮤니티 서버가 아닙니다.",
         "The list could not be loaded: this is not the community server that the settings trust."},
        {QXFBFSErrorCode::serverFailed,
         "목록을 불러오지 못했습니다. 커뮤니티 서버가 요청을 처리하지 못했습니다. 나중에 다시 해 보세요.",
         "The list could not be loaded: the community server could not answer the request. Try again later."},
        {QXFBFSErrorCode::notAllowed, "목록을 불러오지 못했습니다. 커뮤니티 서버가 허락하지 않았습니다.",
         "The list could not be loaded: the community server did not allow it."},
        {QXFBFSErrorCode::unstorableText,
         "목록을 불러오지 못했습니다. 검색어에 보낼 수 없는 문자(NUL 또는 UTF-8이 아닌 바이트)가 있습니다.",
         "The list could not be loaded: the search holds a character that cannot be sent (a NUL, or bytes that are "
         "not UTF-8)."},
    };
    for (const auto& reason : reasons) {
        if (reason.code == errorCode) return choose(reason.korean, reason.english);
    }
    // Reached by each code without a row, so an unknown error still gets a general message.
    return choose("목록을 읽지 못했습니다. 나중에 다시 해 보세요.", "The list could not be read. Try again later.");
}

}  // namespace community
