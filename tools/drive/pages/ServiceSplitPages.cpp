#include <string>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/text/QXString.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/text/ZRCStringUtils.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/containers/ZRCSplitDetailLayerController.h"
#include "service/ui/containers/ZRCSplitLayerController.h"
#include "service/ui/widgets/ZRCText.h"
#include "tools/drive/Page.h"

namespace drive {
namespace {

using namespace service;

QXString* text(const char* english, const char* korean) {
    return QXString::create(ZRCStringUtils::isKorean() ? korean : english);
}

void fillMenu(QXArray& sections) {
    sections.addObject(QXArray::create(text("Games", "게임"), text("History", "기록")));
    sections.addObject(QXArray::create(text("Settings", "설정")));
}

std::string titleAt(const QXArray& sections, const QXIndexPath& path) {
    const auto* titles = kindCast<QXArray>(sections.getObjectAtIndex(static_cast<long>(path.section)));
    return kindCast<QXString>(titles->getObjectAtIndex(static_cast<long>(path.row)))->stdValue();
}

void showPane(QVNavigationController& stack, const std::string& title) {
    QVLayerController* screen = QVLayerController::Create();
    QVLayer& layer = *screen->getLayer();
    layer.setContentSize(stack.getLayerSize());
    layer.addChild(ColorLayer::create(ZRCThemeManager::getColor("background")->getColor4B(), stack.getLayerSize()));
    ZRCText* label = ZRCText::Create()->init(layer.getBounds());
    label->setText(title);
    label->setTextAlign(QXAlign::Center);
    layer.addChild(label);
    stack.setLayerControllers(screen, false);
    screen->setNavigationBarTitle(title);
}

class SampleSplit : public ZRCSplitLayerController {
    QX_CLASS(SampleSplit, ZRCSplitLayerController)

public:
    void layerDidLoad() override {
        fillMenu(*getMenuItems());
        Super::layerDidLoad();
        showPane(*getRightNavigationController(), text("Games", "게임")->stdValue());
    }

    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override {
        Super::tableLayerDidSelectRowAtIndexPath(table, path);
        showPane(*getRightNavigationController(), titleAt(*getMenuItems(), *path));
    }
};

class SampleSplitDetail : public ZRCSplitDetailLayerController {
    QX_CLASS(SampleSplitDetail, ZRCSplitDetailLayerController)

public:
    void layerDidLoad() override {
        // The rows' texts are white.
        getLayer()->addChild(ColorLayer::create(ZRCThemeManager::getColor("button")->getColor4B()), backmostZOrder);
        fillMenu(*getSections());
        Super::layerDidLoad();
        setLeftTitle(text("Menu", "메뉴"));
        showPane(*getRightNavigationController(), text("Games", "게임")->stdValue());
    }

    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override {
        QVTableLayerCell* row = Super::tableLayerCellForRowAtIndexPath(table, path);
        row->getTextLayer()->setText(titleAt(*getSections(), *path));
        return row;
    }

    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* /*table*/, QXIndexPath* path) override {
        showPane(*getRightNavigationController(), titleAt(*getSections(), *path));
    }
};

SampleSplit* makeSplit(ZRCScreenMode mode) {
    ZRCConfiguration::Instance()->setScreenMode(mode);
    SampleSplit* split = SampleSplit::Create();
    split->setTitle(text("Ladder", "사다리")->stdValue());
    split->getLayer()->addChild(ColorLayer::create(ZRCThemeManager::getColor("background")->getColor4B()),
                                backmostZOrder);
    return split;
}

void showPhoneSplit() {
    showScreen(makeSplit(ZRCScreenMode::Phone));
}
DRIVE_PAGE("service-split", showPhoneSplit);

void showWideSplit() {
    showScreen(makeSplit(ZRCScreenMode::Wide));
}
DRIVE_PAGE("service-split-wide", showWideSplit);

void showNestedSplit() {
    SampleSplit* outer = makeSplit(ZRCScreenMode::Phone);
    showScreen(outer);
    outer->getLayer()->performAfter(0, [outer] {
        outer->getRightNavigationController()->pushLayerController(makeSplit(ZRCScreenMode::Phone), false);
    });
}
DRIVE_PAGE("service-split-nested", showNestedSplit);

void showSplitDetail() {
    showScreen(SampleSplitDetail::Create());
}
DRIVE_PAGE("service-split-detail", showSplitDetail);

}  // namespace
}  // namespace drive
