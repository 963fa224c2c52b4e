#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/scrolling/QVRefreshControl.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "qorvex/ui/pickers/QVPickerLayer.h"
#include "tools/drive/Page.h"
#include "tools/drive/SampleList.h"

namespace {

using namespace qorvex;

Rect windowRect() {
    return {0, 0, QXDevice::winWidth, QXDevice::winHeight};
}

class RefreshingList : public drive::SampleList {
public:
    void refresh(Ref* sender) {
        auto* control = static_cast<QVRefreshControl*>(sender);
        control->performAfter(1.5f, [control] { control->endRefreshing(); });
    }
};

void showTable() {
    const auto list = makeRef<RefreshingList>();
    list->rows = {4, 6, 20};
    list->rowHeight = 44 * QXDevice::baseScale;
    list->headerHeight = 26 * QXDevice::baseScale;

    auto* table = list->makeTable(windowRect());
    table->setSeparatorColor(QXColor::Create()->init(210, 255));
    table->setRefreshControl(QVRefreshControl::Create());
    table->getRefreshControl()->addTarget(list, &RefreshingList::refresh, QVControlEventValueChanged);
    drive::showNode(table);
}
DRIVE_PAGE("table", showTable);

QVTableLayerCell* makeMenuRow(QVMenu* menu, QVTableLayer* table, long row) {
    const Size size(table->getWidth(), menu->getRowHeight());
    auto* cell = QVTableLayerCell::Create()->init("");
    cell->addChild(ColorLayer::create(Color::WHITE, size), backmostZOrder);
    cell->setSeparatorColor(QXColor::Create()->init(210, 255));
    cell->getTextLayer()->setFrame({Vec2::ZERO, size});
    cell->getTextLayer()->setTextAlign(QXAlign::Center);
    cell->getTextLayer()->setText(std::string("Choice ").append(std::to_string(row + 1)));
    return cell;
}

void showMenu() {
    auto* host = QVLayer::Create()->init(windowRect());
    auto* menu = QVMenu::Create();
    menu->setContainerOffset({0, 44 * QXDevice::baseScale});
    menu->setAutoDismiss(false);
    menu->showInLayer(host, QVMenu::Items(5, QXNull::null()), makeMenuRow, nullptr);
    drive::showNode(host);
}
DRIVE_PAGE("menu", showMenu);

class NumberWheels : public QVPickerLayerDataSource {
    long numberOfComponentsInPickerLayer(QVPickerLayer*) override { return 3; }
    float pickerLayerWidthForComponent(QVPickerLayer* picker, long) override { return picker->getWidth() / 3; }
    long pickerLayerNumberOfRowsInComponent(QVPickerLayer*, long) override { return 20; }

    QVLayer* pickerLayerLayerForComponentInRect(QVPickerLayer*, long, const Rect& rect) override {
        auto* text = QVText::Create()->init(rect);
        text->setTextAlign(QXAlign::Center);
        return text;
    }

    void pickerLayerSetDataForLayerRowInComponent(QVPickerLayer*, QVLayer* layer, long row, long) override {
        static_cast<QVText*>(layer)->setText(std::to_string(row + 1));
    }
};

void showWheels() {
    static NumberWheels numbers;
    auto* page = QVLayer::Create()->init(windowRect());
    for (const QVPickerLayerStyle style : {QVPickerLayerStyleWhite, QVPickerLayerStyleWheel}) {
        const float height = page->getHeight() / 2;
        auto* picker = QVPickerLayer::Create()->init(
            {0, style == QVPickerLayerStyleWheel ? height : 0, page->getWidth(), height * 0.95f}, style);
        picker->setDataSource(&numbers);
        picker->firstEnterCallback = [picker] { picker->selectRowInComponent(6, 1, false); };
        page->addChild(picker);
    }
    drive::showNode(page);
}
DRIVE_PAGE("wheels", showWheels);

}  // namespace
