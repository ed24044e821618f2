// Macros written in BASIC: definitions (head, padding, return type, body, ENDM), calls with every
// kind of argument and their Variable lines, MACRO_PARAMS and #LOCAL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "LineFixture.h"
#include "OptionRun.h"
#include "TestSupport.h"
#include "declarations/Macros.h"

using namespace kxtest;

namespace {

// Registers a macro by name alone, for tests that call CompileMacroCall directly without compiling
// a definition first. The other members keep their defaults.
MacroEntry NamedMacro(const std::string& name) {
    MacroEntry entry;
    entry.name = name;
    return entry;
}

// Used mostly for the zeros that fill up an invocation: with the limit of 20, a call with two
// operands needs 18 of them.
std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int k = 0; k < times; ++k) all += text;
    return all;
}

// The padding parameters from position `from` up to 20.
std::string Padding(int from, int limit = 20) {
    std::string text;
    // Each name brings its own leading comma, so the text can be appended straight to the last
    // real parameter. A start beyond the limit gives an empty text.
    for (int k = from; k <= limit; ++k) text += "," + MacroPaddingParameter(static_cast<uint32_t>(k));
    return text;
}

// These two lines follow the head of every macro and name the argument classes for its body. The
// numbers are the ones the calls put into PRM_1, PRM_2 and so on: a BYTE variable is 2, an 8-bit
// constant 8, a signed 8-bit constant 9.
const std::string kLocals1 = "  Local FLOAT=5,DWORD=4,WORD=3,BYTE=2,BIT=1,BYTE_ARRAY_PTR=22,WORD_ARRAY_PTR=23";
const std::string kLocals2 = "  Local PRM_EMPTY=0,LABEL=6,CHAR=7,NUM8=8,NUM16=16,NUM32=32,SNUM8=9,SNUM16=17,SNUM32=33,FNUM=31";

// A run with the variables the calls use: CNT a BYTE, TOTAL a WORD, BIG a DWORD, RATE a FLOAT,
// BUF[4] a BYTE array, WBUF[3] a WORD array, FLAG a BIT of B#VR1; LOOP is a label.
OptionRun MacroRun(const std::vector<std::string>& lines, int core = 14) {
    // The rows are added before Run, since the calls in the lines look the variables up while they
    // are compiled. The addresses are laid out without overlap: TOTAL takes 0x21 and 0x22, BIG
    // 0x23 to 0x26, RATE 0x27 to 0x2A, BUF 0x2B to 0x2E and WBUF, with two bytes an element, 0x30
    // to 0x35.
    OptionRun run(core);
    AddRow(run.c, "CNT", TypeByte, 0x20, KindUserVariable);
    AddRow(run.c, "TOTAL", TypeWord, 0x21, KindUserVariable);
    AddRow(run.c, "BIG", TypeDword, 0x23, KindUserVariable);
    AddRow(run.c, "RATE", TypeFloat, 0x27, KindUserVariable);
    // The byte parts the code of a negation or a sum names.
    for (const auto& [part, at] : std::initializer_list<std::pair<const char*, uint32_t>>{
             {"TOTALH", 0x22}, {"BIGH", 0x24}, {"BIGHH", 0x25}, {"BIGHHH", 0x26}, {"RATEH", 0x28}, {"RATEHH", 0x29}, {"RATEHHH", 0x2A}})
        AddRow(run.c, part, TypeByte, at, KindUserVariable);
    AddRow(run.c, "BUF", TypeByteArray, 0x2B, KindByteArrayHead, 4);
    AddRow(run.c, "WBUF", TypeWordArray, 0x30, KindWordArrayHead, 3);
    AddRow(run.c, "FLAG", TypeBit, 0x36, KindAlias, 2, "B#VR1");
    run.Run(lines);
    return run;
}

