// The simulator harness itself: its directive reader, its listing reader, and runs that must be
// reported as failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "SimHarness.h"
#include "TestSupport.h"

using namespace kxsim;

namespace {

// The options a directive set, as one line of text; defaults are left out.
std::string Describe(const SimOptions& o) {
    // The stream keeps its default six significant digits, so 3.14159 prints in full and 1e-5
    // comes out as 1e-05. The expected texts in the table below have to be written that way.
    std::ostringstream s;
    // A setting shows only where it differs from a freshly built SimOptions, so a directive that
    // repeats a default, such as an xtal of 4, describes as the empty text. Fields without a line
    // here, such as devices and coreModel, never show; a directive for one needs its own line
    // before a table row can check it.
    const SimOptions defaults;
    if (!o.device.empty()) s << "device " << o.device << ";";
    if (o.xtalMHz != defaults.xtalMHz) s << "xtal " << o.xtalMHz << ";";
    if (o.cycleLimit != defaults.cycleLimit) s << "cycles " << o.cycleLimit << ";";
    if (!o.end.empty()) s << "end " << o.end << ";";
    for (const auto& e : o.expect)
        s << "expect " << e.variable.name << ":" << e.variable.bytes << " = " << e.value << (e.hex ? " hex" : "") << ";";
    for (const auto& f : o.expectFloats) s << "float " << f.name << " = " << f.value << " ~ " << f.tolerance << ";";
    for (const auto& p : o.expectPins) s << "pin " << p.pin << " = " << p.level << ";";
    if (o.serial) s << "serial " << o.serial->pin << " " << o.serial->baud << (o.serial->inverted ? " inverted" : "") << ";";
    // QuoteBytes chooses the escapes, not the directive's author: a byte written as \xff in a
    // program file reads \xFF here, while a carriage return stays \r.
    if (o.expectSerial) s << "expect-serial " << QuoteBytes(*o.expectSerial) << ";";
    for (const auto& p : o.expectPulses) s << "pulse " << p.pin << " " << p.level << " " << p.cycles << " ~ " << p.tolerance << ";";
    for (const auto& h : o.expectHighShares) s << "share " << h.pin << " = " << h.share << " ~ " << h.tolerance << ";";
    // Both ends belong to the range, so a directive without a tolerance prints the same number
    // twice: 500 gives 500..500, and 6912000 ~ 30000 gives 6882000..6942000.
    if (o.expectCycles) s << "cycles-at-end " << o.expectCycles->first << ".." << o.expectCycles->second << ";";
    if (o.serialIn)
        s << "serial-in " << o.serialIn->pin << " " << o.serialIn->baud << (o.serialIn->inverted ? " inverted" : "") << " at "
          << o.serialIn->startCycle << " gap " << o.serialIn->gapBits << " " << QuoteBytes(o.serialIn->bytes) << ";";
    for (const auto& g : o.gpsimLines) s << "gpsim " << g << ";";
    for (const auto& f : o.expectFail) s << "fail " << f << ";";
    for (const auto& w : o.withFiles) s << "with " << w << ";";
    const kxsim::LcdPins lcdDefaults;
    // Any one field away from its default prints the whole wiring, because the three pins and the
    // bus width are set by one directive.
    if (o.lcd.en != lcdDefaults.en || o.lcd.rs != lcdDefaults.rs || o.lcd.data != lcdDefaults.data || o.lcd.eightBit)
        s << "lcd " << o.lcd.en << " " << o.lcd.rs << " " << o.lcd.data << (o.lcd.eightBit ? " 8" : " 4") << ";";
    for (const auto& l : o.expectLcd) s << "expect-lcd " << l.line << " " << QuoteBytes(l.text) << ";";
    return s.str();
}

// One line to apply to fresh options, read as the given kind of source. The error text is empty
// both for a valid directive and for a line that is none, so only the options column tells the two
// apart.
struct AcceptedLine {
    const char* line;
    SourceKind kind;
    const char* options; // Describe() of what the line sets; empty: the line is no directive
};

// The rows also fix how text is normalised: variable names become upper case, an end label keeps
// its case, and blanks around the text are dropped. A semicolon opens a directive in both kinds of
// source, an apostrophe only in BASIC. 4294967295 is the largest value accepted; the next number
// up stands among the rejected lines.
const AcceptedLine kAcceptedLines[] = {
    {"' device: 16F628A", SourceKind::Basic, "device 16F628A;"},
    {"'device:pic18f452", SourceKind::Basic, "device 18F452;"},
    {"' xtal: 20", SourceKind::Basic, "xtal 20;"},
    {"' xtal: 7.3728", SourceKind::Basic, "xtal 7.3728;"},
    {"' cycles: 200000", SourceKind::Basic, "cycles 200000;"},
    {"' end: Pb@lb3", SourceKind::Basic, "end Pb@lb3;"},
    {"' expect: EVENS = 2550", SourceKind::Basic, "expect EVENS:0 = 2550;"},
    {"  ' expect: total:2 = $13BA", SourceKind::Basic, "expect TOTAL:2 = 5050 hex;"},
    {"' expect: X = -1", SourceKind::Basic, "expect X:0 = -1;"},
    {"' expect: FLAGS = %1010", SourceKind::Basic, "expect FLAGS:0 = 10;"},
    {"' expect: BUF#3 = 0x7F", SourceKind::Basic, "expect BUF#3:0 = 127 hex;"},
    {"'expect:A=4294967295", SourceKind::Basic, "expect A:0 = 4294967295;"},
    {"' expect-float: f = -2.5", SourceKind::Basic, "float F = -2.5 ~ 0;"},
    {"' expect-float: PI = 3.14159 ~ 1e-5", SourceKind::Basic, "float PI = 3.14159 ~ 1e-05;"},
    {"' expect-pin: PORTB.3 = high", SourceKind::Basic, "pin portb3 = 1;"},
    {"' expect-pin: gpio0 = L", SourceKind::Basic, "pin gpio0 = 0;"},
    {"' serial: portb1 9600", SourceKind::Basic, "serial portb1 9600;"},
    {"' serial: PORTC.6 19200 Inverted", SourceKind::Basic, "serial portc6 19200 inverted;"},
    {R"(' expect-serial: "HI\r\n")", SourceKind::Basic, R"(expect-serial "HI\r\n";)"},
    {R"(' expect-serial: "\x00\xff\"\\\t")", SourceKind::Basic, R"(expect-serial "\x00\xFF\"\\\t";)"},
    {R"(' expect-serial: "")", SourceKind::Basic, R"(expect-serial "";)"},
    {R"(' serial-in: PORTC.7 9600 "A\r")", SourceKind::Basic, R"(serial-in portc7 9600 at 2000 gap 4 "A\r";)"},
    {R"(' serial-in: portb1 19200 inverted at 500 gap 0 "12")", SourceKind::Basic, R"(serial-in portb1 19200 inverted at 500 gap 0 "12";)"},
    {"' expect-fail: got 5049", SourceKind::Basic, "fail got 5049;"},
    {"' gpsim: module load e24xx024 EE", SourceKind::Basic, "gpsim module load e24xx024 EE;"},
    {"' gpsim:   attach nSDA portc4 EE.SDA  ", SourceKind::Basic, "gpsim attach nSDA portc4 EE.SDA;"},
    {"' expect-pulse: PORTB.3 high 1000 ~ 2", SourceKind::Basic, "pulse portb3 1 1000 ~ 2;"},
    {"' expect-pulse: gpio1 L 30", SourceKind::Basic, "pulse gpio1 0 30 ~ 0;"},
    {"' expect-high-share: PORTC.2 = 0.25 ~ 0.01", SourceKind::Basic, "share portc2 = 0.25 ~ 0.01;"},
    {"' expect-cycles: 6912000 ~ 30000", SourceKind::Basic, "cycles-at-end 6882000..6942000;"},
    {"' expect-cycles: 500", SourceKind::Basic, "cycles-at-end 500..500;"},
    {"' gpsim: attach nSquare P1.pin portb0", SourceKind::Basic, "gpsim attach nSquare P1.pin portb0;"},
    {"' with: board.inc ", SourceKind::Basic, "with board.inc;"},
    {"' lcd: PORTC.5 PORTC.4 PORTC.0", SourceKind::Basic, "lcd portc5 portc4 portc0 4;"},
    {"' lcd: portc1 portc0 portd0 8", SourceKind::Basic, "lcd portc1 portc0 portd0 8;"},
    {R"(' expect-lcd: 2 "V= 12")", SourceKind::Basic, R"(expect-lcd 2 "V= 12";)"},
    {R"(' expect-lcd: 4 "")", SourceKind::Basic, R"(expect-lcd 4 "";)"},
    {"; expect: TOTAL = 1", SourceKind::Assembler, "expect TOTAL:0 = 1;"},
    {"; expect: TOTAL = 1", SourceKind::Basic, "expect TOTAL:0 = 1;"},
    // Not directives: BASIC's comment in assembler, a capitalised word, code, a comment after code.
    {"' expect: TOTAL = 1", SourceKind::Assembler, ""},

    {"' Result: the sum of the evens", SourceKind::Basic, ""},
    {"PRINT \"expect: 1\"", SourceKind::Basic, ""},
    {"\tMovlw 5 ; expect: W = 5", SourceKind::Assembler, ""},
    {"' -expect: X = 1", SourceKind::Basic, ""},
};

TEST(SimDirectives, AcceptedLinesSetTheirOptions) {
    for (const auto& row : kAcceptedLines) {
        // Each row starts from fresh options, since Describe lists everything that is set and a
        // value left by an earlier row would appear in the next one's text.
        SimOptions options;
        EXPECT_EQ(ApplyDirectiveLine(row.line, row.kind, options), "") << row.line;
        EXPECT_EQ(Describe(options), row.options) << row.line;
    }
}

// A malformed line with a piece of the message it must cause. Only a piece is compared, so the
// rest of the wording can change without touching the table.
struct RejectedLine {
    const char* line;
    const char* error; // a part of the error text
};

// Every row is read as BASIC and therefore starts with an apostrophe. Many sit just past a limit:
// five bytes where four is the most, 4294967296 where 32 bits end, bit 8 of a port, 21 characters
// on an LCD line of 20, or a tolerance of 0 where one above 0 is asked for.
const RejectedLine kRejectedLines[] = {
    {"' expekt: X = 1", "unknown directive 'expekt'"},
    {"' expect: X 1", "NAME = VALUE"},
    {"' expect: X = 12abc", "'12abc' is not a number"},
    {"' expect: X = $", "is not a number"},
    {"' expect: X = 4294967296", "is not a number"},
    {"' expect: X = --1", "is not a number"},
    {"' expect: X:5 = 1", "1 to 4 bytes"},
    {"' expect: X: = 1", "1 to 4 bytes"},
    {"' expect: A B = 1", "one variable name"},
    {"' expect: = 1", "one variable name"},
    {"' expect-float: F = 1/3", "'1/3' is not a decimal number"},
    {"' expect-float: F = 0.5 ~", "tolerance"},
    {"' expect-float: F = 0.5 ~ 0", "tolerance"},
    {"' expect-float: F = 0.5 ~ -1", "tolerance"},
    {"' expect-float: F = inf", "not a decimal number"},
    {"' expect-float: F 0.5", "NAME = VALUE"},
    {"' expect-pin: PORTB.8 = 1", "'PORTB.8' is not a pin"},
    {"' expect-pin: LED = 1", "'LED' is not a pin"},
    {"' expect-pin: PORTB.1 = 2", "the level must be"},
    {"' expect-pin: PORTB.1", "PIN = LEVEL"},
    {"' serial: portb1", "PIN BAUD [inverted]"},
    {"' serial-in: portb1 9600", "\"TEXT\" is needed"},
    {R"(' serial-in: portb1 "A")", "\"TEXT\" is needed"},
    {R"(' serial-in: rb1 9600 "A")", "'rb1' is not a pin"},
    {R"(' serial-in: portb1 10 "A")", "baud rate"},
    {R"(' serial-in: portb1 9600 at "A")", "unknown word 'at'"},
    {R"(' serial-in: portb1 9600 gap x "A")", "'x' is not a number"},
    {R"(' serial-in: portb1 9600 slowly "A")", "unknown word 'slowly'"},
    {R"(' serial-in: portb1 9600 "A\q")", "double-quoted"},
    {"' serial: portb1 9600 upside-down", "PIN BAUD [inverted]"},
    {"' serial: portb1 fast", "baud rate"},
    {"' serial: portb1 10", "baud rate"},
    {"' serial: rb1 9600", "'rb1' is not a pin"},
    {"' expect-serial: HI", "double-quoted"},
    {R"(' expect-serial: "A\q")", "double-quoted"},
    {R"(' expect-serial: "A\x4")", "double-quoted"},
    {R"(' expect-serial: "A"B")", "double-quoted"},
    {R"(' expect-serial: "A\")", "double-quoted"},
    {"' xtal: 0", "above 0"},
    {"' xtal: fast", "above 0"},
    {"' xtal: 4MHz", "above 0"},
    {"' cycles: 0", "cycle count"},
    {"' cycles: -5", "cycle count"},
    {"' cycles: 20000000000", "cycle count"},
    {"' end:", "one label"},
    {"' end: Finish now", "one label"},
    {"' device: 1", "part name"},
    {"' device: 16F-628", "part name"},
    {"' expect-fail:", "text of the expected problem"},
    {"' expect-pulse: PORTB.3 high", "PIN LEVEL CYCLES"},
    {"' expect-pulse: LED high 10", "'LED' is not a pin"},
    {"' expect-pulse: PORTB.3 up 10", "the level must be"},
    {"' expect-pulse: PORTB.3 high 0", "a width in cycles above 0"},
    {"' expect-pulse: PORTB.3 high 10 ~ -1", "a width in cycles above 0"},
    {"' expect-high-share: PORTB.3 = 1.5 ~ 0.1", "a share from 0 to 1"},
    {"' expect-high-share: PORTB.3 = 0.5", "a share from 0 to 1"},
    {"' expect-high-share: PORTB.3 0.5", "PIN = SHARE"},
    {"' expect-cycles: soon", "CYCLES [~ TOLERANCE]"},
    {"' gpsim:", "a line of gpsim's command language"},
    {"' gpsim: run", "belongs to the harness"},
    {"' gpsim: quit", "belongs to the harness"},
    {"' with:", "the name of a file in the programs folder"},
    {"' lcd: PORTB.2 PORTB.3", "EN RS DATA"},
    {"' lcd: PORTB.2 PORTB.3 PORTB.4 6", "EN RS DATA"},
    {"' lcd: PORTB.2 RS PORTB.4", "'RS' is not a pin"},
    {R"(' expect-lcd: 5 "A")", "the line 1 to 4"},
    {R"(' expect-lcd: 1 A)", "the line 1 to 4"},
    {R"(' expect-lcd: "A")", "the line 1 to 4"},
    {R"(' expect-lcd: 1 "A\q")", "double-quoted"},
    {R"(' expect-lcd: 1 "123456789012345678901")", "20 characters"},
    {"' with: ../secret.inc", "the name of a file in the programs folder"},
};

TEST(SimDirectives, MalformedLinesAreErrors) {
    for (const auto& row : kRejectedLines) {
        SimOptions options;
        const std::string error = ApplyDirectiveLine(row.line, SourceKind::Basic, options);
        // A line that is wrongly accepted returns the empty text, in which no piece can be found,
        // so it fails here too. The message then shows what was returned instead.
        EXPECT_NE(error.find(row.error), std::string::npos) << row.line << " gave: " << error;
    }
}

TEST(SimDirectives, AWholeFileNumbersItsErrorsAndRefusesRepeatsOfSingleDirectives) {
    const auto parsed = ParseDirectives("' xtal: 4\nDIM X AS BYTE\n' xtal: 20\n' expect: X = 1\n' expect: X = 2\n"
                                        "' expect-serial: \"A\"\n' cycles: none\n",
                                        SourceKind::Basic);
    const std::vector<std::string> expected = {"line 3: a second 'xtal' directive",
                                               "line 7: cycles: a cycle count from 1 to 10000000000 is needed",
                                               "expect-serial needs a 'serial: PIN BAUD' directive"};
    EXPECT_EQ(parsed.errors, expected);
    // The first xtal stays in force; the refused second one must not have written its 20 into the
    // options.
    EXPECT_EQ(parsed.options.xtalMHz, 4);
    EXPECT_EQ(parsed.options.expect.size(), 2u);
}

TEST(SimDirectives, QuotedBytesRoundTrip) {
    // All 256 byte values, among them zero, the quote and the backslash. They are appended one by
    // one because a string built from a plain literal would end at the zero byte.
    const std::string all = [] {
        std::string bytes;
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
        return bytes;
    }();
    // ParseQuotedBytes returns an optional, and an empty one never equals a string, so a refused
    // text fails the comparison just as a changed byte does.
    EXPECT_EQ(ParseQuotedBytes(QuoteBytes(all)), all);
}

// Bytes lowest first: exponent, sign with fraction bits 22-16, bits 15-8, bits 7-0.
TEST(SimDirectives, FloatBytesDecodeAsDocumented) {
    // The lowest byte of each number is the exponent. In 0x0000A080 it is 0x80, and 128 - 127
    // gives a factor of 2; the next byte, 0xA0, has the sign bit set and 0x20 of 0x80 as its
    // fraction, so the value is -1.25 * 2 = -2.5. With all 23 fraction bits set, 0xFFFF7F80 is one
    // step below 4.
    const std::pair<uint32_t, double> rows[] = {
        {0x00000000, 0.0},   {0xFFFF8000, 0.0}, // exponent 0 is zero whatever the rest holds
        {0x0000007F, 1.0},   {0x0000A080, -2.5},      {0x00005080, 3.25}, {0x00000086, 128.0},
        {0x0000807E, -0.5},  {0xFFFF7F80, 4.0 - std::ldexp(1.0, -22)},    {0x00000001, std::ldexp(1.0, -126)},
    };
    // Exact comparison is right here: a double holds every value with 23 fraction bits without
    // rounding, so any difference is a decoding error.
    for (const auto& [bytes, value] : rows) EXPECT_EQ(DecodeFloat(bytes), value) << std::hex << bytes;
}

TEST(SimDirectives, PinNames) {
    // A null pointer marks a text that must be refused. A port has a single letter and one bit
    // digit from 0 to 7, with or without the dot; a chip's own pin name such as RB1 is not
    // accepted.
    const std::pair<const char*, const char*> rows[] = {
        {"PORTB.3", "portb3"}, {"portb3", "portb3"}, {"GPIO.0", "gpio0"}, {" PortE.7 ", "porte7"},
        {"PORTB.8", nullptr},  {"PORTB", nullptr},   {"PORTBB.1", nullptr}, {"RB1", nullptr}, {"PORTB.12", nullptr},
    };
    for (const auto& [text, pin] : rows) {
        const auto name = GpsimPinName(text);
        if (pin) EXPECT_EQ(name, std::optional<std::string>(pin)) << text;
        else EXPECT_FALSE(name) << text;
    }
}

TEST(SimListing, SymbolsAndSleepAddressesOfEachCore) {
    // The lines mix the shapes a listing can take: addresses of four and of six digits, a Sleep
    // with and without a label, and a value line from a variable block. Near misses stand beside
    // them: sleep inside a comment, a goto to a label that starts with Sleep, and that label
    // itself, whose Nop carries the same code word 0003 as a real Sleep, so the word alone cannot
    // decide.
    const std::vector<std::string> lst = {
        "LOC    OBJECT CODE    LINE  SOURCE TEXT",
        "  00000020            00005         Count",
        "0009   0820           00019 Loop    Movf Count,W",
        "000F   0063           00025 End@1   Sleep",
        "0010   0063           00026         sleep          ; stop",
        "0011   3400           00027         Retlw 0 ; sleep here?",
        "00001E 0003           00024 Finish  Sleep",
        "000020 EF10 F000      00030         goto Sleeper",
        "0022   0003           00031 Sleeper Nop",
        "",
        "SYMBOL TABLE",
        "  LABEL                             VALUE ",
        "",
        "Count                             00000020",
        "__16F877A                         00000001",
        "__CODE_START                      00000000",
        "Pb@lb1                            0000000F",
        "TVQ#RND                           00000030",
        "f@call                            ",
        "gpasm-1.4.0 #1107 (Jan  1 2021)      PROG.ASM   12-14-2026  08:27:47        PAGE  4",
        "",
        "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)",
        "0000 : X--------------- ---------------- ---------------- ----------------",
    };
    const Listing listing = ReadListing(lst);
    // Values are hexadecimal and names are upper-cased. The label f@call has no value and must be
    // left out, as must the page footer and the memory map after the table.
    const std::map<std::string, uint64_t> symbols = {{"COUNT", 0x20}, {"PB@LB1", 0xF}, {"TVQ#RND", 0x30}, {"__16F877A", 1}, {"__CODE_START", 0}};
    EXPECT_EQ(listing.symbols, symbols);
    // __CODE_START begins with two underscores as well, so the prefix alone does not make a symbol
    // the part's name.
    EXPECT_EQ(listing.device, "16F877A");
    // Addresses follow the order of the listing. The lower-case sleep at 0x10 counts, and the
    // six-digit 00001E is read as 0x1E.
    EXPECT_EQ(listing.sleepAddresses, (std::vector<uint64_t>{0xF, 0x10, 0x1E}));
}

// ---- runs ----------------------------------------------------------------------------------------------

const char* const kStoreProgram16F84A = R"(	LIST p=16F84A, r=dec
	#include <p16f84a.inc>
	__CONFIG _XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF
	CBLOCK 0x0C
	Value
	ValueH
	Other
	ENDC
	ORG 0
	Movlw 0x5A
	Movwf Value
	Movlw 0xA5
	Movwf ValueH
	Movlw 6
	Movwf Other
Finish	Goto Finish
	END
)";

