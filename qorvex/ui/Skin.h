#pragma once

#include <string>

namespace qorvex {

class QXImage;

/// Where the bundle keeps a picture of one of the framework's widgets.
std::string skinPath(const char* className, const char* fileName);

/// That picture, autoreleased; null when it cannot be loaded.
QXImage* skinImage(const char* className, const char* fileName);

}  // namespace qorvex
