#pragma once

#include <string>

#include "community/screens/sets/SetListScreen.h"

namespace community {

/// The ranking: the sets of a year and a category whose likes stand in some relation to a number. Each new screen draws
/// that condition at random, so that different sets get seen.
class ZRNPlusMainController : public SetListScreen {
    QX_CLASS(ZRNPlusMainController, SetListScreen)

public:
    ZRNPlusMainController();

    /// Empties the list at once, and fills it when the store answers.
    void updateData();

    void layerDidLoad() override;
    void buttonTapped(Ref* sender) override;

private:
    int likeYear() const override { return year_; }

    void addFilterStrip(const Rect& frame);
    void showFilters();
    void chooseCategory();
    void chooseYear();
    void chooseLikeCondition();

    int year_;
    int likeCount_;
    std::string comparator_;
    /// Empty for all.
    std::string category_;
    ZRCButton* yearButton_ = nullptr;
    ZRCButton* categoryButton_ = nullptr;
    ZRCButton* likeButton_ = nullptr;
};

}  // namespace community
