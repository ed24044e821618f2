#include "statements/Jumps.h"
#include "statements/Mnemonics.h"

#include <array>
#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "operators/Integer_addition.h"
#include "operators/Integer_subtraction.h"
#include "statements/Mnemonic_operand.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/Symbol_tables.h"

namespace {

enum class Cores : uint8_t {
    All,
    Not12,              // error 11 on the 12-bit core, before the operand is read
    Not16,              // refused on the 16-bit core, which has no such instruction
    Only16,             // error 16 on the 12- and 14-bit cores, before the operand is read
    Only16OperandFirst, // error 16 after the operand, so the operand's own errors come first
};

struct MnemonicRow;
using MnemonicHandler = void (*)(Compiler&, const MnemonicRow&);

struct MnemonicRow {
    std::string_view word;
    MnemonicHandler compile;
    std::string_view text;  // the instruction as written out, or the whole fixed line
    Cores cores = Cores::All;
    std::string_view other; // what the 12- and 14-bit cores get instead, where that differs
    void (*emit)(Compiler&, std::string_view) = nullptr;
};

bool ReachableInBank0(Compiler& c, const std::string& var);

// A skip is recorded as one, so that a GOTO, CALL or GOSUB on the next line is written as the one
// instruction the skip passes over, its page bits set ahead of the skip. What goes ahead of it there
// is the return to bank 0 that every jump and call makes: the skip still reads its register right
// when that register is reachable in bank 0, which is where the program's own code names it.
// The operand goes to the assembler as the program wrote it, so the line is the program's own text.
void WriteLine(Compiler& c, std::string_view mnemonic, std::string_view operand) {
    const std::string text = "\t" + std::string(mnemonic) + " " + std::string(operand);
    const size_t from = c.out.asmlist.size();
    if (!IsSkipMnemonic(mnemonic))
        EmitAsmLine(c, text);
    else
        WriteSkipLine(c, text, ReachableInBank0(c, std::string(operand.substr(0, operand.find(',')))));
    NoteProgramTextLines(c, from);
}

// A fixed line: the mnemonic and its operands.
void WriteFixedLine(Compiler& c, std::string_view line) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return EmitAsmLine(c, "\t" + std::string(line));
    WriteLine(c, line.substr(0, blank), line.substr(blank + 1));
}

// After an operand read first: false, after error 16, when the statement needs the 16-bit core.
bool AcceptedAfterOperand(Compiler& c, const MnemonicRow& row) {
    if (row.cores != Cores::Only16OperandFirst || c.device.core == Core::Bits18) return true;
    ReportError(c, 16, row.word);
    return false;
}

// The destination letter after an F,d operand: W or 0 give ",W", anything else ",F". A statement
// end is left for the statement loop.
std::string ReadDestinationSuffix(Compiler& c) {
    const char ch = PeekNonBlank(c);
    if (ch == '\0' || ch == ' ' || IsStatementEndChar(ch)) return ",F";
    ++c.cur.LinePos;
    return ch == 'W' || ch == '0' ? ",W" : ",F";
}

// The rest of the statement as typed, as a jump target; an empty one is a syntax error.
bool ReadTarget(Compiler& c, std::string& target) {
    target = ReadStatementText(c);
    while (!target.empty() && (target.back() == ' ' || target.back() == '\t')) target.pop_back();
    if (!target.empty()) {
        CheckTargetText(c, target);
        return true;
    }
    ReportError(c, 2, "");
    return false;
}

std::string_view CoreText(const Compiler& c, const MnemonicRow& row) { return c.device.core == Core::Bits18 || row.other.empty() ? row.text : row.other; }

void FileWithDestination(Compiler& c, const MnemonicRow& row) {
    ParseMnemonicOperand(c, 1);
    const std::string reg = c.cur.TokenBuffer;
    WriteLine(c, CoreText(c, row), reg + ReadDestinationSuffix(c));
}

