// The symbol, label and macro tables of one compilation.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "symbols/LibraryRequestState.h"

#include "frontend/Word_hash.h"

// TypeCode values. Rows of SymbolTable carry 0, 1, 3, 4, 8, 11, 13, 20, 21 and 22; the others
// occur only in an Operand's type while an operand or expression is parsed.
enum TypeCode : uint8_t {
    TypeByte = 0,
    TypeWord = 1,
    TypeLabel = 3,
    TypeDword = 4,
    TypeBit = 8,
    TypeConstant = 11,
    TypeWReg = 12,
    TypeFloatConstant = 13,
    TypeNegatedConstant = 14,
    TypeComplementedConstant = 15,
    TypeByteArray = 20,
    TypeWordArray = 21,
    TypeFloat = 22,
};

// SymbolKind values: what a row is and who entered it.
enum SymbolKind : uint8_t {
    KindRegister = 1,         // device register or predefined name
    KindUserVariable = 2,     // user variable, its byte parts, BIT pack bytes
    KindWorkRegister = 3,     // compiler work register, temporaries
    KindSystemVariable = 4,   // other compiler system variable
    KindConstant = 5,
    KindAlias = 6,            // also every BIT variable
    KindByteArrayHead = 8,
    KindWordArrayHead = 9,
    KindWordArrayHeadHigh = 10,
    KindByteArrayElement = 16,
    KindWordArrayElement = 17,
    KindFixedAddress = 19,    // declared AT an address, and its byte parts
    KindFixedByteArrayHead = 21,
    KindFixedWordArrayHead = 22,
    KindFixedWordArrayHeadHigh = 23,
    KindFixedByteArrayElement = 29,
    KindFixedWordArrayElement = 30,
    KindUnlistedVariable = 32,
    KindUnlistedConstant = 33,
    KindContextSave = 59,     // interrupt context-save byte, USB work byte
    KindUsbBuffer = 60,
};

struct SymbolRow {
    std::string Name;    // after the short-name rule
    std::string AsmName; // name in generated code, or a constant's decimal text
    uint32_t Value = 0;  // RAM address, constant value, or an alias target's address
    uint8_t Type = 0;    // TypeCode
    uint16_t Bit = 0;    // bit number of a BIT row, element count of an array head
    uint8_t Kind = 0;    // SymbolKind
    bool Listed = false; // written in the library file's variable listing
};

// Names are looked up on every operand of every line: a hash of the names answers in constant time
// whatever the number of rows.
using NameHash = WordHash;

// The symbol rows in the order they were recorded, with an index from a name to the first row of
// that name (the first match wins, as a scan from the top would find it). Rows are added, replaced
// as a whole or cleared, and the index follows; a recorded row's Name is never changed.
class SymbolRows {
public:
    using value_type = SymbolRow;
    using iterator = std::vector<SymbolRow>::const_iterator;
    using const_iterator = std::vector<SymbolRow>::const_iterator;

    SymbolRows() = default;
    SymbolRows(std::initializer_list<SymbolRow> rows) : rows_(rows) { Reindex(); }
    SymbolRows& operator=(std::vector<SymbolRow> rows) {
        rows_ = std::move(rows);
        Reindex();
        return *this;
    }
    SymbolRows& operator=(std::initializer_list<SymbolRow> rows) { return *this = std::vector<SymbolRow>(rows); }

    void push_back(SymbolRow row) {
        first_.try_emplace(row.Name, rows_.size());
        rows_.push_back(std::move(row));
    }
    void clear() {
        rows_.clear();
        first_.clear();
    }
    // The first row named `name`, or nullptr.
    const SymbolRow* Find(std::string_view name) const {
        const auto it = first_.find(name);
        return it == first_.end() ? nullptr : &rows_[it->second];
    }

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    const SymbolRow& operator[](size_t k) const { return rows_[k]; }
    const SymbolRow& front() const { return rows_.front(); }
    const SymbolRow& back() const { return rows_.back(); }
    // The last row recorded, to mark it listed; its Name stays as recorded.
    SymbolRow& back() { return rows_.back(); }

private:
    void Reindex() {
        first_.clear();
        for (size_t k = 0; k < rows_.size(); ++k) first_.try_emplace(rows_[k].Name, k);
    }

    std::vector<SymbolRow> rows_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> first_;
};

