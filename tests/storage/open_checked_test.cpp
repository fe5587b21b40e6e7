// An open's checks side by side (storage/open_checked.cpp), with the log read in parts by
// change id on connections of their own: the parts hold every id there is, the undos are
// checked across them, and a faulty log is refused with the message that reading it whole on
// one connection gives, whichever part holds the fault.
#include "storage/change_log.h"
#include "storage/draw_file.h"
#include "storage/sqlite.h"
#include "tests/support/draw_files.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace kr::storage {
namespace {

using kr::testing::Addition;
using kr::testing::Numbers;
using kr::testing::RawDatabase;
using kr::testing::Shipped;

constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

sql::Connection MustOpen(const std::string& path) {
    sql::OpenMode mode;
    mode.readOnly = true;
    Result<sql::Connection> db = sql::Connection::Open(path, mode);
    EXPECT_TRUE(db.Ok()) << db.Message();
    return db.Ok() ? std::move(db).Value() : sql::Connection();
}

// A log of 20 changes: ids 1..10 add draws 374..383, ids 11..20 undo them, newest first, so
// that undo 11 + k reverts change 10 - k. In two parts (PartsOfLog) it is cut after id 10:
// every undo is in the upper half and every change it reverts in the lower. An open reads it
// in more parts, where each undo but the last lies two parts above the change it reverts.
class SplitLogTest : public kr::testing::DrawFileFixture {
protected:
    void SetUp() override {
        std::vector<HistoryChange> additions;
        for (int k = 0; k < 10; ++k) {
            additions.push_back(Addition(374 + k, Numbers(1 + k, 10 + k, 20, 30, 38)));
        }
        ASSERT_TRUE(File().Apply(Shipped(), additions).Ok());
        for (int k = 0; k < 10; ++k) {
            ASSERT_TRUE(File().Undo(Loaded()).Ok());
        }
    }

    // What ReadLog says of the file's log, read whole on one connection.
    std::string ReadWholeMessage() const {
        const sql::Connection db = MustOpen(path);
        return ReadLog(db, kSchemaVersion).Message();
    }
};

TEST_F(SplitLogTest, UndosInOneHalfOfChangesInTheOtherAreCheckedAcrossTheHalves) {
    const sql::Connection db = MustOpen(path);
    const std::vector<ChangeIds> halves = PartsOfLog(db, 2);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].last, 10);
    EXPECT_EQ(halves[1].first, 11);
    // The upper half alone names changes it does not hold: only the whole log is sound.
    Result<std::vector<LoggedChange>> upper = ReadLogRows(db, kSchemaVersion, halves[1]);
    ASSERT_TRUE(upper.Ok()) << upper.Message();
    EXPECT_EQ(CheckUndos(upper.Value()).Message(),
              "change 11: undoes change 10, which is no earlier change");

    EXPECT_EQ(Loaded(), Shipped());
    Result<std::vector<LoggedChange>> log = File().Changes();
    ASSERT_TRUE(log.Ok()) << log.Message();
    ASSERT_EQ(log.Value().size(), 20u);
    for (std::size_t i = 0; i < log.Value().size(); ++i) {
        EXPECT_EQ(log.Value()[i].id, static_cast<std::int64_t>(i + 1));
    }
    EXPECT_EQ(log.Value(), ReadLog(db, kSchemaVersion).Value());
}

struct SplitLogFault {
    const char* name;
    const char* sql; // run with CHECK constraints off on the log of SplitLogTest
    const char* error;
};

