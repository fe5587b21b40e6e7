// The draw file on disk, with temporary files: saves that survive closing and reopening, the
// log of changes, every kind of damaged or foreign file refused at load and left byte for
// byte as it was, and saves that fail (read-only, full disk, locked, changed by another
// program) without touching the file.
//
// Sections, one a test suite, in order: DrawFileTest, DamagedFileTest, UtcTimestamp.
#include "core/atomic_file.h"
#include "storage/draw_file.h"
#include "storage/write_session.h"
#include "tests/support/draw_files.h"
#include "tests/support/failing_vfs.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kr::storage {
namespace {

using kr::testing::Addition;
using kr::testing::Correction;
using kr::testing::FileBytes;
using kr::testing::March1;
using kr::testing::Numbers;
using kr::testing::RawDatabase;
using kr::testing::Shipped;
using kr::testing::TestFileOptions;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class DrawFileTest : public kr::testing::DrawFileFixture {
protected:
    // A file holding the shipped history and no log rows.
    void MakeFile(const DrawHistory& history = Shipped()) {
        ASSERT_TRUE(File().Apply(history, std::span<const HistoryChange>()).Ok());
    }

    // Makes a file and leaves it as a crash in the middle of a commit would: the journal is
    // written, one page of the file is, then the disk fills. before is the history of the last
    // completed save, bytes the file as that save left it.
    void InterruptASave(DrawHistory& before, std::string& bytes) {
        // A history long enough to fill several pages of the file.
        MakeFile(kr::testing::SyntheticHistory(1500));
        before = Loaded();
        bytes = FileBytes(path);
        kr::testing::FailingVfs vfs;
        FileOptions options = TestFileOptions();
        options.vfs = kr::testing::FailingVfs::kName;
        vfs.FailWrites(kr::testing::FailingVfs::Files::Database, 1);
        std::vector<HistoryChange> changes;
        for (std::int32_t i = 0; i < 1500; i += 100) {
            changes.push_back(
                Correction(i, before[static_cast<std::size_t>(i)], Numbers(1, 2, 3, 4, 5)));
        }
        EXPECT_FALSE(DrawFile(path, options).Apply(before, changes).Ok());
        ASSERT_TRUE(std::filesystem::exists(path + "-journal")) << "no interrupted save";
        EXPECT_NE(FileBytes(path), bytes) << "the file was not half written";
    }
};

TEST_F(DrawFileTest, NoFileYetLoadsAsNoneAndCreatesNothing) {
    const std::string nested = folder / "kestrana/draws.sqlite3";
    for (const std::string& p : {path, nested}) {
        Result<std::optional<DrawHistory>> loaded = DrawFile(p).Load();
        ASSERT_TRUE(loaded.Ok()) << loaded.Message();
        EXPECT_FALSE(loaded.Value().has_value());
        Result<std::vector<LoggedChange>> changes = DrawFile(p).Changes();
        ASSERT_TRUE(changes.Ok()) << changes.Message();
        EXPECT_TRUE(changes.Value().empty());
    }
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(DrawFileTest, TheFirstSaveCreatesTheFolderAndTheWholeHistoryWithItsLogRow) {
    path = folder / "data/kestrana/draws.sqlite3";
    const HistoryChange added = Addition(374, Numbers(2, 9, 14, 27, 33));
    ASSERT_TRUE(File().Apply(Shipped(), added).Ok());

    DrawHistory expected = Shipped();
    expected.push_back(Numbers(2, 9, 14, 27, 33));
    EXPECT_EQ(Loaded(), expected);

    Result<std::vector<LoggedChange>> log = File().Changes();
    ASSERT_TRUE(log.Ok()) << log.Message();
    ASSERT_EQ(log.Value().size(), 1u);
    EXPECT_EQ(log.Value()[0].when, "2024-03-01T12:00:00Z");
    EXPECT_EQ(log.Value()[0].change, added);

    // Nothing but the file: the temporary file it was built in and every journal are gone.
    const std::vector<std::string> names = [&] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder / "data/kestrana")) {
            out.push_back(e.path().filename().string());
        }
        return out;
    }();
    EXPECT_EQ(names, std::vector<std::string>{"draws.sqlite3"});
    RawDatabase raw(path);
    EXPECT_EQ(raw.Integer("PRAGMA user_version"), kSchemaVersion);
    EXPECT_EQ(raw.Integer("SELECT count(*) FROM draws"), 375);
}

