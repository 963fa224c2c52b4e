#pragma once

#include <string>
#include <utility>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/ClassKind.h"

// These serve every record whose base has `ValueMap& getDatas()`, `init(json)` and `init(map)`.

/// `QX_CLASS` for a record: its initialisers also return its own type.
#define QX_RECORD(Class, Base)                             \
    QX_CLASS(Class, Base)                                  \
    using Super::init;                                     \
    Class* init(const std::string& json) override {        \
        return static_cast<Class*>(Super::init(json));     \
    }                                                      \
    Class* init(const ::engine::ValueMap& data) override { \
        return static_cast<Class*>(Super::init(data));     \
    }

/// `getName()` and `setName(value)` for the entry of `key`. Reading a missing key adds it, holding none.
#define QX_FIELD(Name, key)                         \
    virtual ::engine::Value& get##Name() {          \
        return getDatas()[key];                     \
    }                                               \
    virtual void set##Name(::engine::Value value) { \
        getDatas()[key] = std::move(value);         \
    }

/// The same for an entry that is a list. Reading one that is not makes it an empty list.
#define QX_VECTOR_FIELD(Name, key)                              \
    virtual ::engine::ValueVector& get##Name() {                \
        return getDatas()[key].editVector();                    \
    }                                                           \
    virtual void set##Name(::engine::ValueVector elements) {    \
        getDatas()[key] = ::engine::Value(std::move(elements)); \
    }
