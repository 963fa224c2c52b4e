/*
 * Keeps named values that can be stored at any time but read only in test mode.
 */
#include "qorvex/runtime/QXTest.h"

namespace qorvex {

void QXTest::prepareTest(bool isTest) {
    // Set before onTest runs, so that values can already be read there.
    isTest_ = isTest;
    if (isTest) onTest();
}

void QXTest::setTest(const std::string& name, Value value) {
    values_[name] = std::move(value);
}

Value QXTest::getTest(const std::string& name) {
    // Reading an unknown name in test mode adds an empty value under it.
    return isTest_ ? values_[name] : Value();
}

}  // namespace qorvex
