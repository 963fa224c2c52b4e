#pragma once

#include <string>
#include <utility>

#include "community/Namespace.h"
#include "service/core/records/ZRCData.h"

namespace community {

/// How often one user code or share code was used in one month.
class ZRNItemInfoData : public ZRCData {
    QX_RECORD(ZRNItemInfoData, ZRCData)

public:
    QX_FIELD(Title, "title")
    QX_FIELD(Count, "count")
    QX_FIELD(UserCode, "user_code")
    QX_FIELD(ShareCode, "share_code")
    QX_FIELD(Year, "year")
    QX_FIELD(Month, "month")

    /// Not a field: it travels beside the document, and is empty for a record that did not come from the cloud.
    virtual std::string getDocumentID() const { return documentID_; }
    virtual void setDocumentID(std::string documentID) { documentID_ = std::move(documentID); }

private:
    std::string documentID_;
};

}  // namespace community
