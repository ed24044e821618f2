// The statement scanner: word readers, commas, brackets, list items with the "_" line continuation,
// end-of-statement checks, labels, and a cursor at or past the end of the line.
#include <gtest/gtest.h>

#include <ostream>

#include "LineFixture.h"
#include "emit/Code_pages.h"
#include "emit/Ram_banks.h"
#include "frontend/Scanner.h"
#include "symbols/Symbol_tables.h"

using namespace kxtest;

namespace {

// Every test gets its own Compiler, so cursor, messages and labels never carry over between tests.
// Within one test the same Compiler serves each call of Line, so state such as the item count
// lives on from line to line.
class Scanner : public ::testing::Test {
protected:
    void SetUp() override { PrepareCompiler(c); }
    void Line(const std::string& text, uint32_t pos = 0) {
        SetLine(c, text);
        // Set after SetLine, so that pos is where the test starts whatever SetLine does with the
        // cursor. It is a zero-based index: in "A   X" position 1 is the first blank after the A.
        c.cur.LinePos = pos;
    }
    Compiler c;
};

TEST(ScannerClasses, CharacterClasses) {
    // The double quote belongs here because a quoted character is read as a number: "A" becomes
    // 65.
    for (char ch : std::string("0123456789\"$%")) EXPECT_TRUE(IsNumberStartChar(ch)) << ch;
    for (char ch : std::string("AZaz_")) EXPECT_TRUE(IsNameStartChar(ch)) << ch;
    for (char ch : std::string(",:;=[\\]")) EXPECT_TRUE(IsDelimiterChar(ch)) << ch;
    for (char ch : std::string("\r\n':;")) EXPECT_TRUE(IsStatementEndChar(ch)) << ch;
    // Tested apart from the loop because a std::string built from a literal ends before the NUL.
    EXPECT_TRUE(IsStatementEndChar('\0'));
    for (char ch : std::string("+-*/&^|<>=")) EXPECT_TRUE(IsOperatorChar(ch)) << ch;
    // Failing IsWordChar does not by itself end a word: '#' fails here, yet ReadWord takes
    // "X#1$%Y" whole, while '.' does stop it.
    for (char ch : std::string(".#~!@(),")) {
        EXPECT_FALSE(IsWordChar(ch)) << ch;
        EXPECT_FALSE(IsOperatorChar(ch)) << ch;
    }
    EXPECT_TRUE(IsBlankChar(' '));
    EXPECT_TRUE(IsBlankChar('\t'));
    EXPECT_FALSE(IsBlankChar('\r'));
}

TEST_F(Scanner, PeekNonBlankStopsOnTheNextCharacter) {
    Line("A   X", 1);
    EXPECT_EQ(PeekNonBlank(c), 'X');
    // The peek does move the cursor over the blanks, here from 1 to 4, so a caller can take
    // LinePos as the position of the character returned.
    EXPECT_EQ(c.cur.LinePos, 4u);
    EXPECT_EQ(PeekNonBlank(c), 'X') << "peeking again does not move";
}

TEST_F(Scanner, PeekNonBlankAtOrPastTheEndFindsNothing) {
    Line("AB", 2);
    EXPECT_EQ(PeekNonBlank(c), '\0');
    EXPECT_EQ(c.cur.LinePos, 2u);
    // Far beyond the two characters of the line: each reader has to compare the position with the
    // length before it indexes the text.
    c.cur.LinePos = 40;
    EXPECT_EQ(PeekNonBlank(c), '\0');
    EXPECT_EQ(ReadDottedWord(c), "");
    EXPECT_EQ(ReadWord(c), '\0');
    // False means that nothing is wrong, so the end of the line counts as a proper end of
    // statement.
    EXPECT_FALSE(CheckStatementEnd(c));
}

TEST_F(Scanner, PeekNonBlankOverOnlyBlanksGivesABlankOnTheLastCharacter) {
    // Control characters and DEL count as blanks; the line reader trims only control characters.
    Line("A \x7F\x7F", 1);
    // With only blanks left the answer is a blank, not '\0', and the cursor stays on index 3 of
    // the four characters. A caller that tests for '\0' alone would miss this case.
    EXPECT_EQ(PeekNonBlank(c), ' ');
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength - 1);
}