// A file register alone; row.other holds a fixed suffix (",W" for MOVFW, ",F" for TSTF).
void FileRegister(Compiler& c, const MnemonicRow& row) {
    ParseMnemonicOperand(c, 1);
    if (!AcceptedAfterOperand(c, row)) return;
    WriteLine(c, row.text, c.cur.TokenBuffer + std::string(row.other));
}

void RegisterAndBit(Compiler& c, const MnemonicRow& row) {
    ParseMnemonicOperand(c, 2);
    if (!AcceptedAfterOperand(c, row)) return;
    WriteLine(c, row.text, c.cur.TokenBuffer);
}

void LiteralThroughEmitter(Compiler& c, const MnemonicRow& row) {
    ParseMnemonicOperand(c, 0);
    if (!AcceptedAfterOperand(c, row)) return;
    row.emit(c, c.cur.TokenBuffer);
}

// MOVLB's bank number: the 16-bit core's BSR takes four bits.
void BankLiteral(Compiler& c, const MnemonicRow& row) {
    ParseMnemonicLiteral(c, kBankLiteral);
    if (!AcceptedAfterOperand(c, row)) return;
    WriteLine(c, row.text, c.cur.TokenBuffer);
}

void BareThroughEmitter(Compiler& c, const MnemonicRow& row) { row.emit(c, {}); }

void FixedLine(Compiler& c, const MnemonicRow& row) { WriteFixedLine(c, row.text); }

void TargetLine(Compiler& c, const MnemonicRow& row) {
    std::string target;
    if (ReadTarget(c, target)) WriteLine(c, CoreText(c, row), target);
}

void RelativeCall(Compiler& c, const MnemonicRow& row) {
    std::string target;
    if (!ReadTarget(c, target)) return;
    if (c.device.core != Core::Bits18) ReportWarning(c, 1, "RCALL only for use with 16-bit core devices. Using standard CALL instead");
    WriteLine(c, CoreText(c, row), target);
}

// BC, BNC, BZ, BNZ, BDC and BNDC. The 16-bit core has the first four as instructions; elsewhere,
// and for the digit-carry pair, which the 16-bit core lacks, a skip on the flag and a Goto.
void ConditionalBranch(Compiler& c, const MnemonicRow& row) {
    const bool digitCarry = row.word == "BDC" || row.word == "BNDC";
    if (c.device.core == Core::Bits18 && !digitCarry) return TargetLine(c, row);
    ReportWarning(c, 30, row.word);
    WriteFixedLine(c, row.other);
    // A label of the program is jumped to as GOTO jumps, its page set ahead of the skip; any other
    // target ($ + 3 ...) is written as typed.
    const uint32_t start = c.cur.LinePos;
    const std::string label = ReadDottedWord(c);
    if (!label.empty() && IsStatementEndChar(PeekNonBlank(c)) && FindLabel(c, 0, label)) return EmitJump(c, label);
    c.cur.LinePos = start;
    CompileBranchTarget(c);
}

void SetRegister(Compiler& c, const MnemonicRow&) {
    ParseMnemonicOperand(c, 1);
    const std::string reg = c.cur.TokenBuffer;
    if (c.device.core == Core::Bits18) return WriteLine(c, "Setf", reg);
    ReportWarning(c, 30, "SETF");
    WriteLine(c, "Clrf", reg);
    WriteLine(c, "Decf", reg + ",F");
}

// RETFIE FAST (or 1) also restores W, STATUS and BSR from the 16-bit core's shadow registers;
// RETFIE 0 is the plain return. The other cores have no shadow registers.
void ReturnFromInterrupt(Compiler& c, const MnemonicRow& row) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, row.word);
    const std::string mode = PeekDottedWord(c);
    const bool fast = mode == "FAST" || mode == "1";
    if (!fast && mode != "0") return EmitRetfie(c);
    if (c.device.core != Core::Bits18) return ReportError(c, 16, "RETFIE " + mode);
    ReadDottedWord(c);
    if (fast) return EmitAsmLine(c, "\tRetfie 1");
    EmitRetfie(c);
}