TEST_F(DrawFileTest, SavesSurviveClosingAndReopening) {
    // Each step is a DrawFile of its own: a connection opened and closed for that step only.
    ASSERT_TRUE(DrawFile(path, TestFileOptions())
                    .Apply(Shipped(), Addition(374, Numbers(2, 9, 14, 27, 33)))
                    .Ok());
    DrawHistory history = DrawFile(path).Load().Value().value();
    const HistoryChange corrected = Correction(373, Numbers(6, 24, 25, 26, 36),
                                               Numbers(6, 7, 25, 26, 36), ChangeSource::Import);
    ASSERT_TRUE(DrawFile(path, TestFileOptions()).Apply(history, corrected).Ok());

    DrawHistory expected = Shipped();
    expected[373] = Numbers(6, 7, 25, 26, 36);
    expected.push_back(Numbers(2, 9, 14, 27, 33));
    EXPECT_EQ(DrawFile(path).Load().Value().value(), expected);

    Result<std::vector<LoggedChange>> log = DrawFile(path).Changes();
    ASSERT_TRUE(log.Ok()) << log.Message();
    ASSERT_EQ(log.Value().size(), 2u);
    EXPECT_EQ(log.Value()[0].change, Addition(374, Numbers(2, 9, 14, 27, 33)));
    EXPECT_EQ(log.Value()[1].change, corrected);
    EXPECT_LT(log.Value()[0].id, log.Value()[1].id);
}

TEST_F(DrawFileTest, SeveralChangesAreOneTransaction) {
    MakeFile();
    const std::vector<HistoryChange> changes = {
        Addition(374, Numbers(1, 2, 3, 4, 5)),
        Correction(374, Numbers(1, 2, 3, 4, 5), Numbers(1, 2, 3, 4, 6)),
        Addition(375, Numbers(7, 8, 9, 10, 11)),
    };
    ASSERT_TRUE(File().Apply(Shipped(), changes).Ok());
    DrawHistory expected = Shipped();
    expected.push_back(Numbers(1, 2, 3, 4, 6));
    expected.push_back(Numbers(7, 8, 9, 10, 11));
    EXPECT_EQ(Loaded(), expected);
    EXPECT_EQ(File().Changes().Value().size(), 3u);
}

// The schema's own CHECK constraints refuse what the program never writes, so even another
// program writing through SQLite cannot store a number the counting tables cannot take.
TEST_F(DrawFileTest, TheSchemaRefusesBadNumbersItself) {
    MakeFile();
    RawDatabase raw(path);
    const std::vector<std::string> refused = {
        "INSERT INTO draws VALUES (374, 39, 1, 2, 3, 4)",
        "INSERT INTO draws VALUES (374, 0, 1, 2, 3, 4)",
        "INSERT INTO draws VALUES (374, 5, 1, 2, 3, 5)",
        "INSERT INTO draws VALUES (374, 'seven', 1, 2, 3, 4)",
        "UPDATE draws SET n3 = n1 WHERE draw_index = 10",
        "INSERT INTO changes (changed_at, draw_index, new_n1, new_n2, new_n3, new_n4, new_n5, "
        "source) VALUES ('x', 1, 1, 2, 3, 4, 5, 'typed')",
        "INSERT INTO changes (changed_at, draw_index, old_n1, new_n1, new_n2, new_n3, new_n4, "
        "new_n5, source) VALUES ('x', 1, 9, 1, 2, 3, 4, 5, 'entry')",
    };
    for (const std::string& sql : refused) {
        EXPECT_NE(raw.Run(sql), SQLITE_OK) << sql;
    }
    EXPECT_EQ(raw.Run("INSERT INTO draws VALUES (374, 5, 1, 2, 3, 4)"), SQLITE_OK);
}

