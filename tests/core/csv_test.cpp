/*
 * Checks CSV reading by feeding small texts to a CsvReader and comparing what each step gives
 * back. Next is called repeatedly on one reader, filling a record or a fault that the caller owns,
 * until it returns End; a fault does not end the reading. ReadAll turns that loop into plain
 * strings so that tables of cases can be compared at once, while the tests that need raw text,
 * field limits or a visitor drive the reader themselves. Choosing the separator and dropping a
 * byte order mark are free functions tested on their own.
 */
#include "core/csv.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr {
namespace {

// Everything a reader gives for `text`, one entry per step: a record as "line:f1|f2|...",
// a fault as "!line:column:message".
std::vector<std::string> ReadAll(std::string_view text, char separator, bool comments = false) {
    // No field limit is given here, so the fieldCount check below can demand that each counted
    // field is also kept.
    CsvReader reader(text, separator);
    if (comments) {
        reader.SkipCommentLines();
    }
    std::vector<std::string> steps;
    CsvRecord record;
    CsvFault fault;
    // The condition assigns step before testing it, so its uninitialised start is never read.
    // Faults go through the loop like records, which is how the cases show where reading resumes
    // after one.
    for (CsvStep step; (step = reader.Next(record, fault)) != CsvStep::End;) {
        if (step == CsvStep::Fault) {
            // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap in
            // the inlined `"!" + std::string&&`.
            std::string faultStep = "!";
            faultStep += std::to_string(fault.line);
            faultStep += ':';
            faultStep += std::to_string(fault.column);
            faultStep += ':';
            faultStep += fault.message;
            steps.push_back(faultStep);
            continue;
        }
        std::string entry = std::to_string(record.line) + ":";
        EXPECT_EQ(record.fieldCount, record.fields.size());
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            // The bar goes between fields only, so n fields give n-1 bars: ",," reads as three
            // empty fields and prints as "1:||".
            entry += i ? "|" : "";
            entry += record.fields[i];
        }
        steps.push_back(entry);
    }
    return steps;
}

// One text and the full list of steps expected from it, in order. A step too many fails as surely
// as a wrong one, since whole vectors are compared.
struct ReadCase {
    const char* name;
    std::string_view text;
    char separator;
    std::vector<std::string> steps;
};

TEST(CsvReader, RecordsFaultsAndLineNumbers) {
    const ReadCase cases[] = {
        {"LF", "a,b\nc,d\n", ',', {"1:a|b", "2:c|d"}},
        {"no final line end", "a,b\nc,d", ',', {"1:a|b", "2:c|d"}},
        {"CRLF and a blank line", "a,b\r\n\r\nc,d\r\n", ',', {"1:a|b", "3:c|d"}},
        {"lone CR", "a\rb\r", ',', {"1:a", "2:b"}},
        {"blank lines of spaces and tabs", "  \n\t\n a \n   ", ',', {"3:a"}},
        {"spaces around fields", "  a , \"b c\" ,c  ", ',', {"1:a|b c|c"}},
        {"empty fields", ",,", ',', {"1:||"}},
        {"quotes inside quotes", "\"x,\"\"y\"\"\",2", ',', {"1:x,\"y\"|2"}},
        {"a quoted field across lines",
         "\"multi\nline\",3\nz,4",
         ',',
         {"1:multi\nline|3", "3:z|4"}},
        {"CRLF kept inside quotes", "\"p\r\nq\"\r\nr", ',', {"1:p\r\nq", "3:r"}},
        {"semicolon", "1997-02-28;1;2", ';', {"1:1997-02-28|1|2"}},
        {"tab keeps spaces apart", "a\t b \t\tc", '\t', {"1:a|b||c"}},
        {"quote inside an unquoted field",
         "a,b\"c,d\nx",
         ',',
         {"!1:4:a quote inside an unquoted field", "2:x"}},
        {"text after a closing quote",
         "ok\n\"ab\"c,d\ny",
         ',',
         {"1:ok", "!2:5:text after a closing quote", "3:y"}},
        {"a quote never closed",
         "x\n\"open,1\n2\n",
         ',',
         {"1:x", "!2:1:a quote that is never closed"}},
        {"column counts characters",
         "\xC3\xA9t\xC3\xA9\"",
         ',',
         {"!1:4:a quote inside an unquoted field"}},
        {"a fault in the second line of a record",
         "\"a\nb\"x,1\nz",
         ',',
         {"!2:3:text after a closing quote", "3:z"}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadAll(c.text, c.separator), c.steps) << c.name;
    }
}

TEST(CsvReader, FaultGivesTheInputLine) {
    CsvReader reader("first\n12,\"3\"x,4\r\nlast", ',');
    CsvRecord record;
    CsvFault fault;
    ASSERT_EQ(reader.Next(record, fault), CsvStep::Record);
    EXPECT_EQ(record.text, "first");
    ASSERT_EQ(reader.Next(record, fault), CsvStep::Fault);
    EXPECT_EQ(fault.text, "12,\"3\"x,4");
    ASSERT_EQ(reader.Next(record, fault), CsvStep::Record);
    EXPECT_EQ(record.line, 3);
    EXPECT_EQ(record.text, "last");
    EXPECT_EQ(reader.Next(record, fault), CsvStep::End);
}

