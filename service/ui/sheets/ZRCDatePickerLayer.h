#pragma once

#include <functional>
#include <string>

#include "qorvex/ui/overlays/QVActivityAction.h"
#include "service/Namespace.h"

namespace qorvex {
class QVDatePicker;
class QXError;
class QXImage;
}  // namespace qorvex

namespace service {

/// A sheet at the bottom of the window with a date picker under a title bar. Set it up before showing it.
class ZRCDatePickerLayer : public QVActivityAction {
    QX_CLASS(ZRCDatePickerLayer, QVActivityAction)

public:
    /// The date is that of the sheet's picker.
    using SuccessCallback = std::function<void(ZRCDatePickerLayer*)>;
    /// For the cancel button, with a null error. A touch above the sheet closes it and calls neither.
    using FailureCallback = std::function<void(QXError*)>;

    ZRCDatePickerLayer();

    using Super::init;
    virtual ZRCDatePickerLayer* init(SuccessCallback onSuccess, FailureCallback onFailure);

    virtual QVDatePicker* getDatePicker() const { return datePicker_; }
    virtual void setDatePicker(QVDatePicker* picker);
    virtual std::string getTitle() const { return title_; }
    virtual void setTitle(const std::string& title) { title_ = title; }
    virtual QXImage* getCancelButtonImage() const { return cancelButtonImage_; }
    virtual void setCancelButtonImage(QXImage* image);
    virtual QXImage* getCompleteButtonImage() const { return completeButtonImage_; }
    virtual void setCompleteButtonImage(QXImage* image);

    virtual void buttonTapped(Ref* sender);

    void show() override;
    void layerDidAdd() override;

private:
    enum class Tag { Complete = 100, Cancel = 101 };

    QVLayer* addTitleBar();
    QVLayer* makeButton(QXImage* image, Tag tag);

    RefPtr<QVDatePicker> datePicker_;
    std::string title_;
    RefPtr<QXImage> cancelButtonImage_;
    RefPtr<QXImage> completeButtonImage_;
    SuccessCallback onSuccess_;
    FailureCallback onFailure_;
};

}  // namespace service