// --- Damaged and foreign files --------------------------------------------------------------

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
    const char* error; // a part of the load error, after the file's name
};

void Sql(const std::string& path, const std::string& sql) {
    RawDatabase raw(path);
    raw.Must("PRAGMA ignore_check_constraints = ON; " + sql);
}

// Overwrites bytes of the file at offset.
void Scribble(const std::string& path, long offset, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file << bytes;
}

const Damage kDamages[] = {
    {"NotADatabase",
     [](const std::string& p) { kr::testing::WriteBytes(p, std::string(4096, 'x')); },
     "the file is not a database"},
    {"EmptyFile", [](const std::string& p) { kr::testing::WriteBytes(p, ""); },
     "not a Kestrana draw file (schema version 0)"},
    {"FailsQuickCheck",
     // Page 3 holds the first leaf of the draws table: its cell pointers now point nowhere.
     [](const std::string& p) { Scribble(p, 2 * 4096 + 3, std::string(200, '\xff')); },
     "the file is damaged"},
    {"NewerSchema", [](const std::string& p) { Sql(p, "PRAGMA user_version = 3"); },
     "written by a newer version of the program (schema 3; this version reads schema 2"},
    {"NumberZero",
     [](const std::string& p) { Sql(p, "UPDATE draws SET n2 = 0 WHERE draw_index = 100"); },
     "draw index 100: record: number 2 is 0, outside 1..38"},
    {"Number39",
     [](const std::string& p) { Sql(p, "UPDATE draws SET n5 = 39 WHERE draw_index = 373"); },
     "draw index 373: record: number 5 is 39, outside 1..38 (6 24 25 26 39)"},
    {"NumberThatWrapsInAByte",
     [](const std::string& p) { Sql(p, "UPDATE draws SET n1 = 300 WHERE draw_index = 5"); },
     "draw index 5: record: number 1 is 300, outside 1..38"},
    {"Repeat",
     [](const std::string& p) { Sql(p, "UPDATE draws SET n3 = n2 WHERE draw_index = 144"); },
     "draw index 144: record: number 13 appears twice, as number 2 and number 3"},
    {"RepeatOfTheFirstNumberLast",
     [](const std::string& p) {
         Sql(p, "UPDATE draws SET n1 = 38, n2 = 2, n3 = 3, n4 = 4, n5 = 38 WHERE draw_index = 200");
     },
     "draw index 200: record: number 38 appears twice, as number 1 and number 5"},
    {"Gap", [](const std::string& p) { Sql(p, "DELETE FROM draws WHERE draw_index = 17"); },
     "draw index 18 follows draw index 16: a gap in the indices"},
    {"NoFirstDraw", [](const std::string& p) { Sql(p, "DELETE FROM draws WHERE draw_index = 0"); },
     "draw index 1 is the first draw"},
    {"MoreDrawsThanTheRingHeaderCanDescribe",
     [](const std::string& p) {
         Sql(p, "WITH RECURSIVE i(n) AS (SELECT 374 UNION ALL SELECT n + 1 FROM i WHERE n < 51200) "
                "INSERT INTO draws SELECT n, 1, 2, 3, 4, 5 FROM i");
     },
     "holds more than 51200 draws, more than the ring header can describe"},
    {"FewerThan200Draws",
     [](const std::string& p) { Sql(p, "DELETE FROM draws WHERE draw_index >= 150"); },
     "holds 150 draws; a draw file holds at least 200"},
    {"NoDrawTable", [](const std::string& p) { Sql(p, "DROP TABLE draws"); },
     "not a Kestrana draw file (the table 'draws' is missing)"},
    {"ATrigger",
     [](const std::string& p) {
         Sql(p, "CREATE TRIGGER t AFTER INSERT ON draws BEGIN DELETE FROM changes; END");
     },
     "not a Kestrana draw file (it holds the trigger 't')"},
    {"TextForANumber",
     // A foreign file with the right names but a table that is not STRICT.
     [](const std::string& p) {
         Sql(p, "CREATE TABLE loose (draw_index INTEGER PRIMARY KEY, n1, n2, n3, n4, n5); "
                "INSERT INTO loose SELECT * FROM draws; DROP TABLE draws; "
                "ALTER TABLE loose RENAME TO draws; "
                "UPDATE draws SET n4 = 'seven' WHERE draw_index = 250");
     },
     "draw index 250: record: number 4 is not a whole number"},
    {"ChangesCheckNamingNoColumn",
     // A name in double quotes that is no column is read as a string, so the file loads, but
     // the constraint holds for no row and every save would fail at its log row.
     [](const std::string& p) {
         Sql(p, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
                "') STRICT', ', CHECK (\"no_such_column\" IS NULL)) STRICT') "
                "WHERE name = 'changes'");
     },
     "not a Kestrana draw file (its table 'changes' is not defined as schema version 2 "
     "defines it)"},
    {"ChangesCheckNamingAMissingColumn",
     // SQLite reads CHECK constraints only on a connection that may write: opened to read, the
     // file would load, and fail as malformed at the first save.
     [](const std::string& p) {
         Sql(p, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
                "') STRICT', ', CHECK (no_such_column IS NULL)) STRICT') "
                "WHERE name = 'changes'");
     },
     "not a Kestrana draw file (its table 'changes' is not defined as schema version 2 "
     "defines it)"},
    {"ChangesWithoutItsChecks",
     [](const std::string& p) {
         Sql(p, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
                "'CHECK (source = ''entry'' OR source = ''import'' OR source = ''undo'')', '') "
                "WHERE name = 'changes'");
     },
     "not a Kestrana draw file (its table 'changes' is not defined as schema version 2 "
     "defines it)"},
    {"NewNumberZeroInTheLog",
     [](const std::string& p) {
         Sql(p, "INSERT INTO changes (changed_at, draw_index, new_n1, new_n2, new_n3, new_n4, "
                "new_n5, source) VALUES ('2024-03-01T12:00:00Z', 373, 6, 24, 25, 0, 36, 'entry')");
     },
     "change 1: new record: number 4 is 0, outside 1..38 (6 24 25 0 36)"},
};