// The literal is split before the 5 because a hex escape takes in every hex digit after it, and
// \x935 would be a single escape.
TEST_F(Scanner, AByteAbove127IsNoBlank) {
    // A UTF-8 character (an en dash typed for a minus) is text to report, not a gap to pass over.
    Line("A \xE2\x80\x93" "5", 1);
    // Where plain char is signed this byte is negative, so a test like ch <= ' ' would wrongly
    // class it as a blank.
    EXPECT_EQ(PeekNonBlank(c), '\xE2');
    EXPECT_EQ(c.cur.LinePos, 2u);
}

// One input line, the word expected in TokenBuffer, and what must be left from the cursor on. The
// expected return value is not stored, as it follows from the first character of rest.
struct WordCase {
    const char* line;
    const char* word;
    const char* rest;
};
void PrintTo(const WordCase& t, std::ostream* os) { *os << t.line; }

// Scanner already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReadWordCases : public Scanner, public ::testing::WithParamInterface<WordCase> {};

TEST_P(ReadWordCases, ReadsOneWordAndStopsOnItsEnd) {
    Line(GetParam().line);
    // For an unquoted word the result is the character that stopped it, still unread: ',' for
    // "B0,1", or '\0' at the end of the line.
    const char end = ReadWord(c);
    EXPECT_EQ(c.cur.TokenBuffer, GetParam().word);
    EXPECT_EQ(RestOfLine(c), GetParam().rest);
    const std::string rest = GetParam().rest;
    EXPECT_EQ(end, rest.empty() ? '\0' : rest[0]);
}

INSTANTIATE_TEST_SUITE_P(Words, ReadWordCases,
                         ::testing::Values(WordCase{"B0,1", "B0", ",1"}, WordCase{"-5)", "-5", ")"}, WordCase{"  A-1 ", "A-1", ""},
                                           WordCase{"~MASK", "~MASK", ""}, WordCase{"PORTB.1 = 0", "PORTB", ".1 = 0"},
                                           WordCase{"X#1$%Y:Z", "X#1$%Y", ":Z"}, WordCase{"(A)", "", "(A)"}));

TEST_F(Scanner, DottedWordKeepsPointsAndQuotedCharactersReadAsCodes) {
    Line("PORTB.1 = 0");
    EXPECT_EQ(ReadDottedWord(c), "PORTB.1");
    EXPECT_EQ(RestOfLine(c), " = 0");
    Line("VAR.BYTE0, 1.5");
    EXPECT_EQ(ReadDottedWord(c), "VAR.BYTE0");
    ExpectComma(c);
    EXPECT_EQ(ReadDottedWord(c), "1.5");

    Line("\"A\" , X");
    // For quoted text ReadWord returns 1 instead of the stopping character, so a caller can tell
    // the two apart.
    EXPECT_EQ(ReadWord(c), 1);
    EXPECT_EQ(c.cur.TokenBuffer, "65");
    EXPECT_EQ(RestOfLine(c), ", X") << "the cursor moves past the quote and the blanks";
    Line("PRINT \"a\"", 6);
    // A code taken from an upper-case copy of the line would be 65.
    EXPECT_EQ(ReadDottedWord(c), "97") << "the case as typed";
}

// A quote that no closing quote follows is no character: the word is the text as written, which
// the number reader refuses, and the reader stops at the end of the line.
TEST_F(Scanner, LoneQuoteAtTheEndOfTheLineIsReadSafely) {
    Line("X = \"", 4);
    EXPECT_EQ(ReadWord(c), 1);
    EXPECT_EQ(c.cur.TokenBuffer, "\"");
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength);
    Line("X = \"A", 4);
    EXPECT_EQ(ReadDottedWord(c), "\"A");
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength);
}

