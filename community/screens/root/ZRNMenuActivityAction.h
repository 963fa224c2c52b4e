#pragma once

#include "community/screens/root/EntranceSheet.h"

namespace community {

/// The values of the service menu's entries. Any other number asks for sign-in too, and then opens nothing.
namespace ZRNMenuValue {
inline constexpr int main = 10000;
inline constexpr int search = 10001;
inline constexpr int myItems = 10002;
/// Opens the same screen as `main`.
inline constexpr int ranking = 10003;
inline constexpr int upload = 10004;
}  // namespace ZRNMenuValue

/// The service menu, which is the way into the community: an entry leads, through sign-in, to one of its screens.
class ZRNMenuActivityAction : public EntranceSheet {
    QX_CLASS(ZRNMenuActivityAction, EntranceSheet)

public:
    ZRNMenuActivityAction();

    using Super::init;
    /// `onSuccess` tells of the choice, and does not wait for sign-in.
    virtual ZRNMenuActivityAction* init(QVLayerController* controller, Items entries, Ref* object,
                                        SuccessCallback onSuccess, FailureCallback onFailure);

    void onSuccessData(Entry* entry) override;

    /// What a chosen entry does: through the sign-in sheet, which is skipped while a user is signed in, to the
    /// community's screen of the entry's value, which `controller` presents. `object` is handed on to it.
    static void openCommunity(QVLayerController* controller, int value, Ref* object);
};

}  // namespace community
