// DWORD addition and subtraction run in gpsim on a 12-bit (12F509), a 14-bit (16F877A) and a
// 16-bit core (18F452). The handlers are called directly, as INC, DEC and the loop steps call them:
// the DWORD's own bytes are plain byte rows here, which also lets the 12-bit core run them.
//
// Every case sets its operands, runs one handler, copies the carry flag at once into CY, and
// compares each destination byte and CY with what the arithmetic gives: the sum or difference
// reduced to the destination's width; after a DWORD result the carry set exactly when the sum
// overflowed 32 bits, or when the difference needed no borrow (two constants are folded and set no
// flag). A mismatch counts in FAILS and leaves the case's number in LASTF.
//
// The DWORDs lie in different RAM banks (XD apart from YD, ZD and QD; YD and ZD together), so the
// chains of the 12- and 14-bit cores take both their skip forms and their jump forms.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "SimHarness.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Binary_step.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "operators/Dword_addition.h"
#include "operators/Dword_subtraction.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

using namespace kxtest;

namespace {

enum class Kind { Byte, Word, Dword, Bit };

struct TestVariable {
    const char* name;
    Kind kind;
    const char* holder; // the byte a BIT lives in
    uint8_t bit;
};

constexpr TestVariable kVariables[] = {
    {"XB", Kind::Byte, "", 0},  {"YB", Kind::Byte, "", 0},  {"XW", Kind::Word, "", 0},  {"YW", Kind::Word, "", 0},
    {"XD", Kind::Dword, "", 0}, {"YD", Kind::Dword, "", 0}, {"ZD", Kind::Dword, "", 0}, {"QD", Kind::Dword, "", 0},
    {"QB", Kind::Byte, "", 0},  {"QW", Kind::Word, "", 0},  {"T1", Kind::Bit, "FA", 3}, {"T2", Kind::Bit, "FB", 6},
    {"QT", Kind::Bit, "FR", 1},
};

const TestVariable* FindVariable(const std::string& name) {
    for (const auto& v : kVariables)
        if (v.name == name) return &v;
    return nullptr;
}

uint32_t WidthMask(Kind kind) {
    switch (kind) {
    case Kind::Byte: return 0xFFu;
    case Kind::Word: return 0xFFFFu;
    case Kind::Dword: return 0xFFFFFFFFu;
    case Kind::Bit: return 1u;
    }
    return 0;
}

char Letter(const std::string& operand) {
    const TestVariable* v = FindVariable(operand);
    if (!v) return 'C';
    switch (v->kind) {
    case Kind::Byte: return 'B';
    case Kind::Word: return 'W';
    case Kind::Dword: return 'D';
    case Kind::Bit: return 'T';
    }
    return '?';
}

using Values = std::map<std::string, uint32_t>;

// One handler run: left op right into dest (empty: result A, the value left in W).
struct Case {
    char op; // '+' or '-'
    std::string left, right, dest;
    Values values;
};

std::string Triple(const Case& t) {
    const char result = t.dest.empty() ? 'A' : Letter(t.dest);
    return {Letter(t.left), Letter(t.right), result};
}

// A constant text as the handlers read it: signed 32-bit decimal, used as its bit pattern.
uint64_t ConstantPattern(const std::string& text) { return static_cast<uint32_t>(std::stoll(text)); }

uint64_t OperandValue(const Case& t, const std::string& operand) {
    const TestVariable* v = FindVariable(operand);
    if (!v) return ConstantPattern(operand);
    return t.values.at(operand) & WidthMask(v->kind);
}

uint64_t DestMask(const Case& t) {
    if (t.dest.empty()) return 0xFFu;
    return WidthMask(FindVariable(t.dest)->kind);
}

uint64_t Exact(const Case& t) {
    const uint64_t l = OperandValue(t, t.left);
    const uint64_t r = OperandValue(t, t.right);
    return t.op == '+' ? l + r : l - r;
}

uint32_t Expected(const Case& t) { return static_cast<uint32_t>(Exact(t) & DestMask(t)); }

bool DwordResult(const Case& t) { return Triple(t)[2] == 'D'; }

// Two constants are folded at compile time into a loaded constant, which sets no flag.
bool CarryChecked(const Case& t) { return DwordResult(t) && Triple(t).substr(0, 2) != "CC"; }

// After a DWORD result: set when the sum overflowed 32 bits, or when the difference had no borrow.
uint32_t ExpectedCarry(const Case& t) {
    if (t.op == '+') return (OperandValue(t, t.left) + OperandValue(t, t.right)) >> 32 ? 1 : 0;
    return OperandValue(t, t.left) >= OperandValue(t, t.right) ? 1 : 0;
}

std::string Describe(const Case& t) {
    std::string text = Triple(t) + ": " + (t.dest.empty() ? "W" : t.dest) + " = " + t.left + " " + t.op + " " + t.right + "   with";
    for (const auto& [name, value] : t.values) text += " " + name + "=" + std::to_string(value);
    return text;
}

// ---------------------------------------------------------------- devices

struct Layout {
    const char* device;
    const char* config;
    uint32_t workStart; // the work bytes (PP2 ..., PP3, PP4) are placed from here as they are declared
    uint32_t workEnd;
    std::map<std::string, uint32_t> addresses; // every byte the cases use, by its lowest byte's name
    uint32_t wordBudget;
};

const Layout& Layout12() {
    // 12F509: 0x07-0x0F reach every bank, 0x10-0x1F is bank 0, 0x30-0x3F bank 1.
    static const Layout layout{"12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", 0x07, 0x0E,
                               {{"ACC", 0x0E}, {"CY", 0x0F}, {"XD", 0x10}, {"XB", 0x14}, {"XW", 0x15}, {"FA", 0x17},
                                {"FAILS", 0x18}, {"LASTF", 0x19}, {"SAVEW", 0x1A}, {"QB", 0x1B}, {"QW", 0x1C}, {"FR", 0x1E},
                                {"YD", 0x30}, {"ZD", 0x34}, {"QD", 0x38}, {"YB", 0x3C}, {"YW", 0x3D}, {"FB", 0x3F}},
                               1000};
    return layout;
}

const Layout& Layout14() {
    // 16F877A: bank 0 0x20-0x7F, bank 1 0xA0-0xEF, bank 2 0x110-0x16F, bank 3 0x190-0x1EF.
    static const Layout layout{"16F877A", "_HS_OSC & _WDT_OFF & _LVP_OFF", 0x20, 0x40,
                               {{"XD", 0x50}, {"XB", 0x54}, {"XW", 0x55}, {"FA", 0x57}, {"FAILS", 0x60}, {"LASTF", 0x61},
                                {"SAVEW", 0x62}, {"ACC", 0x63}, {"CY", 0x64}, {"YB", 0xA0}, {"YD", 0x110}, {"ZD", 0x118},
                                {"YW", 0x121}, {"FB", 0x123}, {"QD", 0x190}, {"QB", 0x1A0}, {"QW", 0x1A1}, {"FR", 0x1A3}},
                               8000};
    return layout;
}

const Layout& Layout16() {
    // 18F452: access RAM 0x00-0x7F, banked RAM 0x100-0x5FF.
    static const Layout layout{"18F452", "OSC=HS, WDT=OFF, LVP=OFF", 0x00, 0x40,
                               {{"XD", 0x100}, {"XB", 0x104}, {"XW", 0x105}, {"FA", 0x107}, {"YD", 0x200}, {"ZD", 0x208},
                                {"YB", 0x210}, {"YW", 0x211}, {"FB", 0x213}, {"QD", 0x300}, {"QB", 0x310}, {"QW", 0x311},
                                {"FR", 0x313}, {"FAILS", 0x70}, {"LASTF", 0x71}, {"SAVEW", 0x72}, {"ACC", 0x73}, {"CY", 0x74}},
                               15000};
    return layout;
}

void AddTestRows(Compiler& c, const Layout& layout) {
    for (const auto& [name, address] : layout.addresses) AddRow(c, name, TypeByte, address);
    for (const auto& v : kVariables) {
        if (v.kind == Kind::Bit) {
            AddRow(c, v.name, TypeBit, layout.addresses.at(v.holder), KindAlias, v.bit, v.holder);
            continue;
        }
        if (v.kind == Kind::Byte) continue;
        std::vector<SymbolRow> rows(c.symbols.rows.begin(), c.symbols.rows.end());
        for (auto& row : rows)
            if (row.Name == v.name) row.Type = v.kind == Kind::Word ? TypeWord : TypeDword;
        c.symbols.rows = std::move(rows);
        const uint32_t address = layout.addresses.at(v.name);
        AddRow(c, std::string(v.name) + "H", TypeByte, address + 1);
        if (v.kind == Kind::Word) continue;
        AddRow(c, std::string(v.name) + "HH", TypeByte, address + 2);
        AddRow(c, std::string(v.name) + "HHH", TypeByte, address + 3);
    }
    c.symbols.NextRamAddress = layout.workStart;
}

const char* kByteSuffixes[] = {"", "H", "HH", "HHH"};

// A pattern around a BIT, so that the check also sees the holder's other bits untouched.
uint32_t HolderPattern(uint8_t bit, uint32_t value) { return (0x5Au & ~(1u << bit)) | ((value & 1u) << bit); }

int ByteCount(Kind kind) { return kind == Kind::Dword ? 4 : kind == Kind::Word ? 2 : 1; }

void SetVariable(Compiler& c, const std::string& name, uint32_t value) {
    const TestVariable& v = *FindVariable(name);
    if (v.kind == Kind::Bit) {
        EmitMovlw(c, std::to_string(HolderPattern(v.bit, value)));
        return EmitMovwf(c, v.holder);
    }
    for (int k = 0; k < ByteCount(v.kind); ++k) {
        EmitMovlw(c, std::to_string((value >> (8 * k)) & 0xFFu));
        EmitMovwf(c, name + kByteSuffixes[k]);
    }
}

// ACC collects the differences of the bytes checked: it stays 0 while every byte is as expected.
void CheckByte(Compiler& c, const std::string& name, uint32_t expected) {
    EmitMovfw(c, name);
    EmitXorlw(c, std::to_string(expected & 0xFFu));
    EmitIorwfF(c, "ACC");
}

// A case whose ACC is not 0 counts in FAILS and leaves its number in LASTF.
void CloseCase(Compiler& c, uint32_t number) {
    EmitMovfTest(c, "ACC");
    EmitBtfssNoBank(c, "STATUS", 2);
    EmitIncfF(c, "FAILS");
    EmitMovfTest(c, "ACC");
    EmitMovlw(c, std::to_string(number));
    EmitBtfssNoBank(c, "STATUS", 2);
    EmitMovwf(c, "LASTF");
}

const HandlerRow* FindHandler(char op, const std::string& triple) {
    for (const auto& row : op == '+' ? DwordAdditionHandlers() : DwordSubtractionHandlers())
        if (row.Triple() == triple) return &row;
    return nullptr;
}

OperandSlot Slot(const std::string& operand) {
    const TestVariable* v = FindVariable(operand);
    if (v && v->kind == Kind::Bit) return {v->holder, v->bit, TypeBit};
    return {operand, 0, 0};
}

// Runs the handler as the compiler does: in pass 3 first (its output discarded, its bank tracking
// undone), then in pass 4. The carry goes into CY before anything else can change it.
void GenerateCase(Compiler& c, const Case& t) {
    const HandlerRow* handler = FindHandler(t.op, Triple(t));
    if (!handler) return ADD_FAILURE() << "no handler for " << Describe(t);
    const BinaryStep step{Slot(t.left), Slot(t.right), t.dest.empty() ? OperandSlot{} : Slot(t.dest)};
    const AsmOutput keptOut = c.out;
    const LabelCounters keptCounters = c.counters;
    c.PassNumber = PassKind::ReportErrors;
    c.msg.ErrorMemo.clear();
    RunHandlerRow(c, *handler, step);
    for (const auto& error : ErrorTexts(c)) ADD_FAILURE() << Describe(t) << ": " << error;
    c.out = keptOut;
    c.counters = keptCounters;
    c.PassNumber = PassKind::WriteOutput;
    RunHandlerRow(c, *handler, step);
    if (DwordResult(t)) {
        EmitClrf(c, "CY");
        EmitBtfscNoBank(c, "STATUS", 0);
        EmitIncfF(c, "CY");
    }
    if (t.dest.empty()) StoreWToByte(c, "SAVEW");
}

void CheckCase(Compiler& c, const Case& t, uint32_t number) {
    const uint32_t expected = Expected(t);
    EmitClrf(c, "ACC");
    if (t.dest.empty()) {
        CheckByte(c, "SAVEW", expected);
    } else {
        const TestVariable& d = *FindVariable(t.dest);
        if (d.kind == Kind::Bit) {
            CheckByte(c, d.holder, HolderPattern(d.bit, expected));
        } else {
            for (int k = 0; k < ByteCount(d.kind); ++k) CheckByte(c, t.dest + kByteSuffixes[k], expected >> (8 * k));
        }
    }
    if (CarryChecked(t)) CheckByte(c, "CY", ExpectedCarry(t));
    CloseCase(c, number);
}

void CollectOperands(const Case& t, std::set<std::string>& used) {
    for (const std::string& name : {t.left, t.right})
        if (FindVariable(name)) used.insert(name);
}

struct Program {
    std::string text;
    std::vector<std::string> descriptions; // by case number - 1
};

constexpr uint64_t kRoomForOneCase = 160;

Program BuildProgram(const Layout& layout, const std::vector<Case>& cases, size_t& first) {
    Compiler c;
    if (!PrepareDevice(c, layout.device)) {
        ADD_FAILURE() << "no device file for " << layout.device;
        first = cases.size();
        return {};
    }
    c.set.WatchdogEnabled = false;
    AddTestRows(c, layout);
    const size_t userRows = c.symbols.rows.size();
    if (c.device.core == Core::Bits12) UseSystemVariable(c, "PP4");
    Program program;
    EmitClrf(c, "FAILS");
    EmitClrf(c, "LASTF");
    uint32_t number = 0;
    for (; first < cases.size() && number < 250 && c.out.InstructionsWritten + kRoomForOneCase < layout.wordBudget; ++first) {
        const Case& t = cases[first];
        ++number;
        program.descriptions.push_back(Describe(t));
        EmitAsmLine(c, "; " + std::to_string(number) + ": " + program.descriptions.back());
        std::set<std::string> used;
        CollectOperands(t, used);
        for (const auto& name : used) SetVariable(c, name, t.values.at(name));
        // A destination that is no operand starts from a value the result cannot have.
        if (!t.dest.empty() && !used.count(t.dest)) SetVariable(c, t.dest, ~Expected(t));
        GenerateCase(c, t);
        CheckCase(c, t, number);
    }
    PostLabel(c, "FINISH");
    EmitJump(c, "FINISH");
    if (c.out.InstructionsWritten > layout.wordBudget) ADD_FAILURE() << "the program outgrew " << layout.device << "'s memory";
    for (size_t k = userRows; k < c.symbols.rows.size(); ++k) {
        const auto& row = c.symbols.rows[k];
        if (row.Value >= layout.workEnd && row.Value < 0xF00) ADD_FAILURE() << row.Name << " was placed beyond the work area";
    }
    program.text = StandaloneProgramHead(c, layout.config);
    for (const auto& line : c.out.asmlist) program.text += line + "\n";
    program.text += "\tEND\n";
    return program;
}

void RunCases(const Layout& layout, const std::vector<Case>& cases, const std::string& title) {
    size_t first = 0;
    for (int part = 0; first < cases.size(); ++part) {
        const Program program = BuildProgram(layout, cases, first);
        if (program.text.empty()) return;
        kxsim::SimOptions options;
        options.device = layout.device;
        options.end = "FINISH";
        options.cycleLimit = 400000;
        options.expect = {{{"FAILS", 1}, 0, false, "0"}};
        options.reads = {{"LASTF", 1}};
        const std::string name = title + "_" + std::to_string(part) + ".asm";
        const auto outcome = kxsim::RunSimAssembler(program.text, options, name);
        std::string failing;
        for (const auto& [key, value] : outcome.values)
            if (key.rfind("LASTF", 0) == 0 && value >= 1 && value <= program.descriptions.size())
                failing = "last failing case: " + program.descriptions[value - 1];
        EXPECT_TRUE(outcome.Passed()) << failing << "\n" << outcome.Diagnosis() << "\n" << program.text;
    }
}

// ---------------------------------------------------------------- the cases

constexpr uint32_t kTop = 0xFFFFFFFFu;

// Values at the byte edges: carries out of every byte, 2^31 on either side, all ones.
const std::vector<uint32_t> kDwordValues = {0,          1,          255,        256,        65535,     65536,
                                            0x7FFFFFFF, 0x80000000, kTop,       0x00FF00FF, 0xFFFF00FF, 0x00FFFFFF};
const std::vector<uint32_t> kWordValues = {0, 1, 255, 256, 65535, 65281};
const std::vector<uint32_t> kByteValues = {0, 1, 128, 255};
const std::vector<std::string> kConstants = {"0",          "1",          "255",        "256",     "65535",    "65536",
                                             "2147483647", "2147483648", "4294967295", "-1",      "16777216", "65281",
                                             "16711935",   "-256",       "300",        "16777215"};

// Left values that put each right value at the carry and borrow edges: 0 and all ones, equal to
// it, one below it, and its complement and the complement plus 1 (a sum of 2^32 - 1 or 2^32).
std::vector<uint32_t> EdgeLefts(uint32_t right, bool thorough) {
    if (!thorough) return {right - 1, ~right + 1, right};
    return {0, kTop, right, right - 1, ~right, ~right + 1};
}

struct RightOperand {
    std::string name; // a variable, or empty for the constants
    std::vector<uint32_t> values;
};

// What INC, DEC and the loop steps do: the DWORD is left operand and destination.
std::vector<Case> InPlaceCases(bool thorough) {
    std::vector<Case> cases;
    const std::vector<RightOperand> rights = {{"YB", kByteValues}, {"XW", kWordValues}, {"ZD", kDwordValues}, {"", {}}};
    size_t turn = 0;
    for (const char op : {'+', '-'})
        for (const RightOperand& right : rights) {
            const size_t count = right.name.empty() ? kConstants.size() : right.values.size();
            for (size_t k = 0; k < count; ++k) {
                const std::string operand = right.name.empty() ? kConstants[k] : right.name;
                const uint32_t value = right.name.empty() ? static_cast<uint32_t>(ConstantPattern(operand)) : right.values[k];
                for (const uint32_t left : EdgeLefts(value & (right.name.empty() ? kTop : WidthMask(FindVariable(operand)->kind)), thorough)) {
                    // The destination alternates between a DWORD apart from the operand's bank and one in it.
                    const std::string dest = (turn++ % 2) ? "XD" : "YD";
                    Case t{op, dest, operand, dest, {{dest, left}}};
                    if (!right.name.empty()) t.values[operand] = value;
                    cases.push_back(t);
                }
            }
        }
    for (const char op : {'+', '-'})
        for (const uint32_t v : {0u, 1u, 0x80000000u, kTop}) cases.push_back({op, "YD", "YD", "YD", {{"YD", v}}});
    // A BIT step, and DWORD steps from the other bank.
    for (const char op : {'+', '-'})
        for (const uint32_t v : {0u, 255u, 65535u, kTop}) {
            cases.push_back({op, "XD", "T1", "XD", {{"XD", v}, {"T1", 1}}});
            cases.push_back({op, "YD", "XD", "YD", {{"YD", v}, {"XD", ~v + (op == '+' ? 1u : 0u)}}});
            cases.push_back({op, "XD", "YD", "XD", {{"XD", v}, {"YD", v ^ 0x00FF00FFu}}});
        }
    return cases;
}

// Every pair of operand kinds into a DWORD apart from both, and into the right operand.
std::vector<Case> IntoDwordCases() {
    struct Left {
        std::string name;
        std::vector<uint32_t> values;
    };
    const std::vector<Left> lefts = {{"XB", {0, 255, 7}},       {"", {}},
                                     {"T1", {1, 0, 1}},         {"XW", {0, 65535, 300}},
                                     {"XD", {0, kTop, 65536}}};
    const std::vector<Left> rights = {{"YB", {1, 255, 200}}, {"", {}}, {"T2", {1, 1, 0}}, {"YW", {1, 65535, 256}}, {"YD", {1, kTop, 16777215}}};
    const std::vector<std::string> leftConstants = {"0", "4294967295", "70000"};
    const std::vector<std::string> rightConstants = {"1", "65535", "-300"};
    std::vector<Case> cases;
    for (const char op : {'+', '-'})
        for (const Left& l : lefts)
            for (const Left& r : rights)
                for (size_t k = 0; k < 3; ++k) {
                    if (l.name.empty() && r.name.empty() && k > 0) continue;
                    Case t{op, l.name.empty() ? leftConstants[k] : l.name, r.name.empty() ? rightConstants[k] : r.name, "QD", {}};
                    if (!l.name.empty()) t.values[l.name] = l.values[k];
                    if (!r.name.empty()) t.values[r.name] = r.values[k];
                    cases.push_back(t);
                    // The right operand as destination.
                    if (r.name == "YD") {
                        t.dest = "YD";
                        cases.push_back(t);
                    }
                }
    return cases;
}

// A DWORD operand with a narrower result takes part through its low byte or word.
std::vector<Case> NarrowResultCases() {
    const std::vector<std::string> lefts = {"XB", "70000", "T1", "XW", "XD"};
    const std::vector<std::string> rights = {"YB", "-2", "T2", "YW", "YD"};
    const Values values = {{"XB", 200}, {"YB", 100}, {"T1", 1}, {"T2", 1}, {"XW", 0x12FF}, {"YW", 0x0101}, {"XD", 0x1234FFFF}, {"YD", 0xFEDC0102}};
    std::vector<Case> cases;
    for (const char op : {'+', '-'})
        for (const auto& l : lefts)
            for (const auto& r : rights) {
                if (Letter(l) != 'D' && Letter(r) != 'D') continue;
                for (const std::string dest : {"", "QB", "QT", "QW"}) {
                    Case t{op, l, r, dest, {}};
                    for (const auto& name : {l, r})
                        if (FindVariable(name)) t.values[name] = values.at(name);
                    cases.push_back(t);
                }
            }
    return cases;
}

std::vector<Case> Every(const std::vector<Case>& cases, size_t step) {
    std::vector<Case> chosen;
    for (size_t k = 0; k < cases.size(); k += step) chosen.push_back(cases[k]);
    return chosen;
}

TEST(DwordArithmeticRun12, InPlaceStepsKeepTheCarryContract) { RunCases(Layout12(), InPlaceCases(false), "dwinplace12"); }
TEST(DwordArithmeticRun14, InPlaceStepsKeepTheCarryContract) { RunCases(Layout14(), InPlaceCases(true), "dwinplace14"); }
TEST(DwordArithmeticRun16, InPlaceStepsKeepTheCarryContract) { RunCases(Layout16(), InPlaceCases(true), "dwinplace16"); }

TEST(DwordArithmeticRun12, IntoAnotherDword) { RunCases(Layout12(), Every(IntoDwordCases(), 2), "dwinto12"); }
TEST(DwordArithmeticRun14, IntoAnotherDword) { RunCases(Layout14(), IntoDwordCases(), "dwinto14"); }
TEST(DwordArithmeticRun16, IntoAnotherDword) { RunCases(Layout16(), IntoDwordCases(), "dwinto16"); }

TEST(DwordArithmeticRun12, NarrowResults) { RunCases(Layout12(), Every(NarrowResultCases(), 3), "dwnarrow12"); }
TEST(DwordArithmeticRun14, NarrowResults) { RunCases(Layout14(), NarrowResultCases(), "dwnarrow14"); }
TEST(DwordArithmeticRun16, NarrowResults) { RunCases(Layout16(), NarrowResultCases(), "dwnarrow16"); }


// ---------------------------------------------------------------- whole programs

// DWORD sums and differences written as BASIC assignments, through the expression compiler: one
// target DWORD (or WORD or BYTE) per expression, spread over the RAM banks by the compiler.
struct Assignment {
    std::string target; // its DIM type follows the name: R... DWORD, QW... WORD, QB... BYTE
    std::string code;   // the statements that set it
    uint32_t expected;
};

kxsim::SimOutcome RunDwordProgram(const std::string& device, uint32_t a, uint32_t b, uint32_t w, uint32_t x) {
    const uint32_t w16 = w & 0xFFFFu;
    const uint32_t x8 = x & 0xFFu;
    const std::vector<Assignment> assignments = {
        {"R0", "R0 = A + B", a + b},
        {"R1", "R1 = A - B", a - b},
        {"R2", "R2 = B - A", b - a},
        {"R3", "R3 = A + W1", a + w16},
        {"R4", "R4 = W1 - A", w16 - a},
        {"R5", "R5 = X1 - A", x8 - a},
        {"R6", "R6 = A - X1", a - x8},
        {"R7", "R7 = A + 70000", a + 70000},
        {"R8", "R8 = A - 70000", a - 70000},
        {"R9", "R9 = 5 - A", 5 - a},
        {"R10", "R10 = X1 + W1", x8 + w16},
        {"R11", "R11 = X1 - W1", x8 - w16},
        {"R12", "R12 = W1 - X1 - 1", w16 - x8 - 1},
        {"R13", "R13 = A + B + X1", a + b + x8},
        {"R14", "R14 = A - B - W1", a - b - w16},
        {"R15", "R15 = A\nR15 = R15 + 1", a + 1},
        {"R16", "R16 = A\nR16 = R16 - B", a - b},
        {"R17", "R17 = B\nR17 = A - R17", a - b},
        {"R18", "R18 = X1 - 1", x8 - 1},
        {"R19", "R19 = A + 4294967295", a - 1},
        {"QW0", "QW0 = A + B", (a + b) & 0xFFFFu},
        {"QW1", "QW1 = A - W1", (a - w16) & 0xFFFFu},
        {"QB0", "QB0 = A - X1", (a - x8) & 0xFFu},
    };
    std::string text = "DEVICE " + device + "\nDIM A AS DWORD\nDIM B AS DWORD\nDIM W1 AS WORD\nDIM X1 AS BYTE\n";
    kxsim::SimOptions options;
    options.device = device;
    options.end = "FINISH";
    options.cycleLimit = 200000;
    for (const auto& t : assignments) {
        const char* type = t.target.rfind("QW", 0) == 0 ? "WORD" : t.target.rfind("QB", 0) == 0 ? "BYTE" : "DWORD";
        text += "DIM " + t.target + " AS " + type + "\n";
        options.expect.push_back({{t.target, 0}, t.expected, false, std::to_string(t.expected)});
    }
    text += "A = " + std::to_string(a) + "\nB = " + std::to_string(b) + "\nW1 = " + std::to_string(w16) + "\nX1 = " + std::to_string(x8) + "\n";
    for (const auto& t : assignments) text += t.code + "\n";
    text += "FINISH: JUMP FINISH\n";
    return kxsim::RunSimProgram(text, options, "DWORDS.BAS");
}

struct ProgramValues {
    uint32_t a, b, w, x;
};

// Carries through every byte, borrows below zero, and values at 2^31 and all ones.
constexpr ProgramValues kProgramValues[] = {
    {16711935, 65281, 65535, 255}, {0, 1, 0, 0}, {0x80000000u, 0x7FFFFFFFu, 256, 1}, {0xFFFFFFFFu, 0xFFFFFFFFu, 65281, 128}};

TEST(DwordArithmeticRun14, AssignmentsThroughTheExpressionCompiler) {
    for (const ProgramValues& v : kProgramValues) {
        const auto outcome = RunDwordProgram("16F877A", v.a, v.b, v.w, v.x);
        EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    }
}

TEST(DwordArithmeticRun16, AssignmentsThroughTheExpressionCompiler) {
    for (const ProgramValues& v : kProgramValues) {
        const auto outcome = RunDwordProgram("18F452", v.a, v.b, v.w, v.x);
        EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    }
}

} // namespace
