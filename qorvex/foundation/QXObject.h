#pragma once

#include <string>

#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

/// The root of every object of the system that is not an engine node.
class QXObject : public Ref {
    QX_CLASS(QXObject, Ref)

public:
    QXObject() = default;
    QXObject(const QXObject&) = default;
    QXObject& operator=(const QXObject&) = default;
    ~QXObject() override;

    virtual QXObject* init();

    /// True while the object is being destroyed. It cannot be asked afterwards: a late callback holds a `WeakRef`.
    bool isRelease() const;

    virtual std::string getDescription() const;
    virtual std::string getDebugDescription() const;

private:
    bool released_ = false;
};

/// `isRelease()` for a pointer that may be null, which counts as released.
bool isRelease(const QXObject* object);

}  // namespace qorvex
