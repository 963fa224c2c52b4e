#pragma once

#include "qorvex/ui/text/QVTextField.h"

namespace qorvex {

class QVImageLayer;
class QXImage;

/// A text field with a magnifier at its left end. The parts are placed once, at the first entry into the scene.
class QVSearchBar : public QVLayer {
    QX_CLASS(QVSearchBar, QVLayer)

public:
    QVSearchBar();

    /// The bar has no behaviour of its own: the owner becomes this field's delegate.
    const RefPtr<QVTextField> searchTextField;

    /// The icon cannot be replaced: the first does nothing and the second answers null.
    void setImageForSearchBarIconState(QXImage*, long /*icon*/, int /*state*/) {}
    QXImage* imageForSearchBarIconState(long /*icon*/, int /*state*/) const { return nullptr; }

    void onEnter() override;
    void layerDidAdd() override;

private:
    void placeParts();

    RefPtr<QVImageLayer> searchIconLayer_;
};

}  // namespace qorvex
