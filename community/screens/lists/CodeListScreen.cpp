#include "community/screens/lists/CodeListScreen.h"

#include <cmath>

#include "community/data/ZRNAdManager.h"
#include "community/data/records/ZRNItemData.h"
#include "community/screens/lists/RowMenuButton.h"
#include "community/screens/lists/ZRNItemDetailListLayerController.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace community {
namespace {

enum class Tag { Open = 1 };

constexpr float textInset = 10;
constexpr float textWidthShare = 0.68f;
constexpr char openIcon[] = "zentrib/plus/icon/menu.png";

/// The start of the year 10000.
constexpr double timestampLimit = 253402300800;

}  // namespace

CodeListScreen::CodeListScreen(float rowHeight, std::string reuseIdentifier)
    : rowHeight_(rowHeight * QXDevice::baseScale), reuseIdentifier_(std::move(reuseIdentifier)) {}

void CodeListScreen::layerDidAppear(QXContext* context) {
    Super::layerDidAppear(context);
    showCloseButton(this);
}

QVTableLayer* CodeListScreen::makeListTable(float height) {
    const float width = getLayerSize().width;
    QVTableLayer* table = makeTable({0, 0, width, height});
    table->setTableFooterLayer(QVLayer::Create()->init({0, 0, width, ZRNAdManager::Instance()->bannerHeight()}));
    return table;
}

void CodeListScreen::setRows(RefVector<ZRCData> rows) {
    rows_ = std::move(rows);
    if (QVTableLayer* table = getTableLayer()) table->reloadData();
}

QVTableLayerCell* CodeListScreen::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    const auto index = rowOf(path, rows_.size());
    if (!index) return nullptr;

    QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(reuseIdentifier_);
    if (!row) row = makeRow({table->getWidth(), rowHeight_});
    row->getChildByTag(Tag::Open)->setUserObject(path->clone());
    row->getTextLayer()->setText(rowText(*rows_[*index]));
    return row;
}

QVTableLayerCell* CodeListScreen::makeRow(Size size) {
    auto* row = QVTableLayerCell::Create()->init(reuseIdentifier_);
    row->getTextLayer()->setFrame({textInset * QXDevice::baseScale, 0, size.width * textWidthShare, size.height});
    row->getTextLayer()->setTextColor(ZRCThemeManager::getColor("text"));

    auto* button = RowMenuButton::Create()->init(size, openIcon, 1);
    button->setTag(Tag::Open);
    button->addTarget(this, &CodeListScreen::buttonTapped);
    row->addChild(button);
    return row;
}

void CodeListScreen::buttonTapped(Ref* sender) {
    if (tagOf<Tag>(sender) != Tag::Open || isAway()) return;
    if (const auto index = rowOfControl(sender, rows_.size())) openRow(*rows_[*index]);
}

void CodeListScreen::openRow(ZRCData& record) {
    openSet(kindCast<ZRNItemData>(&record));
}

void CodeListScreen::openSet(ZRNItemData* set) {
    if (!set) return;
    const auto editor = makeRef<ZRNItemDetailListLayerController>();
    editor->init(InGameItemListLayerControllerType::Viewing, set, completion_);
    const std::string title = set->getTitle().asString();
    editor->setTitle(title.empty() ? set->getShareCode().asString() : title);
    push(editor);
}

std::string CodeListScreen::nextPiece(const std::string& piece) {
    return piece.empty() ? "" : " / " + piece;
}

std::optional<long> CodeListScreen::timestampOf(ZRNItemData& set) {
    const Value& timestamp = set.getTimestamp();
    const double seconds = timestamp.asDouble();
    if (timestamp.asString().empty() || !std::isfinite(seconds) || std::abs(seconds) >= timestampLimit) return {};
    return static_cast<long>(seconds);
}

std::string CodeListScreen::dateText(long timestamp) {
    const QXDate* date = QXDate::Create()->initWithTimeIntervalSince1970(timestamp);
    return QXStringUtils::format("%d/%d/%d", date->getYear(), date->getMonth(), date->getDay());
}

}  // namespace community
