#pragma once

#include <cstdint>
#include <string>

#include "community/data/share/ZRNShareScreenShotData.h"
#include "qorvex/ui/QVLayer.h"

namespace community {

enum class ZRNShareScreenShotLayerType : int32_t { Plain = 0, ShareCode = 1, Date = 2, ResultList = 3 };

/// A card that shows a set, saves itself as a picture and hands that to the share sheet. A tap anywhere closes it.
///
/// It is built when it enters the scene; then call `saveScreenShotJpg` and `shareScreenShot`.
class ZRNShareScreenShotLayer : public QVLayer {
    QX_CLASS(ZRNShareScreenShotLayer, QVLayer)

public:
    using Super::init;
    /// Null data counts as empty. An unknown type gives an empty card, which is never saved.
    ZRNShareScreenShotLayer* init(ZRNShareScreenShotLayerType type, ZRNShareScreenShotData* data);

    /// The headline of the date card, which otherwise takes the data's date.
    virtual QXDate* getResultDate() const { return resultDate_; }
    virtual void setResultDate(QXDate* date) { resultDate_ = date; }

    /// Deletes the previous picture and saves a new one, then calls `showScreenShot`.
    virtual void saveScreenShotJpg();
    /// Covers the window with the saved picture.
    virtual void showScreenShot();
    /// Shares the picture in a second's time, if by then there is one and the card is still open.
    virtual void shareScreenShot();
    /// The game saves its own share page to the same file.
    virtual std::string saveFilePath() const;

    void layerDidAdd() override;
    virtual void buttonTapped(Ref* sender);

private:
    void buildSquareCard(const std::string& headline);
    void buildDateCard();
    void buildListCard();
    void addContentLayer(Size size);
    void addCloseButton();

    /// Draws the saved picture in `frame`, over a window-sized cover.
    void showPicture(const Rect& frame, Color coverColor, int coverZOrder);
    void removePicture();

    RefPtr<QXDate> resultDate_;
    ZRNShareScreenShotLayerType type_ = ZRNShareScreenShotLayerType::Plain;
    RefPtr<ZRNShareScreenShotData> data_ = makeRef<ZRNShareScreenShotData>();
    RefPtr<QVLayer> contentLayer_;
    RefPtr<Node> cover_;
    RefPtr<Node> picture_;
};

}  // namespace community