// Compares whole entries, including leading tabs and blanks; an entry made of several lines joined
// by line breaks matches only as a whole.
bool Has(const std::vector<std::string>& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

// ---- Definitions ----

TEST(MacroDefinitions, TheHeadPadsEveryMacroToTheParameterLimit) {
    struct HeadCase {
        std::vector<std::string> lines;
        std::string head;
    };
    // A macro without parameters still gets all of them as padding, starting with PRM@1 and no
    // comma before it. The return type after the backslash does not appear in the head, and a head
    // continued with an underscore is written as one line.
    for (const HeadCase& h :
         {HeadCase{{"ADD2 MACRO A, B", "ENDM"}, "ADD2\tMacro A,B" + Padding(3)},
          HeadCase{{"NONE MACRO", "ENDM"}, "NONE\tMacro PRM@1" + Padding(2)},
          HeadCase{{"TYPED MACRO X \\ FLOAT", "ENDM"}, "TYPED\tMacro X" + Padding(2)},
          HeadCase{{"MAX_MACRO_PARAMS 3", "THREE MACRO P1, P2, P3", "ENDM"}, "THREE\tMacro P1,P2,P3"},
          HeadCase{{"MAX_MACRO_PARAMS 3", "ONE MACRO P1", "ENDM"}, "ONE\tMacro P1,PRM@2,PRM@3"},
          HeadCase{{"LONGLIST MACRO A1, _", "  A2, A3", "ENDM"}, "LONGLIST\tMacro A1,A2,A3" + Padding(4)}}) {
        const OptionRun run = MacroRun(h.lines);
        // The streamed front() is evaluated only when the expectation fails, that is when the memo
        // has an entry, so it is not called on an empty one.
        EXPECT_TRUE(run.c.msg.ErrorMemo.empty()) << h.head << ": " << run.c.msg.ErrorMemo.front();
        EXPECT_EQ(run.Code(), (std::vector<std::string>{h.head, kLocals1, kLocals2, "\tEndm"})) << h.head;
    }
}

TEST(MacroDefinitions, TheReturnTypeIsRecordedForTheMacro) {
    struct ReturnCase {
        const char* head;
        uint8_t type;
        bool warned;
    };
    // A head without a return type is a BYTE macro without comment, while a type that is not known
    // falls back to BYTE with a warning; LONG is such a case.
    for (const ReturnCase& r : {ReturnCase{"M MACRO X \\ BYTE", TypeByte, false}, ReturnCase{"M MACRO X \\ WORD", TypeWord, false},
                                ReturnCase{"M MACRO \\ DWORD", TypeDword, false}, ReturnCase{"M MACRO X, Y \\ FLOAT", TypeFloat, false},
                                ReturnCase{"M MACRO X \\ LONG", TypeByte, true}, ReturnCase{"M MACRO X", TypeByte, false}}) {
        const OptionRun run = MacroRun({r.head, "ENDM"});
        // Guards the access to entries[0] and also shows that one definition makes one entry.
        ASSERT_EQ(run.c.macros.entries.size(), 1u);
        EXPECT_EQ(run.c.macros.entries[0].returnType, r.type) << r.head;
        const std::vector<std::string> warning = {"Unrecognised MACRO return type. BYTE, WORD, DWORD or FLOAT only. Defaulting to a BYTE return"};
        EXPECT_EQ(run.Warnings(), r.warned ? warning : std::vector<std::string>{}) << r.head;
    }
}

TEST(MacroDefinitions, TheBodyIsCompiledWithoutSourceMarkersUpToEndm) {
    // With MACRO_PARAMS OFF the call after ENDM is written as the invocation alone, which keeps
    // the expected list short. The switch has to stand before the call it acts on.
    const OptionRun run =
        MacroRun({"MACRO_PARAMS OFF", "COPY MACRO FROM, TO", "  BYTE_WORD FROM, TO", "  #LOCAL Again", "  EXITM", "ENDM", "COPY CNT, TOTAL"});
    EXPECT_EQ(run.Code(), (std::vector<std::string>{"COPY\tMacro FROM,TO" + Padding(3), kLocals1, kLocals2, "\tbyte_word FROM, TO",
                                                    "\tLocal AGAIN", "\tExitm", "\tEndm", "\tCOPY CNT,TOTAL" + Repeat(",0", 18)}));
    // No marker inside the body; ENDM switches the markers on again for the line after it.
    const auto& all = run.c.out.asmlist;
    // The prefix with the tab and the word Macro picks the definition; the later invocation of
    // COPY starts with a tab instead.
    const auto head = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("COPY\tMacro", 0) == 0; });
    const auto end = std::find(all.begin(), all.end(), "\tEndm");
    ASSERT_NE(end, all.end());
    EXPECT_TRUE(std::none_of(head, end, [](const std::string& l) { return l.find(" equ $ ; in [") != std::string::npos; }));
    // The search starts at Endm, so only a marker written after the body can satisfy it.
    EXPECT_NE(std::find_if(end, all.end(), [](const std::string& l) { return l.find(" equ $ ; in [") != std::string::npos; }), all.end());
}