void LoadPointer(Compiler& c, const MnemonicRow&) {
    if (c.device.LfsrAllowed != 1) return ReportError(c, 1, "LFSR mnemonic not supported on this device");
    ReadWord(c);
    const std::string word = c.cur.TokenBuffer;
    if (word.empty()) return ReportError(c, 15, "");
    // The instruction's two pointer bits name FSR0 to FSR2: one of those names (the assembler's
    // header gives them as 0 to 2), or a constant.
    std::string pointer = word;
    if (word != "FSR0" && word != "FSR1" && word != "FSR2") {
        const Operand operand = ResolveOperand(c, 1, word);
        if (operand.type != TypeConstant)
            return ReportError(c, 1, "LFSR's first operand names the pointer: 0, 1 or 2 (FSR0, FSR1 or FSR2), not " + word);
        pointer = operand.asmName;
        if (!kLfsrPointer.Holds(static_cast<int32_t>(ReadNumericLiteral(pointer).value))) return ReportConstantOutside(c, word, kLfsrPointer);
    }
    if (!ExpectComma(c)) return;
    ParseMnemonicLiteral(c, kLfsrAddress);
    WriteLine(c, "Lfsr", pointer + "," + c.cur.TokenBuffer);
}

bool ReadMoveWord(Compiler& c, std::string& word) {
    word = ReadDottedWord(c);
    if (!word.empty()) return true;
    ReportError(c, 15, "");
    return false;
}

// MOVFF's operands are file registers as any mnemonic's (a one-letter variable is "_X" for the
// assembler, a part such as X.BYTE1 is XH, an array its first element).
void MoveFileToFile(Compiler& c, const MnemonicRow&) {
    std::string sourceWord, destinationWord;
    if (!ReadMoveWord(c, sourceWord)) return;
    const std::string source = FileRegisterText(c, sourceWord);
    if (source.empty() || !ExpectComma(c)) return;
    if (!ReadMoveWord(c, destinationWord)) return;
    if (destinationWord == "PCL" || destinationWord == "TOSL" || destinationWord == "TOSH" || destinationWord == "TOSU")
        return ReportError(c, 1, "PCL, TOSL, TOSH, or TOSU cannot be a destination of MOVFF");
    const std::string destination = FileRegisterText(c, destinationWord);
    if (destination.empty()) return;
    if (c.device.core == Core::Bits18) return WriteLine(c, "Movff", source + "," + destination);
    ReportWarning(c, 30, "MOVFF will effect WREG, and");
    WriteLine(c, "Movfw", source);
    WriteLine(c, "Movwf", destination);
}

// The table pointer's four modes: read or write at it, then step it on or back, or step it on first.
void TableAccess(Compiler& c, const MnemonicRow& row) {
    auto& cur = c.cur;
    std::string operand;
    while (cur.LinePos < cur.LineLength && !IsStatementEndChar(cur.Here())) {
        const char ch = cur.LineText[cur.LinePos++];
        if (ch != ' ' && ch != '\t') operand += ch;
    }
    if (operand.empty()) return ReportError(c, 15, "");
    if (operand != "*" && operand != "*+" && operand != "*-" && operand != "+*")
        return ReportError(c, 1, std::string(row.word) + " takes *, *+, *- or +* (the table pointer's mode), not " + operand);
    WriteLine(c, row.text, operand);
}

void SkipNext(Compiler& c, const MnemonicRow&) {
    if (c.device.core == Core::Bits18) return EmitAsmLine(c, "\tBra $ + 4");
    // A Goto takes the upper bits of its target from PCLATH, which may hold another code page
    // (after a call into it, or a jump to it not taken). PCLATH bit 7 is not implemented and reads
    // 0, so testing it skips the next word on any page, in the Goto's two cycles.
    if (c.device.core == Core::Bits14 && c.device.CodePageCount > 1) return EmitBtfscNoBank(c, "PCLATH", 7);
    EmitGoto(c, "$ + 2");
}