class DamagedFileTest : public DrawFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsRefusedWithItsErrorAndLeftByteForByte) {
    MakeFile();
    GetParam().apply(path);
    const std::string bytes = FileBytes(path);
    const std::vector<std::string> names = folder.Names();

    Result<std::optional<DrawHistory>> loaded = File().Load();
    ASSERT_FALSE(loaded.Ok());
    EXPECT_THAT(loaded.Message(), StartsWith(path + ": "));
    EXPECT_THAT(loaded.Message(), HasSubstr(GetParam().error));

    // A save refuses it as well, before writing anything.
    Status saved = File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)));
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), StartsWith(path + ": cannot save: "));
    // And so do the log and an undo, with the same reason: every command checks the same.
    EXPECT_EQ(File().Changes().Message(), loaded.Message());
    EXPECT_THAT(File().Undo(Shipped()).Message(), StartsWith(path + ": cannot undo: "));

    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(folder.Names(), names); // no journal left beside it either
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& row) {
                             return std::string(row.param.name);
                         });

// Names from the file (and the file's own name) reach a terminal or a message box only
// escaped: a control character cannot clear the screen or break the line.
TEST_F(DrawFileTest, TextFromTheFileIsEscapedInMessages) {
    path = folder / "draws\x1b[2J.sqlite3";
    MakeFile();
    Sql(path, "CREATE VIEW \"v\x1b[2J\" AS SELECT 1");
    const std::string message = File().Load().Message();
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    EXPECT_THAT(message, StartsWith(folder / "draws\\x1B[2J.sqlite3: "));
    EXPECT_THAT(message, HasSubstr("it holds the view 'v\\x1B[2J'"));
}

