#pragma once

#include <cstdint>
#include <string>

#include "community/data/share/SharePage.h"
#include "community/data/share/ZRNShareScreenShotData.h"

namespace community {

enum class ZRNShareScreenShotLayerType : int32_t { Plain = 0, ShareCode = 1, Date = 2, ResultList = 3 };

/// The share page of a set. The date card is headed by the result date, or without one by the data's.
class ZRNShareScreenShotLayer : public SharePage {
    QX_CLASS(ZRNShareScreenShotLayer, SharePage)

public:
    using Super::init;
    /// Null data counts as empty. An unknown type gives an empty card, which is never saved.
    ZRNShareScreenShotLayer* init(ZRNShareScreenShotLayerType type, ZRNShareScreenShotData* data);

    /// Deletes the previous picture and saves a new one, then calls `showScreenShot`. If the picture cannot be saved,
    /// the card closes and a notice says so.
    void saveScreenShotJpg() override;
    /// Covers the window with the saved picture.
    void showScreenShot() override;
    /// Shares the picture in a second's time, if by then there is one and the card is still open.
    void shareScreenShot() override;

    void layerDidAdd() override;

private:
    void buildSquareCard(const std::string& headline);
    void buildDateCard();
    void buildListCard();
    void addContentLayer(Size size);

    /// Draws the saved picture in `frame`, over a window-sized cover.
    void showPicture(const Rect& frame, Color coverColor, int coverZOrder);
    void removePicture();

    ZRNShareScreenShotLayerType type_ = ZRNShareScreenShotLayerType::Plain;
    RefPtr<ZRNShareScreenShotData> data_ = makeRef<ZRNShareScreenShotData>();
    RefPtr<QVLayer> contentLayer_;
    RefPtr<Node> cover_;
    RefPtr<Node> picture_;
};

}  // namespace community
