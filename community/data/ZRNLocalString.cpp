#include "community/data/ZRNLocalString.h"

namespace community {

std::string ZRNLocalString::userString(int index) const {
    const auto found = userStrings_.find(index);
    return found != userStrings_.end() ? found->second : "";
}

void ZRNLocalString::setUserString(int index, std::string text) {
    userStrings_[index] = std::move(text);
}

}  // namespace community
