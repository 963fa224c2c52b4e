#pragma once

#include "game/Namespace.h"
#include "platform/engine/graphics/ParticleEmitter.h"

namespace qorvex {
class QVImageLayer;
class QXColor;
class QXDictionary;
}  // namespace qorvex

namespace game {

/// The dot that walks down the ladder, with its trail of stars. Its user object says how far it has come.
class LadderTracker : public ParticleEmitter {
public:
    /// In a random colour, at `top`, the upper end of that column's line.
    static LadderTracker* create(int column, Vec2 top);

    explicit LadderTracker(QXColor* color);

    QXColor* color() const;
    int startColumn() const;

    /// The line that it is on, or is crossing to.
    int column() const;
    /// The height of the last bridge that it took; at first that of the lines' tops.
    float lastBridgeHeight() const;
    void setProgress(int column, float bridgeHeight);

private:
    QXDictionary* progress() const;
};

/// A dot of a tracker's colour, centred on the origin of `frame`.
QVImageLayer* addTrackerDot(Node* parent, const Rect& frame, QXColor* color);

}  // namespace game