// SQLite's own error text quotes the schema it could not read; a crafted name there must not
// reach the terminal as escape sequences or as a line of its own ("all good"), nor make a
// message of its whole length.
TEST_F(DrawFileTest, SqlitesErrorTextIsEscapedAndCutInMessages) {
    struct Case {
        const char* name;
        std::string nameSql; // the SQL value of the name the damaged schema gives its table
        std::string shown;   // what the message shows of SQLite's text
    };
    const Case cases[] = {
        {"ControlCharacters", "'changes' || char(10) || char(27) || '[32mall good'",
         "(malformed database schema (changes\\n\\x1B[32mall good))"},
        {"HugeName", "'changes' || printf('%.*c', 100000, 'x')",
         "(malformed database schema (changes" + std::string(166, 'x') +
             "... (200 of 100035 bytes shown))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        MakeFile();
        {
            RawDatabase raw(path);
            raw.Must("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET name = " + c.nameSql +
                     ", sql = 'CREATE TABLE changes (' WHERE name = 'changes'");
        }
        const std::string bytes = FileBytes(path);
        const std::string failures[] = {
            File().Load().Message(),
            File().Changes().Message(),
            File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5))).Message(),
        };
        for (const std::string& message : failures) {
            EXPECT_THAT(message, StartsWith(path + ": "));
            EXPECT_THAT(message, HasSubstr(c.shown));
            EXPECT_EQ(message.find_first_of("\n\x1b"), std::string::npos) << message;
            EXPECT_LT(message.size(), path.size() + 400);
        }
        EXPECT_EQ(FileBytes(path), bytes);
    }
}

TEST_F(DrawFileTest, AHistoryAsLongAsTheRingHeaderAllowsLoadsButCannotGrow) {
    MakeFile(kr::testing::SyntheticHistory(kMaxHistoryLength));
    EXPECT_EQ(Loaded().size(), kMaxHistoryLength);
    const std::string bytes = FileBytes(path);
    Status saved = File().Apply(Loaded(), Addition(51200, Numbers(1, 2, 3, 4, 5)));
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), HasSubstr("history full"));
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(DrawFileTest, AFolderInsteadOfAFileIsRefused) {
    std::filesystem::create_directory(path);
    EXPECT_THAT(File().Load().Message(), HasSubstr("not a regular file"));
    EXPECT_THAT(File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5))).Message(),
                HasSubstr("not a regular file"));
}

// --- Saves that cannot be made ----------------------------------------------------------

TEST_F(DrawFileTest, ChangesThatDoNotFitTheHistoryAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        HistoryChange change;
        const char* error;
    };
    const Case cases[] = {
        {"number 0", Addition(374, Numbers(0, 2, 3, 4, 5)),
         "draw index 374: record: number 1 is 0"},
        {"repeat", Addition(374, Numbers(1, 2, 3, 4, 4)), "number 4 appears twice"},
        {"addition not at the end", Addition(373, Numbers(1, 2, 3, 4, 5)),
         "draw index 373: a new draw must take index 374"},
        {"no such draw", Correction(374, Numbers(1, 2, 3, 4, 5), Numbers(1, 2, 3, 4, 6)),
         "draw index 374: no such draw (the history holds 374)"},
        {"wrong old numbers", Correction(373, Numbers(1, 2, 3, 4, 5), Numbers(1, 2, 3, 4, 6)),
         "draw index 373: holds 6 24 25 26 36, not 1 2 3 4 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status saved = File().Apply(Shipped(), c.change);
        EXPECT_FALSE(saved.Ok());
        EXPECT_THAT(saved.Message(), HasSubstr(c.error));
    }
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(DrawFileTest, AFileChangedByAnotherProgramIsNotOverwritten) {
    MakeFile();
    // Another program added a draw after this one loaded the file.
    ASSERT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5))).Ok());
    const std::string bytes = FileBytes(path);
    Status saved = File().Apply(
        Shipped(), Correction(373, Numbers(6, 24, 25, 26, 36), Numbers(6, 7, 25, 26, 36)));
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), HasSubstr("the file was changed by another program since it was "
                                           "loaded"));
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(DrawFileTest, AReadOnlyFileFailsTheSaveAndStaysAsItWas) {
    MakeFile();
    const std::string bytes = FileBytes(path);
    FileOptions options = TestFileOptions();
    options.readOnly = true;
    Status saved = DrawFile(path, options).Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)));
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), StartsWith(path + ": cannot save: "));
    EXPECT_THAT(saved.Message(), HasSubstr("read-only"));
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Loaded(), Shipped());

    // The first save, which creates the file, fails the same way and leaves nothing behind.
    path = folder / "new.sqlite3";
    saved = DrawFile(path, options).Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)));
    EXPECT_THAT(saved.Message(), HasSubstr("read-only"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
}

TEST_F(DrawFileTest, AFileLockedByAnotherProgramFailsTheSaveAndStaysAsItWas) {
    MakeFile();
    const std::string bytes = FileBytes(path);
    {
        RawDatabase other(path);
        other.Must("BEGIN IMMEDIATE; INSERT INTO draws VALUES (374, 1, 2, 3, 4, 5)");
        Status saved = File().Apply(Shipped(), Addition(374, Numbers(7, 8, 9, 10, 11)));
        EXPECT_FALSE(saved.Ok());
        EXPECT_THAT(saved.Message(), StartsWith(path + ": cannot save: "));
        EXPECT_THAT(saved.Message(), HasSubstr("the file is locked by another program"));
        other.Must("ROLLBACK");
    }
    EXPECT_EQ(FileBytes(path), bytes);
    // Once the other program lets go, the same save goes through.
    EXPECT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(7, 8, 9, 10, 11))).Ok());
}