void BranchToRest(Compiler& c, const MnemonicRow&) { CompileBranchTarget(c); }
// TRIS port: W to the port's direction register.
void TrisOfPort(Compiler& c, const MnemonicRow&) {
    const std::string port = ReadDottedWord(c);
    if (port.empty()) return ReportError(c, 15, "");
    // A port the device does not have is reported here, not left to the assembler; a constant
    // gives its number.
    const std::optional<Operand> operand = ResolveReportedOperand(c, port);
    if (!operand) return;
    EmitTris(c, operand->type == TypeConstant ? operand->asmName : port);
}

// A jump to a label of the program from any page, with the bank reset of every jump.
void LongJump(Compiler& c, const MnemonicRow& row) {
    ReadWord(c);
    const std::string label = c.cur.TokenBuffer;
    if (label.empty()) return ReportError(c, 17, "LABEL name missing from " + std::string(row.word));
    FindLabel(c, 1, label);
    EmitJump(c, label);
}

void EmitClrwWord(Compiler& c, std::string_view) { EmitClrw(c); }
// A Clrwdt the program writes is always written: the watchdog may run from a fuse the compiler never
// saw (erased fuses leave it on), and a program that clears it expects it cleared.
void EmitClrwdtWord(Compiler& c, std::string_view) { WriteInstruction(c, Pic::Clrwdt); }
void EmitNopWord(Compiler& c, std::string_view) { EmitNop(c); }
void EmitOptionWord(Compiler& c, std::string_view) { EmitOption(c); }
void EmitReturnWord(Compiler& c, std::string_view) { EmitReturn(c); }

constexpr MnemonicRow Row(std::string_view word, MnemonicHandler compile, std::string_view text, Cores cores = Cores::All,
                          std::string_view other = {}) {
    return {word, compile, text, cores, other, nullptr};
}
// A literal or operand-less instruction written through its emitter.
constexpr MnemonicRow ByEmitter(std::string_view word, MnemonicHandler compile, void (*emit)(Compiler&, std::string_view),
                                Cores cores = Cores::All) {
    return {word, compile, {}, cores, {}, emit};
}

