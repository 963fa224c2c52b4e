#pragma once

#include <string>

#include "community/Namespace.h"
#include "qorvex/screens/QVLayerController.h"
#include "service/ui/sheets/ZRCSelectActivityAction.h"

namespace community {

/// A sheet on the way into the community. It carries, and retains, what the navigation root will need.
class EntranceSheet : public ZRCSelectActivityAction {
    QX_KIND(EntranceSheet, ZRCSelectActivityAction)

public:
    using Entry = ZRCSelectActivityActionData;

    /// An autoreleased entry whose object is `value`.
    static Entry* makeEntry(const std::string& title, int value);
    /// -1 for an entry that holds no number.
    static int valueOf(Entry* entry);

    /// The screen that will present the community.
    QVLayerController* getController() const { return controller_; }
    /// The set to upload; may be null.
    Ref* getObject() const { return object_; }

protected:
    /// The failure callback is never called.
    void prepare(QVLayerController* controller, Ref* object, Items entries, SuccessCallback onSuccess,
                 FailureCallback onFailure);
    /// Calls the success callback, if there is one, and closes the sheet.
    void finish(Entry* entry);

private:
    RefPtr<QVLayerController> controller_;
    RefPtr<Ref> object_;
};

}  // namespace community
