/*
 * Builds the table when the layer loads and passes it the games read from the history; the rows
 * come from the base class, which calls back here for the look of new ones. Title and RESET button
 * are set up later, each time the layer is about to appear. A tap on RESET runs through a
 * confirmation, then the deletion of the stored games, and last the emptying of the list. The type
 * has to be set by then through init, since it is read once, at loading.
 */
#include "game/results/HistoryLayerController.h"

#include "game/shell/LayerParts.h"
#include "game/shell/NavigationBar.h"
#include "game/shell/Prompts.h"
#include "game/shell/ThemeManager.h"
#include "game/storage/ResultHistory.h"
#include "qorvex/formats/locale/QXLocale.h"

namespace game {
namespace {

enum class Tag { Reset = 0 };

}  // namespace

HistoryLayerController* HistoryLayerController::init(Type type) {
    type_ = type;
    return this;
}

void HistoryLayerController::layerDidLoad() {
    const auto [width, height] = getLayerSize();
    // The table has to exist before setResults runs below, because setResults reloads whatever
    // table_ points to. Its height leaves out the navigation bar.
    table_ = makeTable(this, {0, 0, width, height - navigationBarHeight()},
                       ThemeManager::Instance()->separatorColor->getColor4B());
    getLayer()->addChild(table_);
    if (type_ == Type::SavedGames) setResults(ResultHistory::read());
}

void HistoryLayerController::layerWillAppear(QXContext*) {
    const ThemeManager* theme = ThemeManager::Instance();
    QVButton* reset = makeButton(Rect(0, 0, 1.2f, 1) * theme->navigationBarHeight(), {}, localized("RESET"),
                                 theme->navigationTextColor->getColor4B());
    reset->addTarget(this, &HistoryLayerController::buttonTapped);
    reset->setTag(Tag::Reset);
    setNavigationBarTitle(localized("HISTORY"));
    setRightBarItem(this, reset);
}

void HistoryLayerController::buttonTapped(Ref* sender) {
    if (tagOf<Tag>(sender) != Tag::Reset) return;
    // The prompt is answered later, when this screen may be gone. The weak reference then locks to
    // null and nothing is deleted.
    confirmReset([self = WeakRef(this)] {
        if (const auto screen = self.lock()) screen->removeAllSaveData();
    });
}

void HistoryLayerController::removeAllSaveData() {
    // The games stay on the list for as long as they stay in the file.
    if (!ResultHistory::remove()) return showUnsavedNotice();
    // An empty list also reloads the table, which then has zero sections.
    setResults({});
}

QVLayer* HistoryLayerController::tableLayerHeaderLayerForSection(QVTableLayer* table, long section) {
    const ThemeManager* theme = ThemeManager::Instance();
    const float scale = QXDevice::baseScale;
    auto* header = QVLayer::Create()->init({0, 0, table->getWidth(), theme->tableSectionHeight()});
    addBackdrop(header, theme->sectionColor->getColor4B());
    // The section number is the game's index, so it is valid as long as the table was reloaded
    // after the last change of the results.
    addText(header, {6 * scale, 0, 200 * scale, header->getHeight()}, getResults()[section].dateText(),
            {.color = theme->sectionTextColor->getColor4B()});
    return header;
}

void HistoryLayerController::styleRow(QVTableLayerCell* row) {
    QVText* text = row->getTextLayer();
    text->setTextColor(ThemeManager::Instance()->textColor);
    text->setTextEdgeInsets({.left = 10 * QXDevice::baseScale, .right = 10 * QXDevice::baseScaleX});
}

}  // namespace game
