#pragma once

#include <string>
#include <vector>

#include "tests/support/FrameworkTest.h"
#include "tools/drive/SampleCommunity.h"

namespace support {

/// The framework with the ladder's service and Firebase prepared, an empty backend and nobody signed in. A test goes on
/// with `drive::signInAs`, `drive::fillSampleCommunity` and `drive::waitForStore`.
class CommunityTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (launchesInSetUp) drive::prepareCommunity();
    }

    /// One field of each record, as text.
    template <class Records>
    static std::vector<std::string> column(const Records& records, const char* key = "title") {
        std::vector<std::string> texts;
        texts.reserve(records.size());
        for (const auto& record : records) texts.push_back(engine::valueAt(record->getDatas(), key).asString());
        return texts;
    }
};

}  // namespace support