// Quoted text of other than one character is one word, quotes included, so that no reader of a
// number takes its first character for the whole.
TEST_F(Scanner, QuotedTextIsOneWord) {
    Line("\"AB\" + 1");
    EXPECT_EQ(ReadDottedWord(c), "\"AB\"");
    // The blank after a closing quote is passed over, whereas after an unquoted word it stays, as
    // in " = 0" above.
    EXPECT_EQ(RestOfLine(c), "+ 1");
    Line("\"\", X");
    EXPECT_EQ(ReadWord(c), 1);
    EXPECT_EQ(c.cur.TokenBuffer, "\"\"");
    EXPECT_EQ(RestOfLine(c), ", X");
    Line("\"a.b\"");
    EXPECT_EQ(PeekDottedWord(c), "\"a.b\"") << "as typed, a dot included";
    // The first two quotes look like empty text, so the reader must see the third one, two places
    // on, before it decides. In the empty case above, that place holds a comma.
    Line("\"\"\" : X = 1");
    EXPECT_EQ(ReadWord(c), 1);
    EXPECT_EQ(c.cur.TokenBuffer, "34") << "a quote between quotes is one character";
}

TEST_F(Scanner, StatementTextKeepsTheTypedCaseUpToTheStatementEnd) {
    Line("  Movwf  PortB ; comment");
    EXPECT_EQ(ReadStatementText(c), "Movwf  PortB ");
    // RestOfLine shows the line in upper case, while ReadStatementText returns it as typed.
    EXPECT_EQ(RestOfLine(c), "; COMMENT");
    Line("Nop : Clrw");
    EXPECT_EQ(ReadStatementText(c), "Nop ");
}

TEST_F(Scanner, LetterReadersAndPeeks) {
    Line("STR$ X");
    EXPECT_EQ(PeekLetters(c), "STR$");
    EXPECT_EQ(c.cur.LinePos, 0u);
    EXPECT_EQ(ReadLetters(c), "STR$");
    EXPECT_EQ(RestOfLine(c), " X");

    Line("  PORTB.1-2");
    EXPECT_EQ(PeekDottedWord(c), "PORTB.1-2");
    EXPECT_EQ(c.cur.LinePos, 0u);
    // A dotted word runs on through the minus, but a dotted name stops at it. A leading minus
    // therefore gives no name at all, while a leading '~' is kept.
    EXPECT_EQ(PeekDottedName(c), "PORTB.1");
    Line("-5");
    EXPECT_EQ(PeekDottedName(c), "");
    Line("~X");
    EXPECT_EQ(PeekDottedName(c), "~X");
}

TEST_F(Scanner, CommaAndBrackets) {
    Line(" , X");
    EXPECT_TRUE(ExpectComma(c));
    EXPECT_EQ(RestOfLine(c), " X");

    Line("X");
    EXPECT_FALSE(ExpectComma(c));
    EXPECT_EQ(ErrorTexts(c).back(), "Comma missing, or command terminated incorrectly");

    Line(" [1]");
    EXPECT_TRUE(ExpectOpenBracket(c));
    EXPECT_EQ(RestOfLine(c), "1]");
    // Index 2 is the ']' because the stored line has lost its leading blank and reads "[1]".
    c.cur.LinePos = 2;
    EXPECT_TRUE(ExpectCloseBracket(c, PeekNonBlank(c)));
    EXPECT_EQ(RestOfLine(c), "]") << "the closing bracket is not consumed";

    Line("(1)");
    EXPECT_FALSE(ExpectOpenBracket(c));
    EXPECT_EQ(ErrorTexts(c).back(), "Square opening bracket '[' missing");
    Line("1)", 1);
    EXPECT_FALSE(ExpectCloseBracket(c, PeekNonBlank(c)));
    EXPECT_EQ(ErrorTexts(c).back(), "Square closing bracket ']' missing");
}