// The label names in definition order, with a set of them for the lookups. Nearly every word the
// set is asked about (each operand of each statement, in every pass) is no label: a bit for each
// name's hash answers most of those without a probe of the set.
class LabelNames {
public:
    using value_type = std::string;
    using iterator = std::vector<std::string>::const_iterator;
    using const_iterator = std::vector<std::string>::const_iterator;

    LabelNames() = default;
    LabelNames(std::initializer_list<std::string> names) { *this = std::vector<std::string>(names); }
    LabelNames& operator=(std::vector<std::string> names) {
        names_ = std::move(names);
        known_.clear();
        known_.insert(names_.begin(), names_.end());
        hashBits_.fill(0);
        for (const std::string& name : names_) MarkHash(name);
        return *this;
    }
    LabelNames& operator=(std::initializer_list<std::string> names) { return *this = std::vector<std::string>(names); }

    void push_back(std::string name) {
        MarkHash(name);
        known_.insert(name);
        names_.push_back(std::move(name));
    }
    bool Contains(std::string_view name) const {
        const size_t hash = NameHash{}(name);
        if ((hashBits_[(hash >> 6) % kHashWords] >> (hash & 63) & 1) == 0) return false;
        return known_.find(name) != known_.end();
    }

    size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    const_iterator begin() const { return names_.begin(); }
    const_iterator end() const { return names_.end(); }
    const std::string& operator[](size_t k) const { return names_[k]; }
    bool operator==(const std::vector<std::string>& other) const { return names_ == other; }

private:
    static constexpr size_t kHashWords = 64;
    void MarkHash(std::string_view name) {
        const size_t hash = NameHash{}(name);
        hashBits_[(hash >> 6) % kHashWords] |= uint64_t{1} << (hash & 63);
    }

    std::vector<std::string> names_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> known_;
    std::array<uint64_t, kHashWords> hashBits_{};
};

// The addresses that the arrangement gives a complete table: RAM rows (and aliases, which follow
// their targets) by name, and whether every variable lies in the first bank. A pass compiled on the
// plan of the pass before it sees the addresses its code will be written for.
struct LayoutPlan {
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> addresses;
    bool oneBank = true;
    // The RAM bytes the arrangement takes, counted on past the part's last byte when the rows do
    // not fit: what the program needs, which the RAM refusal names.
    uint32_t bytes = 0;
};

// The counts and flags of the RAM the table's rows take: what an arrangement of the rows decides
// besides their addresses.
struct RamCounts {
    uint32_t NextRamAddress = 0;
    uint32_t VariableBytesUsed = 0;
    uint32_t SystemVariableBytes = 0;
    uint32_t SystemVariableOverflow = 0; // system bytes wanted when they did not fit
    uint16_t SystemVariableCount = 0;    // compiler work registers placed
    bool OneBankFlag = false;            // every variable lies in the first bank
    bool TooManyVariables = false;
    // The bytes of the RAM rows the reporting pass refused because the RAM was full (array heads,
    // which hold no byte, not counted): they have no row in the table the output pass keeps, so the
    // RAM refusal adds them to the bytes placed. Kept through the output pass, which refuses them
    // again without counting them.
    uint32_t RamBytesRefused = 0;
};

struct SymbolTable : RamCounts {
    static constexpr size_t Capacity = 5000;
    static constexpr size_t MaxNameLength = 34;
    SymbolRows rows; // SymbolCount == rows.size()
    // The layout of the pass before: a RAM row declared again takes its planned address instead of a
    // provisional one, and the arrangement that opens a pass, made before its DIMs are read again,
    // takes the plan's OneBankFlag rather than claim one bank for variables not yet declared.
    LayoutPlan Plan;
    // RAM rows first entered while the assembler text is written: the variables were arranged at the
    // start of that pass, so such a row would share another variable's byte. The driver refuses the
    // compilation when there is any.
    std::vector<std::string> LateRamRows;
    // The 14-bit arrays whose routines (STR$, VAL) step through them with the bank bits set once:
    // the arrangement keeps each within one RAM bank. Kept from pass to pass, as the arrangement
    // that opens a pass comes before its statements.
    std::set<std::string, std::less<>> OneBankArrays;
    // The RAM rows the reporting pass refused because the RAM was full, by name as looked up: a
    // later use of one finds it as a stand-in at the first byte of bank 0, so that its statement is
    // compiled on (its code is never written) and reports its own mistakes, before the refusal of
    // the whole. Kept through the output pass, which keeps the table without them.
    std::unordered_map<std::string, SymbolRow, NameHash, std::equal_to<>> RamRefusedRows;
    // The whole table of the pass before, the rows declared below the line being compiled included:
    // what a name stands for anywhere in the program, for the checks of names that the assembler
    // reads over the whole text (a macro's parameters and #LOCAL names). Taken as the reporting pass
    // starts; the output pass keeps it.
    SymbolRows RowsOfPassBefore;
};

