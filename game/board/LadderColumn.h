#pragma once

#include <vector>

#include "game/Namespace.h"
#include "platform/engine/base/Geometry.h"
#include "qorvex/foundation/collections/QXDictionary.h"

namespace qorvex {
class QVButton;
class QVImageLayer;
class QVLayer;
class QXArray;
class QXColor;
}  // namespace qorvex

namespace game {

class LadderTracker;

/// The record of one line of the board: what hangs on it, the bridges to its right, and the tracker that starts on it.
class LadderColumn : public QXDictionary {
    QX_CLASS(LadderColumn, QXDictionary)

public:
    /// Builds the line, which ends at `top` in `lineLayer`, with its name above and its covered outcome below. Labels
    /// are wider than the lines are apart, so those of even columns hang a row lower. A label that would stick out of
    /// `lineLayer` at its left or right moves in, so that the first and the last can be scrolled into view whole.
    LadderColumn* build(QVLayer* lineLayer, int index, Vec2 top, const std::string& name, const std::string& outcome);

    QVImageLayer* line() const;
    /// Its tag is the column's index.
    QVButton* nameButton() const;
    std::string name() const;
    std::string outcome() const;

    /// Hangs a bridge to the next line on the right.
    void addBridge(QVImageLayer* bridge);
    /// Above the bottom of the lines.
    std::vector<float> bridgeHeights() const;

    /// Fades the cover off the outcome.
    void uncover();

    /// Null until one has started here.
    LadderTracker* tracker() const;
    void markStart(LadderTracker* tracker);

    bool hasArrival() const;
    void markArrival(QXColor* color);

private:
    void addDot(const char* key, float y, QXColor* color);
};

}  // namespace game
