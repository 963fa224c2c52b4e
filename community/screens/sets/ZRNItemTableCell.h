#pragma once

#include "community/Namespace.h"
#include "qorvex/screens/tables/QVTableLayerCell.h"

namespace engine {
class ColorLayer;
}

namespace community {

class ZRNItemData;

/// A shared set in a list: a badge with its category, its title, its likes, and a circle with its number of entries.
class ZRNItemTableCell : public QVTableLayerCell {
    QX_CLASS(ZRNItemTableCell, QVTableLayerCell)

public:
    ZRNItemTableCell();

    using Super::init;
    ZRNItemTableCell* init(const std::string& identifier) override;

    /// Shows the likes of `year`, if that is 1 or more and there are any.
    void setItemData(ZRNItemData* item, int year = 0);

    void layoutSublayers() override;

private:
    void addBadge();
    void addCircle();
    /// The title's frame reaches under the likes and the circle, so this makes its text wrap before them.
    void insetTitle();

    QVImageLayer* circle_ = nullptr;
    QVText* countText_ = nullptr;
    QVText* categoryText_ = nullptr;
    ColorLayer* badge_ = nullptr;
    QVText* likeText_ = nullptr;
};

}  // namespace community
