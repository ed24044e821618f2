// Every statement of the statement table, with valid operands, compiles; the same statement with
// text after its operands fails with an error on its own line: the text is never dropped in silence.
// The cases are generated from the statement table, so a statement added to it without a sample
// in Statement_samples.cpp fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Parallel.h"
#include "Statement_samples.h"
#include "TestSupport.h"
#include "frontend/Dispatcher.h"

using namespace kxtest;

namespace {

constexpr std::string_view k18 = kSample18;

struct Case {
    std::string word;
    std::string device;
    std::string text; // with the marker
    DispatchStep step = DispatchStep::Statement;
};

// Text that the assembler reads as it stands: an in-line assembler line or block, the assembler's
// directives, the typed-move macros and the relative jumps and table mnemonics, whose operands are
// assembler expressions. Stray text there is the assembler's to refuse.
bool AssemblerText(const StatementRow& row) {
    static constexpr std::string_view kWords[] = {"S_ASM", "RCALL", "BRA",   "BN",    "BNN",   "BOV",
                                                  "BNOV",  "BC",   "BNC",   "BZ",    "BNZ",   "BDC",   "BNDC",
                                                  "JUMP",  "TBLRD", "TBLWT"};
    if (std::find(std::begin(kWords), std::end(kWords), row.word) != std::end(kWords)) return true;
    if (row.word.starts_with("#")) return row.word != "#ENABLE";
    const bool bankOrJump = row.word == "RESET_BANK" || row.word == "SET_BANK" || row.word.size() <= 4;
    return row.step == DispatchStep::AfterHooks && !bankOrJump;
}

// Statements whose value reader still takes the rest of the statement as its value (the options
// without a value or with a named one), and those that need a setting this head does not give.
bool NotCoveredHere(std::string_view word) {
    static constexpr std::string_view kWords[] = {"BUS_DELAYMS", "GLCD_FAST_STROBE",
                                                  "GLCD_READ_DELAY", "ADIN_TAD", "REM", "SET_DEFAULTS",
                                                  "GLCD_EXTERNAL_PRINT", "DEFINE", "USBIN", "USBOUT", "USBINIT", "XOUT",
                                                  "#ENABLE"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

bool Skipped(const StatementRow& row) {
    // Refused on every core whatever follows; FILE_REF is the loader's own line.
    return row.refusal.when == RefuseWhen::Always || row.word == "FILE_REF" || AssemblerText(row) || NotCoveredHere(row.word);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const StatementRow& row : StatementTable()) {
        if (Skipped(row)) continue;
        const StatementSample sample = SampleOf(row.word, row.step);
        Case k{std::string(row.word), sample.device, sample.text, row.step};
        // Two rows of one word (by text and by code) are one statement.
        if (std::none_of(cases.begin(), cases.end(), [&](const Case& c) { return c.word == k.word; })) cases.push_back(k);
    }
    return cases;
}

const std::string& HeadFor(std::string_view device) { return SampleHead(device == "16F57"); }

std::string Program(const Case& k, std::string_view stray) {
    std::string text = k.text;
    text.replace(text.find('|'), 1, stray);
    return "DEVICE " + k.device + "\n" + HeadFor(k.device) + text + "\n";
}

// The line of the marker, counted from 1.
int MarkerLine(const Case& k) {
    const std::string& head = HeadFor(k.device);
    return 2 + static_cast<int>(std::count(head.begin(), head.end(), '\n')) +
           static_cast<int>(std::count(k.text.begin(), k.text.begin() + static_cast<std::ptrdiff_t>(k.text.find('|')), '\n'));
}

// The line of the sample that holds the marker, without it.
std::string MarkedLine(const Case& k) {
    const size_t marker = k.text.find('|');
    const size_t start = k.text.rfind('\n', marker);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return k.text.substr(from, marker - from);
}

// The sample with the marked line cut after its character at, and the marker there.
Case CutAt(const Case& k, size_t at) {
    const size_t marker = k.text.find('|');
    const size_t start = k.text.rfind('\n', marker);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    const size_t lineEnd = k.text.find('\n', marker);
    Case cut = k;
    cut.text = k.text.substr(0, from + at + 1) + "|" + (lineEnd == std::string::npos ? "" : k.text.substr(lineEnd));
    return cut;
}

// The positions of the commas of a statement's own operand list: not inside brackets, parentheses or
// quotes.
std::vector<size_t> ListCommas(const std::string& line) {
    std::vector<size_t> commas;
    int depth = 0;
    bool quoted = false;
    for (size_t k = 0; k < line.size(); ++k) {
        const char ch = line[k];
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == '[' || ch == '(') ++depth;
        if (ch == ']' || ch == ')') --depth;
        if (ch == ',' && depth == 0) commas.push_back(k);
    }
    return commas;
}

std::vector<std::string> Errors(const CompileOutcome& out) {
    std::vector<std::string> errors;
    for (const std::string& line : out.result)
        if (line.starts_with("Error at Line [")) errors.push_back(line);
    return errors;
}

CompileOptions Options() {
    CompileOptions options;
    options.assemble = false;
    options.extraFiles = {{"PART.INC", "X = 1\n"}, {"DESC.ASM", "; descriptor\n"}};
    return options;
}

TEST(TrailingText, EveryStatementOfTheTableHasASample) {
    for (const Case& k : Cases()) EXPECT_NE(k.text.find('|'), std::string::npos) << "no sample for " << k.word;
}

// The checks below give their failures as text, "" when they hold.
std::string RefusedAtMarker(const Case& k, std::string_view stray, const std::string& what) {
    TempDir dir;
    const auto out = CompileText(dir, Program(k, stray), Options());
    const std::vector<std::string> errors = Errors(out);
    const std::string at = "Error at Line [" + std::to_string(MarkerLine(k)) + "]";
    std::string problems;
    if (errors.empty() || !errors.front().starts_with(at))
        problems += what + ": not refused at " + at + "\n" + Program(k, stray) + out.ResultText() + "\n";
    if (dir.Exists("PROG.HEX")) problems += what + ": PROG.HEX was written\n";
    return problems;
}

std::string Compiles(const Case& k, const std::string& what) {
    TempDir dir;
    const auto out = CompileText(dir, Program(k, ""), Options());
    return Errors(out).empty() ? "" : what + ": refused\n" + out.ResultText() + "\n";
}

// Each check compiles a whole program, and a table has hundreds of them: they run on a few threads
// at once, and their failures are reported together in the table's order.
void RunChecks(const std::vector<std::function<std::string()>>& checks) {
    std::vector<std::string> failures(checks.size());
    RunInParallel(checks.size(), [&](size_t k) { failures[k] = checks[k](); });
    std::string all;
    for (const std::string& failure : failures) all += failure;
    EXPECT_EQ(all, "");
}

TEST(TrailingText, EveryStatementCompilesWithItsOperandsAndFailsWithStrayTextAfterThem) {
    std::vector<std::function<std::string()>> checks;
    for (const Case& k : Cases()) {
        if (k.text.find('|') == std::string::npos) continue;
        checks.push_back([k] { return Compiles(k, k.word); });
        checks.push_back([k] { return RefusedAtMarker(k, " QZXJ", k.word); });
    }
    RunChecks(checks);
}

// A declaration given a second time is ignored with a warning, but its value is still read: text
// after it is reported as after the first.
TEST(TrailingText, ARepeatedDeclarationIsReadAsTheFirst) {
    std::vector<std::function<std::string()>> checks;
    for (const Case& k : Cases()) {
        if (k.step != DispatchStep::Setting || k.text.find('\n') != std::string::npos) continue;
        Case twice = k;
        twice.text = k.text.substr(0, k.text.find('|')) + "\n" + k.text;
        checks.push_back([twice] { return Compiles(twice, twice.word + " twice"); });
        checks.push_back([twice] { return RefusedAtMarker(twice, " QZXJ", twice.word + " twice"); });
    }
    RunChecks(checks);
}

// Operand lists that end at a comma: each place a list of the statement table's samples can be cut
// after a comma is refused at its line, whether the list is the compiler's or the assembler's.
TEST(TrailingText, AListEndingInACommaIsRefused) {
    // The commands that give a value, in an assignment.
    std::vector<Case> cases = Cases();
    for (const std::string_view value :
         {"X = OREAD PORTB.0, 2|", "X = ADIN 0|", "W = PULSIN PORTB.0, HIGH|", "X = POT PORTB.2, 255|", "W = RCIN PORTB.0, HIGH|",
          "W = COUNTER PORTB.0, 10|", "X = LOOKUP X, [1, 2], 0|", "X = LOOKDOWN X, [1, 2], 0|", "W = LOOKUPL X, [1000, 2000], 0|",
          "X = BUSIN $A1, 0|", "X = HBUSIN $A1, 0|", "X = SHIN PORTB.0, PORTB.1, MSBPRE|", "X = EREAD 0|"})
        cases.push_back({std::string(value), std::string(k18), std::string(value)});
    std::vector<std::function<std::string()>> checks;
    for (const Case& k : cases) {
        if (k.text.find('|') == std::string::npos) continue;
        const std::string line = MarkedLine(k);
        for (const size_t comma : ListCommas(line))
            checks.push_back([cut = CutAt(k, comma), what = k.word + " cut: " + line.substr(0, comma + 1)] { return RefusedAtMarker(cut, "", what); });
        checks.push_back([k] { return RefusedAtMarker(k, ",", k.word + " with a comma after it"); });
    }
    RunChecks(checks);
}

struct TailCase {
    std::string_view what;
    std::string device;
    std::string text; // "|" marks where the stray text goes
    std::string_view stray;
};

// The statements whose own reader once left a tail unread, on each core family where they exist.
std::vector<TailCase> TailCases() {
    std::vector<TailCase> cases;
    for (const std::string device : {"16F57", "16F877A", "18F452"}) {
        for (const TailCase& k : std::initializer_list<TailCase>{
                 {"ELSEIF ... THEN", device, "IF X = 1 THEN\nX = 2\nELSEIF X = 3 THEN|\nX = 4\nENDIF", " QZXJ"},
                 {"ENDSELECT", device, "SELECT X\nCASE 1\nX = 5\nENDSELECT|", " QZXJ"},
                 {"ASM", device, "ASM|\nNOP\nENDASM", " QZXJ"},
                 {"ASM-", device, "ASM-|\nNOP\nENDASM-", " QZXJ"},
                 {"ENDASM", device, "ASM\nNOP\nENDASM|", " QZXJ"},
                 {"ENDASM-", device, "ASM-\nNOP\nENDASM-|", " QZXJ"},
                 {"SLEEP's count without the watchdog", device, "WATCHDOG OFF\nSLEEP|", " QQ"},
                 {"SLEEP's count with the watchdog", device, "SLEEP|", " QQ"},
                 {"after SLEEP's count without the watchdog", device, "WATCHDOG OFF\nSLEEP 5|", " QZXJ"},
                 {"after SLEEP's count with the watchdog", device, "SLEEP 5|", " QZXJ"},
                 {"a repeated XTAL", device, "XTAL = 4\nXTAL = 4|", " QZXJ"},
                 {"a repeated DECLARE", device, "DECLARE XTAL 4\nDECLARE XTAL 4|", " QZXJ"},
                 {"a name after a bit number", device, "X = PORTB.1|", ".QZ"},
                 {"a second bit number", device, "HIGH PORTB.1|", ".0"},
                 {"a second bit number of a destination", device, "PORTB.1| = 1", ".0"},
             })
            cases.push_back(k);
        if (device == "16F57") continue;
        cases.push_back({"a second bit number of a WORD's high byte", device, "X = W.9|", ".5"});
        cases.push_back({"a bracket after the software bus's byte", device, "BUSOUT $A1|", " )"});
    }
    cases.push_back({"a bracket after the MSSP bus's byte", "18F452", "HBUSOUT $A1|", " )"});
    cases.push_back({"a bracket after the MSSP bus's byte", "16F877A", "HBUSOUT $A1|", " )"});
    return cases;
}

TEST(TrailingText, TailsThatOnceWentUnreadAreReported) {
    std::vector<std::function<std::string()>> checks;
    for (const TailCase& t : TailCases()) {
        const Case k{"", t.device, t.text};
        const std::string what = std::string(t.what) + " on the " + t.device;
        checks.push_back([k, what] { return Compiles(k, what); });
        checks.push_back([k, what, stray = t.stray] { return RefusedAtMarker(k, stray, what); });
    }
    RunChecks(checks);
}

} // namespace