constexpr std::array kMnemonics = {
    Row("ANDWF", FileWithDestination, "Andwf"),
    ByEmitter("ANDLW", LiteralThroughEmitter, EmitAndlw),
    Row("ADDWF", FileWithDestination, "Addwf"),
    ByEmitter("ADDLW", LiteralThroughEmitter, EmitAddlw, Cores::Not12),
    Row("BCF", RegisterAndBit, "Bcf"),
    Row("BSF", RegisterAndBit, "Bsf"),
    Row("BTFSC", RegisterAndBit, "Btfsc"),
    Row("BTFSS", RegisterAndBit, "Btfss"),
    Row("CLRF", FileRegister, "Clrf"),
    ByEmitter("CLRW", BareThroughEmitter, EmitClrwWord),
    ByEmitter("CLRWDT", BareThroughEmitter, EmitClrwdtWord),
    Row("COMF", FileWithDestination, "Comf"),
    Row("DECF", FileWithDestination, "Decf"),
    Row("DECFSZ", FileWithDestination, "Decfsz"),
    Row("INCF", FileWithDestination, "Incf"),
    Row("INCFSZ", FileWithDestination, "Incfsz"),
    ByEmitter("IORLW", LiteralThroughEmitter, EmitIorlw),
    Row("IORWF", FileWithDestination, "Iorwf"),
    ByEmitter("MOVLW", LiteralThroughEmitter, EmitMovlw),
    Row("MOVF", FileWithDestination, "Movf"),
    Row("MOVWF", FileRegister, "Movwf"),
    ByEmitter("NOP", BareThroughEmitter, EmitNopWord),
    ByEmitter("OPTION", BareThroughEmitter, EmitOptionWord, Cores::Not16),
    Row("RETFIE", ReturnFromInterrupt, "Retfie"),
    ByEmitter("RET", BareThroughEmitter, EmitReturnWord),
    ByEmitter("RETLW", LiteralThroughEmitter, EmitRetlw),
    Row("RLF", FileWithDestination, "Rlcf", Cores::All, "Rlf"),
    Row("RRF", FileWithDestination, "Rrcf", Cores::All, "Rrf"),
    ByEmitter("SUBLW", LiteralThroughEmitter, EmitSublw, Cores::Not12),
    Row("SUBWF", FileWithDestination, "Subwf"),
    Row("SWAPF", FileWithDestination, "Swapf"),
    Row("TRIS", TrisOfPort, "Tris", Cores::Not16),
    ByEmitter("XORLW", LiteralThroughEmitter, EmitXorlw),
    Row("XORWF", FileWithDestination, "Xorwf"),
    Row("SETF", SetRegister, "Setf"),
    Row("RCALL", RelativeCall, "Rcall", Cores::All, "Call"),
    Row("BRA", TargetLine, "Bra", Cores::All, "Goto"),
    Row("BN", TargetLine, "Bn", Cores::Only16),
    Row("BNN", TargetLine, "Bnn", Cores::Only16),
    Row("BOV", TargetLine, "Bov", Cores::Only16),
    Row("BNOV", TargetLine, "Bnov", Cores::Only16),
    Row("BTG", RegisterAndBit, "Btg", Cores::Only16OperandFirst),
    Row("TSTFSZ", FileRegister, "Tstfsz", Cores::Only16OperandFirst),
    ByEmitter("MULLW", LiteralThroughEmitter, EmitMullw, Cores::Only16OperandFirst),
    Row("LFSR", LoadPointer, "Lfsr", Cores::Only16),
    Row("MULWF", FileRegister, "Mulwf", Cores::Only16OperandFirst),
    Row("MOVLB", BankLiteral, "Movlb", Cores::Only16OperandFirst),
    Row("CPFSEQ", FileRegister, "Cpfseq", Cores::Only16OperandFirst),
    Row("CPFSLT", FileRegister, "Cpfslt", Cores::Only16OperandFirst),
    Row("CPFSGT", FileRegister, "Cpfsgt", Cores::Only16OperandFirst),
    Row("INFSNZ", FileWithDestination, "Infsnz", Cores::Only16),
    Row("DCFSNZ", FileWithDestination, "Dcfsnz", Cores::Only16),
    Row("RLNCF", FileWithDestination, "Rlncf", Cores::Only16),
    Row("RRNCF", FileWithDestination, "Rrncf", Cores::Only16),
    Row("RLCF", FileWithDestination, "Rlcf", Cores::All, "Rlf"),
    Row("RRCF", FileWithDestination, "Rrcf", Cores::All, "Rrf"),
    Row("ADDWFC", FileWithDestination, "Addwfc", Cores::Only16),
    Row("SUBFWB", FileWithDestination, "Subfwb", Cores::Only16),
    Row("SUBWFB", FileWithDestination, "Subwfb", Cores::Only16),
    Row("MOVFF", MoveFileToFile, "Movff"),
    Row("TBLRD", TableAccess, "Tblrd", Cores::Only16),
    Row("TBLWT", TableAccess, "Tblwt", Cores::Only16),
    Row("DAW", FixedLine, "Daw", Cores::Only16),
    Row("RESET", FixedLine, "Reset", Cores::Only16),
    Row("PUSH", FixedLine, "Push", Cores::Only16),
    Row("POP", FixedLine, "Pop", Cores::Only16),
    Row("MOVFW", FileRegister, "Movf", Cores::All, ",W"),
    Row("TSTF", FileRegister, "Movf", Cores::All, ",F"),
    Row("BC", ConditionalBranch, "Bc", Cores::All, "Btfsc STATUS,C"),
    Row("BNC", ConditionalBranch, "Bnc", Cores::All, "Btfss STATUS,C"),
    Row("BZ", ConditionalBranch, "Bz", Cores::All, "Btfsc STATUS,Z"),
    Row("BNZ", ConditionalBranch, "Bnz", Cores::All, "Btfss STATUS,Z"),
    Row("BDC", ConditionalBranch, "Bdc", Cores::All, "Btfsc STATUS,1"),
    Row("BNDC", ConditionalBranch, "Bndc", Cores::All, "Btfss STATUS,1"),
    Row("CLRC", FixedLine, "Bcf STATUS,C"),
    Row("CLRDC", FixedLine, "Bcf STATUS,1"),
    Row("CLRZ", FixedLine, "Bcf STATUS,Z"),
    Row("SETC", FixedLine, "Bsf STATUS,C"),
    Row("SETDC", FixedLine, "Bsf STATUS,1"),
    Row("SETZ", FixedLine, "Bsf STATUS,Z"),
    Row("SKIP", SkipNext, ""),
    Row("SKPC", FixedLine, "Btfss STATUS,C"),
    Row("SKPDC", FixedLine, "Btfss STATUS,1"),
    Row("SKPZ", FixedLine, "Btfss STATUS,Z"),
    Row("SKPNC", FixedLine, "Btfsc STATUS,C"),
    Row("SKPNDC", FixedLine, "Btfsc STATUS,1"),
    Row("SKPNZ", FixedLine, "Btfsc STATUS,Z"),
    Row("JUMP", BranchToRest, ""),
    Row("LGOTO", LongJump, ""),
    Row("LJUMP", LongJump, ""),
};

