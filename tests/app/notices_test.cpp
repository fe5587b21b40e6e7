// The notices' texts after a save and an import: the draw by its date in words and index,
// the numbers, what a correction replaced; the import's counts in words.
#include "app/notices.h"

#include <gtest/gtest.h>

namespace kr {
namespace {

// An empty `before` stands for a draw that was not there yet and gives the "Saved the new draw"
// text. A filled one gives "Corrected", with the old numbers after "was".
storage::HistoryChange Change(std::int32_t index, std::optional<DrawRecord> before,
                              DrawRecord after) {
    storage::HistoryChange change;
    change.index = index;
    change.before = before;
    change.after = after;
    return change;
}

TEST(SaveNotice, NamesTheDrawItsDateAndNumbers) {
    struct Case {
        storage::HistoryChange change;
        std::string_view text;
    };
    // Index 373 is Wednesday February 26 and index 374 the next draw, Friday February 28. The
    // change is given no date, so the text has to work it out from the index. Numbers are expected
    // in their stored order: 38 1 2 3 4 is not sorted.
    const Case cases[] = {
        {Change(374, std::nullopt, DrawRecord{3, 7, 12, 20, 38}),
         "Saved the new draw of Friday February 28, 1997 (index 374): 3 7 12 20 38."},
        {Change(0, DrawRecord{1, 2, 3, 4, 5}, DrawRecord{1, 2, 3, 4, 6}),
         "Corrected the draw of Wednesday October 7, 1992 (index 0): 1 2 3 4 6, was 1 2 3 4 5."},
        {Change(373, DrawRecord{38, 1, 2, 3, 4}, DrawRecord{5, 1, 2, 3, 4}),
         "Corrected the draw of Wednesday February 26, 1997 (index 373): 5 1 2 3 4, was 38 1 2 "
         "3 4."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveNoticeText(c.change), c.text);
    }
}

TEST(ImportNotice, NamesTheFileAndTheCounts) {
    struct Case {
        ImportCounts counts;
        std::string_view text;
    };
    // An added count of 1 reads "1 draw", while 0, 2 and 3 read "draws". Zero counts of added,
    // corrected and unchanged draws stay in the sentence. The clause on differing draws appears in
    // the cases with conflicts and has its own singular, "left as it was".
    const Case cases[] = {
        {{.unchanged = 370, .added = 3, .corrected = 1, .conflicts = 0, .errors = 0},
         "Imported results.csv: 3 draws added, 1 corrected, 370 unchanged."},
        {{.unchanged = 0, .added = 1, .corrected = 0, .conflicts = 0, .errors = 0},
         "Imported results.csv: 1 draw added, 0 corrected, 0 unchanged."},
        {{.unchanged = 5, .added = 0, .corrected = 0, .conflicts = 2, .errors = 0},
         "Imported results.csv: 0 draws added, 0 corrected, 5 unchanged, 2 differing draws "
         "left as they were."},
        {{.unchanged = 5, .added = 2, .corrected = 0, .conflicts = 1, .errors = 0},
         "Imported results.csv: 2 draws added, 0 corrected, 5 unchanged, 1 differing draw left "
         "as it was."},
    };
    for (const Case& c : cases) {
        ImportPlan plan;
        plan.fileName = "results.csv";
        plan.counts = c.counts;
        EXPECT_EQ(ImportNoticeText(plan), c.text);
    }
}

} // namespace
} // namespace kr