// Searches problems rather than failures, so a problem is found even when expectFail excuses it.
// Tests use it where the full message depends on a tool's wording or on garbage received.
bool HasProblem(const SimOutcome& outcome, const std::string& text) {
    return std::any_of(outcome.problems.begin(), outcome.problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(SimRun, ReadsValuesForTheCallerOnAPartGpsimKnowsOnlyAsItsTwin) {
    SimOptions options;
    // An assembler run without an end goes on to the cycle limit; the label stops it at the first
    // arrival, which the cycle count at the end of this test relies on.
    options.end = "Finish";
    // Width 0 follows the symbols: ValueH exists and no ValueHH does, so VALUE is read as two
    // bytes. Width 1 reads the low byte alone and is stored under a key of its own, VALUE:1.
    options.reads = {{"VALUE", 0}, {"value", 1}, {"Other", 0}};
    const auto outcome = RunSimAssembler(kStoreProgram16F84A, options);
    ASSERT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    EXPECT_TRUE(outcome.built);
    EXPECT_TRUE(outcome.ran);
    EXPECT_TRUE(outcome.reachedEnd);
    EXPECT_EQ(outcome.device, "16F84A");
    // ValueH holds 0xA5 and Value 0x5A, and the byte at the plain name is the lowest: 0xA5 * 256 +
    // 0x5A = 0xA55A.
    EXPECT_EQ(outcome.Value("VALUE"), 0xA55Au);
    EXPECT_EQ(outcome.Value("value:1"), 0x5Au);
    EXPECT_EQ(outcome.Value("OTHER"), 6u);
    // A name that was not read gives an empty optional, which a caller can tell from a variable
    // that holds 0.
    EXPECT_EQ(outcome.Value("NOPE"), std::nullopt);
    // Six single-cycle instructions run before the end label.
    EXPECT_EQ(outcome.cycles, 6u);
}

TEST(SimRun, EveryWrongExpectationIsReported) {
    const auto outcome = RunSimFile(SimProgramsDir() + "wrong_expectations_16f628a.asm");
    // Passing means that no failure is left: the file's own expect-fail directives excuse its
    // problems. The count below is needed as well, because one expected text could excuse an
    // additional problem without anyone noticing.
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    EXPECT_EQ(outcome.problems.size(), 6u) << outcome.Diagnosis();
}

TEST(SimRun, AnExpectedFailureThatDoesNotHappenFailsTheTest) {
    SimOptions options;
    options.end = "Finish";
    options.expect = {{{"OTHER", 0}, 6, false, "6"}};
    // The value is right, so nothing can report got 7. An expected problem that stays away has to
    // fail, or a test of a wrong expectation would go on passing after the check it covers stopped
    // working.
    options.expectFail = {"got 7"};
    const auto outcome = RunSimAssembler(kStoreProgram16F84A, options, "store.asm");
    EXPECT_TRUE(outcome.problems.empty()) << outcome.Diagnosis();
    EXPECT_EQ(outcome.failures, std::vector<std::string>{"store.asm: expected a problem reporting 'got 7', but none was reported"});
}

TEST(SimRun, WrongValuesAreReportedInTheFormTheyWereWritten) {
    SimOptions options;
    options.end = "Finish";
    // OTHER has no higher byte, so it is one byte wide. There -6 stands for 250 in two's
    // complement, which differs from the stored 6. 300 is above 255 and is reported as not
    // fitting, instead of being cut to its low byte, 44.
    options.expect = {{{"VALUE", 0}, 0xA55B, true, "$A55B"}, {{"OTHER", 0}, -6, false, "-6"}, {{"OTHER", 1}, 300, false, "300"}};
    const auto outcome = RunSimAssembler(kStoreProgram16F84A, options, "store.asm");
    const std::vector<std::string> expected = {"store.asm: expected VALUE = $A55B, got $A55A", "store.asm: expected OTHER = -6, got 6",
                                               "store.asm: expected OTHER = 300, which does not fit in 1 byte"};
    EXPECT_EQ(outcome.failures, expected);
}

TEST(SimRun, AnEndPointNotReachedIsAFailure) {
    SimOptions options;
    options.end = "sleep";
    options.cycleLimit = 500;
    std::string neverSleeps = kStoreProgram16F84A;
    // The Sleep goes behind the endless Goto, where it is listed but never executed. Without it
    // the run would be refused for having no Sleep to end at, and the cycle limit would not be
    // tested. The newline in the search text keeps ENDC from matching.
    neverSleeps.insert(neverSleeps.rfind("\tEND\n"), "\tSleep\n");
    const auto outcome = RunSimAssembler(neverSleeps, options, "loop.asm");
    EXPECT_FALSE(outcome.reachedEnd);
    // gpsim stops once the instruction running at the limit has run.
    EXPECT_GE(outcome.cycles, 500u);
    // The Goto takes two cycles, so the counter can pass the limit slightly; the bounds allow for
    // that rather than asking for exactly 500.
    EXPECT_LE(outcome.cycles, 502u);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{"loop.asm: did not reach a Sleep (END) within 500 cycles"});
}

TEST(SimRun, APulseOnAPortWithUndrivenPinsIsReportedAsUnreadable) {
    SimOptions options;
    options.device = "16F877A";
    options.cycleLimit = 20000;
    // RB0 and RC2 are both inputs: the node between them has no driver, and gpsim logs PORTB's low digit as '?'.
    options.gpsimLines = {"node nFloat", "attach nFloat portc2 portb0"};
    options.expectPulses.push_back({"portb3", "PORTB.3", 1, 500, 10});
    const auto outcome = RunSimProgram("DEVICE 16F877A\nXTAL 4\nLOW PORTB.3\nSERVO PORTB.3, 500\nEND\n", options, "float.bas");
    EXPECT_TRUE(HasProblem(outcome, "float.bas: the log of portb holds undriven pins ('?')")) << outcome.Diagnosis();
    // The second run differs only in the missing node. That it passes shows that the pulse itself
    // is right and that the floating pins alone made the first log unreadable.
    options.gpsimLines.clear();
    EXPECT_TRUE(RunSimProgram("DEVICE 16F877A\nXTAL 4\nLOW PORTB.3\nSERVO PORTB.3, 500\nEND\n", options, "driven.bas").Passed());
}

std::string ProgramText(const std::string& name) {
    std::string text;
    // ReadLines gives the lines without their ends, so each gets its newline back; the text then
    // ends in a newline whatever the file did.
    for (const auto& line : kxtest::ReadLines(SimProgramsDir() + name)) text += line + "\n";
    return text;
}

TEST(SimRun, WrongFloatsAreReportedAsDecimals) {
    SimOptions options;
    options.end = "Finish";
    // The first two have tolerance 0 and must match the nearest float. The third allows 0.001, but
    // 0.11 lies about 0.01 from the stored value, so the tolerance must not let it through.
    options.expectFloats = {{"NEG", -2.25, 0, "-2.25"}, {"TENTH", 0.1000001, 0, "0.1000001"}, {"TENTH", 0.11, 0.001, "0.11 ~ 0.001"}};
    const auto outcome = RunSimAssembler(ProgramText("float_bytes_16f877a.asm"), options, "float.asm");
    // 0.1 is stored as the float nearest to it, 0.100000001490116...; 0.1000001 has a float of its own.
    const std::vector<std::string> expected = {"float.asm: expected NEG = -2.25, got -2.5",
                                               "float.asm: expected TENTH = 0.1000001, got 0.10000000149011612",
                                               "float.asm: expected TENTH = 0.11 ~ 0.001, got 0.10000000149011612"};
    EXPECT_EQ(outcome.failures, expected);
}

// The LCD's lines are read from the program's writes through a model of the module: a wrong text, a
// line left blank and an LCD wired elsewhere are each reported.
TEST(SimRun, TheLcdShowsWhatItWasSentAndAWrongTextFails) {
    const std::string program = "DEVICE 16F877A\nDIM B AS BYTE\nB = 42\nPRINT AT 1, 1, \"B=\", DEC B\nPRINT AT 2, 3, \"ok\"\nEND\n";
    // The directives follow END: they are comments, read wherever they stand in the text, so each
    // run can add its own to the same program.
    EXPECT_TRUE(RunSimSource(program + "' expect-lcd: 1 \"B=42\"\n' expect-lcd: 2 \"  ok\"\n", SourceKind::Basic, "lcd.bas").Passed());
    // Blanks at the end of a line are ignored, those at its start are not: ok without the two
    // leading blanks is a mismatch.
    const auto wrong = RunSimSource(program + "' expect-lcd: 1 \"B=43\"\n' expect-lcd: 2 \"ok\"\n' expect-lcd: 3 \"x\"\n", SourceKind::Basic, "lcd.bas");
    const std::vector<std::string> expected = {"lcd.bas: expected LCD line 1 \"B=43\", got \"B=42\"",
                                               "lcd.bas: expected LCD line 2 \"ok\", got \"  ok\"",
                                               "lcd.bas: expected LCD line 3 \"x\", got \"\""};
    EXPECT_EQ(wrong.failures, expected);
    // The program still drives the default pins on PORTB, so a module wired to PORTD sees no
    // writes at all. That gets a message of its own instead of a comparison with blank lines.
    const auto elsewhere = RunSimSource(program + "' lcd: PORTD.2 PORTD.3 PORTD.4\n' expect-lcd: 1 \"B=42\"\n", SourceKind::Basic, "lcd.bas");
    EXPECT_TRUE(HasProblem(elsewhere, "lcd.bas: the LCD received nothing")) << elsewhere.Diagnosis();
}

TEST(SimRun, AnInvertedLineReadTheTrueWayRoundIsNotAccepted) {
    const std::string text = ProgramText("bitbang_inverted_12f508.asm");
    // The options come from the file's own directives and only one is changed below, so that
    // change is what causes the problem. They must be passed on explicitly, since RunSimAssembler
    // does not read directives from the text.
    auto options = ParseDirectives(text, SourceKind::Assembler).options;
    // Stops the test if the file no longer describes an inverted line: the next statement
    // dereferences serial, and the change would mean nothing on a line that is already true.
    ASSERT_TRUE(options.serial && options.serial->inverted);
    options.serial->inverted = false;
    const auto outcome = RunSimAssembler(text, options);
    // The text after got is left open, because what a receiver makes of an upside-down line is not
    // worth fixing in a test.
    EXPECT_TRUE(HasProblem(outcome, "expected serial \"12\", got")) << outcome.Diagnosis();
}

// One byte at 4 MHz and 9600 baud (104.17 cycles a bit): the two idle lines, then the start bit, the
// bits from the lowest and the stop bit, each at its rounded cycle; the next byte waits for the gap.
TEST(SimSender, TheStreamFramesEachByteAtItsBitTimes) {
    SerialSender sender{"portb1", 9600, false, 1000, 2, std::string("\x01\x80", 2)};
    const auto lines = SerialSenderStimulus(sender, 4);
    // Two lines for the idle level, then ten for each of the two bytes: a start bit, eight data
    // bits and a stop bit. The gap adds no line, as the stop bit's level simply stays.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "1 0.0");
    EXPECT_EQ(lines[1], "2 5.0");
    EXPECT_EQ(lines[2], "1000 0.0"); // start bit
    EXPECT_EQ(lines[3], "1104 5.0"); // bit 0 of 0x01
    EXPECT_EQ(lines[4], "1208 0.0"); // bit 1
    // The ninth bit time after the start: 1000 + 9 * 104.17 = 1937.5, rounded to 1938. Each time
    // is rounded from the exact sum; adding a rounded 104 nine times would give 1936 and drift
    // further with every byte.
    EXPECT_EQ(lines[11], "1938 5.0"); // stop bit
    EXPECT_EQ(lines[12], "2250 0.0"); // the next start bit after 12 bit times
    // Eight bit times after the second start bit: 2250 + 833.3, rounded to 3083. It is high
    // because 0x80 has only its top bit set, which is sent last.
    EXPECT_EQ(lines[20], "3083 5.0"); // bit 7 of 0x80
    sender.inverted = true;
    // With the line idling low, a start bit is the high level; its cycle stays the same.
    EXPECT_EQ(SerialSenderStimulus(sender, 4)[2], "1000 5.0");
}

// The same bytes sent the other way up are not what the program expects.
TEST(SimRun, AnInvertedSenderIsNoticedByATrueModeReceiver) {
    const std::string text = ProgramText("hserin_items_16f877a.bas");
    auto options = ParseDirectives(text, SourceKind::Basic).options;
    // Guards the dereference below and makes sure that setting the flag really changes the line's
    // polarity.
    ASSERT_TRUE(options.serialIn && !options.serialIn->inverted);
    options.serialIn->inverted = true;
    const auto outcome = RunSimProgram(text, options, "hserin.bas");
    EXPECT_TRUE(HasProblem(outcome, "expected BYTEIN = 90, got")) << outcome.Diagnosis();
}

TEST(SimRun, ToolFailuresAreReportedWithTheProgramsName) {
    SimOptions options;
    EXPECT_TRUE(HasProblem(RunSimAssembler("\tLIST p=16F84A\n\tBogus\n\tEND\n", options, "bad.asm"), "bad.asm: gpasm failed"));
    // gputils knows the 16F54, gpsim does not (nor does the core model): gpsim's complaint is a
    // failure, not a silent pass.
    const auto unknown = RunSimAssembler("\tLIST p=16F54\n\tORG 0\nFinish\tGoto Finish\n\tEND\n", options, "f54.asm");
    // The program assembles, so the trouble shows only in the simulator, and gpsim's own words are
    // passed on behind the program's name.
    EXPECT_TRUE(HasProblem(unknown, "f54.asm: gpsim: Unable to find processor p16f54")) << unknown.Diagnosis();
    EXPECT_FALSE(unknown.ran);
    // Set only now, because the runs above need an empty device, which accepts whatever part the
    // source names.
    options.device = "16F628A";
    EXPECT_TRUE(HasProblem(RunSimAssembler(kStoreProgram16F84A, options, "other.asm"), "other.asm: the program was built for 16F84A, not for 16F628A"));
}

TEST(SimRun, BasicProgramsBuildWithTheCompilerAndEndAtASleepByDefault) {
    SimOptions options;
    options.reads = {{"TRISB", 0}};
    // A BASIC run ends at a Sleep unless told otherwise. This program has no END and so no Sleep:
    // it builds, but has no place to stop, which is reported instead of running to the cycle
    // limit.
    const auto noEnd = RunSimProgram("' comments only\n", options);
    EXPECT_TRUE(noEnd.built);
    EXPECT_TRUE(HasProblem(noEnd, "PROG.BAS: the listed code has no Sleep instruction to end at")) << noEnd.Diagnosis();

    options.end = "none";
    options.cycleLimit = 20;
    const auto run = RunSimProgram("' comments only\n", options);
    ASSERT_TRUE(run.Passed()) << run.Diagnosis();
    // The text has no DEVICE line, so this is the part the compiler builds for when none is named.
    EXPECT_EQ(run.device, "16F84");
    EXPECT_EQ(run.Value("TRISB"), 0xFFu); // all inputs after power-on
    EXPECT_GE(run.cycles, 20u);
    EXPECT_LE(run.cycles, 22u);

    options.device = "16F877A";
    EXPECT_TRUE(HasProblem(RunSimProgram("' comments only\n", options), "the program was built for 16F84, not for 16F877A"));
    EXPECT_TRUE(HasProblem(RunSimProgram("INCLUDE \"MISSING.INC\"\n", options, "inc.bas"), "inc.bas: the compilation failed"));
}

TEST(SimRun, AProgramFileMustCheckSomethingAndSayItRight) {
    kxtest::TempDir dir;
    // A real file is needed, as RunSimFile takes a path; the messages carry just the file name,
    // without its folder.
    const auto idle = RunSimFile(dir.Write("idle.bas", "' end: none\n"));
    EXPECT_EQ(idle.failures, std::vector<std::string>{"idle.bas: nothing to check: add an expect, expect-float, expect-pin, expect-serial, expect-pulse, "
                                                                 "expect-high-share, expect-cycles or expect-lcd directive"});
    // The other two lines are valid, yet one misspelt directive fails the whole program. If it
    // were skipped, the check it was meant to make would silently be missing.
    const auto typo = RunSimSource("' end: none\n' expect: TRISB = $FF\n' exepct: TRISA = $1F\n", SourceKind::Basic, "typo.bas");
    EXPECT_EQ(typo.failures, std::vector<std::string>{"typo.bas: line 3: unknown directive 'exepct'"});
    // Directive errors end the run before anything is built.
    EXPECT_FALSE(typo.built);
}

// A program that names several parts runs on each: a wrong expectation is reported once for every part.
TEST(SimRun, AProgramForSeveralPartsRunsOnEach) {
    const std::string program = "' device: 16F877A 18F452\n' expect: TOTAL = 6\nDEVICE 16F877A\nDIM TOTAL AS BYTE\nTOTAL = 5\nEND\n";
    const auto outcome = RunSimSource(program, SourceKind::Basic, "two.bas");
    // The part in brackets after the name tells the runs apart, since the rest of the message is
    // the same for both.
    EXPECT_TRUE(HasProblem(outcome, "two.bas [16F877A]: expected TOTAL = 6, got 5")) << outcome.Diagnosis();
    EXPECT_TRUE(HasProblem(outcome, "two.bas [18F452]: expected TOTAL = 6, got 5")) << outcome.Diagnosis();
    // Exactly one failure for each part: the outcomes of the runs are joined, and none replaces
    // another or is counted twice.
    EXPECT_EQ(outcome.failures.size(), 2u) << outcome.Diagnosis();

    // Without a DEVICE line there is nothing to set for each part, so this is refused rather than
    // run twice on the same default.
    const auto noDevice = RunSimSource("' device: 16F877A 18F452\n' expect: X = 5\nDIM X AS BYTE\n", SourceKind::Basic, "none.bas");
    EXPECT_EQ(noDevice.failures,
              std::vector<std::string>{"none.bas: device: a program for several parts needs one DEVICE line for the harness to set"});
    const auto assembler = RunSimSource("; device: 16F84A 16F628A\n; expect: TRISB = $FF\n\tEND\n", SourceKind::Assembler, "two.asm");
    EXPECT_EQ(assembler.failures, std::vector<std::string>{"two.asm: device: an assembler program names its one part itself"});
}

TEST(SimRun, TheDeviceLineIsSetToThePart) {
    // Only the part's name is replaced: the indent, the lower-case keyword and the equals sign
    // stay as written.
    EXPECT_EQ(ProgramForDevice("X = 1\n  device = 16F877A\nEND\n", "18F452"), "X = 1\n  device = 18F452\nEND\n");
    // The word in a comment neither counts as a second DEVICE line nor gets changed.
    EXPECT_EQ(ProgramForDevice("' the DEVICE line\nDEVICE 16F877A\n", "16F505"), "' the DEVICE line\nDEVICE 16F505\n");
    // With two DEVICE lines it is unclear which one to set, so the result is empty, just as it is
    // with none.
    EXPECT_EQ(ProgramForDevice("DEVICE 16F877A\nDEVICE 18F452\n", "16F505"), std::nullopt);
    EXPECT_EQ(ProgramForDevice("X = 1\n", "16F505"), std::nullopt);
}

TEST(SimRun, AnIncludeFileNamedByWithMustBeInTheProgramsFolder) {
    const auto missing = RunSimSource("' with: no_such_file.inc\n' expect: TRISB = $FF\nINCLUDE \"no_such_file.inc\"\n", SourceKind::Basic, "with.bas");
    EXPECT_EQ(missing.failures, std::vector<std::string>{"with.bas: with: no file no_such_file.inc in the programs folder"});
    // The missing file is noticed before the compiler starts, so the message names the directive
    // and not a failed INCLUDE.
    EXPECT_FALSE(missing.built);
}

TEST(SimRun, GeneratedSourceCarriesItsOwnDirectives) {
    const auto outcome = RunSimSource("' end: none\n' cycles: 10\n' expect: TRISB = $FF\n", SourceKind::Basic, "generated.bas");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    // A variable named only by an expect directive can be read from the outcome too, not just
    // those listed in reads.
    EXPECT_EQ(outcome.Value("TRISB"), 0xFFu);
}

} // namespace
