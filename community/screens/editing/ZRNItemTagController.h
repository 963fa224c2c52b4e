#pragma once

#include <functional>

#include "community/screens/editing/TextRowsScreen.h"
#include "platform/engine/base/Value.h"

namespace community {

/// Any other number is read-only too.
enum class ZRNItemTagControllerType { ReadOnly = 0, Editable = 1 };

/// The tags of a set. Spaces are left out of what is typed; empty and repeated tags are kept.
class ZRNItemTagController : public TextRowsScreen {
    QX_CLASS(ZRNItemTagController, TextRowsScreen)

public:
    using Completion = std::function<void(ZRNItemTagController*, ValueVector tags)>;

    ZRNItemTagController();
    ~ZRNItemTagController() override;

    using Super::init;
    /// An editable screen calls `completion` from its destructor, when the screen below it may have gone already.
    virtual ZRNItemTagController* init(ValueVector tags, ZRNItemTagControllerType type, Completion completion);

    void layerDidLoad() override;

private:
    bool areRowsEditable() const override { return type_ == ZRNItemTagControllerType::Editable; }
    size_t rowCount() const override { return tags_.size(); }
    std::string rowText(size_t row) const override { return tags_[row].asString(); }
    void setRowText(size_t row, const std::string& text) override;
    void appendRow() override;
    void removeRow(size_t row) override;

    Completion completion_;
    ZRNItemTagControllerType type_ = ZRNItemTagControllerType::ReadOnly;
    ValueVector tags_;
};

}  // namespace community