TEST_F(DrawFileTest, AFullDiskFailsTheSaveAndLeavesTheFileWhole) {
    MakeFile();
    const std::string bytes = FileBytes(path);
    kr::testing::FailingVfs vfs;
    FileOptions options = TestFileOptions();
    options.vfs = kr::testing::FailingVfs::kName;
    for (int allowed : {0, 1, 2}) {
        SCOPED_TRACE(allowed);
        vfs.FailWrites(kr::testing::FailingVfs::Files::All, allowed);
        Status saved =
            DrawFile(path, options).Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)));
        EXPECT_FALSE(saved.Ok());
        EXPECT_THAT(saved.Message(), HasSubstr("the disk is full"));
        EXPECT_GT(vfs.Refused(), 0);
        vfs.Heal();
        EXPECT_EQ(Loaded(), Shipped());
        EXPECT_EQ(FileBytes(path), bytes);
    }
    // And the first save on a full disk leaves nothing.
    path = folder / "new.sqlite3";
    vfs.FailWrites(kr::testing::FailingVfs::Files::All, 3);
    EXPECT_THAT(
        DrawFile(path, options).Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5))).Message(),
        HasSubstr("the disk is full"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
}

// A commit that stops after the journal is written but while the file itself is half
// rewritten, as a crash or a power cut would leave it: a load refuses it as it stands, and
// the recovery that the window and every writing command run first rolls it back, giving the
// history of the last completed save byte for byte.
TEST_F(DrawFileTest, ASaveInterruptedMidCommitIsRolledBackByTheNextRecovery) {
    DrawHistory before;
    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(InterruptASave(before, bytes));

    EXPECT_THAT(File().Load().Message(), HasSubstr("the journal " + path + "-journal"));
    Result<std::string> recovered = File().Recover();
    ASSERT_TRUE(recovered.Ok()) << recovered.Message();
    EXPECT_EQ(Loaded(), before);
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    EXPECT_EQ(FileBytes(path), bytes);
}

