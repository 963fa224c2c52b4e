#pragma once

#include <string>

#include "game/Namespace.h"
#include "qorvex/foundation/collections/QXArray.h"

namespace game {

/// A property list in the writable directory whose root is an array.
class ArrayFile {
public:
    explicit ArrayFile(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    /// Never null. A file that cannot be read gives an empty array, and is renamed so that no save overwrites it.
    QXArray* read() const;

    /// False leaves the old file as it was.
    bool write(QXArray* array) const;

    /// True when no file is left: it was removed, or there was none.
    bool remove() const;

private:
    std::string name_;
};

}  // namespace game
