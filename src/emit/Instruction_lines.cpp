#include "emit/Instruction_lines.h"

#include <algorithm>
#include <array>
#include <string>

#include "Compiler.h"
#include "emit/Labels.h"
#include "frontend/Messages.h"

namespace {

struct PicInstruction {
    Pic op;
    std::string_view mnemonic;
    bool skips; // the next instruction runs only on one outcome
    // The 16-bit core lacks Movfw, Rlf and Rrf: its own instruction that does the same, and the
    // operand that instruction adds (Movf reg,W). Empty: the row's own mnemonic on every core.
    std::string_view core16 = {};
    std::string_view core16Operand = {};
};

constexpr std::array<PicInstruction, static_cast<size_t>(Pic::Count)> kInstructions = {{
    {Pic::Addwf, "Addwf", false},   {Pic::Andwf, "Andwf", false},   {Pic::Comf, "Comf", false},
    {Pic::Decf, "Decf", false},     {Pic::Decfsz, "Decfsz", true},  {Pic::Incf, "Incf", false},
    {Pic::Incfsz, "Incfsz", true},  {Pic::Iorwf, "Iorwf", false},   {Pic::Movf, "Movf", false},
    {Pic::Rlf, "Rlf", false, "Rlcf"}, {Pic::Rrf, "Rrf", false, "Rrcf"}, {Pic::Subwf, "Subwf", false},
    {Pic::Swapf, "Swapf", false},   {Pic::Xorwf, "Xorwf", false},   {Pic::Addwfc, "Addwfc", false},
    {Pic::Subwfb, "Subwfb", false}, {Pic::Subfwb, "Subfwb", false}, {Pic::Infsnz, "Infsnz", true},
    {Pic::Clrf, "Clrf", false},     {Pic::Movwf, "Movwf", false},   {Pic::Setf, "Setf", false},
    {Pic::Mulwf, "Mulwf", false},   {Pic::Tstfsz, "Tstfsz", true},  {Pic::Cpfseq, "Cpfseq", true},
    {Pic::Cpfsgt, "Cpfsgt", true},  {Pic::Cpfslt, "Cpfslt", true},  {Pic::Movff, "Movff", false},
    {Pic::Bcf, "Bcf", false},       {Pic::Bsf, "Bsf", false},       {Pic::Btfsc, "Btfsc", true},
    {Pic::Btfss, "Btfss", true},    {Pic::Btg, "Btg", false},       {Pic::Addlw, "Addlw", false},
    {Pic::Andlw, "Andlw", false},   {Pic::Iorlw, "Iorlw", false},   {Pic::Movlw, "Movlw", false},
    {Pic::Retlw, "Retlw", false},   {Pic::Sublw, "Sublw", false},   {Pic::Xorlw, "Xorlw", false},
    {Pic::Mullw, "Mullw", false},   {Pic::Movlb, "Movlb", false},   {Pic::Lfsr, "Lfsr", false},
    {Pic::Clrw, "Clrw", false},     {Pic::Clrwdt, "Clrwdt", false}, {Pic::Nop, "Nop", false},
    {Pic::Option, "Option", false}, {Pic::Retfie, "Retfie", false}, {Pic::Return, "Return", false},
    {Pic::Tris, "Tris", false},     {Pic::Goto, "Goto", false},     {Pic::Bra, "Bra", false},
    {Pic::Bc, "Bc", false},         {Pic::Bnc, "Bnc", false},       {Pic::Bz, "Bz", false},
    {Pic::Bnz, "Bnz", false},       {Pic::Movfw, "Movfw", false, "Movf", ",W"},   {Pic::Clrc, "Clrc", false},
    {Pic::Setc, "Setc", false},     {Pic::Clrdc, "Clrdc", false},   {Pic::Setdc, "Setdc", false},
    {Pic::Clrz, "Clrz", false},     {Pic::Setz, "Setz", false},     {Pic::Skpc, "Skpc", true},
    {Pic::Skpnc, "Skpnc", true},    {Pic::Skpdc, "Skpdc", true},    {Pic::Skpndc, "Skpndc", true},
    {Pic::Skpz, "Skpz", true},      {Pic::Skpnz, "Skpnz", true},
}};

constexpr bool TableInEnumOrder() {
    for (size_t k = 0; k < kInstructions.size(); ++k)
        if (static_cast<size_t>(kInstructions[k].op) != k) return false;
    return true;
}
static_assert(TableInEnumOrder(), "kInstructions must list the instructions in the order of Pic");

const PicInstruction& Info(Pic op) { return kInstructions[static_cast<size_t>(op)]; }

// The device include of the 16-bit core defines movfw, rlf and rrf as macros, but the line names the
// instruction they expand to: see EmitInstructionLine.
bool WrittenAsCore16(const Compiler& c, const PicInstruction& row) { return c.device.core == Core::Bits18 && !row.core16.empty(); }

char LowerLetter(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Two words with the same letters, in any case.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerLetter(x) == LowerLetter(y); });
}