const SplitLogFault kSplitLogFaults[] = {
    {"InTheLowerHalf", "UPDATE changes SET new_n2 = 0 WHERE change_id = 4",
     "change 4: new record: number 2 is 0, outside 1..38 (4 0 20 30 38)"},
    {"InTheUpperHalf", "UPDATE changes SET old_n2 = 0 WHERE change_id = 15",
     "change 15: old record: number 2 is 0, outside 1..38 (6 0 20 30 38)"},
    {"InBothHalvesTheLowerIsNamed",
     "UPDATE changes SET old_n2 = 0 WHERE change_id = 15; "
     "UPDATE changes SET new_n2 = 0 WHERE change_id = 4",
     "change 4: new record: number 2 is 0, outside 1..38 (4 0 20 30 38)"},
    {"AnUndoRepeatedAcrossTheHalves",
     "INSERT INTO changes SELECT 21, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, "
     "old_n5, new_n1, new_n2, new_n3, new_n4, new_n5, source, undoes FROM changes "
     "WHERE change_id = 20",
     "change 21: undoes change 1, which change 20 undid already"},
};

class SplitLogFaultTest : public SplitLogTest,
                          public ::testing::WithParamInterface<SplitLogFault> {};

TEST_P(SplitLogFaultTest, IsRefusedAsTheWholeLogReadOnOneConnectionRefusesIt) {
    RawDatabase(path).Must(std::string("PRAGMA ignore_check_constraints = ON; ") + GetParam().sql);
    EXPECT_EQ(ReadWholeMessage(), GetParam().error);
    EXPECT_EQ(File().Load().Message(), path + ": " + GetParam().error);
    EXPECT_EQ(File().Changes().Message(), path + ": " + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Each, SplitLogFaultTest, ::testing::ValuesIn(kSplitLogFaults),
                         [](const ::testing::TestParamInfo<SplitLogFault>& row) {
                             return std::string(row.param.name);
                         });

// The parts of logs with these ids, in 2, 3 and 4 parts: every id there is, in order, without
// a gap or an overlap, none an empty range, the lowest id in the first and the highest in the
// last (no more parts than the log's width, highest - lowest; one for a log of one id or none).
TEST(PartsOfLog, HoldEveryIdThereIsWhateverTheLogsBounds) {
    const std::vector<std::int64_t> cases[] = {
        {},
        {7},
        {1, 2},
        {1, 2, 3},
        {1, 9, 20},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
        {-3, kHighest},
        {kLowest, kHighest},
        {kLowest, 0, kHighest},
        {kHighest - 1, kHighest},
    };
    for (const std::vector<std::int64_t>& ids : cases) {
        kr::testing::TempFolder folder;
        const std::string path = folder / "log.sqlite3";
        {
            std::ofstream create(path); // an empty file for RawDatabase to open
        }
        RawDatabase raw(path);
        raw.Must("CREATE TABLE changes (change_id INTEGER PRIMARY KEY)");
        for (const std::int64_t id : ids) {
            raw.Must("INSERT INTO changes VALUES (" + std::to_string(id) + ")");
        }
        const sql::Connection db = MustOpen(path);
        for (std::size_t n = 2; n <= 4; ++n) {
            const std::vector<ChangeIds> parts = PartsOfLog(db, n);
            SCOPED_TRACE(std::to_string(ids.size()) + " ids from " +
                         (ids.empty() ? std::string("none") : std::to_string(ids.front())) +
                         " in " + std::to_string(n));
            const std::uint64_t width = ids.empty() ? 0
                                                    : static_cast<std::uint64_t>(ids.back()) -
                                                          static_cast<std::uint64_t>(ids.front());
            ASSERT_EQ(parts.size(), width == 0 ? 1u : std::min<std::uint64_t>(n, width));
            EXPECT_EQ(parts.front().first, kLowest);
            EXPECT_EQ(parts.back().last, kHighest);
            for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
                EXPECT_LE(parts[k].first, parts[k].last);
                EXPECT_EQ(parts[k].last + 1, parts[k + 1].first);
            }
            if (!ids.empty()) {
                EXPECT_LE(ids.front(), parts.front().last); // the lowest id in the first part
                EXPECT_GE(ids.back(), parts.back().first);  // the highest in the last
            }
        }
    }
}

} // namespace
} // namespace kr::storage
