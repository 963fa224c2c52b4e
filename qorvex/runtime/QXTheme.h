#pragma once

#include <string>
#include <utility>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The system font, which every new font and text label starts from.
class QXTheme : public QXObject {
    QX_KIND(QXTheme, QXObject)
    QX_SINGLETON(QXTheme)

public:
    /// Called at launch; there is nothing to prepare on this platform.
    void prepareTheme() {}

    /// Empty for the default face.
    virtual std::string getSystemFontName() const { return fontName_; }
    virtual void setSystemFontName(std::string name) { fontName_ = std::move(name); }

    /// In design units.
    virtual float getSystemFontSize() const { return fontSize_; }
    virtual void setSystemFontSize(float size) { fontSize_ = size; }

    virtual std::string getSystemFontFilePath() const { return fontFilePath_; }
    virtual void setSystemFontFilePath(std::string path) { fontFilePath_ = std::move(path); }

private:
    std::string fontName_;
    float fontSize_ = 12;
    std::string fontFilePath_;
};

}  // namespace qorvex
