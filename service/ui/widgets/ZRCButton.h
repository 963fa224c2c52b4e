#pragma once

#include <string_view>

#include "qorvex/ui/controls/QVButton.h"
#include "service/Namespace.h"

namespace engine {
class ColorLayer;
}

namespace service {

/// A navigation button has the bar's text colour, and is never filled.
enum class ZRCButtonType { Normal = 0, Navigation = 1 };

enum class ZRCButtonStyle {
    Plain = 0,
    Filled = 1,
    /// A rounded outline in the theme's button colour.
    Outlined = 2,
    /// A rounded outline in the background round colour.
    CustomOutlined = 3,
};

/// A button in the theme's font and colours. Its look is fixed when it first enters the scene, so set its type, style
/// and background colours before that, and a title colour of your own after it.
class ZRCButton : public QVButton {
    QX_CLASS(ZRCButton, QVButton)

public:
    ZRCButton();

    using Super::init;
    /// The others all end here, with the current value for what they are not given, and an empty frame.
    virtual ZRCButton* init(const Rect& frame, ZRCButtonType type, ZRCButtonStyle style);
    ZRCButton* init(const Rect& frame) override;
    virtual ZRCButton* init(const Rect& frame, ZRCButtonType type);
    virtual ZRCButton* init(const Rect& frame, ZRCButtonStyle style);
    virtual ZRCButton* init(ZRCButtonType type);
    virtual ZRCButton* init(ZRCButtonType type, ZRCButtonStyle style);
    ZRCButton* init(std::string_view title) override;

    /// What fills an outline, which is otherwise clear.
    virtual QXColor* getBackgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(QXColor* color);
    /// The border of a custom outline.
    virtual QXColor* getBackgroundRoundColor() const { return backgroundRoundColor_; }
    virtual void setBackgroundRoundColor(QXColor* color);

    void layerDidAdd() override;
    /// The fill follows the button's size; an outline keeps the size that it was made with.
    void layoutSublayers() override;

private:
    struct Outline;

    void addFill();
    Outline chooseOutline() const;
    void addOutline(const Outline& outline);

    RefPtr<ColorLayer> fillLayer_;
    RefPtr<QXColor> backgroundColor_;
    RefPtr<QXColor> backgroundRoundColor_;
    ZRCButtonType type_ = ZRCButtonType::Normal;
    ZRCButtonStyle style_ = ZRCButtonStyle::Filled;
};

}  // namespace service
