#pragma once

#include "community/screens/sets/SetListScreen.h"

namespace service {
class ZRCTextField;
}

namespace community {

class SegmentStrip;

/// Only stored.
enum class ZRNSearchControllerType { None = -1 };

/// Finds shared sets by a tag, by their whole title, or around a place. The text is searched as it was typed.
class ZRNSearchController : public SetListScreen {
    QX_CLASS(ZRNSearchController, SetListScreen)

public:
    ZRNSearchController();

    using Super::init;
    virtual ZRNSearchController* init(ZRNSearchControllerType type);

    void onSegmentedControl(Ref* sender);

    void layerDidLoad() override;
    void buttonTapped(Ref* sender) override;

private:
    enum class Criterion { None = -1, Title = 10, Tag = 11, Place = 12 };

    QVLayer* makeHeader(Size size);
    void addSegments(const Rect& area);
    void searchText();
    void searchAroundPickedPlace(double kilometres);

    ZRNSearchControllerType type_ = ZRNSearchControllerType::None;
    Criterion criterion_ = Criterion::None;
    SegmentStrip* segments_ = nullptr;
    ZRCTextField* searchTextField_ = nullptr;
    QVLayer* searchTextLayer_ = nullptr;
    QVLayer* distanceLayer_ = nullptr;
};

}  // namespace community
