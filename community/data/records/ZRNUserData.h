#pragma once

#include <string>
#include <utility>

#include "community/Namespace.h"
#include "service/core/records/ZRCData.h"

namespace community {

/// A community user, or a link from one user to another.
class ZRNUserData : public ZRCData {
    QX_RECORD(ZRNUserData, ZRCData)

public:
    QX_FIELD(Uid, "uid")
    QX_FIELD(UserCode, "user_code")
    QX_FIELD(MaxGameCount, "max_game_count")
    QX_FIELD(Timestamp, "timestamp")
    QX_FIELD(FollowingCount, "following_count")
    QX_FIELD(ShareCodeLoadCount, "share_code_load_count")
    QX_FIELD(ShareCodePlayCount, "share_code_play_count")
    QX_FIELD(Title, "title")
    QX_FIELD(FollowerUserCode, "follower_user_code")

    /// Not a field: it travels beside the document, and is empty for a record that did not come from the cloud.
    virtual std::string getDocumentID() const { return documentID_; }
    virtual void setDocumentID(std::string documentID) { documentID_ = std::move(documentID); }

    int maxGameCount() {
        const int stored = getMaxGameCount().asInt();
        return stored < 1 ? defaultMaxGameCount : stored;
    }

private:
    static constexpr int defaultMaxGameCount = 6;

    std::string documentID_;
};

}  // namespace community
