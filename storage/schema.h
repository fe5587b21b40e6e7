// The draw file's schema (storage/draw_file.h describes it): the statements that create
// version 2 and bring a version-1 file to it, the statements the other parts of the draw file
// run on its tables, the pragmas of every write, and a record's five number columns read and
// bound. Every statement is a constant; values go in through bound parameters.
#pragma once

#include "core/draw_store.h"
#include "core/status.h"
#include "storage/sqlite.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kr::storage {

inline constexpr std::string_view kSelectDraws =
    "SELECT draw_index, n1, n2, n3, n4, n5 FROM draws ORDER BY draw_index";
inline constexpr std::string_view kInsertDraw =
    "INSERT INTO draws (draw_index, n1, n2, n3, n4, n5) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
inline constexpr std::string_view kUpdateDraw =
    "UPDATE draws SET n1 = ?2, n2 = ?3, n3 = ?4, n4 = ?5, n5 = ?6 WHERE draw_index = ?1";
inline constexpr std::string_view kDeleteDraw = "DELETE FROM draws WHERE draw_index = ?1";
inline constexpr std::string_view kInsertChange =
    "INSERT INTO changes (changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, old_n5, "
    "new_n1, new_n2, new_n3, new_n4, new_n5, source, undoes) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
// The log of each version, in the same columns (version 1 has no undo): the rows with change
// ids ?1..?2.
inline constexpr std::string_view kSelectChanges =
    "SELECT change_id, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, old_n5, "
    "new_n1, new_n2, new_n3, new_n4, new_n5, source, undoes FROM changes "
    "WHERE change_id BETWEEN ?1 AND ?2 ORDER BY change_id";
inline constexpr std::string_view kSelectChangesOfVersion1 =
    "SELECT change_id, changed_at, draw_index, old_n1, old_n2, old_n3, old_n4, old_n5, "
    "new_n1, new_n2, new_n3, new_n4, new_n5, source, NULL FROM changes "
    "WHERE change_id BETWEEN ?1 AND ?2 ORDER BY change_id";
// The lowest and highest change id (NULL for an empty log). Each in a query of its own, which
// SQLite answers from the end of the table's b-tree; min and max in one query scan every row.
inline constexpr std::string_view kSelectChangeIdBounds =
    "SELECT (SELECT min(change_id) FROM changes), (SELECT max(change_id) FROM changes)";

// Whether sql is, to the letter, the changes table's definition as sqlite_schema keeps it in
// a file of schema version (kOldestSchemaVersion..kSchemaVersion) that this program made:
// version 1's as that version created it; version 2's as the rename from changes_v2 leaves
// it, with the source checked by comparisons or, in files made before those, by an IN list.
bool IsChangesTableOf(int version, std::string_view sql);

// Creates both tables of version 2 and sets the version, inside the open transaction of a new
// file.
Status CreateSchema(const sql::Connection& db);

// Brings a file of an older schema version to kSchemaVersion inside the open transaction.
Status Migrate(const sql::Connection& db, int version);

// The pragmas every write runs before its transaction: the rollback journal, synced in full.
Status SetWritePragmas(const sql::Connection& db);

// Reads columns first..first+4 of the current row as a draw record. A value that is not an
// integer, or lies outside 1..38, or repeats, is reported with "record: ..." as the store's
// own validation words it.
Result<DrawRecord> ReadRecord(const sql::Statement& row, int first);

// A record's five number columns, as many as DrawRecord holds.
inline constexpr std::size_t kRecordColumns = kNumbersPerDraw;

// The draw of five row values when they make a valid record (every number in 1..38, none
// twice), or none: the whole check of a stored record, made once as a row is read. Which rule
// a faulty record breaks is for ReadRecord to say.
std::optional<DrawRecord> SoundRecord(std::span<const std::int64_t, kRecordColumns> numbers);

// Binds the record's five numbers to parameters first..first+4.
Status BindRecord(sql::Statement& statement, int first, const DrawRecord& record);

} // namespace kr::storage
