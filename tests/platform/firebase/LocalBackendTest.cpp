#include <fstream>

#include "platform/engine/jni/JavaMethod.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "tests/support/EngineTest.h"

namespace firebase {
namespace {

using engine::jni::Method;
using Row = LocalBackend::Row;

constexpr char probe[] = "com/qorvex/testing/BackendProbe";

std::string askProbe(const char* method) {
    return Method::findStatic(probe, method, "()Ljava/lang/String;").call<std::string>();
}

using LocalBackendTest = support::EngineTest;

TEST_F(LocalBackendTest, JavaAndNativeShareEveryKindOfCell) {
    LocalBackend::run("CREATE TABLE cells (cell)");
    Method::findStatic(probe, "insertEveryKind", "()V").call();

    const std::vector<Row> expected{{std::monostate()}, {int64_t{7}}, {int64_t{1} << 40}, {2.5}, {"점심 🍜'); --"}};
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM cells") == expected);
    EXPECT_EQ(askProbe("cells"), "[[null], [7], [1099511627776], [2.5], [점심 🍜'); --]]");
}

TEST_F(LocalBackendTest, AFailedTransactionLeavesNothingBehind) {
    LocalBackend::run("CREATE TABLE cells AS SELECT 1");

    EXPECT_EQ(askProbe("failHalfway"), "no such table: nowhere");
    const auto failHalfway = [] {
        LocalBackend::run("DELETE FROM cells");
        LocalBackend::run("DELETE FROM nowhere");
    };
    EXPECT_THROW(LocalBackend::transaction(failHalfway), LocalBackend::Failure);

    LocalBackend::transaction([] { LocalBackend::run("INSERT INTO cells VALUES (2)"); });
    EXPECT_EQ(askProbe("cells"), "[[1], [2]]");
}

TEST_F(LocalBackendTest, ADamagedFileIsSetAside) {
    std::ofstream(dataDirectory() / "cloud.sqlite") << std::string(4096, 'x');

    EXPECT_TRUE(LocalBackend::run("SELECT * FROM accounts").empty());
    EXPECT_EQ(std::filesystem::file_size(dataDirectory() / "cloud.sqlite.damaged"), 4096u);
}

}  // namespace
}  // namespace firebase