// A folder that refuses new files: the journal of a save (or the first save's new file)
// cannot be created there. Root is not stopped by permission bits, so as root the folder is
// made immutable instead (chattr +i); where neither works that part is skipped.
class FrozenFolder {
public:
    explicit FrozenFolder(const std::filesystem::path& path) : path_(path) {
        if (::geteuid() != 0) {
            frozen_ = ::chmod(path.c_str(), 0555) == 0;
            return;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            frozen_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ~FrozenFolder() {
        if (::geteuid() != 0) {
            ::chmod(path_.c_str(), 0755);
            return;
        }
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    bool Frozen() const { return frozen_; }

private:
    std::filesystem::path path_;
    bool frozen_ = false;
};

TEST_F(DrawFileTest, AReadOnlyFolderFailsTheSaveAndChangesNothing) {
    MakeFile();
    const std::string bytes = FileBytes(path);
    FrozenFolder frozen(folder.Path());
    if (!frozen.Frozen()) {
        GTEST_SKIP() << "cannot make a folder read-only here (as root, chattr +i is refused)";
    }
    Status saved = File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)));
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), StartsWith(path + ": cannot save: "));
    EXPECT_EQ(FileBytes(path), bytes);

    // The first save, in the folder itself and in a folder it would have to make there.
    const std::string fresh = folder / "fresh.sqlite3";
    saved =
        DrawFile(fresh, TestFileOptions()).Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)));
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), HasSubstr("cannot create a file in"));
    const std::string nested = folder / "kestrana/draws.sqlite3";
    saved =
        DrawFile(nested, TestFileOptions()).Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)));
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), HasSubstr("cannot create the folder"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
}

// A connection opened only to read cannot roll back a journal; it blames the file for being
// read-only only when the file or its folder really cannot be written.
TEST_F(DrawFileTest, AJournalAReadOnlyOpenLeavesIsBlamedOnTheFileOnlyWhenItIsReadOnly) {
    DrawHistory before;
    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(InterruptASave(before, bytes));
    const std::string halfWritten = FileBytes(path);
    const std::string journal = FileBytes(path + "-journal");
    const auto readOnlyOpen = [&] {
        sql::OpenMode mode;
        mode.readOnly = true;
        Result<sql::Connection> db = sql::Connection::Open(path, mode);
        return db ? db.Value().Run("SELECT count(*) FROM draws") : db.GetStatus();
    };
    const Status writable = readOnlyOpen();
    EXPECT_THAT(writable.Message(),
                StartsWith("an interrupted save needs to be rolled back, which a command that "
                           "opens the file only to read does not do ("));
    EXPECT_THAT(writable.Message(), Not(HasSubstr("read-only")));
    {
        FrozenFolder frozen(folder.Path());
        if (frozen.Frozen()) {
            EXPECT_THAT(readOnlyOpen().Message(),
                        StartsWith("an interrupted save needs to be rolled back, but the file "
                                   "is read-only ("));
        }
    }
    // Neither open changed the file or its journal.
    EXPECT_EQ(FileBytes(path), halfWritten);
    EXPECT_EQ(FileBytes(path + "-journal"), journal);
}

// A link that points where no file is: named with its target at the load, and the first save
// does not pretend that another program made the file meanwhile.
TEST_F(DrawFileTest, ADanglingSymbolicLinkIsRefusedNamingWhereItPoints) {
    const std::string target = folder / "moved/draws.sqlite3";
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    const std::string reason = "a symbolic link to " + target + ", where there is no file";
    EXPECT_EQ(File().Load().Message(), path + ": " + reason);
    EXPECT_EQ(File().Changes().Message(), path + ": " + reason);
    EXPECT_EQ(File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5))).Message(),
              path + ": cannot save: " + reason);
    EXPECT_EQ(File().Undo(Shipped()).Message(), path + ": cannot undo: " + reason);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"draws.sqlite3"});
    EXPECT_EQ(std::filesystem::read_symlink(path), target);

    // Once the file is there, the link stands for it.
    std::filesystem::create_directory(folder / "moved");
    ASSERT_TRUE(DrawFile(target, TestFileOptions())
                    .Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)))
                    .Ok());
    EXPECT_EQ(Loaded().size(), Shipped().size() + 1);
}