const MnemonicRow* FindMnemonic(std::string_view word) {
    for (const auto& row : kMnemonics)
        if (row.word == word) return &row;
    return nullptr;
}

// The counting jumps: how the variable is stepped and on which flag the jump is taken.
enum class Step : uint8_t { Decrement, Increment };
enum class StepWhen : uint8_t { BeforeLabel, WithJump };

struct CountingJump {
    std::string_view word;
    Step step;
    StepWhen when;     // DJNZ and IJNZ step together with the jump (Decfsz, Incfsz)
    bool viaSubtract;  // DJNC, DJC, IJNC, IJC: Movlw 1 and Subwf/Addwf, which set the carry
    uint8_t flagBit;   // STATUS bit the jump reads
    uint8_t jumpWhenSet;
};

constexpr std::array kCountingJumps = {
    CountingJump{"DJNZ", Step::Decrement, StepWhen::WithJump, false, kZero, 0},
    CountingJump{"IJNZ", Step::Increment, StepWhen::WithJump, false, kZero, 0},
    CountingJump{"DJZ", Step::Decrement, StepWhen::BeforeLabel, false, kZero, 1},
    CountingJump{"IJZ", Step::Increment, StepWhen::BeforeLabel, false, kZero, 1},
    CountingJump{"DJNC", Step::Decrement, StepWhen::BeforeLabel, true, kCarry, 0},
    CountingJump{"IJNC", Step::Increment, StepWhen::BeforeLabel, true, kCarry, 0},
    CountingJump{"DJC", Step::Decrement, StepWhen::BeforeLabel, true, kCarry, 1},
    CountingJump{"IJC", Step::Increment, StepWhen::BeforeLabel, true, kCarry, 1},
};

const CountingJump* FindCountingJump(std::string_view word) {
    for (const auto& jump : kCountingJumps)
        if (jump.word == word) return &jump;
    return nullptr;
}

void StepByOne(Compiler& c, const CountingJump& jump, const std::string& var) {
    if (jump.viaSubtract) {
        EmitMovlw(c, "1");
        if (jump.step == Step::Decrement) return EmitSubwf(c, var, kToF);
        return EmitAddwf(c, var, kToF);
    }
    const BinaryStep step{{var}, {"1"}, {var}};
    if (jump.step == Step::Decrement) return GenSub_BCB(c, step);
    GenAdd_BCB(c, step);
}

