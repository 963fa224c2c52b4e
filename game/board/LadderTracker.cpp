/*
 * Makes the particle node that travels down the ladder and keeps its state in a dictionary, its
 * user object. The constructor puts that dictionary in place with the colour, and create() adds
 * the starting column and position. From then on the board calls setProgress() at each crossing
 * and reads the state back through the accessors, which parse the numbers from strings. The
 * accessors check nothing, so a tracker has to come from create().
 */
#include "game/board/LadderTracker.h"

#include <cmath>

#include "game/shell/LayerParts.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/graphics/TextureCache.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/runtime/QXDevice.h"

namespace game {
namespace {

// The tracking line changes at each crossing, while the selected line is written once and later
// names the player in the result.
constexpr char columnKey[] = "tracker_tracking_line";
constexpr char startColumnKey[] = "tracker_selected_line";
constexpr char heightKey[] = "tracker_y";
constexpr char colorKey[] = "tracker_color";

constexpr Size dotSize{10, 10};

// Starts from the engine's flower preset, and whatever is not set here keeps the preset's value.
// The negative radial acceleration draws the stars back towards the dot, and a colour variance as
// large as the colour itself makes their shades differ widely.
ParticleSettings starTrail(Color color) {
    ParticleSettings stars = ParticleEmitter::createFlower()->settings();
    stars.life = 0.8f;
    stars.startSize = 20;
    stars.startSizeVariance = 10;
    stars.speed = 80;
    stars.speedVariance = 20;
    stars.radialAcceleration = -240;
    stars.radialAccelerationVariance = 0;
    stars.tangentialAcceleration = 15;
    stars.tangentialAccelerationVariance = 0;
    stars.startColor = stars.startColorVariance = stars.endColor = stars.endColorVariance = color;
    stars.sparkles = true;
    return stars;
}

}  // namespace

LadderTracker* LadderTracker::create(int column, Vec2 top) {
    // Each channel is drawn by itself, so nothing keeps two trackers from getting similar colours.
    const auto channel = [] { return static_cast<uint8_t>(randomBelow(255)); };
    auto* tracker = createNode<LadderTracker>(makeColor({channel(), channel(), channel()}));
    tracker->setPosition(top);
    tracker->progress()->setObject(startColumnKey, QXString::create(long{column}));
    // Starting from the top of the line makes each bridge on it count as still ahead, since the
    // board looks for the next one below this height.
    tracker->setProgress(column, top.y);
    return tracker;
}

LadderTracker::LadderTracker(QXColor* color) : ParticleEmitter(starTrail(color->getColor4B())) {
    setTexture(TextureCache::getInstance()->addImage("res/stars.png"));
    addTrackerDot(this, {Vec2::ZERO, dotSize * QXDevice::baseScaleX}, color);
    // This has to come before any use of progress(), which reads the user object back.
    Node::setUserObject(QXDictionary::Create());
    progress()->setObject(colorKey, color);
}

QXDictionary* LadderTracker::progress() const {
    return static_cast<QXDictionary*>(getUserObject());
}

QXColor* LadderTracker::color() const {
    return static_cast<QXColor*>(progress()->objectForKey(colorKey));
}

int LadderTracker::startColumn() const {
    return static_cast<QXString*>(progress()->objectForKey(startColumnKey))->intValue();
}

int LadderTracker::column() const {
    return static_cast<QXString*>(progress()->objectForKey(columnKey))->intValue();
}

float LadderTracker::lastBridgeHeight() const {
    return std::abs(static_cast<QXString*>(progress()->objectForKey(heightKey))->floatValue());
}

// Both values are replaced together: the height only has a meaning for the line on which the
// tracker continues.
void LadderTracker::setProgress(int column, float bridgeHeight) {
    progress()->setObject(columnKey, QXString::create(long{column}));
    // Nine digits bring a float back exactly. A height that came back higher would take the same bridge for ever.
    progress()->setObject(heightKey, QXString::createWithFormat("%.9g", bridgeHeight));
}

// Also draws the dots that a column gets at its start and arrival, which are 15 wide against the
// 10 of the moving one.
QVImageLayer* addTrackerDot(Node* parent, const Rect& frame, QXColor* color) {
    auto* dot = QVImageLayer::Create()->init("res/player_pivot.png");
    dot->setFrame(frame);
    dot->setAnchorPoint({0.5f, 0.5f});
    dot->setColor(color);
    parent->addChild(dot);
    return dot;
}

}  // namespace game