// A label defined a second time: where, so that the message can name the file it is in.
struct DuplicateLabel {
    uint32_t line = 0; // counted from 1, within its file
    std::string file;
    std::string name;
    bool operator==(const DuplicateLabel&) const = default;
};

// Where the program's assembler text defines a name: a line of the program (its index in the line
// store, and its line and file as a message names them), or a line of an assembler file it includes,
// whose names the compiler reads before the program's lines.
struct AssemblerDefinition {
    uint32_t lineIndex = 0;
    uint32_t line = 0; // counted from 1, within its file
    std::string file;
    bool included = false;
};

struct LabelTable {
    static constexpr size_t Capacity = 1000;
    static constexpr size_t DuplicateCapacity = 200;
    static constexpr size_t MaxNameLength = 32;
    LabelNames names;                          // in definition order, filled in pass 1
    std::vector<DuplicateLabel> DuplicateLabels; // in the order met in pass 1
    // The names the program's own assembler text may define (the first word of each line of an ASM
    // block, a #DEFINE's name), filled in pass 1: a CALL may name any of them.
    LabelNames AssemblerNames;
    // Those of them that label program memory (a name in the first column or before a colon that
    // names no value or macro): GOTO, GOSUB and every statement that jumps may name them.
    LabelNames AssemblerLabels;
    // Those of them that name an assembler macro (name MACRO): an @ line that names one invokes it.
    LabelNames AssemblerMacros;
    // The labels that stand in a macro's body, with the macro's name (from pass 2 on): the assembler
    // writes them only where the macro is called.
    std::map<std::string, std::string, std::less<>> MacroBodyLabels;
    // The #LOCAL names of each macro's body, with the macro's name (from pass 2 on): the assembler
    // knows them only inside each expansion of that body.
    std::map<std::string, std::string, std::less<>> MacroLocalNames;
    // The program hands the assembler a file of its own (#INCLUDE): the names it defines are unknown.
    bool AssemblerFileIncluded = false;
    // The names the program's assembler text defines for the whole program (a label, an EQU, SET or
    // = name, a cblock's, a VARIABLE's or CONSTANT's, a MACRO's, a #DEFINE's), each with the first
    // place that defines it, filled in pass 1: a declaration of the program with the same name would
    // be a second definition to the assembler.
    std::map<std::string, AssemblerDefinition, std::less<>> AssemblerDefinitions;
    // Those of them a #define gives a text (a #DEFINE, a DEFINE line, a DECLARE of no option the
    // compiler knows), filled in pass 1: the assembler puts the text in place of every later use of
    // the name, so that the name can have no other definition.
    LabelNames AssemblerDefineNames;
    // The lines (line store indexes) of each #UNDEFINE, by name, filled in pass 1: a #define of the
    // name after one of them is a new definition, not a second one.
    std::map<std::string, std::vector<uint32_t>, std::less<>> AssemblerUndefines;
    // The parameters of the macros the assembler text defines: names of their bodies alone, written
    // in one spelling there as every name of the program is.
    LabelNames AssemblerParameters;
};

// One line of the program as the GOSUB nesting reads it: the word it starts with, what the line
// starts (a label, a macro's body, the end of a macro's body), the other words it names, and the
// labels its GOSUBs call.
struct FlowLine {
    enum class Starts : uint8_t { Nothing, Label, Macro, MacroEnd };
    std::string head;
    Starts starts = Starts::Nothing;
    std::vector<std::string> names;
    std::vector<std::string> calls;
};

