#include "community/screens/sets/ZRNPlusMainController.h"

#include <algorithm>

#include "community/data/ZRNGlobal.h"
#include "community/screens/root/EntranceSheet.h"
#include "community/screens/sets/ZRNLikeCountPickerLayer.h"
#include "platform/engine/base/Random.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/ui/widgets/ZRCButton.h"

namespace community {
namespace {

enum class Tag { Category = 0, Year = 1, Like = 2 };

constexpr int categoryMenuTag = 5;
constexpr int firstYear = 2019;
constexpr int lowestRandomCount = 2;
constexpr int randomCounts = 18;

const char* suffixOf(const std::string& comparator) {
    const auto found = std::ranges::find(likeComparators, comparator, &LikeComparator::name);
    return found == likeComparators.end() ? "" : found->buttonSuffix;
}

}  // namespace

ZRNPlusMainController::ZRNPlusMainController()
    : year_(currentYear()),
      likeCount_(lowestRandomCount + static_cast<int>(randomBelow(randomCounts))),
      comparator_(randomBelow(2) == 1 ? likeComparators.back().name : likeComparators.front().name) {
    setTitle("ZENTRIB PLUS");
}

void ZRNPlusMainController::layerDidLoad() {
    const Rect list(0, ZRNGlobal::globalMenuHeight(), getLayerSize().width, heightBelowControlStrip());
    addFilterStrip({0, list.maxY(), list.size.width, controlStripHeight()});
    getLayer()->addChild(makeList(list));
    updateData();
}

void ZRNPlusMainController::addFilterStrip(const Rect& frame) {
    auto* strip = QVLayer::Create()->init(frame);
    getLayer()->addChild(strip);

    const float width = frame.size.width / 3;
    const auto addButton = [&](float x, Tag tag) {
        ZRCButton* button = makeButton({x, 0, width, frame.size.height}, tag);
        strip->addChild(button);
        return button;
    };
    yearButton_ = addButton(0, Tag::Year);
    categoryButton_ = addButton(width, Tag::Category);
    likeButton_ = addButton(2 * width, Tag::Like);
}

void ZRNPlusMainController::updateData() {
    hidePlaceholder();
    clearSets();
    showFilters();
    ZRNDatabaseManager::Instance()->itemRanking(year_, category_, comparator_, likeCount_, this, replaceCompletion());
}

void ZRNPlusMainController::showFilters() {
    if (!yearButton_) return;
    yearButton_->setText(ZRCLocalString::year() + "\n" + std::to_string(year_));
    categoryButton_->setText(ZRCLocalString::category() + "\n" + ZRNItemData::itemCategoryString(category_));
    likeButton_->setText(ZRCLocalString::like() + "\n" + std::to_string(likeCount_) + suffixOf(comparator_));
}

void ZRNPlusMainController::buttonTapped(Ref* sender) {
    switch (tagOf<Tag>(sender)) {
    case Tag::Category: return chooseCategory();
    case Tag::Year: return chooseYear();
    case Tag::Like: return chooseLikeCondition();
    }
}

void ZRNPlusMainController::chooseCategory() {
    toggleCategoryMenu(categoryMenuTag, [this](const std::string& key) {
        category_ = key;
        updateData();
    });
}

void ZRNPlusMainController::chooseYear() {
    ZRCSelectActivityAction::Items years;
    for (int year = currentYear(); year >= firstYear; --year) {
        years.emplace_back(EntranceSheet::makeEntry(std::to_string(year) + " " + ZRCLocalString::year(), year));
    }
    const auto apply = [self = WeakRef(this)](ZRCSelectActivityAction*, ZRCSelectActivityActionData* entry) {
        const auto screen = self.lock();
        if (!screen) return;
        screen->year_ = EntranceSheet::valueOf(entry);
        screen->updateData();
    };

    auto* sheet = ZRCSelectActivityAction::Create();
    sheet->init(ZRCSelectActivityActionStyle::Table, std::move(years), apply, nullptr);
    sheet->setTitle(ZRCLocalString::year());
    sheet->setDescriptionString("Select Year");
    sheet->show();
}

void ZRNPlusMainController::chooseLikeCondition() {
    const auto apply = [self = WeakRef(this)](ZRNLikeCountPickerLayer* picker) {
        const auto screen = self.lock();
        if (!screen) return;
        screen->likeCount_ = picker->getLikeCount();
        screen->comparator_ = picker->getComparator();
        screen->updateData();
    };
    ZRNLikeCountPickerLayer::Create()->init(likeCount_, comparator_, apply)->show();
}

}  // namespace community
