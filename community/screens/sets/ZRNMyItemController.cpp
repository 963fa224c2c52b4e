#include "community/screens/sets/ZRNMyItemController.h"

namespace community {

ZRNMyItemController::ZRNMyItemController() {
    setTitle("MY");
}

void ZRNMyItemController::layerDidLoad() {
    getLayer()->addChild(makeList(frameBetweenBars()));
    updateData();
}

void ZRNMyItemController::updateData() {
    clearSets();
    ZRNDatabaseManager::Instance()->myItemList(this, replaceCompletion());
}

}  // namespace community