TEST(CsvReader, KeepsTheFirstFieldsAndCountsTheRest) {
    // Two kept fields; the rest go to the visitor, doubled quotes read as one.
    const std::string text = "a,\"b\"\"1\",c,\"d\"\"\",e\n" + std::string(100000, ',') + "\nx";
    // The third argument caps the kept fields at two, while fieldCount still covers the whole
    // record: 2 kept and 3 visited make 5.
    CsvReader reader(text, ',', 2);
    CsvRecord record;
    CsvFault fault;
    std::vector<std::string> past;
    // Each visited field is copied into a string, so the check after Next does not depend on how
    // long the visitor's view stays valid.
    const CsvFieldVisitor visit = [&](std::string_view field) { past.emplace_back(field); };
    ASSERT_EQ(reader.Next(record, fault, &visit), CsvStep::Record);
    EXPECT_EQ(record.fieldCount, 5u);
    EXPECT_EQ(record.fields, (std::vector<std::string_view>{"a", "b\"1"}));
    EXPECT_EQ(past, (std::vector<std::string>{"c", "d\"", "e"}));
    // No visitor this time: the 100000 commas make 100001 fields, of which two empty ones are kept
    // and the others only counted.
    ASSERT_EQ(reader.Next(record, fault), CsvStep::Record);
    EXPECT_EQ(record.line, 2);
    EXPECT_EQ(record.fieldCount, 100001u);
    EXPECT_EQ(record.fields, (std::vector<std::string_view>{"", ""}));
    ASSERT_EQ(reader.Next(record, fault), CsvStep::Record);
    EXPECT_EQ(record.fieldCount, 1u);
    EXPECT_EQ(record.fields, (std::vector<std::string_view>{"x"}));
}

TEST(CsvReader, FieldsWithDoubledQuotesStayApartInOneRecord) {
    // Many fields that each need their own text without the doubled quotes: every view must
    // still show its own after the others were read (and after a record of them before).
    std::string line;
    std::vector<std::string_view> expected;
    std::vector<std::string> texts;
    for (int k = 0; k < 40; ++k) {
        // For k = 2 the line gets "2""zz" with its outer quotes, which has to read back as 2"zz.
        line += (k ? "," : "") + std::string("\"") + std::to_string(k) + "\"\"" +
                std::string(static_cast<std::size_t>(k), 'z') + "\"";
        texts.push_back(std::to_string(k) + "\"" + std::string(static_cast<std::size_t>(k), 'z'));
    }
    // The views are taken only once texts is complete. Taken in the loop above, they could dangle,
    // because a growing vector moves its strings and short ones hold their characters inside
    // themselves.
    for (const std::string& t : texts) {
        expected.push_back(t);
    }
    const std::string text = line + "\n" + line + "\n";
    CsvReader reader(text, ',');
    CsvRecord record;
    CsvFault fault;
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(reader.Next(record, fault), CsvStep::Record);
        EXPECT_EQ(record.fields, expected) << pass;
    }
}

TEST(CsvReader, LeadingCommentLines) {
    EXPECT_EQ(ReadAll("# made by us\n\n# second\nindex,date\n#not a comment here\n", ',', true),
              (std::vector<std::string>{"4:index|date", "5:#not a comment here"}));
    // A '#' after leading spaces is data.
    EXPECT_EQ(ReadAll("  # x\n", ',', true), (std::vector<std::string>{"1:# x"}));
}

TEST(DetectSeparator, MostFrequentOutsideQuotesOnTheFirstLine) {
    struct Case {
        std::string_view text;
        char separator;
    };
    // Ties are settled by rank: with one of each, a semicolon beats a comma and a tab beats a
    // semicolon, and a comma is the answer when nothing is found. Comment and blank lines are
    // passed over to find the first line that counts. In "\"a;b;c\",d" the two quoted semicolons
    // are ignored, so the single comma wins.
    const Case cases[] = {
        {"1997-02-28,1,2,3,4,5", ','},
        {"1997-02-28;1;2;3;4;5", ';'},
        {"1997-02-28\t1\t2\t3\t4\t5", '\t'},
        {"# a;b;c;d\n\n  \ndate,n1,n2", ','},
        {"\"a;b;c\",d", ','},
        {"one field", ','},
        {"a;b,c", ';'},
        {"a\tb;c", '\t'},
        {"", ','},
        {"x,y\na;b;c;d;e", ','},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectSeparator(c.text), c.separator) << c.text;
    }
}

TEST(StripByteOrderMark, OnlyAtTheStart) {
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the
    // 'a' would be read as part of \xBF.
    EXPECT_EQ(StripByteOrderMark("\xEF\xBB\xBF"
                                 "a,b"),
              "a,b");
    EXPECT_EQ(StripByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
    // Two of the mark's three bytes are not a mark and stay.
    EXPECT_EQ(StripByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

} // namespace
} // namespace kr
