#pragma once

#include <memory>
#include <string>
#include <vector>

#include "community/data/share/SharePage.h"
#include "game/Namespace.h"

namespace game {

enum class ShareScreenShotLayerType { Result = 0, SavedList = 1 };

/// The share page of a game's result, or of a saved list: lines of text between a heading and a footer.
class ShareScreenShotLayer : public SharePage {
    QX_CLASS(ShareScreenShotLayer, SharePage)

public:
    ShareScreenShotLayer();

    using Super::init;
    /// The first row is the lowest on the page.
    ShareScreenShotLayer* init(ShareScreenShotLayerType type, std::vector<std::string> rows);

    /// `showScreenShot` follows in a later frame, if the file could be written; if not, the page closes and a notice
    /// says so.
    void saveScreenShotJpg() override;
    void showScreenShot() override;

    /// Shares the picture after a second, even if the page has been closed by then, provided that it was saved.
    void shareScreenShot() override;

    void layerDidAdd() override;

private:
    struct Sharing;

    void addPage();
    void addHeader(const Rect& frame, float shrink);

    ShareScreenShotLayerType type_ = ShareScreenShotLayerType::Result;
    std::vector<std::string> rows_;
    QVLayer* contentLayer_ = nullptr;
    std::shared_ptr<Sharing> sharing_;
};

}  // namespace game