TEST(MacroDefinitions, FaultyDefinitions) {
    {
        const OptionRun run = MacroRun({"NOEND MACRO A", "  BYTE_BYTE A, A"});
        // This message is compared in full, with its line and file, whereas the cases below
        // compare the bare error text.
        EXPECT_TRUE(run.HasMessage("Error at Line [1]\tIn file [PROG.BAS]\t\t*** MACRO without ENDM! ***")) << run.c.msg.ErrorMemo.front();
    }
    {
        const OptionRun run = MacroRun({"MAX_MACRO_PARAMS 2", "THREE MACRO A, B, C", "ENDM"});
        // The whole list is compared, so the ENDM left over after a refused head must not raise a
        // second error.
        EXPECT_EQ(run.Errors(), std::vector<std::string>{"Macro parameter limit of 2 exceeded"});
        EXPECT_TRUE(run.Code().empty());
    }
    {
        // Anything after the return type refuses the head; no macro is written.
        const OptionRun run = MacroRun({"BAD MACRO A \\ BYTE EXTRA", "ENDM"});
        EXPECT_EQ(run.Errors(), std::vector<std::string>{"Unrecognised characters ' EXTRA '"});
        EXPECT_TRUE(run.Code().empty());
    }
}

// ---- Calls ----

TEST(MacroCalls, AByteVariableAndAConstantWithTheirVariableLines) {
    const OptionRun run = MacroRun({"ADD2 MACRO A, B", "ENDM", "ADD2 CNT, 5"});
    // The four lines form one entry of the list, joined by line breaks. The first holds the
    // classes of the real arguments; the others set the remaining 18 to 0, six to a line. An
    // assembler variable keeps its value until it is set again, so without these zeros the classes
    // of an earlier call would remain.
    const std::string classes = " Variable PRM_1=2,PRM_2=8\r\n"
                                " Variable PRM_3=0,PRM_4=0,PRM_5=0,PRM_6=0,PRM_7=0,PRM_8=0\r\n"
                                " Variable PRM_9=0,PRM_10=0,PRM_11=0,PRM_12=0,PRM_13=0,PRM_14=0\r\n"
                                " Variable PRM_15=0,PRM_16=0,PRM_17=0,PRM_18=0,PRM_19=0,PRM_20=0";
    // The last argument is the constant 5 and not a plain variable, so the entry is 0 and no type
    // or name follows it.
    const std::string last = " Variable ADD2_LST_PRM=0";
    // PRM_COUNT is the number of arguments written in the call, not the 20 operands that the
    // padding makes of them.
    const std::string count = " Variable MAX_PARAMS=20,ADD2_RETURN=0,PRM_COUNT=2";
    const std::vector<std::string> code = run.Code();
    // Skips the four entries of the definition: the head, the two Local lines and Endm.
    const std::vector<std::string> call(code.begin() + 4, code.end());
    // The description is mirrored around the invocation: classes, last argument and count before
    // it, then count, classes and last argument again after it.
    EXPECT_EQ(call, (std::vector<std::string>{classes, last, count, "\tADD2 CNT,5" + Repeat(",0", 18), count, classes, last}));
    // The call marks the macro's entry as used; here this is read back from the only entry.
    EXPECT_TRUE(run.c.macros.entries[0].used);
    EXPECT_TRUE(run.c.msg.ErrorMemo.empty());
}

