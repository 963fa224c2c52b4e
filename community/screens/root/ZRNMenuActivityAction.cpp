/*
 * Turns the number of a menu entry into a screen of the community. A choice starts a sign-in sheet
 * whose callback remembers the wanted type; when that sheet reports, the callback takes the
 * presenter and the object back from it and presents a new navigation root.
 */
#include "community/screens/root/ZRNMenuActivityAction.h"

#include "community/screens/root/ZRNLoginActivityAction.h"
#include "community/screens/root/ZRNPlusNativationController.h"

namespace community {
namespace {

using RootType = ZRNPlusNativationControllerType;

// An entry without a number arrives as -1 and becomes None, at which presentCommunity stops.
RootType rootTypeOf(int value) {
    switch (value) {
    case ZRNMenuValue::main:
    case ZRNMenuValue::ranking: return RootType::Main;
    case ZRNMenuValue::search: return RootType::Search;
    case ZRNMenuValue::myItems: return RootType::My;
    case ZRNMenuValue::upload: return RootType::Upload;
    default: return RootType::None;
    }
}

void presentCommunity(const EntranceSheet* sheet, RootType type) {
    if (!sheet || !sheet->getController() || type == RootType::None) return;
    // The local reference keeps the new root alive until the presenting call has returned.
    const auto root = makeRef<ZRNPlusNativationController>();
    sheet->getController()->presentLayerController(root->init(type, sheet->getObject()), true);
}

}  // namespace

ZRNMenuActivityAction::ZRNMenuActivityAction() {
    setTitle("Zentrib Plus");
    setDescriptionString("Zentrib Plus Service Menu");
}

ZRNMenuActivityAction* ZRNMenuActivityAction::init(QVLayerController* controller, Items entries, Ref* object,
                                                   SuccessCallback onSuccess, FailureCallback onFailure) {
    prepare(controller, object, std::move(entries), std::move(onSuccess), std::move(onFailure));
    return this;
}

// The test of didAdd() lets a choice through on a sheet that was never put on screen, where
// isShowing() alone would refuse it.
void ZRNMenuActivityAction::onSuccessData(Entry* entry) {
    // The rows still take taps while the sheet slides out.
    if (didAdd() && !isShowing()) return;

    openCommunity(getController(), valueOf(entry), getObject());
    finish(entry);
}

void ZRNMenuActivityAction::openCommunity(QVLayerController* controller, int value, Ref* object) {
    // Only the type is captured; the sheet passed to the callback retains the controller and the
    // object.
    const auto present = [type = rootTypeOf(value)](ZRCSelectActivityAction* sheet, Entry*) {
        presentCommunity(kindCast<EntranceSheet>(sheet), type);
    };
    ZRNLoginActivityAction::Create()->init(controller, object, present, nullptr)->show();
}

}  // namespace community
