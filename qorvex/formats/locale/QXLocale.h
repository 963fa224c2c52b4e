#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The string table of one language, read from "<identifier>.locale/Localized" at the first lookup.
///
/// Each line of the file is `"KEY" = "value";`. The only escape is `\n`, a line that holds a comment mark anywhere is
/// skipped whole, and the first line of a key wins.
class QXLocale : public QXObject {
    QX_CLASS(QXLocale, QXObject)

public:
    static QXLocale* localeWithLocaleIdentifier(const std::string& identifier);

    /// The locale of every text on screen: the device's language if it has a table, else the configured default.
    /// The first call fixes the language for the life of the process.
    static QXLocale* availableBundleLocale();

    /// Each keeps the language that the device had at its first call, whether or not that has a table.
    static QXLocale* systemLocale();
    static QXLocale* currentLocale();
    static QXLocale* autoupdatingCurrentLocale();

    using Super::init;
    virtual QXLocale* init(const std::string& identifier);

    /// The empty text when the key has no entry.
    std::string localizedStringForKey(std::string_view key);

    /// The file without its last byte, read anew at each call.
    std::string localizedRawString() const;

    /// The next lookup reads the file again.
    void purgeLocalizedStringCached();

private:
    void loadTable();

    std::string identifier_;
    std::map<std::string, std::string, std::less<>> table_;
};

/// The text of `key` in the bundle's table for the user's language. A key without one is reported as missing.
std::string localized(std::string_view key);

}  // namespace qorvex
