/*
 * Lists the tags of a set and gives the edited list back when the screen is destroyed. Each change
 * goes straight into tags_, so there is no step for saving or cancelling.
 */
#include "community/screens/editing/ZRNItemTagController.h"

#include "qorvex/foundation/text/QXStringUtils.h"
#include "service/core/text/ZRCLocalString.h"

namespace community {

ZRNItemTagController::ZRNItemTagController() : TextRowsScreen({.addButton = 0, .deleteButton = 1, .textField = 2}) {
    setTitle(QXStringUtils::uppercase(ZRCLocalString::tag()));
}

ZRNItemTagController::~ZRNItemTagController() {
    // tags_ is still whole here, as members are destroyed only after this body.
    if (type_ == ZRNItemTagControllerType::Editable && completion_) completion_(this, tags_);
}

ZRNItemTagController* ZRNItemTagController::init(ValueVector tags, ZRNItemTagControllerType type,
                                                 Completion completion) {
    tags_ = std::move(tags);
    type_ = type;
    completion_ = std::move(completion);
    return this;
}

void ZRNItemTagController::layerDidLoad() {
    getLayer()->addChild(makeRowsTable(frameBetweenBars()));
}

void ZRNItemTagController::setRowText(size_t row, const std::string& text) {
    // Typing "new york" stores "newyork"; the field itself is not rewritten here.
    tags_[row] = Value(QXStringUtils::replace(text, " ", ""));
}

void ZRNItemTagController::appendRow() {
    tags_.emplace_back(std::string());
}

void ZRNItemTagController::removeRow(size_t row) {
    tags_.erase(tags_.begin() + static_cast<ptrdiff_t>(row));
}

}  // namespace community
