#include "qorvex/foundation/security/MD5.h"

#include <ostream>

namespace qorvex {

MD5::MD5(const std::string& text) {
    hash_.add(text);
    finalize();
}

void MD5::init() {
    hash_.reset();
    hexdigest_.clear();
}

void MD5::update(const char* bytes, uint32_t length) {
    if (bytes && hexdigest_.empty()) hash_.add({bytes, length});
}

void MD5::update(const unsigned char* bytes, uint32_t length) {
    update(reinterpret_cast<const char*>(bytes), length);
}

MD5& MD5::finalize() {
    hexdigest_ = hash_.hexdigest();
    return *this;
}

std::ostream& operator<<(std::ostream& stream, const MD5& md5) {
    return stream << md5.hexdigest();
}

}  // namespace qorvex
