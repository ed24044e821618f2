// Expressions of + and - compiled by CompileExpression and run in gpsim on a 12-bit (12F509), a
// 14-bit (16F877A) and a 16-bit core (18F452): every kind of operand (BYTE, WORD, BIT, constant)
// and destination (W, BYTE, BIT, WORD), carries and borrows at the byte edges, results formed in
// place, operands and destinations in different RAM banks, longer expressions, unary minus and
// complement, parenthesised groups, and expressions nested in array indexes and function arguments.
//
// Each program sets the operands, compiles one expression after another and compares every
// destination byte with the value a reference computes from the language's rules; a mismatch counts
// in FAILS and leaves the case's number in LASTF.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "SimHarness.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Array_index.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

using namespace kxtest;

namespace {

// ---------------------------------------------------------------- expressions as trees

struct Node;
using NodePtr = std::shared_ptr<const Node>;

struct Node {
    enum Kind { Variable, Constant, Negate, Complement, Add, Subtract, Group } kind;
    std::string name;   // a variable
    int64_t value = 0;  // a constant
    NodePtr a, b;
};

NodePtr V(const std::string& name) { return std::make_shared<Node>(Node{Node::Variable, name, 0, nullptr, nullptr}); }
NodePtr K(int64_t value) { return std::make_shared<Node>(Node{Node::Constant, "", value, nullptr, nullptr}); }
NodePtr Neg(NodePtr x) { return std::make_shared<Node>(Node{Node::Negate, "", 0, x, nullptr}); }
NodePtr Com(NodePtr x) { return std::make_shared<Node>(Node{Node::Complement, "", 0, x, nullptr}); }
NodePtr Plus(NodePtr x, NodePtr y) { return std::make_shared<Node>(Node{Node::Add, "", 0, x, y}); }
NodePtr Minus(NodePtr x, NodePtr y) { return std::make_shared<Node>(Node{Node::Subtract, "", 0, x, y}); }
NodePtr Par(NodePtr x) { return std::make_shared<Node>(Node{Node::Group, "", 0, x, nullptr}); }

std::string Text(const NodePtr& n) {
    switch (n->kind) {
    case Node::Variable: return n->name;
    case Node::Constant: return std::to_string(n->value);
    case Node::Negate: return "-" + Text(n->a);
    case Node::Complement: return "~" + Text(n->a);
    case Node::Add: return Text(n->a) + " + " + Text(n->b);
    case Node::Subtract: return Text(n->a) + " - " + Text(n->b);
    case Node::Group: return "(" + Text(n->a) + ")";
    }
    return "";
}

// ---------------------------------------------------------------- the test variables

enum class Kind { Byte, Word, Dword, Float, Bit };

struct TestVariable {
    const char* name;
    Kind kind;
    const char* holder; // the byte a BIT lives in
    uint8_t bit;
};

// VF3 holds a bit in the bank of RB, so that RB = RB + VT3 can add it in place.
constexpr TestVariable kVariables[] = {
    {"VB1", Kind::Byte, "", 0}, {"VB2", Kind::Byte, "", 0},   {"VB3", Kind::Byte, "", 0},    {"VW1", Kind::Word, "", 0},
    {"VW2", Kind::Word, "", 0}, {"VT1", Kind::Bit, "VF1", 0}, {"VT2", Kind::Bit, "VF2", 3}, {"VT3", Kind::Bit, "VF3", 6},
    {"RB", Kind::Byte, "", 0},  {"RW", Kind::Word, "", 0},    {"RT", Kind::Bit, "RFL", 5},
    // 14- and 16-bit cores only.
    {"VD1", Kind::Dword, "", 0}, {"RDD", Kind::Dword, "", 0}, {"VFLT", Kind::Float, "", 0}, {"RFLT", Kind::Float, "", 0},
};

const TestVariable& Variable(const std::string& name) {
    for (const auto& v : kVariables)
        if (v.name == name) return v;
    throw std::runtime_error("no test variable " + name);
}

uint32_t WidthMask(Kind kind) {
    switch (kind) {
    case Kind::Byte: return 0xFFu;
    case Kind::Word: return 0xFFFFu;
    case Kind::Dword:
    case Kind::Float: return 0xFFFFFFFFu;
    case Kind::Bit: return 1u;
    }
    return 0;
}

// ---------------------------------------------------------------- the reference

// The destinations: the W register, a BYTE, a BIT, a WORD, a DWORD, a FLOAT.
enum class Dest { A, B, T, W, D, F };

const char* DestName(Dest d) {
    switch (d) {
    case Dest::B: return "RB";
    case Dest::W: return "RW";
    case Dest::T: return "RT";
    case Dest::D: return "RDD";
    case Dest::F: return "RFLT";
    case Dest::A: break;
    }
    return "W";
}

uint32_t DestMask(Dest d) {
    switch (d) {
    case Dest::W: return 0xFFFFu;
    case Dest::D:
    case Dest::F: return 0xFFFFFFFFu;
    case Dest::T: return 1u;
    default: return 0xFFu;
    }
}

using Values = std::map<std::string, uint32_t>;

// The value of an expression by the rules of the language, computed exactly and reduced where the
// rules say a value is held in fewer bits:
// - every value is unsigned; a BIT is 0 or 1;
// - the steps compute in 16 bits, in 8 under BYTE_MATH into a BYTE, in 32 into a DWORD or FLOAT
//   when the expression has up to three operands (more compute in WORDs until the last step);
// - "-" or "~" before a variable gives the negation or complement in the variable's width or the
//   steps', whichever is wider;
// - a negated or complemented constant is the negative or complement in the width of its step: all
//   32 bits beside another constant or when the step writes a DWORD or FLOAT destination, 8 bits
//   under BYTE_MATH into a BYTE beside a byte, else 16 bits;
// - a prefix before a parenthesised expression applies to its result in the width the result is
//   held in (the intermediate width, or the destination's when the group is the whole expression),
//   or the steps' width when that is wider;
// - the result is cut to the destination's width (a BIT receives bit 0), except that an expression
//   of constants alone is loaded into a BIT by the constant loader, which sets it for any non-zero
//   low byte.
class Reference {
public:
    Reference(const Values& values, Dest dest, bool byteMath) : values_(values), dest_(dest), byteMath_(byteMath) {}