struct ArgumentCase {
    const char* arguments;
    std::string operands;               // the invocation's operands before the padding zeros
    std::string classes;                // the first class line, without " Variable "
    std::vector<std::string> extra;     // the bit, length and float lines
    std::string last;                   // the last-argument entry
};

TEST(MacroCalls, EveryKindOfArgument) {
    // A negative constant is cut to its width: -5 becomes 256 - 5 = 251 with class 9, -300 becomes
    // 65536 - 300 = 65236 with class 17, while -70000 keeps its sign with class 33. -0 stays
    // signed although its value is 0. A string gives one operand for each character. A bit passes
    // its byte as the operand and its number in an extra line. A float passes its integer part,
    // with the four encoded bytes in the extra line. Only a plain variable in last place fills the
    // last-argument entry, so -FLAG leaves it at 0.
    const ArgumentCase cases[] = {
        {"-5, -300, ~0", "251,65236,255", "PRM_1=9,PRM_2=17,PRM_3=8", {}, "SHOW_LST_PRM=0"},
        {"70000, -70000, $FF, -0", "70000,-70000,255,0", "PRM_1=32,PRM_2=33,PRM_3=8,PRM_4=9", {}, "SHOW_LST_PRM=0"},
        {"\"AB\"", "'A','B'", "PRM_1=7,PRM_2=7", {}, "SHOW_LST_PRM=0"},
        {"LOOP", "LOOP", "PRM_1=6", {}, "SHOW_LST_PRM=0"},
        {"TOTAL", "TOTAL", "PRM_1=3", {}, "SHOW_LST_PRM=1,LST_PRM_TYPE=3,LST_PRM_NAME=TOTAL"},
        {"BIG, RATE", "BIG,RATE", "PRM_1=4,PRM_2=5", {}, "SHOW_LST_PRM=1,LST_PRM_TYPE=5,LST_PRM_NAME=RATE"},
        {"FLAG", "B#VR1", "PRM_1=1", {" Variable PRM_1_BIT=2"}, "SHOW_LST_PRM=1,LST_PRM_TYPE=1,LST_PRM_NAME=B#VR1,LST_PRM_BIT=2"},
        {"CNT, PORTB.3", "CNT,PORTB", "PRM_1=2,PRM_2=1", {" Variable PRM_2_BIT=3"},
         "SHOW_LST_PRM=1,LST_PRM_TYPE=1,LST_PRM_NAME=PORTB,LST_PRM_BIT=3"},
        {"-FLAG", "B#VR1", "PRM_1=1", {" Variable PRM_1_BIT=2"}, "SHOW_LST_PRM=0"},
        {"BUF, WBUF", "BUF,WBUF", "PRM_1=22,PRM_2=23", {" Variable PRM_1_LNG=4,PRM_2_LNG=3"}, "SHOW_LST_PRM=0"},
        {"1.5, -2.5", "1,-2", "PRM_1=31,PRM_2=31",
         {" Variable PRM_1_BT1=127,PRM_1_BT2=64,PRM_1_BT3=0,PRM_1_BT4=0\r\n Variable PRM_2_BT1=128,PRM_2_BT2=160,PRM_2_BT3=0,PRM_2_BT4=0"},
         "SHOW_LST_PRM=0"},
        {"[CNT, 1]", "CNT,1", "PRM_1=2,PRM_2=8", {}, "SHOW_LST_PRM=0"},
        // An element reaches the body in a temporary of its width; the length is its array's.
        {"BUF[CNT], WBUF[CNT]", "TVQ#VAR0,TVQ#VAR1", "PRM_1=2,PRM_2=3", {" Variable PRM_1_LNG=4,PRM_2_LNG=3"}, "SHOW_LST_PRM=0"},
    };
    for (const ArgumentCase& a : cases) {
        // LOOP is defined before the call so that the case passing it finds a label.
        const OptionRun run = MacroRun({"SHOW MACRO", "ENDM", "LOOP:", std::string("SHOW ") + a.arguments});
        EXPECT_TRUE(run.Errors().empty()) << a.arguments << ": " << run.Errors().front();
        const std::vector<std::string> code = run.Code();
        // An invocation starts with a tab and has a blank after the name, so the definition's
        // head, where the name comes first, does not match.
        const auto invocation = std::find_if(code.begin(), code.end(), [](const std::string& l) { return l.rfind("\tSHOW ", 0) == 0; });
        ASSERT_NE(invocation, code.end()) << a.arguments;
        // The 6 is the length of the tab, SHOW and the blank; one more character takes in the
        // comma after the operands. Without that comma an expected operand 1 would also accept 12.
        EXPECT_EQ(invocation->substr(0, 6 + a.operands.size() + 1), "\tSHOW " + a.operands + ",") << a.arguments;
        // The description comes before and after the invocation: the lines after it are the count
        // line again, then the class text, the extra lines and the last-argument line.
        std::vector<std::string> after(invocation + 2, code.end());
        // Besides the extra lines there must be the class text and the last-argument line; the
        // slice from begin() + 1 to end() - 1 below relies on both.
        ASSERT_GE(after.size(), 2u + a.extra.size()) << a.arguments;
        // Only the first line of the class text is compared, since the lines after the line break
        // hold nothing but the zeros of unused parameters.
        EXPECT_EQ(after[0].substr(0, after[0].find("\r\n")), " Variable " + a.classes) << a.arguments;
        EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end() - 1), a.extra) << a.arguments;
        EXPECT_EQ(after.back(), " Variable " + a.last) << a.arguments;
    }
}