// True when the variable can be reached with bank 0 selected: the skip-and-Goto form then jumps
// in bank 0, as every jump must.
bool ReachableInBank0(Compiler& c, const std::string& var) {
    const Reg reg = RegForSelection(c, var);
    if (IsUnbankedRegister(c, reg)) return true;
    const uint32_t address = reg.address;
    switch (c.device.core) {
    case Core::Bits12: return (address & 0x60) == 0;
    case Core::Bits18: return (address >> 8) == 0;
    default: return (address & 0x180) == 0;
    }
}

// DJNZ and IJNZ: Decfsz or Incfsz and a jump where that jump lands in bank 0 and reaches the label;
// otherwise the step, then a jump on the zero flag.
void StepAndJumpUnlessZero(Compiler& c, const CountingJump& jump, const std::string& var, const std::string& label) {
    const bool skipForm = (JumpPageCount(c) < 2 || c.device.core == Core::Bits18) && ReachableInBank0(c, var);
    if (!skipForm) {
        StepByOne(c, jump, var);
        return EmitBitTestJump(c, 0, "STATUS", kZero, label);
    }
    ResetRamBank(c);
    if (jump.step == Step::Decrement)
        EmitDecfsz(c, var, kToF);
    else
        EmitIncfsz(c, var, kToF);
    if (c.device.core == Core::Bits18) return EmitFJump(c, label);
    EmitGoto(c, label);
}

} // namespace

bool IsMnemonicStatementWord(std::string_view word) { return FindMnemonic(word) != nullptr; }

bool IsMnemonicOfCore(const Compiler& c, std::string_view word) {
    const MnemonicRow* row = FindMnemonic(word);
    if (!row) return false;
    switch (row->cores) {
    case Cores::Not12: return c.device.core != Core::Bits12;
    case Cores::Not16: return c.device.core != Core::Bits18;
    case Cores::Only16:
    case Cores::Only16OperandFirst: return c.device.core == Core::Bits18;
    default: return true;
    }
}

void CompileMnemonicStatement(Compiler& c) {
    const MnemonicRow* row = FindMnemonic(c.cur.StatementWord);
    if (!row) return;
    EmitSourceLineMarker(c);
    if (row->cores == Cores::Not12 && c.device.core == Core::Bits12) return ReportError(c, 11, row->word);
    if (row->cores == Cores::Only16 && c.device.core != Core::Bits18) return ReportError(c, 16, row->word);
    // The 16-bit core has neither instruction: its timer settings and port directions are registers.
    if (row->cores == Cores::Not16 && c.device.core == Core::Bits18)
        return ReportError(c, 1, std::string(row->word) + " not supported with 16-bit core devices");
    row->compile(c, *row);
}

bool IsCountingJumpWord(std::string_view word) { return FindCountingJump(word) != nullptr; }

void CompileCountingJump(Compiler& c) {
    const CountingJump* jump = FindCountingJump(c.cur.StatementWord);
    if (!jump) return;
    EmitSourceLineMarker(c);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportError(c, 15, "");
    const Operand operand = ResolveOperand(c, 1, word);
    if (operand.type != TypeByte)
        return ReportError(c, 1, std::string(jump->word) + " mnemonic only operates on BYTE variables");
    const std::string var = operand.asmName;
    if (jump->when == StepWhen::BeforeLabel) StepByOne(c, *jump, var);
    if (!ExpectComma(c)) return;
    ReadWord(c);
    std::string label = c.cur.TokenBuffer;
    if (label.empty()) return ReportError(c, 17, "LABEL name");
    if (!FindJumpLabel(c, 1, label)) return;
    ReportWarning(c, 31, jump->word);
    if (jump->when == StepWhen::WithJump) return StepAndJumpUnlessZero(c, *jump, var, label);
    EmitBitTestJump(c, jump->jumpWhenSet, "STATUS", jump->flagBit, label);
}
