#pragma once

#include <array>
#include <functional>
#include <string>

#include "community/Namespace.h"
#include "qorvex/ui/overlays/QVActivityAction.h"
#include "qorvex/ui/pickers/QVPickerLayer.h"

namespace community {

/// How a set's likes stand to the chosen number. Each includes the number itself.
struct LikeComparator {
    /// What the store is given.
    const char* name;
    const char* pickerLabel;
    const char* buttonSuffix;
};

inline constexpr std::array<LikeComparator, 3> likeComparators{{
    {"isLessThan", "-", "(-)"},
    {"isEqualTo", "=", ""},
    {"isGreaterThan", "+", "(+)"},
}};

/// A sheet with two wheels: a number of likes from 2 to 51, and a comparator.
class ZRNLikeCountPickerLayer : public QVActivityAction, public QVPickerLayerDataSource, public QVPickerLayerDelegate {
    QX_CLASS(ZRNLikeCountPickerLayer, QVActivityAction)

public:
    using Completion = std::function<void(ZRNLikeCountPickerLayer*)>;

    ZRNLikeCountPickerLayer();

    using Super::init;
    /// Only the apply button calls `completion`.
    virtual ZRNLikeCountPickerLayer* init(int likeCount, std::string comparator, Completion completion);

    int getLikeCount() const { return likeCount_; }
    const std::string& getComparator() const { return comparator_; }

    /// Turns the wheels to the two values.
    void updatePicker();
    virtual void buttonTapped(Ref* sender);

    void show() override;
    void layerDidAdd() override;

    long numberOfComponentsInPickerLayer(QVPickerLayer* picker) override;
    long pickerLayerNumberOfRowsInComponent(QVPickerLayer* picker, long component) override;
    float pickerLayerWidthForComponent(QVPickerLayer* picker, long component) override;
    QVLayer* pickerLayerLayerForComponentInRect(QVPickerLayer* picker, long component, const Rect& rect) override;
    void pickerLayerSetDataForLayerRowInComponent(QVPickerLayer* picker, QVLayer* layer, long row,
                                                  long component) override;
    void pickerLayerDidSelectRowInComponent(QVPickerLayer* picker, long row, long component) override;
    void pickerLayerDidClickRowInComponent(QVPickerLayer* picker, long row, long component) override;

private:
    enum class Tag { Apply = 3, Cancel = 4 };

    void addTitleBar();
    void addBarButton(QVLayer* bar, Tag tag, const char* icon, float side);
    void addPicker();

    QVPickerLayer* picker_ = nullptr;
    int likeCount_ = -1;
    std::string comparator_;
    Completion completion_;
};

}  // namespace community
