#include <gmock/gmock.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/Options.h"

namespace desktop {
namespace {

bool changesNothing(const Options& options) {
    return !options.size && options.language.empty() && options.dataDirectory.empty() && options.settingsFile.empty() &&
           !options.wantsHelp;
}

// The table that `--help` and the manual page are written from is the one that the parser takes: each option it lists
// is read, and a name it does not list is refused, so that neither text leaves out an option that the game takes.
TEST(OptionsTest, TakesExactlyTheOptionsThatItsTableLists) {
    const std::map<std::string, std::string, std::less<>> values = {
        {"--size", "320x480"}, {"--lang", "ko"}, {"--data-dir", "d"}, {"--settings", "s.json"}, {"--help", ""}};
    for (const auto& text : Options::texts()) {
        const auto value = values.find(text.name);
        ASSERT_NE(value, values.end()) << text.name << " has no value to try";
        std::vector<std::string> arguments{std::string(text.name)};
        if (!text.argument.empty()) arguments.push_back(value->second);
        const Options options = Options::parse(arguments);
        EXPECT_FALSE(changesNothing(options)) << text.name;
    }
    EXPECT_EQ(values.size(), Options::texts().size());

    for (const auto& unlisted : {std::vector<std::string>{"--fullscreen"}, {"-h"}, {"size", "1x1"}}) {
        EXPECT_THROW(Options::parse(unlisted), std::runtime_error) << unlisted[0];
    }
}

}  // namespace
}  // namespace desktop
