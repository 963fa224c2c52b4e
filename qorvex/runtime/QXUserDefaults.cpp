/*
 * Keeps typed settings in the engine's `UserDefault` store, on top of its plain getters and
 * setters. Containers, colours and secret values are turned into text first and share the string
 * item of their key, so an empty string stands for a missing item in all three. Changes reach the
 * disk through `synchronize`, which `isFileExist` also calls by itself.
 */
#include "qorvex/runtime/QXUserDefaults.h"

#include "platform/engine/storage/Settings.h"
#include "platform/engine/storage/UserDefault.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/security/QXSecurity.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

// Lives in the same store as the callers' items, so no caller may use this name as a key.
constexpr char fileExistsKey[] = "QXUserDefaultIsXMLFileExist";
constexpr char fallbackKeySetting[] = "user_defaults.fallback_key";

UserDefault& store() {
    return *UserDefault::getInstance();
}

}  // namespace

bool QXUserDefaults::boolForKey(const std::string& key) const {
    return store().getBoolForKey(key);
}

void QXUserDefaults::setBoolForKey(const std::string& key, bool value) {
    store().setBoolForKey(key, value);
}

int QXUserDefaults::integerForKey(const std::string& key) const {
    return store().getIntegerForKey(key);
}

void QXUserDefaults::setIntegerForKey(const std::string& key, int value) {
    store().setIntegerForKey(key, value);
}

float QXUserDefaults::floatForKey(const std::string& key) const {
    return store().getFloatForKey(key);
}

void QXUserDefaults::setFloatForKey(const std::string& key, float value) {
    store().setFloatForKey(key, value);
}

double QXUserDefaults::doubleForKey(const std::string& key) const {
    return store().getDoubleForKey(key);
}

void QXUserDefaults::setDoubleForKey(const std::string& key, double value) {
    store().setDoubleForKey(key, value);
}

std::string QXUserDefaults::stringForKey(const std::string& key) const {
    return store().getStringForKey(key);
}

void QXUserDefaults::setStringForKey(const std::string& key, const std::string& value) {
    store().setStringForKey(key, value);
}

// The empty text is caught before parsing, so a missing or removed item gives null.
Ref* QXUserDefaults::objectForKey(const std::string& key) const {
    const std::string json = stringForKey(key);
    return json.empty() ? nullptr : QXJson::objectFromString(json);
}

// The kind is checked before anything is written. An empty array is stored as "[]" and not as "",
// because "" would read back as a missing item instead of an empty container.
void QXUserDefaults::setObject(const std::string& key, Ref* object) {
    const bool isArray = isKindOf<QXArray>(object);
    if (!isArray && !isKindOf<QXDictionary>(object)) return;

    // The writer gives no text for an empty container, which must still replace the old item.
    std::string json = QXJson::stringFromJsonObject(object);
    if (json.empty()) json = isArray ? "[]" : "{}";
    setStringForKey(key, json);
}

Value QXUserDefaults::valueForKey(const std::string& key) const {
    const std::string json = stringForKey(key);
    return json.empty() ? Value() : QXJson::valueFromString(json);
}

// Empty text from the writer means that the value has no JSON form, and storing it would wipe the
// old item. Only none may pass with empty text, since there the wiping is intended.
void QXUserDefaults::setValue(const std::string& key, const Value& value) {
    const std::string json = QXJson::stringFromJsonValue(value);
    if (value.isNone() || !json.empty()) setStringForKey(key, json);
}

QXColor* QXUserDefaults::colorForKey(const std::string& key) const {
    const std::string text = stringForKey(key);
    return text.empty() ? nullptr : QXColorFromString(text);
}

// A null colour stores "", which `colorForKey` gives back as null.
void QXUserDefaults::setColorForKey(const std::string& key, QXColor* color) {
    setStringForKey(key, color ? color->getColorString() : "");
}

// A missing item gives an empty text value, not none, and no key is derived for it.
Value QXUserDefaults::secretValueForKey(const std::string& key) const {
    const std::string cipherText = stringForKey(key);
    return Value(cipherText.empty() ? "" : QXSecurity::base64DecryptAES256(userDefailtsSecretKey(), cipherText));
}

// An empty text removes the item, so that it reads back as "" without any decryption. The two
// later checks return before the store is touched.
void QXUserDefaults::setSecretValueForKey(const std::string& key, const Value& value) {
    const std::string plainText = value.asString();
    if (plainText.empty()) return removeObjectForKey(key);

    const std::string secretKey = userDefailtsSecretKey();
    if (secretKey.empty()) return;
    const std::string cipherText = QXSecurity::base64EncryptAES256(secretKey, plainText);
    if (!cipherText.empty()) setStringForKey(key, cipherText);
}

void QXUserDefaults::removeObjectForKey(const std::string& key) {
    setStringForKey(key, "");
}

// The first call finds no flag, sets it and returns false; the next one finds it and returns true.
// The answer therefore changes by asking, so a caller who needs it twice must keep it.
bool QXUserDefaults::isFileExist() {
    if (boolForKey(fileExistsKey)) return true;
    setBoolForKey(fileExistsKey, true);
    // Without this save the flag would be only in memory, and a launch that ended before another
    // save would leave the next one looking like the first.
    synchronize();
    return false;
}

std::string QXUserDefaults::getXMLFilePath() const {
    return store().getFilePath();
}

bool QXUserDefaults::synchronize() {
    return store().flush();
}

// Worked out anew at each call and not stored. A secret value can be read only with the key it was
// written with, so a change of identifier, or a switch between identifier and fallback, makes
// earlier items unreadable.
std::string userDefailtsSecretKey() {
    const std::string identifier = QXDevice::Instance()->uniqueDeviceIdentifier();
    return identifier.empty() ? Settings::text(fallbackKeySetting) : QXSecurity::md5(identifier);
}

}  // namespace qorvex
