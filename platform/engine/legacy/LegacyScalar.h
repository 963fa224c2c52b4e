#pragma once

#include <string>
#include <utility>

#include "platform/engine/base/Ref.h"

namespace engine {

/// One scalar as an object, so that a `LegacyArray` or a `LegacyDictionary` can hold it.
template <class T>
class LegacyScalar : public Ref {
public:
    explicit LegacyScalar(T value) : value_(std::move(value)) {}

    const T& getValue() const { return value_; }

private:
    T value_;
};

using LegacyBool = LegacyScalar<bool>;
using LegacyInteger = LegacyScalar<int>;
using LegacyFloat = LegacyScalar<float>;
using LegacyDouble = LegacyScalar<double>;
using LegacyString = LegacyScalar<std::string>;

}  // namespace engine