TEST_F(Scanner, StatementEnd) {
    Line("X : NEXT", 1);
    // The sense is the reverse of the Expect functions: true means that stray text was found and
    // reported.
    EXPECT_FALSE(CheckStatementEnd(c));
    EXPECT_EQ(RestOfLine(c), ": NEXT");
    Line("X ' comment", 1);
    EXPECT_FALSE(CheckStatementEnd(c));

    Line("A X Y : Z", 1);
    EXPECT_TRUE(CheckStatementEnd(c));
    // The text from the cursor to the colon is trimmed to "X Y" and then set between one blank on
    // each side.
    EXPECT_EQ(ErrorTexts(c).back(), "Unrecognised characters ' X Y '") << "blanks before the colon are not part of the text";
    Line("A XY", 1);
    EXPECT_TRUE(CheckStatementEnd(c));
    EXPECT_EQ(ErrorTexts(c).back(), "Unrecognised character ' XY '");
}

TEST_F(Scanner, ItemEndsOfACommaList) {
    Line("A , B", 1);
    EXPECT_TRUE(CheckItemEnd(c));
    // CheckItemEnd also passes the blanks after the comma, where ExpectComma leaves them for the
    // next reader.
    EXPECT_EQ(RestOfLine(c), "B") << "at the next item";
    Line("A : B", 1);
    EXPECT_TRUE(CheckItemEnd(c));
    EXPECT_EQ(RestOfLine(c), ": B") << "the end of the statement is not consumed";
    Line("A", 1);
    EXPECT_TRUE(CheckItemEnd(c));
    // Each of the three accepted ends added one, and setting a new line did not reset the count.
    EXPECT_EQ(c.cur.ItemCount, 3u);

    Line("A B", 1);
    EXPECT_FALSE(CheckItemEnd(c));
    EXPECT_EQ(ErrorTexts(c).back(), "Comma missing, or command terminated incorrectly");
}

TEST_F(Scanner, ItemCountLimits) {
    Line("A", 1);
    // The count is raised first and then checked: 32766 becomes 32767 and passes, and the next
    // call makes 32768 and fails. The second call can reuse the line because its end is not
    // consumed.
    c.cur.ItemCount = 32766;
    EXPECT_TRUE(CheckItemEnd(c)) << "item 32767";
    EXPECT_FALSE(CheckItemEnd(c)) << "item 32768";
    EXPECT_EQ(ErrorTexts(c).back(), "Command terminated incorrectly");

    Line("[A, B]", 2);
    // Bracketed lists use the same counter with a lower limit: 254 becomes 255 and passes, 256 is
    // refused.
    c.cur.ItemCount = 254;
    EXPECT_TRUE(CheckBracketItemEnd(c)) << "item 255";
    EXPECT_EQ(RestOfLine(c), "B]");
    c.cur.LinePos = 5;
    EXPECT_FALSE(CheckBracketItemEnd(c)) << "item 256";
    EXPECT_EQ(ErrorTexts(c).back(), "Command terminated incorrectly");
}

TEST_F(Scanner, BracketItemEnds) {
    Line("[A]", 2);
    EXPECT_TRUE(CheckBracketItemEnd(c));
    EXPECT_EQ(RestOfLine(c), "]");
    Line("[A , ]", 2);
    // A comma needs an item after it, so one directly before the closing bracket is refused.
    EXPECT_FALSE(CheckBracketItemEnd(c));
    EXPECT_EQ(ErrorTexts(c).back(), "Extra Comma found");
    Line("[A B]", 2);
    EXPECT_FALSE(CheckBracketItemEnd(c));
    EXPECT_EQ(ErrorTexts(c).back(), "Comma missing, or command terminated incorrectly");
}

