#include <gmock/gmock.h>

#include <string>

#include "platform/desktop/SettingsRefused.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/storage/Settings.h"
#include "tests/support/EngineTest.h"

namespace desktop {
namespace {

using engine::Settings;
using engine::Value;
using testing::HasSubstr;
using testing::Not;

constexpr char uriSetting[] = "community.server.uri";
constexpr char authoritySetting[] = "community.server.authority";
constexpr char authority[] = "/etc/ladder/ca.crt";

class SettingsRefusedTest : public support::EngineTest {
protected:
    /// The kind that the Java half gives the settings now, or "taken", and its line.
    static std::pair<std::string, std::string> judged() {
        const auto refusal = JavaMachine::settingsRefusal();
        if (refusal.empty()) return {"taken", ""};
        return {refusal.front(), refusal.back()};
    }

    static std::string judgedUri(const std::string& uri) {
        Settings::set(uriSetting, Value(uri));
        Settings::set(authoritySetting, Value(authority));
        return judged().first;
    }
};

// The URI names a host, a port and a plain database, and at most asks for the verified TLS that the game gives anyway;
// nothing else is taken, so that no part of it can carry a parameter of the driver's.
TEST_F(SettingsRefusedTest, AServersURIIsTakenOnlyInItsStrictForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://127.0.0.1:5433/ladder?sslmode=verify-full", "taken"},
        {"postgresql://127.0.0.1:5433/ladder", "taken"},
        {"postgresql://server.example.com/ladder", "taken"},
        {"postgresql://[::1]:5433/ladder", "taken"},
        {"postgresql://[::ffff:127.0.0.1]:5433/ladder?sslmode=verify-full", "taken"},
        {"postgresql://127.0.0.1:5433/Ladder_2", "taken"},
        // A percent-encoded '?' would put parameters back into the database's name.
        {"postgresql://127.0.0.1:5433/ladder%3Fsslmode=require", "MALFORMED"},
        {"postgresql://127.0.0.1:5433/lad%64er", "MALFORMED"},
        {"postgresql://ana:secret@127.0.0.1:5433/ladder", "MALFORMED"},
        {"postgresql://ana@127.0.0.1:5433/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1:5433/ladder#sslmode=disable", "MALFORMED"},
        {"postgresql://127.0.0.1:5433/", "MALFORMED"},
        {"postgresql://127.0.0.1:5433/ladder/more", "MALFORMED"},
        {"postgresql://127.0.0.1:5433/lad.der", "MALFORMED"},
        {"postgresql://127.0.0.1:5433/ladder&sslmode=disable", "MALFORMED"},
        {"postgresql://127.0.0.1:5433;sslmode=disable/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1,127.0.0.2/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1:70000/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1:0/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1:/ladder", "MALFORMED"},
        {"postgresql:///ladder", "MALFORMED"},
        {"postgresql://-server/ladder", "MALFORMED"},
        {"postgres://127.0.0.1/ladder", "MALFORMED"},
        {"jdbc:postgresql://127.0.0.1/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1/ladder ", "MALFORMED"},
        {"postgresql://127.0.0.1/라더", "MALFORMED"},
        {"postgresql://[fe80::1%25eth0]:5433/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1:65536/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1:5433/ladder/", "MALFORMED"},
        {"postgresql://라더.example/ladder", "MALFORMED"},
        {"postgresql://127.0.0.1:5433/ladder?sslmode=verify-full?sslmode=disable", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?SSLMODE=verify-full", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?sslmode=verify-full&", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?sslmode=require", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?sslmode=disable", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?sslmode=verify-ca", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?sslmode=verify-full&sslmode=disable", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?sslmode=verify-full&sslfactory=org.postgresql.ssl.NonValidatingFactory",
         "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?sslrootcert=/tmp/mine.crt", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?ssl=false", "WEAKER"},
        {"postgresql://127.0.0.1:5433/ladder?", "WEAKER"},
    };
    for (const auto& [uri, kind] : cases) EXPECT_EQ(judgedUri(uri), kind) << uri;

    // The line names the setting and what is wrong, but never a value that may be a password.
    // A word without a name before it may be the value itself, and sslmode's value is told only where it is a mode.
    for (const char* uri :
         {"postgresql://ana:hunter2@127.0.0.1/ladder", "postgresql://127.0.0.1/ladder?password=hunter2",
          "postgresql://127.0.0.1/ladder?hunter2", "postgresql://127.0.0.1/ladder?sslmode=hunter2",
          "postgresql://127.0.0.1/ladder?sslmode=verify-full&pass:hunter2=1"}) {
        judgedUri(uri);
        EXPECT_THAT(judged().second, HasSubstr(uriSetting)) << uri;
        EXPECT_THAT(judged().second, Not(HasSubstr("hunter2"))) << uri;
    }
    judgedUri("postgresql://127.0.0.1:5433/ladder?sslmode=require");
    EXPECT_THAT(judged().second, HasSubstr("sslmode=require"));
}

// Settings that name a server by any of its settings name it whole, or the game does not take them: it never plays on
// its data folder alone while they name one.
TEST_F(SettingsRefusedTest, SettingsThatNameAServerNameItWhole) {
    constexpr char uri[] = "postgresql://127.0.0.1:5433/ladder?sslmode=verify-full";
    struct Case {
        const char* uri;
        const char* authority;
        const char* signUpUser;
        const char* kind;
        const char* missing;
    } cases[] = {
        {"", "", "", "taken", ""},
        {uri, authority, "", "taken", ""},
        {uri, authority, "ladder_sign_up", "taken", ""},
        {uri, "", "", "INCOMPLETE", authoritySetting},
        {uri, "  ", "", "INCOMPLETE", authoritySetting},
        {"", authority, "", "INCOMPLETE", uriSetting},
        {"", "", "ladder_sign_up", "INCOMPLETE", "community.server.uri and community.server.authority"},
    };
    for (const Case& settings : cases) {
        Settings::set(uriSetting, Value(settings.uri));
        Settings::set(authoritySetting, Value(settings.authority));
        Settings::set("community.server.sign_up.user", Value(settings.signUpUser));
        const auto [kind, line] = judged();
        EXPECT_EQ(kind, settings.kind) << settings.uri << " / " << settings.authority << " / " << settings.signUpUser;
        EXPECT_THAT(line, HasSubstr(settings.missing));
    }
    // An authority of any other shape is none.
    Settings::set("community.server.sign_up.user", Value(""));
    Settings::set(uriSetting, Value(uri));
    Settings::set(authoritySetting, Value(engine::ValueMap{{"path", Value(authority)}}));
    EXPECT_EQ(judged().first, "INCOMPLETE");
}

class RefusedStartTest : public support::EngineTest {
protected:
    RefusedStartTest() { launchesInSetUp = false; }
};

// At start the game says why in one line and in a dialog of the device's language, and starts nothing.
TEST_F(RefusedStartTest, SettingsRefusedAtStartStartNothingAndSayWhy) {
    options.language = "ko";
    settings = R"({"community": {"server": {"uri": "postgresql://127.0.0.1:5433/ladder?sslmode=verify-full"}}})";
    try {
        launch();
        ADD_FAILURE() << "the game started";
    } catch (const SettingsRefused& refused) {
        EXPECT_EQ(refused.kind(), SettingsRefused::Kind::incomplete);
        EXPECT_EQ(std::string(refused.what()),
                  "the settings name a community server but give no community.server.authority: give both "
                  "community.server.uri and community.server.authority, or neither");
        const engine::DialogRequest notice = refused.notice();
        EXPECT_EQ(notice.title, "커뮤니티 설정을 쓸 수 없습니다");
        EXPECT_THAT(notice.message, HasSubstr("community.server.authority"));
        EXPECT_EQ(notice.buttons, std::vector<std::string>{"확인"});
    }
    EXPECT_EQ(engine::HostServices::current(), nullptr) << "no host is left running";
}

}  // namespace
}  // namespace desktop
