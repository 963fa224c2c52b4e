#pragma once

#include "community/screens/root/EntranceSheet.h"

namespace community {

/// Offers sign-in with Google, and reports once that has succeeded. After a failure it stays open for another try.
class ZRNLoginActivityAction : public EntranceSheet {
    QX_CLASS(ZRNLoginActivityAction, EntranceSheet)

public:
    ZRNLoginActivityAction();

    using Super::init;
    virtual ZRNLoginActivityAction* init(QVLayerController* controller, Ref* object, SuccessCallback onSuccess,
                                         FailureCallback onFailure);

    /// With a user signed in already it shows nothing, and reports at once, with a null entry.
    void show() override;
    void onSuccessData(Entry* entry) override;
};

}  // namespace community
