// The process-wide settings of SQLite: taken before SQLite's first use, refused after it.
// Each case runs in a process of its own (a death test re-run as "threadsafe" starts the test
// program again with this test alone), as the settings hold for the whole process and the
// other tests of this program have used SQLite long before.
#include "storage/sqlite.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kr::storage::sql {
namespace {

// Opens a database in memory, writes a few rows and says how much memory SQLite counts.
sqlite3_int64 CountedAfterSomeWork() {
    Result<Connection> db = Connection::Open(":memory:", {false, true, ""});
    if (!db || !db.Value().Run("CREATE TABLE t(x); INSERT INTO t VALUES (1), (2), (3)")) {
        std::exit(2);
    }
    return sqlite3_memory_used();
}

TEST(SqliteTuningDeathTest, BeforeFirstUseSqliteCountsNoMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool tuned = TuneSqliteForThisProcess();
            std::exit(tuned && CountedAfterSomeWork() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SqliteTuningDeathTest, AfterFirstUseTheSettingsStayAsTheyWere) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const sqlite3_int64 counted = CountedAfterSomeWork(); // SQLite counts by default
            const bool tuned = TuneSqliteForThisProcess();
            std::exit(!tuned && counted > 0 && CountedAfterSomeWork() > 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kr::storage::sql
