#pragma once

#include <string>

#include "qorvex/screens/QVLayerController.h"
#include "service/core/server/RunningRequest.h"

namespace qorvex {
class QVText;
}

namespace service {

/// With any other number the notice screens send nothing, and stay empty.
enum class ZRCServiceNoticeType { Notice = 0, Faq = 1 };

/// The day on which a notice or an answer was written, in local time: "2019-1-1".
std::string noticeDateText(const Value& entry);

/// One notice or one answer of the FAQ, fetched once, as the screen loads. It stays blank if that fails.
class ZRCServiceNoticeDetailLayerController : public QVLayerController {
    QX_CLASS(ZRCServiceNoticeDetailLayerController, QVLayerController)

public:
    using Super::init;
    virtual ZRCServiceNoticeDetailLayerController* init(ZRCServiceNoticeType type, Value id);

    bool isLoading() const { return request_.isRunning(); }

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;

private:
    void addLabels();
    void loadEntry();
    void showEntry(const Value& entry);

    ZRCServiceNoticeType type_ = ZRCServiceNoticeType::Notice;
    Value id_;
    RefPtr<QVText> titleLabel_;
    RefPtr<QVText> dateLabel_;
    RefPtr<QVText> bodyLabel_;
    RunningRequest request_;
};

}  // namespace service