size_t LetterHash(std::string_view word) {
    size_t hash = 0;
    for (const char ch : word) hash = hash * 31 + static_cast<unsigned char>(LowerLetter(ch));
    return hash;
}

// Four times the mnemonics, so that a run of taken slots stays short.
constexpr size_t kMnemonicSlots = 4 * static_cast<size_t>(Pic::Count);

void WriteCountedLine(Compiler& c, std::string_view text) {
    ++c.out.InstructionsWritten;
    EmitAsmLine(c, text);
}

// Records the skip line just written; bankFree tells that it reads a register reachable from any
// bank, so lines may be moved ahead of it.
void NoteSkipWritten(Compiler& c, bool bankFree) {
    auto& out = c.out;
    auto& skip = out.LastSkip;
    // A skip written right after another is the instruction the first one guards: both must stay
    // together, and anything placed ahead goes ahead of the first.
    const bool guardedByPrevious = skip.lineAfter + 1 == out.LinesWritten;
    if (guardedByPrevious) {
        skip.bankFree = skip.bankFree && bankFree;
    } else {
        skip.chainStart = out.asmlist.empty() ? 0 : out.asmlist.size() - 1;
        skip.bankFree = bankFree;
    }
    skip.lineAfter = out.LinesWritten;
}

} // namespace

bool IsSkip(Pic op) { return Info(op).skips; }

namespace {

// The row of the mnemonic word, in any case; none when no row has it.
const PicInstruction* FindInstruction(std::string_view word) {
    // Asked for every line of the assembler text: the rows in a table of slots by a hash of their
    // letters in any case, made once, so that a word costs one hash and one comparison.
    struct Slot {
        std::string_view mnemonic;
        const PicInstruction* row = nullptr;
    };
    static const auto slots = [] {
        std::array<Slot, kMnemonicSlots> table{};
        const auto place = [&](std::string_view mnemonic, const PicInstruction& row) {
            size_t slot = LetterHash(mnemonic) % kMnemonicSlots;
            while (table[slot].row) slot = (slot + 1) % kMnemonicSlots;
            table[slot] = {mnemonic, &row};
        };
        for (const PicInstruction& row : kInstructions) place(row.mnemonic, row);
        // Rlcf and Rrcf, the lines of Rlf and Rrf on the 16-bit core (Movf has its own row).
        for (const PicInstruction& row : kInstructions)
            if (!row.core16.empty() && row.core16Operand.empty()) place(row.core16, row);
        return table;
    }();
    for (size_t slot = LetterHash(word) % kMnemonicSlots; slots[slot].row; slot = (slot + 1) % kMnemonicSlots)
        if (SameLetters(word, slots[slot].mnemonic)) return slots[slot].row;
    return nullptr;
}

} // namespace

bool IsInstructionMnemonic(std::string_view word) { return FindInstruction(word) != nullptr; }

bool IsSkipMnemonic(std::string_view word) {
    const PicInstruction* row = FindInstruction(word);
    return row != nullptr && row->skips;
}

namespace {

// Jumps and returns, and whether they are always taken where no skip guards them.
enum class Transfer : uint8_t { None, Conditional, Always };

Transfer TransferOf(Pic op) {
    switch (op) {
    case Pic::Goto:
    case Pic::Bra:
    case Pic::Return:
    case Pic::Retlw:
    case Pic::Retfie: return Transfer::Always;
    case Pic::Bc:
    case Pic::Bnc:
    case Pic::Bz:
    case Pic::Bnz: return Transfer::Conditional;
    default: return Transfer::None;
    }
}

// The transfer just written: its target is noted with the bank it leaves with.
void NoteTransfer(Compiler& c, Transfer transfer, bool guarded, std::string_view target) {
    if (transfer != Transfer::None) NoteTransferWritten(c, target, transfer == Transfer::Always && !guarded);
}

} // namespace

