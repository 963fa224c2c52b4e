#pragma once

#include <optional>
#include <string>

#include "game/Namespace.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVRoundedLayer.h"
#include "qorvex/ui/text/QVText.h"

/// The pieces that the game's screens are put together from. Frames are in points, and all results are autoreleased.
namespace game {

/// The grey of dark text on a light plate, and of the lines between dark rows.
inline constexpr Color slateGray{85, 85, 85};

struct TextLook {
    Color color = Color::BLACK;
    /// 0 keeps the label's own.
    float size = 0;
    QXAlign align = QXAlign::Left;
};

QXColor* makeColor(Color color);
QXImage* loadImage(const std::string& file);

/// Fills the layer with a colour, behind everything else, also when the layer is anchored.
void addBackdrop(QVLayer* layer, Color color);

QVLayer* addPanel(QVLayer* parent, const Rect& frame, int zOrder = 0);
QVImageLayer* addPicture(QVLayer* parent, const std::string& file, const Rect& frame, int zOrder = 0);
/// A filled rectangle with round corners and no border.
QVRoundedLayer* addPlate(QVLayer* parent, const Rect& frame, Color color, float radius, int zOrder = backmostZOrder);
QVText* addText(QVLayer* parent, const Rect& frame, const std::string& text, const TextLook& look = {});

/// Sets a text that is wider than `width` smaller, until it fits on one line or is as small as can be read, and wraps.
void shrinkToFit(QVText* text, float width);

/// Not yet added to anything, since its touch depth has to be set first. `imageFile` may be empty.
QVButton* makeButton(const Rect& frame, const std::string& imageFile, const std::string& title = {},
                     Color titleColor = Color::BLACK);

/// A table that `screen` feeds, not yet added to anything. Without a separator colour its rows keep their own.
template <class Screen>
QVTableLayer* makeTable(Screen* screen, const Rect& frame, std::optional<Color> separator = {}) {
    auto* table = QVTableLayer::Create()->init(frame);
    table->setDataSource(screen);
    table->delegate = screen;
    if (separator) table->setSeparatorColor(makeColor(*separator));
    return table;
}

/// A parked row with the identifier, or else a new one that has been through `build`.
template <class Build>
QVTableLayerCell* reuseRow(QVTableLayer* table, const std::string& identifier, Build build) {
    QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(identifier);
    if (!row) {
        row = QVTableLayerCell::Create()->init(identifier);
        build(row);
    }
    return row;
}

}  // namespace game
