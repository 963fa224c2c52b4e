/*
 * Fills the side menu with a table and opens what is tapped. `sections_` holds the row types in
 * order, and a row's look and its action are both looked up from its type, so a new type needs a
 * case in `lookOf` and in the selection handler. The handler changes the root controller's stack
 * and then closes the drawer, except for rows that lead out of the app. The table is wider than
 * the menu by the drawer's bounce, which the offsets of the texts make up for.
 */
#include "game/shell/MainMenuLayer.h"

#include "game/results/HistoryLayerController.h"
#include "game/settings/SettingLayerController.h"
#include "game/setup/InGameSettingLayerController.h"
#include "game/shell/LayerParts.h"
#include "game/shell/RootController.h"
#include "game/shell/ThemeManager.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QVApplication.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/screens/ZRCAppDownloadLayerController.h"

namespace game {
namespace {

// Finds the coloured plate again in a reused row.
enum class Tag { Badge = 1 };

constexpr float rowHeight = 40;
constexpr float sectionHeaderHeight = 20;
constexpr float headerHeight = 120;
constexpr float footerHeight = 30;
constexpr float iconSide = 90;
constexpr QVEdgeInsets badgeMargin{.top = 4, .left = 10, .bottom = 4, .right = 15};

constexpr Color newGameColor{228, 94, 59};
constexpr Color screenColor{242, 186, 75};
constexpr Color productColor{176, 164, 154};

bool isKorean() {
    return Application::getCurrentLanguage() == Language::Korean;
}

// Meant for the product rows only: any type other than the first two reads the setting of the
// further app.
Value productSetting(PFMainMenuType type) {
    if (type == PFMainMenuType::WebProduct) return Settings::get("game.menu.web_product");
    return Settings::get(type == PFMainMenuType::OtherApp ? "game.menu.other_app" : "game.menu.further_app");
}

struct RowLook {
    Color color;
    std::string title;
};

RowLook lookOf(PFMainMenuType type) {
    switch (type) {
    case PFMainMenuType::NewGame: return {newGameColor, localized("MAIN")};
    case PFMainMenuType::History: return {screenColor, localized("HISTORY")};
    case PFMainMenuType::Setting: return {screenColor, localized("SETTING")};
    case PFMainMenuType::Community: return {screenColor, localized("COMMUNITY")};
    case PFMainMenuType::WebProduct: return {productColor, productSetting(type)["title"].asString()};
    case PFMainMenuType::AppList: return {productColor, ZRCLocalString::zentribApp()};
    // Takes in the rows that advertise an app, whose titles come from the settings, with one of
    // their own for Korean. The web product above has a single title for all languages.
    default: return {productColor, productSetting(type)[isKorean() ? "korean_title" : "title"].asString()};
    }
}

QVLayer* makeHeader(float width) {
    const float scale = QXDevice::baseScale;
    auto* header = QVLayer::Create()->init({0, 0, width, headerHeight * scale});
    QVLayer* inner =
        addPanel(header, {10 * scale, 10 * scale, width - 25 * scale, (headerHeight - 20) * scale}, backmostZOrder);
    addPicture(inner, "res/app_Icon_256.png", {inner->getContentSize().center(), Size(iconSide, iconSide) * scale})
        ->setAnchorPoint({0.5f, 0.5f});
    return header;
}

QVLayer* makeFooter(float width) {
    auto* footer = QVLayer::Create()->init({0, 0, width, footerHeight * QXDevice::baseScale});
    addText(footer, footer->getBounds(),
            QXStringUtils::format("Zentrib Inc\nver %s", QVApplication::Instance()->getAppVersion().c_str()),
            {.color = ThemeManager::Instance()->textLightColor->getColor4B(), .size = 8, .align = QXAlign::Center});
    return footer;
}

/// The set-up screen at the foot of the stack, which the stack is brought back to; null where there is none.
InGameSettingLayerController* setUpScreenOf(RootController* root) {
    QXArray* stack = root->getLayerControllers();
    // An empty stack, or another kind of screen at its foot, gives null, and then the stack is
    // left as it is.
    auto* first =
        stack && stack->count() > 0 ? kindCast<InGameSettingLayerController>(stack->getObjectAtIndex(0)) : nullptr;
    // Pops only when something lies above the set-up screen.
    if (first && root->getTopLayerController() != first) root->popToLayerController(first, false);
    return first;
}

QVLayerController* makeAppList() {
    auto* list = ZRCAppDownloadLayerController::Create()->init(ZRCAppDownloadType::Family);
    list->setTitle(ZRCLocalString::zentribApp());
    return list;
}

}  // namespace

MainMenuLayer::MainMenuLayer()
    : sections_{{PFMainMenuType::NewGame, PFMainMenuType::History, PFMainMenuType::Setting, PFMainMenuType::Community,
                 PFMainMenuType::OtherApp}} {
    // The language is looked at once, when the menu is made. The extra row goes to the end of the
    // first section.
    if (isKorean()) sections_.front().push_back(PFMainMenuType::AppList);
}

// How far the drawer may swing past its open position, or 0 as long as there is no delegate or no
// drawer.
float MainMenuLayer::bounce() const {
    const auto* drawer = delegate_ ? delegate_->getRevealSideLayerController() : nullptr;
    return drawer ? drawer->getBouncingOffset() : 0;
}

void MainMenuLayer::layerDidAdd() {
    Super::layerDidAdd();
    const float width = getWidth() + bounce();
    const float bottom = QVApplication::Instance()->unsafeAreaRect().minY();
    addColorBlock(*this, ZRCThemeManager::getColor("background_dark"),
                  {0, bottom, width, QXDevice::winHeight + std::abs(bottom)});

    // Widened to the left only: a menu 270 wide with a bounce of 20 gets a table from -20 to 270,
    // so no gap opens at the left edge when the drawer swings too far.
    QVTableLayer* table = makeTable(this, {-bounce(), 0, width, getHeight()}, Color::CLEAR);
    table->setClipsToBounds(false);
    // Set before the table is added, as touch depths have to be.
    table->setTouchDepth(getTouchDepth());
    table->setTableHeaderLayer(makeHeader(width));
    table->setTableFooterLayer(makeFooter(width));
    addChild(table);
}

long MainMenuLayer::numberOfSectionsInTableLayer(QVTableLayer*) {
    return std::ssize(sections_);
}

long MainMenuLayer::tableLayerNumberOfRowsInSection(QVTableLayer*, long section) {
    return std::ssize(sections_[section]);
}

QVLayer* MainMenuLayer::tableLayerHeaderLayerForSection(QVTableLayer* table, long section) {
    const ThemeManager* theme = ThemeManager::Instance();
    auto* header = QVLayer::Create()->init({0, 0, table->getWidth(), sectionHeaderHeight * QXDevice::baseScale});
    addBackdrop(header, theme->backgroundColor->getColor4B());
    // Moves the text back by what the table sticks out on the left: with a bounce of 20, 20 in the
    // header is 0 in the menu. Sections after the first have a header without a text.
    addText(header, {{bounce(), 0}, header->getContentSize()}, section == 0 ? localized("MENU") : "",
            {.color = theme->textColor->getColor4B(), .size = 10})
        ->setTextEdgeInsets({.left = 10 * QXDevice::baseScale});
    return header;
}

float MainMenuLayer::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return rowHeight * QXDevice::baseScale;
}

