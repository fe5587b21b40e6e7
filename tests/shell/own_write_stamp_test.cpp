// The program knows the draw file as it last wrote or read it: its own save, import or undo
// leaves the file "as last known", any other program's change does not.
#include "shell/application.h"
#include "tests/support/draw_files.h"
#include "tests/support/program_on_file.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kr {
namespace {

using kr::testing::TempFolder;

constexpr DrawRecord kFirst{1, 2, 3, 4, 5};
constexpr DrawRecord kSecond{6, 7, 8, 9, 10};

TEST(OwnWriteStamp, OwnWritesAndReadsAreKnownAndAnotherProgramsChangeIsNot) {
    TempFolder folder;
    const std::string path = folder / "draws.sqlite3";
    auto program = kr::testing::ProgramOnFile(path);
    AnalyzerApplication& app = program->App();
    EXPECT_FALSE(app.FileIsAsLastKnown()); // no file yet
    const std::int32_t count = app.Store().DrawCount();

    ASSERT_TRUE(app.SaveDraw(count, kFirst, storage::ChangeSource::Entry).Ok()); // creates it
    EXPECT_TRUE(app.FileIsAsLastKnown());
    ASSERT_TRUE(app.SaveDraw(count, kSecond, storage::ChangeSource::Entry).Ok()); // corrects it
    EXPECT_TRUE(app.FileIsAsLastKnown());

    // Another program adds a draw.
    const storage::DrawFile other(path);
    const DrawHistory onFile = *other.Load().Value();
    ASSERT_TRUE(other
                    .Apply(onFile, kr::testing::Addition(static_cast<std::int32_t>(onFile.size()),
                                                         kFirst, storage::ChangeSource::Import))
                    .Ok());
    EXPECT_FALSE(app.FileIsAsLastKnown());
    // Read again, it is known once more.
    ASSERT_TRUE(app.ReloadFromFile().Value());
    EXPECT_TRUE(app.FileIsAsLastKnown());
    EXPECT_EQ(app.Store().DrawCount(), count + 2);

    // The program's own undo.
    ASSERT_TRUE(app.UndoLastChange().Ok());
    EXPECT_TRUE(app.FileIsAsLastKnown());
    EXPECT_EQ(app.Store().DrawCount(), count + 1);

    // The file gone: nothing is known of it.
    ASSERT_TRUE(std::filesystem::remove(path));
    EXPECT_FALSE(app.FileIsAsLastKnown());
}

TEST(OwnWriteStamp, WithoutADrawFileNothingIsKnown) {
    AnalyzerApplication app(ViewCatalog{}, DrawData{});
    EXPECT_FALSE(app.FileIsAsLastKnown());
    ASSERT_TRUE(app.SaveDraw(app.Store().DrawCount(), kFirst, storage::ChangeSource::Entry).Ok());
    EXPECT_FALSE(app.FileIsAsLastKnown());
}

} // namespace
} // namespace kr
