/*
 * Feeds each reader its stored seeds and 2000 mutations of them, and fails when one throws or when
 * too few inputs are accepted. The fixture loads the seeds of the target it is given, mutatedSeed
 * copies one and lets edit change it, and the test runs the lot through the target. One generator
 * serves all these steps, so an added or reordered draw changes the mutations after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "platform/engine/storage/FileUtils.h"
#include "tests/support/TestProcess.h"
#include "tools/fuzz/Target.h"

namespace fuzz {

static std::ostream& operator<<(std::ostream& stream, const Target& target) {
    return stream << target.name;
}

namespace {

constexpr int mutationCount = 2000;
constexpr size_t mostEdits = 4;
constexpr size_t longestPiece = 24;

/// Each target over its seeds and the same mutations of them in every run. `scripts/fuzz` is the long form.
class FuzzTest : public testing::TestWithParam<Target> {
protected:
    FuzzTest() {
        Target::useFolder(support::temporaryDirectory());
        const std::filesystem::directory_iterator files(std::filesystem::path(FUZZ_SEEDS) / GetParam().name);
        // A directory is listed in no fixed order; the set sorts the paths, so an index into seeds
        // means the same file in each run.
        for (const auto& path : std::set<std::filesystem::path>(begin(files), end(files))) {
            seeds.push_back(engine::FileUtils::getInstance()->readFile(path).value());
        }
    }

    std::string mutatedSeed() {
        std::string input = anySeed();
        for (size_t edits = 1 + below(mostEdits); edits > 0; --edits) edit(input);
        return input;
    }

    std::vector<std::string> seeds;

private:
    size_t below(size_t limit) { return random_() % limit; }
    const std::string& anySeed() { return seeds[below(seeds.size())]; }

    void edit(std::string& input) {
        // The place may be the end itself, where erase removes nothing and the other edits append.
        const size_t place = below(input.size() + 1);
        const std::string& donor = anySeed();
        switch (below(4)) {
        case 0: input.replace(place, 1, 1, static_cast<char>(random_())); break;
        case 1: input.erase(place, below(longestPiece)); break;
        case 2: input.insert(place, donor, below(donor.size() + 1), below(longestPiece)); break;
        default: input.replace(place, std::string::npos, donor, below(donor.size() + 1));
        }
    }

    std::mt19937 random_;
};

TEST_P(FuzzTest, OutlivesItsSeedsAndTheirMutations) {
    std::vector<std::string> inputs = seeds;
    for (int count = 0; count < mutationCount; ++count) inputs.push_back(mutatedSeed());

    int accepted = 0;
    for (const std::string& input : inputs) {
        ASSERT_NO_THROW(accepted += GetParam().run(input)) << testing::PrintToString(input);
    }
    // With 10 seeds the sum must reach 11: even if each of them counts one, a mutation has to be
    // accepted too.
    EXPECT_GT(accepted, std::ssize(seeds)) << "No mutation gets past the reader's first checks.";
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzTest, testing::ValuesIn(Target::all().begin(), Target::all().end()),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names.
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace fuzz
