#pragma once

#include "community/data/stores/ZRNFirebaseManager.h"
#include "community/screens/lists/CodeListScreen.h"

namespace qorvex {
class QVActivityIndicator;
}

namespace community {

/// A list whose rows come from the service's cloud store. A spinner turns until the first reply; a request that failed
/// leaves the list empty, and says why.
class CloudListScreen : public CodeListScreen {
    QX_KIND(CloudListScreen, CodeListScreen)

public:
    ~CloudListScreen() override;

    void layerDidLoad() override;

    /// Empties the list and asks for it again.
    void updateData();

protected:
    CloudListScreen();

    /// Asks the store, with this screen as the owner.
    virtual void requestRows(ZRNRecordListBlock callback) = 0;
    /// Null for none.
    virtual QVLayer* makeHeader(float /*width*/) const { return nullptr; }

private:
    void addSpinner();
    void rowsDidArrive(RefVector<ZRCData> rows, const QXError* error);

    RefPtr<QVActivityIndicator> spinner_;
};

}  // namespace community
