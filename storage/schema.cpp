#include "storage/schema.h"

#include "core/draw_validation.h"
#include "storage/draw_file.h"

#include <array>
#include <string>

namespace kr::storage {
namespace {

static_assert(kSchemaVersion == 2, "the statements below create schema version 2");

constexpr std::string_view kCreateDraws = R"sql(CREATE TABLE draws (
    draw_index INTEGER PRIMARY KEY CHECK (draw_index >= 0),
    n1 INTEGER NOT NULL CHECK (n1 BETWEEN 1 AND 38),
    n2 INTEGER NOT NULL CHECK (n2 BETWEEN 1 AND 38),
    n3 INTEGER NOT NULL CHECK (n3 BETWEEN 1 AND 38),
    n4 INTEGER NOT NULL CHECK (n4 BETWEEN 1 AND 38),
    n5 INTEGER NOT NULL CHECK (n5 BETWEEN 1 AND 38),
    CHECK (n1 NOT IN (n2, n3, n4, n5) AND n2 NOT IN (n3, n4, n5) AND n3 NOT IN (n4, n5)
           AND n4 <> n5)
) STRICT)sql";

// The changes table of version 2 under the name `changes_v2`, the name the migration builds
// it under (CREATE TABLE takes no bound name); a new file renames it like the migration does.
// Old numbers are all NULL (an addition) or none; new numbers likewise (a removal), and only
// an undo removes; only an undo names the change it undoes, and every undo does.
// The source is checked by comparisons joined with OR: SQLite evaluates those in place,
// whereas for an IN list of constants it builds a temporary index at every row it checks,
// which cost more than the rest of a log row's insert. Files made while the check was the
// IN list keep it (the two refuse the same rows, and both are version 2); a version-1 file
// gets this form with its new table.
constexpr std::string_view kCreateChanges = R"sql(CREATE TABLE changes_v2 (
    change_id INTEGER PRIMARY KEY,
    changed_at TEXT NOT NULL,
    draw_index INTEGER NOT NULL CHECK (draw_index >= 0),
    old_n1 INTEGER CHECK (old_n1 BETWEEN 1 AND 38),
    old_n2 INTEGER CHECK (old_n2 BETWEEN 1 AND 38),
    old_n3 INTEGER CHECK (old_n3 BETWEEN 1 AND 38),
    old_n4 INTEGER CHECK (old_n4 BETWEEN 1 AND 38),
    old_n5 INTEGER CHECK (old_n5 BETWEEN 1 AND 38),
    new_n1 INTEGER CHECK (new_n1 BETWEEN 1 AND 38),
    new_n2 INTEGER CHECK (new_n2 BETWEEN 1 AND 38),
    new_n3 INTEGER CHECK (new_n3 BETWEEN 1 AND 38),
    new_n4 INTEGER CHECK (new_n4 BETWEEN 1 AND 38),
    new_n5 INTEGER CHECK (new_n5 BETWEEN 1 AND 38),
    source TEXT NOT NULL CHECK (source = 'entry' OR source = 'import' OR source = 'undo'),
    undoes INTEGER CHECK (undoes >= 1),
    CHECK ((old_n1 IS NULL) = (old_n2 IS NULL) AND (old_n1 IS NULL) = (old_n3 IS NULL)
           AND (old_n1 IS NULL) = (old_n4 IS NULL) AND (old_n1 IS NULL) = (old_n5 IS NULL)),
    CHECK ((new_n1 IS NULL) = (new_n2 IS NULL) AND (new_n1 IS NULL) = (new_n3 IS NULL)
           AND (new_n1 IS NULL) = (new_n4 IS NULL) AND (new_n1 IS NULL) = (new_n5 IS NULL)),
    CHECK (new_n1 IS NOT NULL OR (source = 'undo' AND old_n1 IS NOT NULL)),
    CHECK ((undoes IS NOT NULL) = (source = 'undo')),
    CHECK (new_n1 NOT IN (new_n2, new_n3, new_n4, new_n5) AND new_n2 NOT IN (new_n3, new_n4, new_n5)
           AND new_n3 NOT IN (new_n4, new_n5) AND new_n4 <> new_n5)
) STRICT)sql";

// The changes table of version 1, as version 1 of the program created it.
constexpr std::string_view kChangesOfVersion1 = R"sql(CREATE TABLE changes (
    change_id INTEGER PRIMARY KEY,
    changed_at TEXT NOT NULL,
    draw_index INTEGER NOT NULL CHECK (draw_index >= 0),
    old_n1 INTEGER CHECK (old_n1 BETWEEN 1 AND 38),
    old_n2 INTEGER CHECK (old_n2 BETWEEN 1 AND 38),
    old_n3 INTEGER CHECK (old_n3 BETWEEN 1 AND 38),
    old_n4 INTEGER CHECK (old_n4 BETWEEN 1 AND 38),
    old_n5 INTEGER CHECK (old_n5 BETWEEN 1 AND 38),
    new_n1 INTEGER NOT NULL CHECK (new_n1 BETWEEN 1 AND 38),
    new_n2 INTEGER NOT NULL CHECK (new_n2 BETWEEN 1 AND 38),
    new_n3 INTEGER NOT NULL CHECK (new_n3 BETWEEN 1 AND 38),
    new_n4 INTEGER NOT NULL CHECK (new_n4 BETWEEN 1 AND 38),
    new_n5 INTEGER NOT NULL CHECK (new_n5 BETWEEN 1 AND 38),
    source TEXT NOT NULL CHECK (source IN ('entry', 'import')),
    CHECK ((old_n1 IS NULL) = (old_n2 IS NULL) AND (old_n1 IS NULL) = (old_n3 IS NULL)
           AND (old_n1 IS NULL) = (old_n4 IS NULL) AND (old_n1 IS NULL) = (old_n5 IS NULL)),
    CHECK (new_n1 NOT IN (new_n2, new_n3, new_n4, new_n5) AND new_n2 NOT IN (new_n3, new_n4, new_n5)
           AND new_n3 NOT IN (new_n4, new_n5) AND new_n4 <> new_n5)
) STRICT)sql";

