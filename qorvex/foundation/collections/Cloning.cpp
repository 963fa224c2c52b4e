#include "qorvex/foundation/collections/Cloning.h"

#include <typeinfo>

#include "qorvex/runtime/QXDebug.h"

namespace qorvex {

Ref* cloneElement(const Ref* element, const char* caller) {
    if (const auto* clonable = dynamic_cast<const Clonable*>(element)) return dynamic_cast<Ref*>(clonable->clone());
    QXDebug::Instance()->log(QXDebugTag::debugging, "%s:%d] %s isn't clonable.", caller, __LINE__,
                             element ? typeid(*element).name() : typeid(Ref*).name());
    return nullptr;
}

}  // namespace qorvex
