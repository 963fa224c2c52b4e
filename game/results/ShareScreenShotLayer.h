#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Namespace.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {
class QXDate;
}

namespace game {

enum class ShareScreenShotLayerType { Result = 0, SavedList = 1 };

/// Turns lines of text into a picture, shows it over the window until it is tapped, and hands it to the share sheet.
/// Add it to a layer in the scene, then call `saveScreenShotJpg` and `shareScreenShot`.
class ShareScreenShotLayer : public QVLayer {
    QX_CLASS(ShareScreenShotLayer, QVLayer)

public:
    ShareScreenShotLayer();

    using Super::init;
    /// The first row is the lowest on the page.
    ShareScreenShotLayer* init(ShareScreenShotLayerType type, std::vector<std::string> rows);

    /// The heading of a result page.
    virtual QXDate* getResultDate() const { return resultDate_; }
    virtual void setResultDate(QXDate* date);

    /// Every page writes the same file.
    virtual std::string saveFilePath() const;

    /// `showScreenShot` follows in a later frame, if the file could be written.
    virtual void saveScreenShotJpg();
    virtual void showScreenShot();

    /// Shares the picture after a second, even if the page has been closed by then, provided that it was saved.
    virtual void shareScreenShot();

    /// Closes the page.
    virtual void buttonTapped(Ref* sender);

    void layerDidAdd() override;

private:
    struct Sharing;

    std::string heading() const;
    void addPage();
    void addHeader(const Rect& frame, float shrink);

    ShareScreenShotLayerType type_ = ShareScreenShotLayerType::Result;
    std::vector<std::string> rows_;
    RefPtr<QXDate> resultDate_;
    QVLayer* contentLayer_ = nullptr;
    std::shared_ptr<Sharing> sharing_;
};

}  // namespace game
