/*
 * Carries a title, a share code, result lines and a date to the share card, which reads them while
 * it builds itself on being added to a layer, so a later change does not show.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "community/Namespace.h"
#include "qorvex/foundation/values/QXDate.h"

namespace community {

/// What a share card shows.
class ZRNShareScreenShotData : public QXObject {
    QX_CLASS(ZRNShareScreenShotData, QXObject)

public:
    virtual std::string getTitle() const { return title_; }
    virtual void setTitle(std::string title) { title_ = std::move(title); }
    virtual std::string getShareCode() const { return shareCode_; }
    virtual void setShareCode(std::string shareCode) { shareCode_ = std::move(shareCode); }
    virtual std::vector<std::string> getResultVector() const { return resultVector_; }
    virtual void setResultVector(std::vector<std::string> lines) { resultVector_ = std::move(lines); }
    virtual QXDate* getResultDate() const { return resultDate_; }
    virtual void setResultDate(QXDate* date) { resultDate_ = date; }

private:
    std::string title_;
    std::string shareCode_;
    std::vector<std::string> resultVector_;
    // Held here while the getter lends a plain pointer. `buildDateCard` reads it only when the
    // page has no date of its own.
    RefPtr<QXDate> resultDate_;
};

}  // namespace community