TEST_F(Scanner, ContinuationJoinsTheNextLine) {
    SetStoredLines(c, {MainFileLine(0, "X = 1"), MainFileLine(1, "PRINT A, _"), MainFileLine(2, "  B, C")}, 1);
    c.cur.LinePos = 7;
    EXPECT_TRUE(ExpectComma(c));
    // The cursor has moved to the next stored line, so callers must not keep a position or line
    // text from before the comma.
    EXPECT_EQ(c.cur.CurrentLineIndex, 2u);
    EXPECT_EQ(c.cur.LinePos, 0u);
    EXPECT_EQ(ReadDottedWord(c), "B");
    EXPECT_TRUE(CheckItemEnd(c));
    EXPECT_EQ(ReadDottedWord(c), "C");
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

TEST_F(Scanner, ContinuationAcceptsBlanksBeforeTheUnderscore) {
    SetStoredLines(c, {MainFileLine(0, "PRINT A,   _"), MainFileLine(1, "B")});
    c.cur.LinePos = 7;
    EXPECT_TRUE(CheckItemEnd(c));
    EXPECT_EQ(ReadDottedWord(c), "B");
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

TEST_F(Scanner, TextAfterTheUnderscoreIsReportedAndTheListGoesOn) {
    SetStoredLines(c, {MainFileLine(0, "PRINT A, _ X"), MainFileLine(1, "B")});
    c.cur.LinePos = 7;
    // The stray text is reported but the comma still counts as found, so the caller reads on and
    // adds no second error.
    EXPECT_TRUE(ExpectComma(c));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Unrecognised character ' X '"});
    EXPECT_EQ(ReadDottedWord(c), "B");
}

TEST_F(Scanner, ContinuationOntoAnEmptyLineNamesTheFileLineOfTheUnderscore) {
    // An include file's lines sit deep in the line store; the message must give the file's line.
    SetStoredLines(c,
                   {MainFileLine(0, "X = 1"), MainFileLine(1, "INCLUDE \"INC.BAS\""), IncludeFileLine(1, "INC.BAS", 6, "Y = 2"),
                    IncludeFileLine(1, "INC.BAS", 7, "PRINT A, _"), IncludeFileLine(1, "INC.BAS", 8, ""),
                    IncludeFileLine(1, "INC.BAS", 9, "B")},
                   3);
    c.cur.LinePos = 7;
    EXPECT_FALSE(ExpectComma(c));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Command continuation error"});
    // Stored line numbers start at zero and messages add one, so 7 is shown as 8. The line's index
    // in the store is 3, which would mislead.
    EXPECT_EQ(ErrorLineNumbers(c), std::vector<uint32_t>{8});
    EXPECT_NE(c.msg.ErrorMemo.back().find("In file [INC.BAS]"), std::string::npos) << c.msg.ErrorMemo.back();
    EXPECT_EQ(c.cur.CurrentLineIndex, 5u) << "the line read last is skipped";
    // With the cursor at the end, the "B" on this line is not taken for a statement of its own.
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength);
}

TEST_F(Scanner, ContinuationOnTheLastStoredLineIsAnError) {
    SetStoredLines(c, {MainFileLine(0, "X = 1"), MainFileLine(4, "PRINT A, _")}, 1);
    c.cur.LinePos = 7;
    EXPECT_FALSE(CheckItemEnd(c));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Command continuation error"});
    EXPECT_EQ(ErrorLineNumbers(c), std::vector<uint32_t>{5});
}

TEST_F(Scanner, FindLabelNeverInPassOneAndNeverForAnEmptyName) {
    c.labels.names = {"LOOP", "A"};
    c.PassNumber = PassKind::Collect;
    // LOOP is in the table, yet the collecting pass answers false without a message.
    EXPECT_FALSE(FindLabel(c, 1, "LOOP"));
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    c.PassNumber = PassKind::ReportErrors;
    Line("GOTO LOOP");
    EXPECT_TRUE(FindLabel(c, 1, "LOOP"));
    EXPECT_TRUE(FindLabel(c, 0, "A"));
    // The second argument decides whether a miss is reported: with 0 these two misses stay silent,
    // with 1 THERE gives an error.
    EXPECT_FALSE(FindLabel(c, 0, "loop")) << "labels compare case-sensitively";
    EXPECT_FALSE(FindLabel(c, 0, ""));
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    EXPECT_FALSE(FindLabel(c, 1, "THERE"));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Label 'THERE' not found"});
}

// The core, its highest bank, the bank assumed before the label, and the lines expected after the
// label line.
struct BankResetCase {
    int core;
    uint32_t bankLimit;
    int assumed;
    std::vector<std::string> lines;
};
void PrintTo(const BankResetCase& t, std::ostream* os) { *os << "core " << t.core << " bank " << t.assumed; }

class PostLabelCases : public ::testing::TestWithParam<BankResetCase> {};

TEST_P(PostLabelCases, LabelLineThenBankZero) {
    const auto& t = GetParam();
    Compiler c;
    // The 4 is the pass, the one in which the bank lines are written to the listing.
    PrepareCompiler(c, 4, t.core);
    c.device.RamBankLimit = t.bankLimit;
    c.out.CurrentRamBank = t.assumed;
    PostLabel(c, "L@1");
    // The label comes first so that a jump to it also runs the bank instructions below it.
    std::vector<std::string> expected = {"L@1"};
    expected.insert(expected.end(), t.lines.begin(), t.lines.end());
    EXPECT_EQ(c.out.asmlist, expected);
    EXPECT_EQ(c.out.CurrentRamBank, 0);
}

// On core 14 each set bit of the assumed bank has its own clear: 3 needs both, 1 only STATUS,5.
// With limit 1, bank 2 gets no instruction, just the ram_bank line. Core 18 needs one Movlb
// whatever the bank, and an assumed bank of 0 writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cores, PostLabelCases,
    ::testing::Values(BankResetCase{14, 3, 0, {}}, BankResetCase{14, 3, 3, {"\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0"}},
                      BankResetCase{14, 3, 1, {"\tBcf STATUS,5", "ram_bank = 0"}},
                      BankResetCase{14, 1, 2, {"ram_bank = 0"}}, BankResetCase{12, 3, 1, {"\tBcf FSR,5", "ram_bank = 0"}},
                      BankResetCase{18, 2, 5, {"\tMovlb 0", "ram_bank = 0"}}, BankResetCase{18, 2, 0, {}}));

