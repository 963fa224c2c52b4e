#pragma once

#include <string>
#include <utility>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The font of a text widget. A new one is the theme's system font at size 12, in design units.
class QXFont : public QXObject, public Clonable {
    QX_CLASS(QXFont, QXObject)

public:
    QXFont();

    using Super::init;
    virtual QXFont* init(float size);
    virtual QXFont* initWithBold(float size);

    virtual std::string getFontName() const { return fontName_; }
    virtual void setFontName(std::string name) { fontName_ = std::move(name); }
    virtual float getFontSize() const { return fontSize_; }
    virtual void setFontSize(float size) { fontSize_ = size; }
    /// Whether the size is scaled for the device.
    virtual bool getAutoresize() const { return autoresize_; }
    virtual void setAutoresize(bool autoresize) { autoresize_ = autoresize; }
    virtual std::string getFontFilePath() const { return fontFilePath_; }
    virtual void setFontFilePath(std::string path) { fontFilePath_ = std::move(path); }

    /// Copies the name and the size only.
    QXFont* clone() const override;

private:
    std::string fontName_;
    float fontSize_ = 12;
    bool autoresize_ = true;
    std::string fontFilePath_;
};

}  // namespace qorvex