    uint32_t Result(const NodePtr& root) const {
        leaves_ = Leaves(root);
        if (AllConstant(root)) {
            const uint64_t v = static_cast<uint64_t>(EvalConstant(root));
            if (dest_ == Dest::T) return (v & 0xFFu) != 0;
            return static_cast<uint32_t>(v & DestMask(dest_));
        }
        return static_cast<uint32_t>(static_cast<uint64_t>(Eval(root, true)) & DestMask(dest_));
    }

private:
    uint32_t IntermediateMask() const { return byteMath_ && dest_ == Dest::B ? 0xFFu : 0xFFFFu; }

    static uint32_t Leaves(const NodePtr& n) {
        switch (n->kind) {
        case Node::Variable:
        case Node::Constant: return 1;
        case Node::Add:
        case Node::Subtract: return Leaves(n->a) + Leaves(n->b);
        default: return Leaves(n->a);
        }
    }

    bool WideDestination() const { return dest_ == Dest::D || dest_ == Dest::F; }

    // The width the steps compute in, which a prefixed value takes when it is narrower.
    uint32_t StepMask() const {
        if (byteMath_ && dest_ == Dest::B) return 0xFFu;
        return WideDestination() && leaves_ <= 3 ? 0xFFFFFFFFu : 0xFFFFu;
    }

    static bool AllConstant(const NodePtr& n) {
        switch (n->kind) {
        case Node::Variable: return false;
        case Node::Constant: return true;
        case Node::Add:
        case Node::Subtract: return AllConstant(n->a) && AllConstant(n->b);
        default: return AllConstant(n->a);
        }
    }

    // Constants alone are folded at compile time in 32 bits.
    static int64_t EvalConstant(const NodePtr& n) {
        switch (n->kind) {
        case Node::Constant: return n->value;
        case Node::Add: return EvalConstant(n->a) + EvalConstant(n->b);
        case Node::Subtract: return EvalConstant(n->a) - EvalConstant(n->b);
        case Node::Negate: return -EvalConstant(n->a);
        case Node::Complement: return ~EvalConstant(n->a);
        default: return EvalConstant(n->a);
        }
    }

    static NodePtr Unwrap(NodePtr n) {
        while (n->kind == Node::Group && (n->a->kind == Node::Variable || n->a->kind == Node::Constant || n->a->kind == Node::Group))
            n = n->a;
        return n;
    }

    static bool IsPrefixedConstant(const NodePtr& n) {
        const NodePtr u = Unwrap(n);
        return (u->kind == Node::Negate || u->kind == Node::Complement) && Unwrap(u->a)->kind == Node::Constant;
    }

    // The width a negated or complemented constant takes in its step.
    uint32_t ConstantStepMask(const NodePtr& partner, bool last) const {
        const NodePtr p = Unwrap(partner);
        if (p->kind == Node::Constant || IsPrefixedConstant(p)) return 0xFFFFFFFFu;
        if (last && WideDestination()) return 0xFFFFFFFFu;
        if (byteMath_ && dest_ == Dest::B) {
            const bool word = p->kind == Node::Variable && Variable(p->name).kind == Kind::Word;
            return word ? 0xFFFFu : 0xFFu;
        }
        return 0xFFFFu;
    }

    int64_t Operand(const NodePtr& n, const NodePtr& partner, bool last) const {
        if (IsPrefixedConstant(n)) {
            const NodePtr u = Unwrap(n);
            const uint32_t c = static_cast<uint32_t>(Unwrap(u->a)->value);
            const uint32_t folded = u->kind == Node::Negate ? 0u - c : ~c;
            const uint32_t mask = ConstantStepMask(partner, last);
            return mask == 0xFFFFFFFFu ? static_cast<int32_t>(folded) : (folded & mask);
        }
        return Eval(n, false);
    }

    int64_t Eval(const NodePtr& n, bool whole) const {
        switch (n->kind) {
        case Node::Variable: return values_.at(n->name) & WidthMask(Variable(n->name).kind);
        case Node::Constant: return n->value;
        case Node::Add: return Operand(n->a, n->b, whole) + Operand(n->b, n->a, whole);
        case Node::Subtract: return Operand(n->a, n->b, whole) - Operand(n->b, n->a, whole);
        case Node::Group: return Eval(n->a, whole);
        case Node::Negate:
        case Node::Complement: break;
        }
        const NodePtr inner = Unwrap(n->a);
        const bool negate = n->kind == Node::Negate;
        if (inner->kind == Node::Constant) return negate ? -inner->value : ~inner->value;
        uint32_t mask = whole ? DestMask(dest_) : IntermediateMask();
        if (inner->kind == Node::Variable) mask = std::max(WidthMask(Variable(inner->name).kind), StepMask());
        else if (!whole) mask = std::max(mask, StepMask());
        const uint64_t v = static_cast<uint64_t>(Eval(inner, false)) & mask;
        return static_cast<int64_t>((negate ? 0u - v : ~v) & mask);
    }