TEST(RamBanks, ResetOutsidePassFourChangesOnlyTheAssumption) {
    Compiler c;
    PrepareCompiler(c, 3, 14);
    c.out.CurrentRamBank = 3;
    ResetRamBank(c);
    EXPECT_EQ(c.out.CurrentRamBank, 0);
    EXPECT_TRUE(c.out.asmlist.empty());
}

} // namespace

namespace {

// A '[' that opens the source text must survive when a stored line is split into file name, line
// number and text. Both a main file line and an include file line are loaded, the second by index
// 1.
TEST(LineReader, TextBeginningWithABracketKeepsIt) {
    Compiler c;
    PrepareCompiler(c);
    SetStoredLines(c, {MainFileLine(4, "[A, B]"), IncludeFileLine(2, "INC.BAS", 9, "[1]")});
    EXPECT_EQ(c.cur.LineText, "[A, B]");
    EXPECT_EQ(c.cur.CurrentSourceLine, 4u);
    SetStoredLines(c, {MainFileLine(4, "[A, B]"), IncludeFileLine(2, "INC.BAS", 9, "[1]")}, 1);
    EXPECT_EQ(c.cur.LineText, "[1]");
    EXPECT_EQ(c.cur.CurrentFileName, "INC.BAS");
    EXPECT_EQ(c.cur.CurrentSourceLine, 9u);
}

} // namespace