TEST(MacroCalls, ArgumentsTheCompilerRefuses) {
    struct RefusedCase {
        const char* arguments;
        std::string error;
    };
    // Each case must give one error and no follow-up. The first two fail on the form of the
    // argument, the third on a name that is not declared, and the last because two names stand
    // side by side without a comma.
    for (const RefusedCase& r : {RefusedCase{"~RATE", "Cannot complement a floating point variable"},
                                 RefusedCase{"\"AB", "'MACRO' Character String End Quote Missing"},
                                 RefusedCase{"NOTHING", "Variable ' NOTHING ' not defined"},
                                 RefusedCase{"CNT TOTAL", "Comma missing, or command terminated incorrectly"}}) {
        const OptionRun run = MacroRun({"SHOW MACRO", "ENDM", std::string("SHOW ") + r.arguments});
        EXPECT_EQ(run.Errors(), std::vector<std::string>{r.error}) << r.arguments;
    }
}

// A signed variable or an expression reaches the body as one operand: a temporary of the class
// the value has, filled before the invocation; such an argument is no plain variable.
TEST(MacroCalls, SignedVariablesAndExpressionsGoThroughATemporary) {
    struct TemporaryCase {
        const char* arguments;
        std::string classes;
    };
    // A sign keeps the width of its variable: -CNT stays a BYTE, class 2. An expression can be
    // wider than its operands: CNT + 1 arrives as a WORD, class 3. In 1, CNT + TOTAL the constant
    // is passed as it is, with class 8, and only the second argument needs a temporary.
    for (const TemporaryCase& t : {TemporaryCase{"-CNT", "PRM_1=2"}, TemporaryCase{"~TOTAL", "PRM_1=3"},
                                   TemporaryCase{"-BIG", "PRM_1=4"}, TemporaryCase{"-RATE", "PRM_1=5"},
                                   TemporaryCase{"CNT + 1", "PRM_1=3"}, TemporaryCase{"1, CNT + TOTAL", "PRM_1=8,PRM_2=3"},
                                   TemporaryCase{"-BUF[CNT]", "PRM_1=2"}, TemporaryCase{"~WBUF[CNT + 1]", "PRM_1=3"}}) {
        const OptionRun run = MacroRun({"SHOW MACRO", "ENDM", std::string("SHOW ") + t.arguments});
        EXPECT_TRUE(run.Errors().empty()) << t.arguments << ": " << run.Errors().front();
        const std::vector<std::string> code = run.Code();
        const auto invocation = std::find_if(code.begin(), code.end(), [](const std::string& l) { return l.rfind("\tSHOW ", 0) == 0; });
        ASSERT_NE(invocation, code.end()) << t.arguments;
        EXPECT_NE(invocation->find("TVQ#VAR"), std::string::npos) << *invocation;
        // Starts two entries after the invocation, past the invocation itself and the repeated
        // count line, so that after[0] is the class text.
        const std::vector<std::string> after(invocation + 2, code.end());
        ASSERT_GE(after.size(), 2u) << t.arguments;
        EXPECT_EQ(after[0].substr(0, after[0].find("\r\n")), " Variable " + t.classes) << t.arguments;
        // Even when the argument is built from a single variable, as in -CNT, the last-argument
        // entry is 0: the body must not take the temporary for the caller's variable.
        EXPECT_EQ(after.back(), " Variable SHOW_LST_PRM=0") << t.arguments;
        // The temporary is filled before the description and the invocation.
        const auto firstDescription = std::find_if(code.begin(), code.end(), [](const std::string& l) { return l.rfind(" Variable PRM_", 0) == 0; });
        EXPECT_NE(firstDescription, code.begin()) << t.arguments;
        EXPECT_TRUE(std::any_of(code.begin(), firstDescription, [](const std::string& l) { return l.find("TVQ#VAR") != std::string::npos; }))
            << t.arguments;
    }
}

