/*
 * Gives the entrance sheets a common way to carry a number in an entry, keep the presenter and the
 * object, and report a choice.
 */
#include "community/screens/root/EntranceSheet.h"

#include "qorvex/foundation/values/QXValue.h"

namespace community {

EntranceSheet::Entry* EntranceSheet::makeEntry(const std::string& title, int value) {
    auto* entry = Entry::Create()->init(ValueMap());
    entry->setTitle(Value(title));
    entry->setObject(QXValue::Create()->init(value));
    return entry;
}

// A null entry gives -1 as well, so callers need no check of their own.
int EntranceSheet::valueOf(Entry* entry) {
    const auto* value = entry ? kindCast<QXValue>(entry->getObject()) : nullptr;
    return value ? value->asInt() : -1;
}

void EntranceSheet::prepare(QVLayerController* controller, Ref* object, Items entries, SuccessCallback onSuccess,
                            FailureCallback onFailure) {
    controller_ = controller;
    object_ = object;
    Super::init(ZRCSelectActivityActionStyle::Table, std::move(entries), std::move(onSuccess), std::move(onFailure));
}

void EntranceSheet::finish(Entry* entry) {
    // The callback or the dismissal may drop the last outside reference, so this one keeps the
    // sheet alive to the end. The callback runs first and can still read the controller and the
    // object from the sheet.
    const RefPtr held(this);
    if (const SuccessCallback onSuccess = getSuccessCallback()) onSuccess(this, entry);
    dismiss();
}

}  // namespace community