QVTableLayerCell* MainMenuLayer::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    // Only what is the same for all rows is set here. Colour and title depend on the row and are
    // set below, on each use.
    QVTableLayerCell* row = reuseRow(table, "cell", [&](QVTableLayerCell* fresh) {
        const float scale = QXDevice::baseScale;
        const QVEdgeInsets margin = badgeMargin * scale;
        QVText* text = fresh->getTextLayer();
        text->setFrame({bounce() + margin.left, 0, table->getWidth(), rowHeight * scale});
        text->setTextEdgeInsets({.left = 12 * scale});
        text->setTextColor(makeColor(Color::WHITE));

        // In a table 290 wide at scale 1 the plate is 290 - 25 = 265 wide and 40 - 8 = 32 high,
        // with 4 free above and below.
        const Size size(table->getWidth() - margin.horizontal(), rowHeight * scale - margin.vertical());
        QVRoundedLayer* badge = addPlate(fresh, {{margin.left, margin.bottom}, size}, Color::CLEAR, 4 * scale);
        badge->setBorderColor(Color::WHITE.withAlpha(0));
        badge->setBorderWidth(scale);
        badge->setTag(Tag::Badge);
    });

    const RowLook look = lookOf(sections_[path->section][path->row]);
    auto* badge = row->getChildByTag<QVRoundedLayer>(Tag::Badge);
    badge->setFillColor(look.color);
    badge->updateRound();  // a reused row has been drawn in another colour
    row->getTextLayer()->setText(look.title);
    return row;
}

void MainMenuLayer::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    RootController* root = RootController::Instance();
    QVRevealSideLayerController* drawer = root->getRevealSideLayerController();
    // A drawer that is moving would not close, and the new screen would be left standing beside the menu.
    if (drawer && drawer->isAnimationInProgress()) return;

    // Cases that end in `break` have opened a screen inside the app and go on to close the drawer.
    // Those that return hand over to a browser or a store and leave the drawer open. New game
    // replaces the whole stack, so a fresh set-up screen becomes its foot; the other screens are
    // pushed on top.
    switch (const PFMainMenuType type = sections_[path->section][path->row]) {
    case PFMainMenuType::NewGame: root->setLayerControllers(InGameSettingLayerController::Create(), false); break;
    case PFMainMenuType::History:
        root->pushLayerController(HistoryLayerController::Create()->init(HistoryLayerController::Type::SavedGames),
                                  false);
        break;
    case PFMainMenuType::Setting: root->pushLayerController(SettingLayerController::Create(), false); break;
    case PFMainMenuType::Community:
        // The community is opened by the set-up screen, so the stack is first brought back to it.
        // Without one nothing opens, but the drawer still closes.
        if (InGameSettingLayerController* setUp = setUpScreenOf(root)) setUp->openCommunity();
        break;
    case PFMainMenuType::AppList: root->pushLayerController(makeAppList(), false); break;
    case PFMainMenuType::WebProduct:
        QVApplication::Instance()->openURLString(productSetting(type)["address"].asString());
        return;
    case PFMainMenuType::OtherApp:
    case PFMainMenuType::FurtherApp:
        QVApplication::Instance()->openAppDownload(productSetting(type)["package"].asString());
        return;
    }
    if (drawer) drawer->popLayerController(true);
}

}  // namespace game
