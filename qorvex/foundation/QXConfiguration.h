#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The framework's settings, and those that the layers above add. The design size follows the shape that the window
/// has at the first use.
class QXConfiguration : public QXObject {
    QX_CLASS(QXConfiguration, QXObject)
    QX_SINGLETON(QXConfiguration)

public:
    static constexpr char baseWidthKey[] = "qorvex.device.base_width";
    static constexpr char baseHeightKey[] = "qorvex.device.base_height";
    static constexpr char defaultLanguageKey[] = "qorvex.default.language";

    QXConfiguration();

    void setValue(const std::string& key, const Value& value);
    /// A missing key is entered with none.
    Value getValue(const std::string& key);

private:
    std::unordered_map<std::string, Value> values_;
};

}  // namespace qorvex
