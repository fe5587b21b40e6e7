// The program's option parser and its reading of argv's bytes against Qt's (QCommandLineParser
// and QString::fromLocal8Bit, which the program used before it stopped linking Qt for its
// windowless runs): the same options, values, positional arguments, unknown names and faults
// for every command line of a table and of a seeded generator, and the same text for every
// argument's bytes.
#include "hosts/qt/option_parser.h"
#include "hosts/qt/tests/qt_option_oracle.h"

#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

using kr::qt::ParsedOptions;
using kr::qt::ParserOption;

namespace {

// splitmix64: the same sequence on every platform.
struct Generator {
    // The whole state is one running sum, so the seed alone fixes the sequence and a failing round
    // comes up again on the next run.
    std::uint64_t state;
    std::uint64_t Next() {
        // The sum wraps modulo 2^64, which unsigned arithmetic defines. The mixing below works on
        // the copy z, so state itself is never scrambled.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must not be zero, since the remainder would then be undefined.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

// The program's main options, and a table with a one-letter option that takes a value.
const std::vector<ParserOption> kMainOptions = {
    {{"h", "help"}, false}, {{"V", "version"}, false}, {{"zoom"}, true},
    {{"screenshot"}, true}, {{"script"}, true},        {{"data"}, true}};
// Here -o takes a value and -v does not, so the order within a cluster matters: -vofile is -v and
// then -o with "file", while -ov is -o with the value "v".
const std::vector<ParserOption> kShortValueOptions = {
    {{"o", "output"}, true}, {{"v"}, false}, {{"dry-run"}, false}, {{"data"}, true}};

// Arguments the generator strings together: options known and unknown, with and without
// values, clusters of letters, the separators, and characters of two, three and four bytes.
const std::vector<std::string> kTokens = {
    "-h", "-V", "-hV", "-Vh", "-x", "-hx", "-xh", "-h=1", "-hV=2", "-o", "-ofile", "-o=file",
    "-vo", "-vofile", "-ov", "-v=", "--help", "--help=", "--help=x", "--version", "--zoom",
    "--zoom=", "--zoom=2", "--zoom=1=2", "--data", "--data=a.sqlite3", "--output", "--output=x",
    "--dry-run", "--screenshot", "--script=s", "--", "-", "---", "--=x", "-=", "import",
    "stats", "a.png", "--bogus", "--bogus=1", "--zo", "-\xC3\xA9", "\xC3\xA9",
    "-\xF0\x9F\x98\x80", "-h\xF0\x9F\x98\x80", "-o\xF0\x9F\x98\x80x", "-\xE2\x82\xAC", "x=y", "",
    "--\xC3\xA9", "\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF-h", "-\xEF\xBB\xBF", "-\xE9", "--zo\xFFom"};

// argv's bytes as the program reads them.
std::vector<std::string> Read(const std::vector<std::string>& argv) {
    // Only our parser's input goes through here. QtParse is handed the raw bytes, so a difference
    // in decoding shows up as a difference between the parses.
    std::vector<std::string> args;
    for (const std::string& arg : argv) {
        args.push_back(kr::qt::ArgumentText(arg));
    }
    return args;
}

// The brackets keep an empty argument visible, as [], and show where one argument ends and the
// next begins.
QByteArray Describe(const std::vector<std::string>& args) {
    QByteArray text;
    for (const std::string& arg : args) {
        text += '[' + QByteArray::fromStdString(arg) + "] ";
    }
    return text;
}

// Where two parses differ; empty when they agree in every part.
QByteArray Difference(const ParsedOptions& ours, const ParsedOptions& qt) {
    // The first part that differs is the one reported, so later parts may differ as well.
    if (ours.unknown != qt.unknown) {
        return "unknown names";
    }
    if (ours.valueError != qt.valueError) {
        return "value fault: '" + QByteArray::fromStdString(ours.valueError) + "' against '" +
               QByteArray::fromStdString(qt.valueError) + "'";
    }
    if (ours.positional != qt.positional) {
        return "positional arguments";
    }
    if (ours.set != qt.set) {
        return "options given";
    }
    if (ours.values != qt.values) {
        return "values";
    }
    return {};
}

} // namespace

// Qt Test calls a slot's _data partner first and then runs the slot once per row. The tables pin
// exact results, and the generated tests compare the two implementations on input nobody listed.
class OptionParserTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesAsQtDoes_data();
    void parsesAsQtDoes();
    void generatedCommandLinesParseAsQtDoes();
    void argumentBytesReadAsQtReadsThem_data();
    void argumentBytesReadAsQtReadsThem();
    void generatedArgumentBytesReadAsQtReadsThem();
};

void OptionParserTest::parsesAsQtDoes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("valueError"); // what ours says, and Qt's in our words
    QTest::newRow("nothing") << QStringList{} << "";
    // An option that takes a value consumes the next argument even when it looks like an option:
    // --help becomes the value of --zoom, so nothing is missing.
    QTest::newRow("a value after its option")
        << QStringList{"--zoom", "--help"} << "";
    QTest::newRow("a missing value") << QStringList{"--data"} << "missing value after '--data'";
    // Both arguments are faulty, --help by having a value and --zoom by lacking one. The later
    // fault is the one kept.
    QTest::newRow("the last fault of a value")
        << QStringList{"--help=1", "--zoom"} << "missing value after '--zoom'";
    // The fault names the whole cluster before the equals sign, not just its last letter.
    QTest::newRow("a flag's value in a cluster")
        << QStringList{"-hV=2"} << "unexpected value after '-hV'";
    QTest::newRow("unknown and faulty") << QStringList{"-x", "--version=1", "--nope"}
                                        << "unexpected value after '--version'";
    QTest::newRow("after the separator") << QStringList{"--", "-h", "--zoom"} << "";
    // No fault in either mode: if a positional ends the options, the rest are positional too; if
    // not, --zoom takes --bogus as its value.
    QTest::newRow("after the first positional")
        << QStringList{"import", "--zoom", "--bogus"} << "";
    // The first argument's character is two UTF-16 units in a QString, so Qt, which takes a
    // cluster one unit at a time, splits it. The second has an empty name before its equals sign.
    QTest::newRow("half characters") << QStringList{"-\xF0\x9F\x98\x80", "--=1"} << "";
}

