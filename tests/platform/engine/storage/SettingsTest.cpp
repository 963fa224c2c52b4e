/*
 * Checks how settings are put together: defaults from `settings.json` on the search path, a loaded
 * file merged over them, and single values set by dotted path on top. `Settings` is used through
 * static calls, so its state is shared, and `reset` takes it back to the defaults. A load that
 * fails must leave that state alone and put its reason into `error`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"
#include "tests/support/TestProcess.h"

namespace engine {
namespace {

using namespace std::string_literals;

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string folder = support::temporaryDirectory() / "";
        // The port is given here alone, so finding it after a load that names only the host proves
        // that objects are merged and not replaced.
        FileUtils::replaceFile(folder + "settings.json", R"({"server": {"host": "default", "port": 80}})");
        FileUtils::getInstance()->setSearchPaths({folder});
    }

    bool load(const std::string& json) {
        const std::string file = support::temporaryDirectory() / "mine.json";
        FileUtils::replaceFile(file, json);
        return Settings::loadFile(file, error);
    }

    std::string error;
};

TEST_F(SettingsTest, AFileIsLaidOverTheDefaultsMemberByMember) {
    // A name is whole, even with an escaped zero byte in it.
    ASSERT_TRUE(load(R"({"server": {"host": "mine"}, "server\u0000x": {"host": "cut"}, "ids": [1, 2.5]})"));
    // The path makes the missing object `keys` on its way.
    Settings::set("server.keys.signing", Value("secret"));

    EXPECT_EQ(Settings::text("server.host"), "mine");
    EXPECT_EQ(Settings::get("server.port"), Value(80));
    EXPECT_EQ(Settings::get("ids"), Value(ValueVector{Value(1), Value(2.5)}));
    EXPECT_EQ(Settings::text("server.keys.signing"), "secret");
    // `host` is a text and has no members, so a path that goes on below it finds nothing.
    EXPECT_TRUE(Settings::get("server.host.below").isNone());

    Settings::reset();
    EXPECT_EQ(Settings::text("server.host"), "default");
    EXPECT_EQ(Settings::text("server.keys.signing"), "");
}

TEST_F(SettingsTest, ABadFileChangesNothingAndSaysWhy) {
    const struct {
        // A `std::string`, as one case has a zero byte in its middle, after which the text goes
        // on; a C string would end there and hide the second object.
        std::string json;
        const char* reason;
    } cases[] = {{"{\"server\": {\"host\": \"mine\"},\n oops}", "mine.json:2: "},
                 {"[1]", "one JSON object"},
                 {"{\"server\": {\"host\": \"mine\"}}\n\0{\"server\": {\"port\": 1}}"s, "mine.json:2: "},
                 {std::string(100'000, '['), "mine.json:1: "}};
    for (const auto& [json, reason] : cases) {
        EXPECT_FALSE(load(json));
        EXPECT_THAT(error, testing::HasSubstr(reason));
    }
    EXPECT_FALSE(Settings::loadFile("/not/there.json", error));
    // Two of the bad texts name the host "mine" before their fault, so a loader that applied
    // members while it parsed would show it here.
    EXPECT_EQ(Settings::text("server.host"), "default");
}

}  // namespace
}  // namespace engine
