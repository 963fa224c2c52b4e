#include "community/screens/sets/ZRNSearchController.h"

#include "community/data/ZRNGlobal.h"
#include "community/screens/SegmentStrip.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDebug.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCTextField.h"

namespace community {
namespace {

enum class Tag { Search = 1 };

constexpr int tagSegment = 0;
constexpr int titleSegment = 1;
constexpr int placeSegment = 2;

constexpr struct {
    Tag tag;
    int kilometres;
} radii[] = {{Tag{5}, 5}, {Tag{6}, 10}, {Tag{7}, 25}, {Tag{8}, 50}, {Tag{9}, 100}};

constexpr char searchIcon[] = "zentrib/service/icon/search.png";

}  // namespace

ZRNSearchController::ZRNSearchController() {
    setTitle(QXStringUtils::uppercase(ZRCLocalString::search()));
}

ZRNSearchController* ZRNSearchController::init(ZRNSearchControllerType type) {
    type_ = type;
    return this;
}

void ZRNSearchController::layerDidLoad() {
    const float width = getLayerSize().width;
    const float listHeight = heightBelowControlStrip();

    QVTableLayer* table = makeList({0, navigationBarHeight(), width, listHeight});
    table->setTableHeaderLayer(makeHeader({width, controlStripHeight()}));
    getLayer()->addChild(table);
    addSegments({0, listHeight + ZRNGlobal::globalMenuHeight(), width, controlStripHeight()});
}

QVLayer* ZRNSearchController::makeHeader(Size size) {
    const auto [width, height] = size;
    const Rect bounds(Vec2::ZERO, size);

    searchTextField_ = ZRCTextField::Create()->init(Rect(0, 0, width - height, height));
    searchTextField_->setTextColor(QXColor::Create()->init(Color::BLACK));
    ZRCButton* searchButton = makeButton({width - height, 0, height, height}, Tag::Search);
    searchButton->setImage(QXImage::Create()->init(searchIcon));
    searchTextLayer_ = QVLayer::Create()->init(bounds);
    searchTextLayer_->addChild(searchTextField_);
    searchTextLayer_->addChild(searchButton);

    distanceLayer_ = QVLayer::Create()->init(bounds);
    Rect frame(0, 0, width / std::size(radii), height);
    for (const auto& [tag, kilometres] : radii) {
        distanceLayer_->addChild(makeButton(frame, tag, std::to_string(kilometres) + "km"));
        frame.origin.x += frame.size.width;
    }

    auto* header = QVLayer::Create()->init(bounds);
    header->addChild(searchTextLayer_);
    header->addChild(distanceLayer_);
    return header;
}

void ZRNSearchController::addSegments(const Rect& area) {
    segments_ = SegmentStrip::Create()->init(area,
                                             {{ZRCLocalString::tag(), tagSegment},
                                              {ZRCLocalString::title(), titleSegment},
                                              {ZRCLocalString::location(), placeSegment}},
                                             ZRCSegmentedControlType::Search);
    segments_->getControl()->addTarget(this, &ZRNSearchController::onSegmentedControl, QVControlEventValueChanged);
    getLayer()->addChild(segments_);
}

void ZRNSearchController::onSegmentedControl(Ref*) {
    const auto segment = segments_ ? segments_->selectedValue() : std::nullopt;
    if (!segment) return;

    switch (*segment) {
    case tagSegment: criterion_ = Criterion::Tag; break;
    case titleSegment: criterion_ = Criterion::Title; break;
    case placeSegment: criterion_ = Criterion::Place; break;
    default: return;
    }
    searchTextLayer_->setHidden(criterion_ == Criterion::Place);
    distanceLayer_->setHidden(criterion_ != Criterion::Place);
}

void ZRNSearchController::buttonTapped(Ref* sender) {
    const auto tag = tagOf<Tag>(sender);
    if (tag == Tag::Search) return searchText();
    for (const auto& radius : radii) {
        if (radius.tag == tag) return searchAroundPickedPlace(radius.kilometres);
    }
}

void ZRNSearchController::searchText() {
    hidePlaceholder();
    const std::string text = searchTextField_->getText();
    QX_DEBUG_LOG("ZRN Search String : %s", text.c_str());

    auto* store = ZRNDatabaseManager::Instance();
    if (criterion_ == Criterion::Title) store->searchItemTitle(text, this, replaceCompletion());
    if (criterion_ == Criterion::Tag) store->searchItemTag(text, this, replaceCompletion());
}

void ZRNSearchController::searchAroundPickedPlace(double kilometres) {
    pickPlace([this, kilometres](QXLocationCoordinate2D place) {
        hidePlaceholder();
        ZRNDatabaseManager::Instance()->searchItemLocation(place, kilometres, this, replaceCompletion());
    });
}

}  // namespace community