// How deep the program's GOSUBs nest, for the 12-bit core's software return stack: the lines are
// kept in pass 1 and read for their flow once, when pass 2 knows the device has that core, so that
// every later pass declares the same stack entries.
struct GosubNesting {
    std::vector<std::string> lineTexts;
    // A handler that runs from every statement (ON DEBUG): its GOSUBs may stand on any level.
    bool everywhere = false;
    uint32_t StackEntries = 4;
    // The program's own text nests its GOSUBs deeper than the stack holds; told once, in the last pass.
    bool Overflows = false;
    bool OverflowTold = false;
};

// One stretch of the program's code between two of its labels (or from a macro body's start), as
// far as the handlers' work goes: what its instructions change, and where control goes from it. A
// handler's code is every stretch its label reaches through jumps, fall-through and macro bodies:
// a second part after its first CONTEXT RESTORE, reached by GOTO or BRANCH, is its code as much as
// the lines after its label.
struct HandlerFlowStretch {
    std::string key; // the label, "" for the program's start, a macro's name after kMacroStretchMark
    std::vector<std::string> found{};                // work bytes and held registers, in the order first met
    std::vector<bool LibraryRequests::*> routines{}; // the library routines its code requests
    std::vector<std::string> jumps{};  // labels control goes on to: jumps, and the label it runs on into
    std::vector<std::string> calls{};  // labels it calls with GOSUB or CALL, which come back
    std::vector<std::string> macros{}; // the macros whose bodies it expands
    bool runsOn = true;              // control reaches its end (no GOTO, RETURN, END or restore stopped it)
};

// What the code of each hardware interrupt handler changes among the compiler's work bytes and the
// registers that compiled code holds values in across instructions (PCLATH, FSR, the table pointer
// and latch, PROD). The interrupted code may be in the middle of using any of them, so the context
// save keeps a copy of each. Handler 0 is the 14-bit core's handler and the 16-bit core's
// high-priority one, handler 1 the low-priority one.
//
// The save is written before the handler's code (at its CONTEXT SAVE, or in the library's interrupt
// entry) and the restore may stand in the middle of it (an IF ... THEN CONTEXT RESTORE): both are
// written from what the pass before found, which every later pass finds again. Each pass records
// every stretch of the program; at its end, the stretches each handler reaches make what it changes.
struct HandlerWorkBytes {
    static constexpr size_t Handlers = 2;
    // Reach bits of a stretch: run by handler 0, by handler 1, by the main program.
    static constexpr uint8_t MainReach = 4;
    bool active = false;  // the program has a hardware handler: stretches are recorded
    bool paused = false;  // inside a CONTEXT SAVE or RESTORE, whose moves are no work of the handler
    bool calling = false; // the labels noted are a GOSUB's or CALL's
    std::vector<HandlerFlowStretch> stretches; // this pass, in the order of the program
    size_t current = 0;                        // the stretch being compiled
    std::array<std::string, Handlers> labels;  // each handler's label this pass, empty while undeclared
    // What the pass before found: each handler's bytes and routines, and every stretch's reach bits.
    std::array<std::vector<std::string>, Handlers> settled;
    std::vector<bool LibraryRequests::*> routinesSettled;
    std::unordered_map<std::string, uint8_t> reachSettled;
};

struct MacroEntry {
    std::string name;
    bool used = false;       // MacroUsedFlags
    // A statement outside every body calls it, or calls a macro whose body reaches it: the assembler
    // writes its body somewhere, and with it the body's labels.
    bool expanded = false;
    uint8_t returnType = 0;  // MacroReturnTypes
    std::vector<std::string> calls{}; // the macros its body calls, as far as compiled
    // Known once its definition is compiled: where it stands (CurrentLineIndex) and how many
    // parameters it names.
    std::optional<uint32_t> definitionLine{};
    std::optional<uint32_t> parameterCount{};
    std::optional<uint64_t> firstCall{}; // the place of its first call: CurrentLineIndex and LinePos
    bool givesValue = false; // its body holds a RETURN_ form
};

struct MacroTable {
    static constexpr size_t Capacity = 300;
    std::vector<MacroEntry> entries;
    uint8_t MacroReturnType = 0; // of the macro last found by FindMacro
    std::string Defining;        // the macro whose body is being compiled, empty outside one
    std::vector<std::string> DefiningParameters; // that macro's parameter names
    std::vector<std::string> DrawnLabels;        // the generated labels drawn while compiling that body
    uint32_t BodyLoopDepth = 0;                  // StatementLoopDepth of that body's own statements
    std::string ExitLabel;                       // that body's end, once an EXITM inside a block needs it
};
