#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXColor;

/// Small settings that last across launches. A key that was never set reads as false, 0, "", null or none.
///
/// No setter writes to disk: call `synchronize` after the last of a batch. Any thread may use the operations that
/// involve no framework object.
class QXUserDefaults : public QXObject {
    QX_KIND(QXUserDefaults, QXObject)
    QX_SINGLETON(QXUserDefaults)

public:
    bool boolForKey(const std::string& key) const;
    void setBoolForKey(const std::string& key, bool value);

    int integerForKey(const std::string& key) const;
    void setIntegerForKey(const std::string& key, int value);

    float floatForKey(const std::string& key) const;
    void setFloatForKey(const std::string& key, float value);

    double doubleForKey(const std::string& key) const;
    void setDoubleForKey(const std::string& key, double value);

    std::string stringForKey(const std::string& key) const;
    void setStringForKey(const std::string& key, const std::string& value);

    /// An autoreleased `QXArray` or `QXDictionary`.
    Ref* objectForKey(const std::string& key) const;
    /// Stores a `QXArray` or `QXDictionary` as JSON. Anything else leaves the old item in place.
    void setObject(const std::string& key, Ref* object);

    Value valueForKey(const std::string& key) const;
    /// Stores a map or a vector as JSON, and none clears the item. Anything else leaves the old item in place.
    void setValue(const std::string& key, const Value& value);

    QXColor* colorForKey(const std::string& key) const;
    void setColorForKey(const std::string& key, QXColor* color);

    /// Always a text, whatever kind was stored.
    Value secretValueForKey(const std::string& key) const;
    /// Stores the value's text encrypted. When it cannot be encrypted the old item stays.
    void setSecretValueForKey(const std::string& key, const Value& value);

    /// Stores the empty text, which every reader takes for a missing item.
    void removeObjectForKey(const std::string& key);

    /// False for the first call in the life of the installation, true ever after.
    bool isFileExist();
    /// The path of the store's file.
    std::string getXMLFilePath() const;

    /// False when the file could not be written. What it held stays as it was, the changes stay in memory, and the
    /// next save that succeeds writes them all.
    bool synchronize();
};

/// The key of the secret values: the digest of the device identifier or, without one, the fallback key of the
/// settings. Empty when there is neither.
std::string userDefailtsSecretKey();

}  // namespace qorvex
