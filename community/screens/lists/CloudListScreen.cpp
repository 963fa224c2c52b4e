/*
 * Fills a list with rows from ZRNFirebaseManager. layerDidLoad builds the table and the spinner
 * and then calls updateData, which empties the list and sends the subclass's request. The reply
 * comes back through a weak reference to rowsDidArrive, which passes on the error, if there is
 * one, and sets the rows.
 */
#include "community/screens/lists/CloudListScreen.h"

#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/overlays/QVActivityIndicator.h"

namespace community {
namespace {

constexpr float listRowHeight = 50;
constexpr Size spinnerSize{25, 25};

}  // namespace

CloudListScreen::CloudListScreen() : CodeListScreen(listRowHeight, "") {}

CloudListScreen::~CloudListScreen() {
    ZRNFirebaseManager::Instance()->removeBlock(this);
}

void CloudListScreen::layerDidLoad() {
    QVTableLayer* table = makeListTable(getLayerSize().height - navigationBarHeight());
    table->setTableHeaderLayer(makeHeader(table->getWidth()));
    getLayer()->addChild(table);
    // Added before the request, so that even a reply given at once finds a spinner to remove.
    addSpinner();
    updateData();
}

void CloudListScreen::addSpinner() {
    spinner_ = QVActivityIndicator::Create()->init(QVActivityIndicatorStyle::Gray);
    spinner_->setFrame({getLayerSize().center(), spinnerSize * QXDevice::baseScale});
    getLayer()->addChild(spinner_, frontmostZOrder);
    spinner_->startAnimating();
}

void CloudListScreen::updateData() {
    setRows({});
    showListFailure(nullptr);
    // Withdrawn before asking, as doing it afterwards would take away the new request too.
    ZRNFirebaseManager::Instance()->removeBlock(this);
    requestRows([self = WeakRef(this)](RefVector<ZRCData> rows, QXError* error) {
        if (const auto screen = self.lock()) screen->rowsDidArrive(std::move(rows), error);
    });
}

void CloudListScreen::rowsDidArrive(RefVector<ZRCData> rows, const QXError* error) {
    // Later replies find null here and skip this.
    if (const auto spinner = std::exchange(spinner_, nullptr)) spinner->removeFromParent();
    // Replaced and not appended, because the reply to an earlier request comes here too.
    showListFailure(error);
    setRows(std::move(rows));
}

}  // namespace community
