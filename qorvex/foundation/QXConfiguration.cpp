#include "qorvex/foundation/QXConfiguration.h"

#include "platform/engine/app/Director.h"

namespace qorvex {
namespace {

constexpr int designShortSide = 320;
constexpr int designLongSide = 480;

}  // namespace

QXConfiguration::QXConfiguration() {
    const Size window = Director::getInstance()->getWinSize();
    const bool isPortrait = window.width < window.height;
    values_[baseWidthKey] = Value(isPortrait ? designShortSide : designLongSide);
    values_[baseHeightKey] = Value(isPortrait ? designLongSide : designShortSide);
    values_[defaultLanguageKey] = Value("en");
}

void QXConfiguration::setValue(const std::string& key, const Value& value) {
    values_[key] = value;
}

Value QXConfiguration::getValue(const std::string& key) {
    return values_[key];
}

}  // namespace qorvex
