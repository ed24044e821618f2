#include "emit/Instruction_lines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Variable_arranger.h"

namespace {

bool IsOperandNameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '#' || ch == '@'; }

// An instruction of an interrupt handler: the registers it names, and those it changes without
// naming them (the product of a multiply, the FSR that Lfsr loads or an indirect access moves).
void NoteHandlerOperands(Compiler& c, Pic op, std::string_view operands) {
    if (op == Pic::Mulwf || op == Pic::Mullw) {
        NoteHandlerRegister(c, "PRODL");
        NoteHandlerRegister(c, "PRODH");
    }
    const auto noteFsr = [&](char number) {
        NoteHandlerRegister(c, std::string("FSR") + number + "L");
        NoteHandlerRegister(c, std::string("FSR") + number + "H");
    };
    if (op == Pic::Lfsr && !operands.empty()) noteFsr(operands.front());
    for (size_t at = 0; at < operands.size();) {
        if (!IsOperandNameChar(operands[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < operands.size() && IsOperandNameChar(operands[end])) ++end;
        const std::string_view name = operands.substr(at, end - at);
        at = end;
        if (std::isdigit(static_cast<unsigned char>(name.front()))) continue;
        for (const std::string_view moving : {"POSTINC", "POSTDEC", "PREINC"})
            if (name.size() == moving.size() + 1 && name.starts_with(moving)) noteFsr(name.back());
        NoteHandlerRegister(c, name);
    }
}

struct PicInstruction {
    Pic op;
    std::string_view mnemonic;
    bool skips; // the next instruction runs only on one outcome
};

constexpr std::array<PicInstruction, static_cast<size_t>(Pic::Count)> kInstructions = {{
    {Pic::Addwf, "Addwf", false},   {Pic::Andwf, "Andwf", false},   {Pic::Comf, "Comf", false},
    {Pic::Decf, "Decf", false},     {Pic::Decfsz, "Decfsz", true},  {Pic::Incf, "Incf", false},
    {Pic::Incfsz, "Incfsz", true},  {Pic::Iorwf, "Iorwf", false},   {Pic::Movf, "Movf", false},
    {Pic::Rlf, "Rlf", false},       {Pic::Rrf, "Rrf", false},       {Pic::Subwf, "Subwf", false},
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
    {Pic::Bnz, "Bnz", false},       {Pic::Movfw, "Movfw", false},   {Pic::Clrc, "Clrc", false},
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

// The 16-bit core has no Movfw, Rlf or Rrf: the device include defines them as macros, in lower
// case, and gpasm finds a macro only by the exact letters of its definition.
std::string_view Mnemonic(const Compiler& c, Pic op) {
    if (c.device.core == Core::Bits18) {
        if (op == Pic::Movfw) return "movfw";
        if (op == Pic::Rlf) return "rlf";
        if (op == Pic::Rrf) return "rrf";
    }
    return Info(op).mnemonic;
}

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
    static const auto slots = [] {
        std::array<const PicInstruction*, kMnemonicSlots> table{};
        for (const PicInstruction& row : kInstructions) {
            size_t slot = LetterHash(row.mnemonic) % kMnemonicSlots;
            while (table[slot]) slot = (slot + 1) % kMnemonicSlots;
            table[slot] = &row;
        }
        return table;
    }();
    for (size_t slot = LetterHash(word) % kMnemonicSlots; slots[slot]; slot = (slot + 1) % kMnemonicSlots)
        if (SameLetters(word, slots[slot]->mnemonic)) return slots[slot];
    return nullptr;
}

} // namespace

bool IsInstructionMnemonic(std::string_view word) { return FindInstruction(word) != nullptr; }

bool IsSkipMnemonic(std::string_view word) {
    const PicInstruction* row = FindInstruction(word);
    return row != nullptr && row->skips;
}

void WriteInstruction(Compiler& c, Pic op, std::string_view operands, bool bankFree) {
    if (RecordingHandler(c) >= 0) NoteHandlerOperands(c, op, operands);
    // Only pass 4 keeps the line: the other passes count it without making its text.
    if (c.PassNumber != PassKind::WriteOutput) {
        WriteCountedLine(c, {});
    } else {
        std::string line = "\t" + std::string(Mnemonic(c, op));
        if (!operands.empty()) line += " " + std::string(operands);
        WriteCountedLine(c, line);
    }
    if (IsSkip(op)) NoteSkipWritten(c, bankFree);
}

void WriteSkipLine(Compiler& c, std::string_view text, bool bankFree) {
    WriteCountedLine(c, text);
    NoteSkipWritten(c, bankFree);
}

void EmitInstructionLine(Compiler& c, std::string_view word, std::string_view operand) {
    WriteCountedLine(c, "\t" + std::string(word) + " " + std::string(operand));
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
    if (!skip.bankFree && out.InstructionsWritten != mark.instructions && !LayoutIsProvisional(c))
        ReportError(c, 1, "Internal error: a RAM bank change would separate a skip from the instruction it guards");
    if (skip.chainStart <= first && first <= out.asmlist.size()) {
        const auto begin = out.asmlist.begin();
        std::rotate(begin + static_cast<std::ptrdiff_t>(skip.chainStart), begin + static_cast<std::ptrdiff_t>(first), out.asmlist.end());
        skip.chainStart += out.asmlist.size() - first;
    }
    skip.lineAfter = out.LinesWritten;
}

void ForgetPendingSkip(Compiler& c) { c.out.LastSkip = SkipRecord{}; }
