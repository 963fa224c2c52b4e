#pragma once

#include <vector>

#include "qorvex/ui/controls/QVControl.h"

namespace engine {
class DrawNode;
}

namespace qorvex {

class QXColor;
class QXImage;

/// Every style draws plain dots. In the three grey ones a null selected colour means the other dots' grey. `Image`
/// spaces the dots by the image's width, when both images are set.
enum class QVPageControlStyle { Plain = 0, Grey = 1, GreyNumbered = 2, Image = 3, GreyAlternative = 4 };

/// A centred row of dots, one for each page, with the current page's in a colour of its own. It takes no touches.
/// The dots are placed once, at the first entry into the scene, so set the page count and the sizes before that.
class QVPageControl : public QVControl {
    QX_CLASS(QVPageControl, QVControl)

public:
    QVPageControl();

    using Super::init;
    QVPageControl* init(const Rect& frame) override;
    virtual QVPageControl* init(const Rect& frame, QVPageControlStyle style);

    // These three setters redraw.

    /// A page that does not exist selects no dot.
    virtual int getCurrentPage() const { return currentPage_; }
    virtual void setCurrentPage(int page);
    virtual int getNumberOfPages() const { return numberOfPages_; }
    virtual void setNumberOfPages(int count);
    virtual QVPageControlStyle getPageControlStyle() const { return pageControlStyle_; }
    virtual void setPageControlStyle(QVPageControlStyle style);

    virtual QXColor* getNormalColor() const { return normalColor_; }
    virtual void setNormalColor(QXColor* color);
    virtual QXColor* getSelectedColor() const { return selectedColor_; }
    virtual void setSelectedColor(QXColor* color);

    virtual bool isHidesForSinglePage() const { return hidesForSinglePage_; }
    virtual void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }

    /// The radius of a dot.
    virtual int getStrokeWidth() const { return strokeWidth_; }
    virtual void setStrokeWidth(int width) { strokeWidth_ = width; }
    /// Dots are diameter - 2 x stroke width + gap apart, or closer where the row would not fit.
    virtual int getDiameter() const { return diameter_; }
    virtual void setDiameter(int diameter) { diameter_ = diameter; }
    virtual int getGapWidth() const { return gapWidth_; }
    virtual void setGapWidth(int width) { gapWidth_ = width; }

    /// Neither image is drawn.
    virtual QXImage* getImage() const { return image_; }
    virtual void setImage(QXImage* image);
    virtual QXImage* getSelectedImage() const { return selectedImage_; }
    virtual void setSelectedImage(QXImage* image);

    void layerDidAdd() override;
    void setNeedsDisplay(bool flag) override;

private:
    void restoreMissingColors();
    void placeDots();

    RefPtr<QXColor> normalColor_;
    RefPtr<QXColor> selectedColor_;
    int currentPage_ = 0;
    int numberOfPages_ = 0;
    bool hidesForSinglePage_ = false;
    QVPageControlStyle pageControlStyle_ = QVPageControlStyle::Plain;
    int strokeWidth_;
    int diameter_;
    int gapWidth_;
    RefPtr<QXImage> image_;
    RefPtr<QXImage> selectedImage_;
    std::vector<RefPtr<DrawNode>> dots_;
    std::vector<Vec2> dotPositions_;
};

}  // namespace qorvex