void OptionParserTest::parsesAsQtDoes() {
    QFETCH(QStringList, args);
    QFETCH(QString, valueError);
    std::vector<std::string> bytes;
    for (const QString& arg : args) {
        bytes.push_back(arg.toStdString());
    }
    // A row has one expected fault text, so it must hold in both modes.
    for (const bool positionalEndsOptions : {true, false}) {
        const ParsedOptions ours =
            kr::qt::ParseOptions(kMainOptions, Read(bytes), positionalEndsOptions);
        const ParsedOptions qt =
            kr::qt::testing::QtParse(kMainOptions, bytes, positionalEndsOptions);
        // Pins our text to the table. Difference then compares the fault texts too, which ties
        // Qt's result to the same row.
        QCOMPARE(QString::fromStdString(ours.valueError), valueError);
        QVERIFY2(Difference(ours, qt).isEmpty(), Difference(ours, qt).constData());
    }
}

void OptionParserTest::generatedCommandLinesParseAsQtDoes() {
    Generator generator{2027};
    int faults = 0;
    int unknown = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::string> args(generator.Below(7));
        for (std::string& arg : args) {
            arg = kTokens[generator.Below(kTokens.size())];
        }
        // Together with the next choice this covers the four pairings of table and mode evenly:
        // rounds 0 and 1 of each four end options at a positional, 2 and 3 do not, and even rounds
        // use kMainOptions.
        const std::vector<ParserOption>& options =
            round % 2 == 0 ? kMainOptions : kShortValueOptions;
        const bool positionalEndsOptions = round % 4 < 2;
        const ParsedOptions ours = kr::qt::ParseOptions(options, Read(args), positionalEndsOptions);
        const ParsedOptions qt = kr::qt::testing::QtParse(options, args, positionalEndsOptions);
        const QByteArray difference = Difference(ours, qt);
        QVERIFY2(difference.isEmpty(), (Describe(args) + ": " + difference).constData());
        // A line with both a fault and an unknown name counts in both totals. Their sum is thus at
        // least the number of lines with either, and a sum below 19000 leaves over 1000 of the
        // 20000 with neither.
        faults += ours.valueError.empty() ? 0 : 1;
        unknown += ours.unknown.empty() ? 0 : 1;
    }
    // The generator reaches both kinds of fault and clean lines.
    QVERIFY(faults > 1000 && unknown > 1000 && faults + unknown < 19000);
}

void OptionParserTest::argumentBytesReadAsQtReadsThem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("ASCII") << QByteArray("a.png") << QByteArray("a.png");
    QTest::newRow("two, three and four bytes") << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")
                                              << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9") << QByteArray("caf\xEF\xBF\xBD");
    // Each byte of a broken sequence becomes its own U+FFFD (EF BF BD), so two bytes give two
    // replacements.
    QTest::newRow("cut short") << QByteArray("\xE2\x82") << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD");
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80")
                               << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                     << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // Only the mark at the very start is dropped; the one after x stays.
    QTest::newRow("a leading byte-order mark") << QByteArray("\xEF\xBB\xBFx\xEF\xBB\xBF")
                                               << QByteArray("x\xEF\xBB\xBF");
    QTest::newRow("a noncharacter") << QByteArray("\xEF\xBF\xBE") << QByteArray("\xEF\xBF\xBE");
}

void OptionParserTest::argumentBytesReadAsQtReadsThem() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(kr::qt::ArgumentText(bytes.toStdString())), text);
    // Qt's reading is held to the same literal text, so the two cannot pass by sharing a wrong
    // answer.
    QCOMPARE(QByteArray::fromStdString(kr::qt::testing::QtArgumentText(bytes.toStdString())),
             text);
}

void OptionParserTest::generatedArgumentBytesReadAsQtReadsThem() {
    // Bytes near the edges of UTF-8's ranges, and any byte.
    const unsigned char edges[] = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                   0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0xBB};
    Generator generator{38};
    for (int round = 0; round < 50000; ++round) {
        // Random bytes would seldom start with a byte-order mark, so about one round in eight is
        // given one.
        std::string bytes = generator.Below(8) == 0 ? "\xEF\xBB\xBF" : "";
        const std::size_t length = generator.Below(9);
        for (std::size_t i = 0; i < length; ++i) {
            // About a third of the bytes can have any value, zero included; the others come from
            // edges, where sequences become valid or invalid.
            bytes += static_cast<char>(generator.Below(3) == 0
                                           ? static_cast<unsigned char>(generator.Below(256))
                                           : edges[generator.Below(sizeof edges)]);
        }
        const std::string ours = kr::qt::ArgumentText(bytes);
        const std::string qt = kr::qt::testing::QtArgumentText(bytes);
        // The message is in hex because the bytes are often not valid text.
        QVERIFY2(ours == qt, QByteArray::fromStdString(bytes).toHex(' ').constData());
    }
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(OptionParserTest)
#include "tst_option_parser.moc"