// The expression reader meets the complemented floating-point constant before the macro's own
// argument reader does: one error, about complementing a floating-point value.
TEST(MacroCalls, AComplementedFloatConstantIsReportedOnce) {
    const OptionRun run = MacroRun({"SHOW MACRO", "ENDM", "SHOW ~1.5"});
    ASSERT_EQ(run.Errors().size(), 1u);
    std::string error = run.Errors().front();
    // Folding to capitals makes the checks below independent of the letter case of the message.
    // The parameter is an unsigned char because toupper is undefined for negative character
    // values.
    std::transform(error.begin(), error.end(), error.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    // Only the start of the message and the word FLOAT are checked, so its exact wording may vary.
    EXPECT_EQ(error.rfind("CANNOT COMPLEMENT A F", 0), 0u) << error;
    EXPECT_NE(error.find("FLOAT"), std::string::npos) << error;
}

TEST(MacroCalls, TooManyArgumentTextsGiveTheDescriptionButNoInvocation) {
    // The limit counts operands, not written arguments: 1 is one and "AB" gives two, which makes
    // three against a limit of 2.
    const OptionRun run = MacroRun({"MAX_MACRO_PARAMS 2", "TWO MACRO A, B", "ENDM", "TWO 1, \"AB\""});
    EXPECT_EQ(run.Errors(), std::vector<std::string>{"Macro parameter limit of 2 exceeded"});
    const auto code = run.Code();
    // The class line still lists all three, PRM_3 included, although the invocation is left out.
    EXPECT_TRUE(Has(code, " Variable PRM_1=8,PRM_2=7,PRM_3=7"));
    EXPECT_TRUE(std::none_of(code.begin(), code.end(), [](const std::string& l) { return l.rfind("\tTWO ", 0) == 0; }));
}

TEST(MacroCalls, WithoutArgumentsOrWithoutTheVariableLines) {
    {
        const OptionRun run = MacroRun({"NONE MACRO", "ENDM", "NONE"});
        const auto code = run.Code();
        // With no arguments the count line stands alone; neither class lines nor a last-argument
        // line are written.
        const std::string count = " Variable MAX_PARAMS=20,NONE_RETURN=0,PRM_COUNT=0";
        // The invocation still carries 20 zeros, the first without a comma and 19 with one,
        // because the macro's head declares 20 parameters.
        EXPECT_EQ(std::vector<std::string>(code.begin() + 4, code.end()),
                  (std::vector<std::string>{count, "\tNONE 0" + Repeat(",0", 19), count}));
    }
    {
        const OptionRun run = MacroRun({"MACRO_PARAMS OFF", "NONE MACRO", "ENDM", "NONE", "NONE 1, CNT"});
        const auto code = run.Code();
        // With the switch off, each call leaves just its invocation, and the padding to 20
        // operands stays.
        EXPECT_EQ(std::vector<std::string>(code.begin() + 4, code.end()),
                  (std::vector<std::string>{"\tNONE 0" + Repeat(",0", 19), "\tNONE 1,CNT" + Repeat(",0", 18)}));
    }
    {
        // A keyword after the name ends the call: it has no arguments.
        const OptionRun run = MacroRun({"MACRO_PARAMS = FALSE", "NONE MACRO", "ENDM", "NONE : BYTE_BYTE CNT, CNT"});
        EXPECT_TRUE(Has(run.Code(), "\tNONE 0" + Repeat(",0", 19)));
        EXPECT_TRUE(Has(run.Code(), "\tbyte_byte CNT, CNT"));
    }
}

TEST(MacroCalls, MacroParamsTakesASwitch) {
    struct SwitchCase {
        const char* line;
        bool display;
        std::vector<std::string> errors;
    };
    // A word that is no switch, such as MAYBE, leaves the lines on without an error. A missing
    // value is reported, and the setting keeps its default of on.
    for (const SwitchCase& s : {SwitchCase{"MACRO_PARAMS OFF", false, {}}, SwitchCase{"MACRO_PARAMS 0", false, {}},
                                SwitchCase{"MACRO_PARAMS MAYBE", true, {}},
                                SwitchCase{"MACRO_PARAMS", true, {"Variable or Value is Missing"}}}) {
        const OptionRun run = MacroRun({s.line});
        EXPECT_EQ(run.c.set.DisplayParams, s.display) << s.line;
        EXPECT_EQ(run.Errors(), s.errors) << s.line;
    }
}

// A call used as a value tells the body where the result goes.
TEST(MacroCalls, AsAValueTheCountLineNamesTheDestination) {
    struct ValueCase {
        uint32_t type;
        const char* name;
        uint32_t bit;
        const char* part;
    };
    // The type is the class of the destination, and an array counts as its element: BUF gives 2
    // like a BYTE, not 22. Only a bit adds RETURN_BITNUM. The final GET_RETURN=1 is built from the
    // macro's name and tells the body that a result is wanted; for a call as a statement this
    // entry is 0.
    static constexpr ValueCase kCases[] = {{TypeBit, "B#VR1", 3, "RETURN_TYPE=1,RETURN_VAR=B#VR1,RETURN_BITNUM=3,GET_RETURN=1"},
                                           {TypeByte, "CNT", 0, "RETURN_TYPE=2,RETURN_VAR=CNT,GET_RETURN=1"},
                                           {TypeWord, "TOTAL", 0, "RETURN_TYPE=3,RETURN_VAR=TOTAL,GET_RETURN=1"},
                                           {TypeDword, "BIG", 0, "RETURN_TYPE=4,RETURN_VAR=BIG,GET_RETURN=1"},
                                           {TypeFloat, "RATE", 0, "RETURN_TYPE=5,RETURN_VAR=RATE,GET_RETURN=1"},
                                           {TypeByteArray, "BUF", 0, "RETURN_TYPE=2,RETURN_VAR=BUF,GET_RETURN=1"},
                                           {TypeWordArray, "WBUF", 0, "RETURN_TYPE=3,RETURN_VAR=WBUF,GET_RETURN=1"}};
    for (const ValueCase& v : kCases) {
        Compiler c;
        PrepareCompiler(c, 4);
        // No definition is compiled here, so the macro has to be entered by hand before the call
        // can find it.
        c.macros.entries.push_back(NamedMacro("GET"));
        SetLine(c, "GET 1");
        // Sets the scan position just after the name GET, where the reading of the arguments
        // begins.
        c.cur.LinePos = 3;
        MacroDestination destination;
        destination.type = v.type;
        destination.name = v.name;
        destination.bit = v.bit;
        CompileMacroCall(c, MacroCallForm::Value, "GET", destination);
        // The destination stands between MAX_PARAMS and PRM_COUNT in the count line, so the body
        // can read it before the invocation is expanded.
        EXPECT_TRUE(Has(c.out.asmlist, std::string(" Variable MAX_PARAMS=20,") + v.part + ",PRM_COUNT=1")) << v.part;
        EXPECT_TRUE(Has(c.out.asmlist, "\tGET 1" + Repeat(",0", 19))) << v.part;
    }
}

// Without the Variable lines the body's RETURN_ forms would store where an earlier invocation's
// lines pointed: a call as a value is refused then, and nothing is invoked.
TEST(MacroCalls, AsAValueNeedsTheVariableLines) {
    // The error text is compared in pass 3 only, but the invocation has to be missing in both
    // passes; a call left standing in pass 4 would reach the written code.
    for (const uint32_t pass : {3u, 4u}) {
        Compiler c;
        PrepareCompiler(c, pass);
        // Sets directly what MACRO_PARAMS OFF sets in a program.
        c.set.DisplayParams = false;
        c.macros.entries.push_back(NamedMacro("GET"));
        SetLine(c, "GET 1");
        c.cur.LinePos = 3;
        CompileMacroCall(c, MacroCallForm::Value, "GET", {TypeByte, "CNT", 0});
        if (pass == 3) {
            EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Macro GET cannot return a value while MACRO_PARAMS is OFF"});
        }
        EXPECT_TRUE(std::none_of(c.out.asmlist.begin(), c.out.asmlist.end(), [](const std::string& l) { return l.rfind("\tGET", 0) == 0; }));
    }
}

// The body runs in whatever bank the code before the call selected and may leave any other: the
// code after the call claims no bank (neither the one before the call nor bank 0) and selects its
// own afresh.
TEST(MacroCalls, TheCallLeavesTheBankUnknownAndFreesItsTemporaries) {
    // Both starting banks are tried, so a call that merely kept the old bank or always fell back
    // to bank 0 would fail.
    for (const int before : {0, 1}) {
        Compiler c;
        PrepareCompiler(c, 4);
        c.macros.entries.push_back(NamedMacro("GET"));
        c.out.CurrentRamBank = before;
        // A depth other than 0 shows that the call returns to the depth it found; a reset to 0
        // would release temporaries that the surrounding statement still uses.
        c.decl.TempVarDepth = 2;
        SetLine(c, "GET 7");
        c.cur.LinePos = 3;
        CompileMacroCall(c, MacroCallForm::Statement, "GET");
        // With the bank unknown, the next access to a register has to select its bank again
        // instead of relying on a stale one.
        EXPECT_EQ(c.out.CurrentRamBank, kUnknownRamBank) << before;
        EXPECT_EQ(c.decl.TempVarDepth, 2u);
        EXPECT_FALSE(Has(c.out.asmlist, "ram_bank = 0")) << before;
    }
}

// #LOCAL stands in a macro's body only: the assembler knows Local nowhere else. Its names are the
// program's, written in capitals as their other uses are.
TEST(MacroStatements, LocalNamesStandInABodyOnly) {
    // The #LOCAL without names raises the error but does not undo the body: the Local line written
    // before it stays in the code.
    const OptionRun inside = MacroRun({"ADDN MACRO", "#LOCAL LoopA, LoopB", "#LOCAL", "ENDM"});
    EXPECT_TRUE(Has(inside.Code(), "\tLocal LOOPA, LOOPB"));
    EXPECT_EQ(inside.Errors(), std::vector<std::string>{"Variable or Value is Missing"});
    const OptionRun outside = MacroRun({"#LOCAL LoopA, LoopB"});
    // Outside a body nothing is passed on to the assembler, so the error is the only result.
    EXPECT_TRUE(outside.Code().empty());
    EXPECT_EQ(outside.Errors(), std::vector<std::string>{"#LOCAL is only allowed inside a MACRO"});
}

} // namespace