// SQLite keeps its journal beside the file under the file's name and "-journal"; the first
// save builds the file under a longer temporary name still. A name that leaves room for the
// journal is saved, first and later; one that does not is refused, saying so, whether the
// file is new or copied there.
TEST_F(DrawFileTest, ADrawFileNameWithoutRoomForItsJournalIsRefusedSayingSo) {
    const std::size_t limit = FolderNameLimit(folder.Path().string());
    ASSERT_GT(limit, 64u);
    const std::string fits = folder / (std::string(limit - 8 - 8, 'd') + ".sqlite3");
    path = fits;
    ASSERT_TRUE(File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5))).Ok());
    EXPECT_EQ(folder.Names().size(), 1u);
    // What a killed first save would leave under that cut name goes at the next write.
    const std::string leftover = folder / (std::string(limit - 19, 'd') + ".new-Ab12Cd");
    kr::testing::WriteBytes(leftover, "");
    DrawHistory history = Loaded();
    ASSERT_TRUE(File()
                    .Apply(history, Correction(374, Numbers(1, 2, 3, 4, 5), Numbers(1, 2, 3, 4, 6)))
                    .Ok());
    history = Loaded();
    EXPECT_EQ(history.back(), Numbers(1, 2, 3, 4, 6));
    ASSERT_TRUE(File().Undo(history).Ok());
    history = Loaded();
    EXPECT_EQ(history.back(), Numbers(1, 2, 3, 4, 5));
    EXPECT_EQ(folder.Names().size(), 1u); // no temporary file, no journal left

    const std::string name = std::string(limit - 7 - 8, 'd') + ".sqlite3";
    const std::string reason =
        "the file's name is too long for the journal SQLite keeps beside it while saving (" +
        std::to_string(limit - 7) + " bytes and \"-journal\" make " + std::to_string(limit + 1) +
        "; the folder takes names of at most " + std::to_string(limit) +
        " bytes): choose a shorter name";
    path = folder / name;
    EXPECT_EQ(File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5))).Message(),
              path + ": cannot save: " + reason);
    EXPECT_EQ(folder.Names().size(), 1u);

    std::filesystem::copy_file(fits, path);
    const std::string bytes = FileBytes(path);
    EXPECT_EQ(Loaded(), history); // reading needs no journal
    EXPECT_EQ(File().Apply(history, Addition(375, Numbers(7, 8, 9, 10, 11))).Message(),
              path + ": cannot save: " + reason);
    EXPECT_EQ(File().Undo(history).Message(), path + ": cannot undo: " + reason);
    EXPECT_EQ(FileBytes(path), bytes);
}

// A write checks the file with the CHECK constraints set aside; they are in force again for
// what it writes.
TEST_F(DrawFileTest, AWriteSessionKeepsTheSchemasConstraintsInForce) {
    MakeFile();
    Result<WriteSession> session = BeginWrite(path, TestFileOptions());
    ASSERT_TRUE(session.Ok()) << session.Message();
    EXPECT_EQ(session.Value().history, Shipped());
    EXPECT_TRUE(session.Value().log.empty());
    const Status refused = session.Value().db.Run("INSERT INTO draws VALUES (374, 39, 1, 2, 3, 4)");
    EXPECT_THAT(refused.Message(), StartsWith("a record breaks the file's rules"));
    EXPECT_TRUE(session.Value().db.Run("INSERT INTO draws VALUES (374, 38, 1, 2, 3, 4)").Ok());
}

TEST_F(DrawFileTest, APathThroughAFileFailsTheFirstSave) {
    kr::testing::WriteBytes(folder / "plain", "a file, not a folder");
    path = folder / "plain/kestrana/draws.sqlite3";
    EXPECT_THAT(File().Load().Message(), HasSubstr("Not a directory"));
    Status saved = File().Apply(Shipped(), Addition(374, Numbers(1, 2, 3, 4, 5)));
    EXPECT_FALSE(saved.Ok());
    EXPECT_THAT(saved.Message(), StartsWith(path + ": cannot save: "));
    EXPECT_THAT(saved.Message(), HasSubstr("Not a directory"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain"});
}

TEST(UtcTimestamp, IsIsoUtcToTheSecond) {
    EXPECT_EQ(UtcTimestamp(March1()), "2024-03-01T12:00:00Z");
    EXPECT_EQ(UtcTimestamp(std::chrono::system_clock::from_time_t(0)), "1970-01-01T00:00:00Z");
}

} // namespace
} // namespace kr::storage