void WriteInstruction(Compiler& c, Pic op, std::string_view operands, bool bankFree) {
    if (c.out.listeners.instructionWritten) {
        const ImplicitWrite also = op == Pic::Mulwf || op == Pic::Mullw ? ImplicitWrite::Product : op == Pic::Lfsr ? ImplicitWrite::Fsr : ImplicitWrite::None;
        c.out.listeners.instructionWritten(c, also, operands);
    }
    const bool guarded = SkipIsPending(c);
    // Only pass 4 keeps the line: the other passes count it without making its text.
    if (c.PassNumber != PassKind::WriteOutput) {
        WriteCountedLine(c, {});
    } else {
        const PicInstruction& row = Info(op);
        const bool core16 = WrittenAsCore16(c, row);
        std::string line = "\t" + std::string(core16 ? row.core16 : row.mnemonic);
        if (!operands.empty()) line += " " + std::string(operands);
        if (core16) line += row.core16Operand;
        WriteCountedLine(c, line);
    }
    if (IsSkip(op)) NoteSkipWritten(c, bankFree);
    NoteTransfer(c, TransferOf(op), guarded, operands);
}

void WriteSkipLine(Compiler& c, std::string_view text, bool bankFree) {
    WriteCountedLine(c, text);
    NoteSkipWritten(c, bankFree);
}

namespace {

// The device include's macros of the 16-bit core that expand to one instruction, and that
// instruction. gpasm spends longer on each macro call the more calls came before it: a program of
// 4,000 lines, with a few thousand such calls, took twenty times as long to assemble as the same
// instructions written out. The instruction assembles to the same words.
struct Core16Macro {
    std::string_view macro;
    std::string_view instruction;
};
constexpr Core16Macro kCore16Macros[] = {{"F@Call", "Call"}, {"F@Jump", "Goto"}, {"Go@to", "Goto"}};

// The jumps written as a word and an operand: the paging and 16-bit jump macros (G@oto jumps only
// when the overflow flag is set) and the 16-bit core's branches on a flag.
Transfer TransferOf(std::string_view word) {
    for (const std::string_view always : {"F@Jump", "Go@to", "Goto", "Bra"})
        if (word == always) return Transfer::Always;
    for (const std::string_view conditional : {"G@oto", "Bc", "Bnc", "Bz", "Bnz", "Bov", "Bnov", "Bn", "Bnn"})
        if (word == conditional) return Transfer::Conditional;
    return Transfer::None;
}

void WriteInstructionLine(Compiler& c, std::string_view word, std::string_view operand) {
    if (c.device.core == Core::Bits18)
        for (const Core16Macro& macro : kCore16Macros)
            if (macro.macro == word) {
                word = macro.instruction;
                break;
            }
    WriteCountedLine(c, "\t" + std::string(word) + " " + std::string(operand));
}

} // namespace

void EmitInstructionLine(Compiler& c, std::string_view word, std::string_view operand) {
    const Transfer transfer = TransferOf(word);
    const bool guarded = SkipIsPending(c);
    WriteInstructionLine(c, word, operand);
    NoteTransfer(c, transfer, guarded, operand);
}

bool SkipIsPending(const Compiler& c) { return c.out.LastSkip.lineAfter == c.out.LinesWritten; }

void RefuseSequenceAfterSkip(Compiler& c, std::string_view what) {
    if (SkipIsPending(c)) ReportError(c, 1, "Internal error: " + std::string(what) + " cannot follow a skip instruction");
}

WriteAheadMark MarkWriteAhead(const Compiler& c) { return {c.out.asmlist.size(), c.out.LinesWritten, c.out.InstructionsWritten}; }

void MoveAheadOfPendingSkip(Compiler& c, const WriteAheadMark& mark) {
    auto& out = c.out;
    const size_t first = mark.firstLine;
    if (out.LinesWritten == mark.lines) return;
    auto& skip = out.LastSkip;
    // On provisional addresses a work byte may stand in another bank than the one it gets: the
    // pass runs again on the settled layout, where the check counts. Reporting here would cut the
    // statement short and leave the rest of the pass undeclared.
    if (!skip.bankFree && out.InstructionsWritten != mark.instructions && !(c.out.listeners.layoutProvisional && c.out.listeners.layoutProvisional(c)))
        ReportError(c, 1, "Internal error: a RAM bank change would separate a skip from the instruction it guards");
    if (skip.chainStart <= first && first <= out.asmlist.size()) {
        const auto begin = out.asmlist.begin();
        std::rotate(begin + static_cast<std::ptrdiff_t>(skip.chainStart), begin + static_cast<std::ptrdiff_t>(first), out.asmlist.end());
        skip.chainStart += out.asmlist.size() - first;
    }
    skip.lineAfter = out.LinesWritten;
}

void ForgetPendingSkip(Compiler& c) { c.out.LastSkip = SkipRecord{}; }