// A new file: both tables of version 2.
constexpr std::array<std::string_view, 4> kCreateSchema = {
    kCreateDraws,
    kCreateChanges,
    "ALTER TABLE changes_v2 RENAME TO changes",
    "PRAGMA user_version = 2",
};

// Version 1 to 2, inside the transaction of the first write: the changes table is rebuilt
// (SQLite cannot drop a NOT NULL), every row kept with its id, none an undo.
constexpr std::array<std::string_view, 5> kMigrateFrom1 = {
    kCreateChanges,
    "INSERT INTO changes_v2 (change_id, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, "
    "old_n5, new_n1, new_n2, new_n3, new_n4, new_n5, source, undoes) "
    "SELECT change_id, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, old_n5, "
    "new_n1, new_n2, new_n3, new_n4, new_n5, source, NULL FROM changes ORDER BY change_id",
    "DROP TABLE changes",
    "ALTER TABLE changes_v2 RENAME TO changes",
    "PRAGMA user_version = 2",
};

} // namespace

bool IsChangesTableOf(int version, std::string_view sql) {
    if (version == 1) {
        return sql == kChangesOfVersion1;
    }
    // As the rename from changes_v2 leaves it: SQLite puts the new name in double quotes.
    constexpr std::string_view created = "CREATE TABLE changes_v2";
    static_assert(kCreateChanges.starts_with(created));
    const std::string stored =
        "CREATE TABLE \"changes\"" + std::string(kCreateChanges.substr(created.size()));
    if (sql == stored) {
        return true;
    }
    // A file made while the source was checked by an IN list.
    constexpr std::string_view comparisons =
        "source = 'entry' OR source = 'import' OR source = 'undo'";
    constexpr std::string_view list = "source IN ('entry', 'import', 'undo')";
    const std::size_t at = stored.find(comparisons);
    return at != std::string::npos &&
           sql == stored.substr(0, at) + std::string(list) + stored.substr(at + comparisons.size());
}

Status CreateSchema(const sql::Connection& db) {
    for (std::string_view statement : kCreateSchema) {
        if (Status created = db.Run(statement); !created) {
            return created;
        }
    }
    return {};
}

Status Migrate(const sql::Connection& db, int version) {
    if (version == 1) {
        for (std::string_view statement : kMigrateFrom1) {
            if (Status run = db.Run(statement); !run) {
                return run.WithContext("bringing the file to schema version 2: ");
            }
        }
    }
    return {};
}

Status SetWritePragmas(const sql::Connection& db) {
    // The rollback journal keeps the file whole on its own between saves; FULL syncs the
    // journal and the file at every commit.
    if (Status journal = db.Run("PRAGMA journal_mode = DELETE"); !journal) {
        return journal;
    }
    return db.Run("PRAGMA synchronous = FULL");
}

Result<DrawRecord> ReadRecord(const sql::Statement& row, int first) {
    // The row's five values for a failure's message; a sound row never needs them.
    const auto values = [&] {
        std::string text;
        for (int j = 0; j < kNumbersPerDraw; ++j) {
            text += j == 0 ? "" : " ";
            text += row.IsInteger(first + j) ? std::to_string(row.Integer(first + j)) : "?";
        }
        return text;
    };
    DrawRecord record;
    for (int j = 0; j < kNumbersPerDraw; ++j) {
        const int column = first + j;
        if (!row.IsInteger(column)) {
            return Status::Failure("record: number " + std::to_string(j + 1) +
                                   " is not a whole number (" + values() + ")");
        }
        const std::int64_t n = row.Integer(column);
        if (n < kLowestNumber || n > kHighestNumber) {
            return Status::Failure("record: number " + std::to_string(j + 1) + " is " +
                                   std::to_string(n) + ", outside 1..38 (" + values() + ")");
        }
        record.numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(n);
    }
    if (Status valid = ValidateRecord(record); !valid) {
        return valid; // a repeat
    }
    return record;
}

std::optional<DrawRecord> SoundRecord(std::span<const std::int64_t, kRecordColumns> numbers) {
    DrawRecord record;
    std::uint64_t seen = 0; // bit n for number n; the range is checked before the shift
    for (std::size_t j = 0; j < numbers.size(); ++j) {
        const std::int64_t n = numbers[j];
        if (n < kLowestNumber || n > kHighestNumber || (seen >> n & 1u) != 0) {
            return std::nullopt;
        }
        seen |= std::uint64_t{1} << n;
        record.numbers[j] = static_cast<std::uint8_t>(n);
    }
    return record;
}

Status BindRecord(sql::Statement& statement, int first, const DrawRecord& record) {
    for (int j = 0; j < kNumbersPerDraw; ++j) {
        if (Status bound = statement.Bind(first + j, std::int64_t{record.Number(j + 1)}); !bound) {
            return bound;
        }
    }
    return {};
}

} // namespace kr::storage