    const Values& values_;
    Dest dest_;
    bool byteMath_;
    mutable uint32_t leaves_ = 0;
};

// ---------------------------------------------------------------- one case

struct Case {
    NodePtr expr;
    Dest dest;
    Values values;
    bool byteMath = false;
    // What the tree cannot state: an expression with array elements or function calls, as text,
    // with the value the rules give it; or code written by the generators directly.
    std::string text{};
    uint32_t expected = 0;
    std::function<void(Compiler&)> generate{};
};

std::string CaseText(const Case& t) { return t.text.empty() ? Text(t.expr) : t.text; }

uint32_t Expected(const Case& t) { return t.expr ? Reference(t.values, t.dest, t.byteMath).Result(t.expr) : t.expected & DestMask(t.dest); }

std::string Describe(const Case& t) {
    std::string text = std::string(DestName(t.dest)) + " = " + CaseText(t) + "   with";
    for (const auto& [name, value] : t.values) text += " " + name + "=" + std::to_string(value);
    if (t.byteMath) text += " (BYTE_MATH)";
    return text;
}

void CollectVariables(const NodePtr& n, std::set<std::string>& names) {
    if (!n) return;
    if (n->kind == Node::Variable) names.insert(n->name);
    CollectVariables(n->a, names);
    CollectVariables(n->b, names);
}

// ---------------------------------------------------------------- devices and programs

struct Layout {
    const char* device;
    const char* config;
    uint32_t workStart; // where the work variables and temporaries are placed as they are declared
    uint32_t workEnd;   // the first address they must not reach
    std::map<std::string, uint32_t> addresses;
    uint32_t wordBudget; // program words a run may fill
};

const Layout& Layout12(bool pp4Banked) {
    // 12F509: 0x07-0x0F reach every bank, 0x10-0x1F is bank 0, 0x30-0x3F bank 1.
    static const Layout shared{"12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", 0x07, 0x18,
                               {{"VB1", 0x18}, {"VW1", 0x19}, {"VF1", 0x1B}, {"VB3", 0x1C}, {"FAILS", 0x1D}, {"LASTF", 0x1E},
                                {"SAVEW", 0x1F}, {"VB2", 0x30}, {"VW2", 0x31}, {"VF2", 0x33}, {"RW", 0x34}, {"RB", 0x36},
                                {"VF3", 0x37}, {"RFL", 0x38}},
                               1000};
    // The work variables (PP4 among them) in bank 1, apart from bits tested in bank 0.
    static const Layout banked{"12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", 0x39, 0x40,
                               {{"VB1", 0x18}, {"VW1", 0x19}, {"VF1", 0x1B}, {"VB3", 0x1C}, {"FAILS", 0x1D}, {"LASTF", 0x1E},
                                {"SAVEW", 0x1F}, {"VB2", 0x30}, {"VW2", 0x31}, {"VF2", 0x13}, {"RW", 0x34}, {"RB", 0x36},
                                {"VF3", 0x37}, {"RFL", 0x10}},
                               1000};
    return pp4Banked ? banked : shared;
}

const Layout& Layout14() {
    // 16F877A: bank 0 0x20-0x6F, bank 1 0xA0-0xEF, bank 2 0x110-0x16F, bank 3 0x190-0x1EF.
    static const Layout layout{"16F877A", "_HS_OSC & _WDT_OFF & _LVP_OFF", 0x20, 0x50,
                               {{"VB1", 0x50}, {"VW1", 0x51}, {"VF1", 0x53}, {"FAILS", 0x60}, {"LASTF", 0x61}, {"SAVEW", 0x62},
                                {"RB", 0xA0}, {"VB2", 0xA1}, {"VF3", 0xA2}, {"VW2", 0x110}, {"VF2", 0x112}, {"VB3", 0x120},
                                {"RW", 0x190}, {"RFL", 0x192}, {"VD1", 0x130}, {"RDD", 0x1A0}, {"VFLT", 0x140}, {"RFLT", 0xB0}},
                               8000};
    return layout;
}

const Layout& Layout16() {
    // 18F452: access RAM 0x00-0x7F, banked RAM 0x100-0x5FF.
    static const Layout layout{"18F452", "OSC=HS, WDT=OFF, LVP=OFF", 0x00, 0x60,
                               {{"VB1", 0x100}, {"VW1", 0x101}, {"VF1", 0x103}, {"RB", 0x250}, {"VB2", 0x251}, {"VF3", 0x252},
                                {"VW2", 0x5A0}, {"VF2", 0x5A2}, {"RW", 0x300}, {"RFL", 0x302}, {"VB3", 0x60}, {"FAILS", 0x70},
                                {"LASTF", 0x71}, {"SAVEW", 0x72}, {"VD1", 0x400}, {"RDD", 0x108}, {"VFLT", 0x410},
                                {"RFLT", 0x74}},
                               12000};
    return layout;
}

void AddTestRows(Compiler& c, const Layout& layout) {
    for (const auto& [name, address] : layout.addresses) AddRow(c, name, TypeByte, address);
    for (const auto& v : kVariables) {
        if (!layout.addresses.count(v.kind == Kind::Bit ? v.holder : v.name)) continue;
        if (v.kind == Kind::Bit) {
            AddRow(c, v.name, TypeBit, layout.addresses.at(v.holder), KindAlias, v.bit, v.holder);
            continue;
        }
        if (v.kind == Kind::Byte) continue;
        std::vector<SymbolRow> rows(c.symbols.rows.begin(), c.symbols.rows.end());
        for (auto& row : rows)
            if (row.Name == v.name) row.Type = v.kind == Kind::Word ? TypeWord : v.kind == Kind::Dword ? TypeDword : TypeFloat;
        c.symbols.rows = std::move(rows);
        const uint32_t address = layout.addresses.at(v.name);
        AddRow(c, std::string(v.name) + "H", TypeByte, address + 1);
        if (v.kind == Kind::Word) continue;
        AddRow(c, std::string(v.name) + "HH", TypeByte, address + 2);
        AddRow(c, std::string(v.name) + "HHH", TypeByte, address + 3);
    }
    c.symbols.NextRamAddress = layout.workStart;
}

void LoadByte(Compiler& c, const std::string& name, uint32_t value) {
    EmitMovlw(c, std::to_string(value & 0xFFu));
    EmitMovwf(c, name);
}

// A pattern around a BIT, so that the check also sees the holder's other bits untouched.
uint32_t HolderPattern(uint8_t bit, uint32_t value) { return (0x5Au & ~(1u << bit)) | ((value & 1u) << bit); }

void SetVariable(Compiler& c, const std::string& name, uint32_t value) {
    const TestVariable& v = Variable(name);
    switch (v.kind) {
    case Kind::Byte: return LoadByte(c, name, value);
    case Kind::Word:
        LoadByte(c, name, value);
        return LoadByte(c, name + "H", value >> 8);
    case Kind::Dword:
    case Kind::Float:
        for (const char* suffix : {"", "H", "HH", "HHH"}) {
            LoadByte(c, name + suffix, value);
            value >>= 8;
        }
        return;
    case Kind::Bit: return LoadByte(c, v.holder, HolderPattern(v.bit, value));
    }
}

// Counts a mismatch of the byte in FAILS and leaves the case's number in LASTF.
void CheckByte(Compiler& c, const std::string& name, uint32_t expected, uint32_t caseNumber) {
    EmitMovfw(c, name);
    EmitXorlw(c, std::to_string(expected & 0xFFu));
    EmitBtfssNoBank(c, "STATUS", 2);
    EmitIncfF(c, "FAILS");
    EmitMovfw(c, name);
    EmitXorlw(c, std::to_string(expected & 0xFFu));
    EmitMovlw(c, std::to_string(caseNumber));
    EmitBtfssNoBank(c, "STATUS", 2);
    EmitMovwf(c, "LASTF");
}

// Compiles the expression as the statement handlers do: in pass 3 first, for the error messages
// (its output is discarded and its bank tracking undone), then in pass 4.
std::vector<std::string> CompileCase(Compiler& c, const Case& t) {
    const std::string text = CaseText(t);
    const uint8_t type = t.dest == Dest::B   ? TypeByte
                         : t.dest == Dest::W ? TypeWord
                         : t.dest == Dest::D ? TypeDword
                         : t.dest == Dest::F ? TypeFloat
                         : t.dest == Dest::T ? TypeBit
                                             : TypeWReg;
    const std::string name = t.dest == Dest::T ? "RFL" : t.dest == Dest::A ? "WREG" : DestName(t.dest);
    const uint8_t bit = t.dest == Dest::T ? Variable("RT").bit : 0;
    c.set.ByteMath = t.byteMath;

    const AsmOutput keptOut = c.out;
    const LabelCounters keptCounters = c.counters;
    c.PassNumber = PassKind::ReportErrors;
    c.msg.ErrorMemo.clear();
    const auto compile = [&] {
        SetLine(c, text);
        if (t.generate) return t.generate(c);
        CompileExpression(c, type, name, bit);
    };
    compile();
    std::vector<std::string> problems = ErrorTexts(c);
    if (!t.generate && c.cur.LinePos != c.cur.LineLength) problems.push_back("the cursor stopped at " + std::to_string(c.cur.LinePos));
    c.out = keptOut;
    c.counters = keptCounters;

    c.PassNumber = PassKind::WriteOutput;
    compile();
    return problems;
}

struct Program {
    std::string text;
    std::vector<std::string> descriptions; // by case number - 1
};

// No case writes more words than this, so a program takes cases while it has this much room.
constexpr uint64_t kRoomForOneCase = 160;

// A program of the cases from `first` on, as many as the device's memory holds (at most 250, as
// LASTF counts them in a byte); `first` moves past them.
// What a program needs besides the test variables: rows, generators standing in for units not
// built yet, and the code that sets them up, written first.
using Prepare = std::function<void(Compiler&)>;

Program BuildProgram(const Layout& layout, const std::vector<Case>& cases, size_t& first, const Prepare& prepare) {
    Compiler c;
    if (!PrepareDevice(c, layout.device)) {
        ADD_FAILURE() << "no device file for " << layout.device;
        return {};
    }
    c.set.WatchdogEnabled = false;
    AddTestRows(c, layout);
    const size_t userRows = c.symbols.rows.size();
    // The 12-bit core's scratch byte comes first, as the compiler registers it.
    if (c.device.core == Core::Bits12) UseSystemVariable(c, "PP4");

    if (prepare) prepare(c);
    Program program;
    EmitClrf(c, "FAILS");
    EmitClrf(c, "LASTF");
    uint32_t number = 0;
    for (; first < cases.size() && number < 250 && c.out.InstructionsWritten + kRoomForOneCase < layout.wordBudget; ++first) {
        const Case& t = cases[first];
        ++number;
        program.descriptions.push_back(Describe(t));
        EmitAsmLine(c, "; " + std::to_string(number) + ": " + program.descriptions.back());
        const uint32_t expected = Expected(t);
        std::set<std::string> used;
        CollectVariables(t.expr, used);
        if (!t.expr)
            for (const auto& [name, value] : t.values) used.insert(name);
        for (const auto& name : used) SetVariable(c, name, t.values.at(name));
        const std::string dest = DestName(t.dest);
        // A destination that is no operand starts from a value the result cannot have.
        if (t.dest != Dest::A && !used.count(dest)) SetVariable(c, dest, ~expected);
        const auto problems = CompileCase(c, t);
        for (const auto& problem : problems) ADD_FAILURE() << Describe(t) << ": " << problem;
        switch (t.dest) {
        case Dest::A:
            StoreWToByte(c, "SAVEW");
            CheckByte(c, "SAVEW", expected, number);
            break;
        case Dest::B: CheckByte(c, "RB", expected, number); break;
        case Dest::W:
            CheckByte(c, "RW", expected, number);
            CheckByte(c, "RWH", expected >> 8, number);
            break;
        case Dest::D:
        case Dest::F: {
            const std::string name = DestName(t.dest);
            CheckByte(c, name, expected, number);
            CheckByte(c, name + "H", expected >> 8, number);
            CheckByte(c, name + "HH", expected >> 16, number);
            CheckByte(c, name + "HHH", expected >> 24, number);
            break;
        }
        case Dest::T: CheckByte(c, "RFL", HolderPattern(Variable("RT").bit, expected), number); break;
        }
    }
    PostLabel(c, "FINISH");
    EmitJump(c, "FINISH");

    if (c.out.InstructionsWritten > layout.wordBudget) ADD_FAILURE() << "the program outgrew " << layout.device << "'s memory";
    for (size_t k = userRows; k < c.symbols.rows.size(); ++k) {
        const auto& row = c.symbols.rows[k];
        if (row.Value >= layout.workEnd) ADD_FAILURE() << row.Name << " was placed beyond the work area";
    }
    program.text = StandaloneProgramHead(c, layout.config);
    for (const auto& line : c.out.asmlist) program.text += line + "\n";
    program.text += "\tEND\n";
    return program;
}

void RunCases(const Layout& layout, const std::vector<Case>& cases, const std::string& title, const Prepare& prepare = {}) {
    size_t first = 0;
    for (int part = 0; first < cases.size(); ++part) {
        const Program program = BuildProgram(layout, cases, first, prepare);
        if (program.text.empty()) return;
        kxsim::SimOptions options;
        options.device = layout.device;
        options.end = "FINISH";
        options.cycleLimit = 200000;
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

// Operand values at the byte edges: carries out of 255 and 65535, borrows below 0.
const Values kHighValues = {{"VB1", 255}, {"VB2", 1},  {"VB3", 128}, {"VW1", 65535}, {"VW2", 1},
                            {"VT1", 1},   {"VT2", 1},  {"VT3", 1},   {"RB", 255},    {"RW", 65535}, {"RT", 1}};
const Values kLowValues = {{"VB1", 0},   {"VB2", 1},   {"VB3", 200}, {"VW1", 0},   {"VW2", 256},
                           {"VT1", 0},   {"VT2", 1},   {"VT3", 0},   {"RB", 0},    {"RW", 0},    {"RT", 0}};
const Values kMiddleValues = {{"VB1", 100}, {"VB2", 37},   {"VB3", 255}, {"VW1", 4660}, {"VW2", 300},
                              {"VT1", 1},   {"VT2", 0},    {"VT3", 1},   {"RB", 77},    {"RW", 1000}, {"RT", 1}};

// Every pair of operand kinds with both operators into every destination, over the edge values.
std::vector<Case> PairCases() {
    const std::vector<NodePtr> left = {V("VB1"), V("VW1"), V("VT1"), K(1), K(255), K(300)};
    const std::vector<NodePtr> right = {V("VB2"), V("VW2"), V("VT2"), K(1), K(256), K(65535), K(0)};
    const std::vector<Values> valueSets = {kHighValues, kLowValues, kMiddleValues};
    std::vector<Case> cases;
    size_t turn = 0;
    for (const auto& l : left)
        for (const auto& r : right)
            for (const Dest d : {Dest::A, Dest::B, Dest::T, Dest::W})
                for (const bool add : {true, false}) {
                    if (l->kind == Node::Constant && r->kind == Node::Constant && (turn++ % 3) != 0) continue;
                    cases.push_back({add ? Plus(l, r) : Minus(l, r), d, valueSets[turn++ % valueSets.size()]});
                }
    return cases;
}

// The destination is an operand: the result is formed in place.
std::vector<Case> InPlaceCases() {
    std::vector<Case> cases;
    for (const Values& values : {kHighValues, kLowValues, kMiddleValues}) {
        for (const NodePtr& e :
             {Plus(V("RB"), K(1)), Minus(V("RB"), K(1)), Plus(V("RB"), K(200)), Minus(V("RB"), K(256)), Plus(V("RB"), V("VB1")),
              Plus(V("VB2"), V("RB")), Minus(V("RB"), V("VB1")), Plus(V("RB"), V("VW2")), Minus(V("RB"), V("VW1")),
              Plus(V("RB"), V("VT1")), Minus(V("RB"), V("VT1")), Plus(V("RB"), V("VT3")), Minus(V("RB"), V("VT3"))})
            cases.push_back({e, Dest::B, values});
        for (const NodePtr& e :
             {Plus(V("RW"), K(1)), Minus(V("RW"), K(1)), Plus(V("RW"), K(256)), Minus(V("RW"), K(256)), Plus(V("RW"), K(768)),
              Plus(V("RW"), K(255)), Minus(V("RW"), K(255)), Plus(V("RW"), K(1000)), Minus(V("RW"), K(1024)), Minus(V("RW"), K(32768)),
              Plus(V("RW"), V("VW1")), Plus(V("VW2"), V("RW")), Minus(V("RW"), V("VW2")), Plus(V("RW"), V("VB1")),
              Plus(V("VB1"), V("RW")), Minus(V("RW"), V("VB2")), Plus(V("RW"), V("VT1")), Minus(V("RW"), V("VT2")),
              Plus(K(5), V("RW"))})
            cases.push_back({e, Dest::W, values});
        for (const NodePtr& e : {Plus(V("RT"), K(1)), Minus(V("RT"), K(1)), Plus(V("RT"), K(2)), Plus(V("RT"), V("VT1")),
                                 Minus(V("RT"), V("VT2")), Plus(V("RT"), V("VB1"))})
            cases.push_back({e, Dest::T, values});
    }
    return cases;
}

// Expressions of three and more operands, groups, prefixes and BYTE_MATH.
std::vector<Case> LongCases() {
    const std::vector<std::pair<NodePtr, Dest>> shapes = {
        {Plus(Plus(V("VB1"), V("VB2")), V("VB3")), Dest::B},
        {Plus(Plus(V("VB1"), V("VB2")), V("VB3")), Dest::W},
        {Minus(Minus(V("VW1"), V("VB2")), V("VT1")), Dest::W},
        {Plus(V("VW1"), Par(Minus(V("VW2"), V("VB1")))), Dest::W},
        {Minus(V("VB3"), Par(Plus(V("VB1"), V("VB2")))), Dest::B},
        {Plus(Plus(Plus(V("VB1"), V("VB2")), V("VB3")), V("VT1")), Dest::W},
        {Minus(Plus(Minus(V("VW1"), V("VW2")), V("VB1")), K(300)), Dest::W},
        {Plus(Plus(Plus(Plus(V("VB1"), V("VB2")), V("VW1")), V("VT2")), K(1000)), Dest::W},
        {Minus(Par(Plus(V("VB1"), V("VB2"))), Par(Minus(V("VW1"), V("VB3")))), Dest::W},
        {Plus(V("VB1"), Par(Minus(V("VB2"), Par(Plus(V("VB3"), Par(Minus(V("VW1"), K(7)))))))), Dest::W},
        {Plus(Plus(V("VB1"), V("VB2")), V("VB3")), Dest::T},
        {Plus(Plus(V("VB1"), V("VB2")), V("VB3")), Dest::A},
        {Minus(Minus(Minus(V("VW2"), V("VB1")), V("VB2")), V("VB3")), Dest::A},
        {Plus(Plus(Plus(V("VT1"), V("VT2")), V("VT3")), V("VT1")), Dest::B},
        {Plus(Plus(V("VT1"), V("VT2")), V("VW1")), Dest::T},
        {Plus(Plus(Plus(V("RB"), V("VB1")), V("RB")), V("VB2")), Dest::B},
        {Minus(Plus(V("VW1"), K(2)), V("RW")), Dest::W},
        // Unary minus and complement of variables and constants.
        {Plus(V("VW1"), Neg(V("VB1"))), Dest::W},
        {Minus(V("VW2"), Com(V("VB2"))), Dest::W},
        {Plus(Neg(V("VW2")), V("VB3")), Dest::W},
        {Plus(Com(V("VW1")), K(1)), Dest::W},
        {Plus(V("VB1"), Neg(V("VB3"))), Dest::B},
        {Plus(Neg(V("VB1")), Com(V("VB2"))), Dest::A},
        {Plus(V("VB1"), Neg(K(5))), Dest::B},
        {Plus(V("VW1"), Neg(K(300))), Dest::W},
        {Minus(V("VW2"), Com(K(5))), Dest::W},
        {Plus(V("VB1"), Neg(K(5))), Dest::W}, // the negated constant takes the BYTE's width
        {Minus(Neg(K(5)), V("VB2")), Dest::T},
        // A prefix before a group applies to its value.
        {Neg(Par(Plus(V("VB1"), V("VB2")))), Dest::W},
        {Neg(Par(Plus(V("VB1"), V("VB2")))), Dest::B},
        {Com(Par(Minus(V("VW1"), V("VB2")))), Dest::W},
        {Neg(Par(Plus(V("VB1"), V("VB2")))), Dest::A},
        {Com(Par(Minus(V("VB1"), V("VW2")))), Dest::A},
        {Com(Par(Plus(V("VT1"), V("VT2")))), Dest::T},
        {Plus(V("VW1"), Neg(Par(Plus(V("VW2"), V("VB1"))))), Dest::W},
        {Minus(Neg(Par(Plus(V("VB1"), V("VB2")))), V("VB3")), Dest::B},
        {Plus(Plus(V("VB1"), Com(Par(Minus(V("VB2"), V("VB3"))))), V("VW1")), Dest::W},
        {Neg(Par(Plus(Plus(V("VB1"), V("VB2")), V("VW2")))), Dest::W},
        {Neg(Par(V("VB1"))), Dest::W},
        {Plus(V("VW1"), Neg(Par(K(5)))), Dest::W},
        // A negated constant folded against a constant keeps its 32 bits: 3 + -5 is -2.
        {Minus(V("VW1"), Par(Plus(K(3), Neg(K(5))))), Dest::W},
        {Minus(V("VB1"), Par(Plus(K(3), Neg(K(5))))), Dest::B},
        // Expressions of constants alone are folded.
        {Plus(K(300), K(10)), Dest::B},
        {Plus(K(300), K(10)), Dest::W},
        {Minus(K(0), K(1)), Dest::W},
        {Plus(Par(Plus(K(2), K(3))), Neg(K(5))), Dest::T},
        {Plus(K(2), K(3)), Dest::T},
        {Minus(K(65535), Neg(K(1))), Dest::W},
    };
    std::vector<Case> cases;
    for (const auto& [expr, dest] : shapes)
        for (const Values& values : {kHighValues, kLowValues, kMiddleValues}) cases.push_back({expr, dest, values});
    for (const Values& values : {kHighValues, kLowValues, kMiddleValues}) {
        cases.push_back({Plus(Plus(V("VB1"), V("VB2")), V("VB3")), Dest::B, values, true});
        cases.push_back({Plus(Plus(Plus(V("VB1"), V("VB2")), V("VB3")), V("VW1")), Dest::B, values, true});
        cases.push_back({Neg(Par(Plus(V("VB1"), V("VB2")))), Dest::B, values, true});
        cases.push_back({Plus(V("VB3"), Neg(Par(Minus(V("VB1"), V("VB2"))))), Dest::B, values, true});
    }
    return cases;
}

// The 12-bit BIT + BIT forms count in PP4; here PP4 lies in bank 1 while the bits are tested in
// bank 0, so the bits must not be counted under their tests.
std::vector<Case> BitPairCases() {
    std::vector<Case> cases;
    for (const Values& values : {kHighValues, kLowValues, kMiddleValues})
        for (const Dest d : {Dest::A, Dest::B, Dest::W, Dest::T}) {
            cases.push_back({Plus(V("VT2"), V("VT1")), d, values});
            cases.push_back({Minus(V("VT2"), V("VT1")), d, values});
            cases.push_back({Plus(V("VT1"), V("VT3")), d, values});
        }
    return cases;
}

// The unary generators called directly, for every source and destination: the negation is the
// two's complement in the destination's width, the complement is taken in the source's width and
// widened with ones, a BIT destination receives bit 0.
std::vector<Case> UnaryCases(bool withDwords) {
    struct Source {
        char letter;
        std::string name; // a variable, or empty for a constant
        std::vector<uint32_t> values;
    };
    std::vector<Source> sources = {{'B', "VB1", {0, 1, 5, 255}}, {'W', "VW1", {0, 5, 256, 65535}}, {'T', "VT1", {0, 1}},
                                   {'C', "", {0, 5, 255, 300, 70000}}};
    std::vector<Dest> dests = {Dest::A, Dest::B, Dest::T, Dest::W};
    if (withDwords) {
        sources.push_back({'D', "VD1", {0, 5, 0x12345678u, 0xFFFFFFFFu}});
        dests.push_back(Dest::D);
    }
    const auto destOperand = [](Dest d) -> UnaryOperand {
        switch (d) {
        case Dest::B: return {'B', "RB", 0};
        case Dest::W: return {'W', "RW", 0};
        case Dest::D: return {'D', "RDD", 0};
        case Dest::T: return {'T', "RFL", Variable("RT").bit};
        case Dest::A:
        case Dest::F: break;
        }
        return {'A', "", 0};
    };
    std::vector<Case> cases;
    for (const Source& src : sources)
        for (const Dest d : dests)
            for (const char op : {'-', '~'})
                for (const uint32_t value : src.values) {
                    Case t;
                    t.dest = d;
                    UnaryOperand from{src.letter, src.name, 0};
                    if (src.letter == 'T') from = {'T', "VF1", Variable("VT1").bit};
                    if (src.name.empty()) {
                        from.text = std::to_string(value);
                        t.text = std::string(1, op) + from.text;
                    } else {
                        t.values[src.name] = value;
                        t.text = std::string(1, op) + src.name;
                    }
                    const uint64_t v = value;
                    const uint64_t result = op == '-' ? 0u - v : ~v;
                    t.expected = static_cast<uint32_t>(result);
                    const UnaryOperand to = destOperand(d);
                    t.generate = [op, from, to](Compiler& c) { GenerateUnary(c, op, from, to); };
                    cases.push_back(t);
                }
    // In place: the variable is its own source and destination.
    for (const auto& [d, name, letter] : std::vector<std::tuple<Dest, std::string, char>>{
             {Dest::B, "RB", 'B'}, {Dest::W, "RW", 'W'}, {Dest::T, "RT", 'T'}}) {
        for (const char op : {'-', '~'})
            for (const uint32_t value : {0u, 1u, 200u, 65535u}) {
                Case t;
                t.dest = d;
                t.values[name] = value & WidthMask(Variable(name).kind);
                t.text = std::string(1, op) + name;
                const uint64_t v = t.values[name];
                t.expected = static_cast<uint32_t>(op == '-' ? 0u - v : ~v);
                const UnaryOperand operand = destOperand(d);
                t.generate = [op, operand](Compiler& c) { GenerateUnary(c, op, operand, operand); };
                cases.push_back(t);
            }
    }
    // A FLOAT is negated by its sign, bit 7 of its second byte: the bytes are copied, that bit
    // inverted.
    if (withDwords)
        for (const bool inPlace : {false, true})
            for (const uint32_t value : {0u, 0x0040A085u, 0x7F80C07Fu}) {
                Case t;
                t.dest = Dest::F;
                const std::string src = inPlace ? "RFLT" : "VFLT";
                t.values[src] = value;
                t.text = "-" + src;
                t.expected = value ^ 0x8000u;
                t.generate = [src](Compiler& c) { GenerateUnary(c, '-', {'F', src, 0}, {'F', "RFLT", 0}); };
                cases.push_back(t);
            }
    if (withDwords)
        for (const char op : {'-', '~'})
            for (const uint32_t value : {0u, 1u, 0x80000000u, 0xFFFFFFFFu}) {
                Case t;
                t.dest = Dest::D;
                t.values["RDD"] = value;
                t.text = std::string(1, op) + "RDD";
                t.expected = op == '-' ? 0u - value : ~value;
                t.generate = [op](Compiler& c) { GenerateUnary(c, op, {'D', "RDD", 0}, {'D', "RDD", 0}); };
                cases.push_back(t);
            }
    return cases;
}

// Expressions nested in the operands of an expression: an array index and function arguments are
// compiled while the outer expression waits, and the outer one must find its pending operands and
// temporaries as it left them. The array unit and the functions are not built yet; stand-ins take
// their place: a BYTE array AR of 8 elements holding 10 * k + 3 at 0x40 on the 16F877A, ABS giving
// its (positive) argument, RANDOM giving 4660.
constexpr uint32_t kArrayAddress = 0x40;

uint32_t Element(uint32_t k) { return 10 * k + 3; }

void PrepareNestedOperands(Compiler& c) {
    AddRow(c, "AR", TypeByteArray, kArrayAddress, KindByteArrayHead, 8);
    for (uint32_t k = 0; k < 8; ++k) {
        EmitMovlw(c, std::to_string(Element(k)));
        EmitMovwf(c, "AR+" + std::to_string(k));
    }
    c.expr.GeneratorOverrides["BYTE ARRAY"] = [](Compiler& cc, uint8_t kind, const std::string& dest, uint8_t) {
        ParseArrayIndex(cc, 2);
        const auto& index = cc.arrayIndex;
        if (index.IndexKind == TypeConstant) EmitMovlw(cc, index.IndexText);
        if (index.IndexKind == TypeByte) EmitMovfw(cc, index.IndexText);
        EmitAddlw(cc, std::to_string(kArrayAddress));
        EmitMovwf(cc, "FSR");
        EmitBcfNoBank(cc, "STATUS", 7);
        EmitMovfw(cc, "INDF");
        if (kind == TypeWord)
            StoreWToWord(cc, dest);
        else
            StoreWToByte(cc, dest);
    };
    c.expr.GeneratorOverrides["ABS"] = [](Compiler& cc, uint8_t kind, const std::string& dest, uint8_t) {
        CompileExpression(cc, kind, dest, 0);
    };
    c.expr.GeneratorOverrides["RANDOM"] = [](Compiler& cc, uint8_t kind, const std::string& dest, uint8_t) {
        if (kind == TypeWord) return LoadWordConstant(cc, "4660", dest);
        LoadByteConstant(cc, "52", dest);
    };
}

std::vector<Case> NestedCases() {
    const uint32_t b1 = 2, b2 = 3, b3 = 1, w1 = 1000;
    const Values values = {{"VB1", b1}, {"VB2", b2}, {"VB3", b3}, {"VW1", w1}};
    const std::vector<std::tuple<std::string, Dest, uint32_t>> shapes = {
        {"VW1 + AR[VB1 + 1]", Dest::W, w1 + Element(b1 + 1)},
        {"VW1 + VB2 + AR[VB1 + VB2 + VB3]", Dest::W, w1 + b2 + Element(b1 + b2 + b3)},
        {"VW1 - VB2 + AR[VB1 + VB2 - 1] - AR[VB1]", Dest::W, w1 - b2 + Element(b1 + b2 - 1) - Element(b1)},
        {"AR[VB3 + 1] + AR[VB1 + VB2] + AR[VB2 - VB3]", Dest::B, Element(b3 + 1) + Element(b1 + b2) + Element(b2 - b3)},
        {"AR[VB1 + 1 + VB2]", Dest::B, Element(b1 + 1 + b2)},
        {"VW1 + -AR[VB1]", Dest::W, w1 - Element(b1)},
        {"VW1 + VB2 - ABS (VB1 + VB2 + VB3)", Dest::W, w1 + b2 - (b1 + b2 + b3)},
        {"VW1 + ABS (VB1 + ABS (VB2 + VB3 + 1))", Dest::W, w1 + b1 + b2 + b3 + 1},
        {"VB1 + VB2 + VB3 + ABS (VB1 + AR[VB2 + VB3 - 1] + VB3)", Dest::W, b1 + b2 + b3 + b1 + Element(b2 + b3 - 1) + b3},
        {"(RANDOM)", Dest::W, 4660},
        {"RANDOM", Dest::B, 4660},
        {"-(RANDOM)", Dest::W, 65536 - 4660},
        {"VW1 - -(RANDOM)", Dest::W, w1 + 4660},
    };
    std::vector<Case> cases;
    for (const auto& [text, dest, expected] : shapes) {
        Case t;
        t.dest = dest;
        t.values = values;
        t.text = text;
        t.expected = expected;
        cases.push_back(t);
    }
    return cases;
}

struct Family {
    const char* name;
    const Layout& (*layout)();
};

class ExpressionsRun : public ::testing::TestWithParam<Family> {};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

const Layout& SharedLayout12() { return Layout12(false); }

TEST_P(ExpressionsRun, PairsOfEveryKind) { RunCases(GetParam().layout(), PairCases(), std::string("pairs") + GetParam().name); }
TEST_P(ExpressionsRun, InPlace) { RunCases(GetParam().layout(), InPlaceCases(), std::string("inplace") + GetParam().name); }
TEST_P(ExpressionsRun, LongerExpressions) { RunCases(GetParam().layout(), LongCases(), std::string("long") + GetParam().name); }

INSTANTIATE_TEST_SUITE_P(Families, ExpressionsRun,
                         ::testing::Values(Family{"12F509", SharedLayout12}, Family{"16F877A", Layout14}, Family{"18F452", Layout16}));

TEST(ExpressionsRun12, UnaryOperators) { RunCases(Layout12(false), UnaryCases(false), "unary12"); }
TEST(ExpressionsRun14, UnaryOperators) { RunCases(Layout14(), UnaryCases(true), "unary14"); }
TEST(ExpressionsRun16, UnaryOperators) { RunCases(Layout16(), UnaryCases(true), "unary16"); }

TEST(ExpressionsRun14, NestedInIndexesAndArguments) { RunCases(Layout14(), NestedCases(), "nested14", PrepareNestedOperands); }

TEST(ExpressionsRun12, BitPairsWithPP4InAnotherBank) { RunCases(Layout12(true), BitPairCases(), "bits12banked"); }
TEST(ExpressionsRun12, BitPairsWithPP4Shared) { RunCases(Layout12(false), BitPairCases(), "bits12shared"); }

} // namespace
