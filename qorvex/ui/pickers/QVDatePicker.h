#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/ui/controls/QVControl.h"
#include "qorvex/ui/pickers/QVPickerLayer.h"

namespace qorvex {

class QXFont;

/// Any other number gives no columns.
enum QVDatePickerMode : int {
    QVDatePickerModeDateAndTime = 0,
    QVDatePickerModeDate = 1,
    QVDatePickerModeMonthDayAndTime = 2,
    QVDatePickerModeTime = 3,
};

/// Wheels for a date between 1970 and 2050. It sends `QVControlEventValueChanged` after every selection, and once for
/// each column while it builds the wheels. Of the setters only `setDatePickerMode` changes what is on screen; the
/// others count from the next build or selection on.
class QVDatePicker : public QVControl, public QVPickerLayerDataSource, public QVPickerLayerDelegate {
    QX_CLASS(QVDatePicker, QVControl)

public:
    QVDatePicker();
    ~QVDatePicker() override;

    using Super::init;
    QVDatePicker* init(const Rect& frame) override;
    virtual QVDatePicker* init(const Rect& frame, QVDatePickerMode mode);

    /// A new mode starts again from the scroll-to date.
    virtual QVDatePickerMode getDatePickerMode() const { return datePickerMode_; }
    virtual void setDatePickerMode(QVDatePickerMode mode);

    /// The date shown, with seconds 0. Null until the first entry into the scene.
    virtual QXDate* getDate() const { return date_; }
    virtual void setDate(QXDate* date) { date_ = date; }

    /// Rows beyond the two limits are red, and can still be chosen. A null minimum is no limit.
    virtual QXDate* getMinimumDate() const { return minimumDate_; }
    virtual void setMinimumDate(QXDate* date) { minimumDate_ = date; }
    /// The year column ends with it. A build replaces null by the end of 2049.
    virtual QXDate* getMaximumDate() const { return maximumDate_; }
    virtual void setMaximumDate(QXDate* date) { maximumDate_ = date; }

    /// Where the wheels start; null means now.
    virtual QXDate* getScrollToDate() const { return scrollToDate_; }
    virtual void setScrollToDate(QXDate* date) { scrollToDate_ = date; }

    /// With a colour of its own, no row is red.
    virtual QXColor* getTextColor() const { return textColor_; }
    virtual void setTextColor(QXColor* color);
    virtual QXFont* getTextFont() const { return textFont_; }
    virtual void setTextFont(QXFont* font);

    /// Null until the first entry into the scene, and replaced by every build.
    QVPickerLayer* getPickerLayer() const { return pickerLayer_; }

    void reloadLayersAndData();

    /// The length of the month, to which the day list is refilled. 0, and no refill, for what is no month.
    int daysfromYear(int year, int month);
    /// The day's name in Chinese; empty for what is no date.
    std::string getWeekDayWithYear(const std::string& year, const std::string& month, const std::string& day) const;
    int findMinuteIndex(const Value& value) const;
    /// Empties `values`, and answers an empty list.
    ValueVector ishave(ValueVector& values) const;

    void layerDidAdd() override;

    long numberOfComponentsInPickerLayer(QVPickerLayer* picker) override;
    long pickerLayerNumberOfRowsInComponent(QVPickerLayer* picker, long component) override;
    float pickerLayerWidthForComponent(QVPickerLayer* picker, long component) override;
    QVLayer* pickerLayerLayerForComponentInRect(QVPickerLayer* picker, long component, const Rect& rect) override;
    void pickerLayerSetDataForLayerRowInComponent(QVPickerLayer* picker, QVLayer* layer, long row,
                                                  long component) override;
    void pickerLayerDidSelectRowInComponent(QVPickerLayer* picker, long row, long component) override;

private:
    /// From the most significant to the least, which is also the order of the columns.
    enum Field { Year, Month, Day, Hour, Minute, FieldCount };
    using Fields = std::array<int, FieldCount>;

    struct Column {
        Field field;
        float widthFraction;
    };

    /// Kept also for a field that the mode does not show.
    struct Wheel {
        std::vector<std::string> texts;
        long index = 0;
        std::string suffix;
    };

    static Fields fieldsOf(const QXDate& date);

    const std::vector<Column>& columns() const;
    /// Null for a column that the mode does not have.
    const Column* columnAt(long component) const;
    Fields selectedFields() const;
    QXDate* selectedDate() const;
    int lastYear() const;
    bool isOutOfRange(Field field, long row) const;

    void fillWheel(Field field, int count);
    void setDayArray(int days) { fillWheel(Day, days); }
    void fitDaysToMonth();
    /// Moves the indexes to `date`, or to now, and answers the rows of the mode's columns.
    std::vector<long> getNowDate(const QXDate* date);
    void playTheDelegate();
    void removePickerLayer();

    QVDatePickerMode datePickerMode_ = QVDatePickerModeDate;
    RefPtr<QXDate> date_;
    RefPtr<QXDate> minimumDate_;
    RefPtr<QXDate> maximumDate_;
    RefPtr<QXDate> scrollToDate_;
    RefPtr<QXColor> textColor_;
    RefPtr<QXFont> textFont_;
    RefPtr<QVPickerLayer> pickerLayer_;
    std::array<Wheel, FieldCount> wheels_;
};

}  // namespace qorvex
