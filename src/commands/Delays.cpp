#include "commands/Delays.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// A library routine pair that takes a count: the 8-bit entry with the count in W, the 16-bit entry
// with the high byte in countH as well. count is the WORD work variable an expression is
// compiled into.
struct CountRoutine {
    std::string_view count;
    std::string_view countHigh;
    std::string_view byteEntry;
    std::string_view wordEntry;
};

constexpr CountRoutine kMicroseconds{"PP0", "PP0H", "dl@us", "dlus@w"};
constexpr CountRoutine kMilliseconds{"PP1", "PP1H", "dl@ms", "dly@w"};
constexpr CountRoutine kSeconds{"PP3", "PP3H", "dl@s", "dl@sw"};

// The in-line delays: the crystals that have them, the count from which a constant goes to the
// library instead, and the pieces of each count from 1 (N one Nop, D2/D4/D6 two, four and six
// cycles of jumps, Ln a count loop of 3n + 1 cycles).
struct InlineDelays {
    int xtalMHz;
    uint32_t threshold;
    std::array<std::string_view, 23> pieces;
};

constexpr InlineDelays kInlineDelays[] = {
    {4, 24, {"N", "D2", "N D2", "D4", "D4 N", "D6", "L2", "L2 N", "L2 N N", "L3", "L3 N", "L3 N N", "L4", "L4 N", "L4 N N",
             "L5", "L5 N", "L5 N N", "L6", "L6 N", "L6 N N", "L7", "L7 N"}},
    {8, 12, {"D2", "D4", "D6", "L2 N", "L3", "L3 N N", "L4 N", "L5", "L5 N N", "L6 N", "L7"}},
    {10, 8, {"D2", "D4 N", "L2", "L3", "L3 N N", "L4 N N", "L5 N"}},
    {12, 7, {"N N N", "D4 N N", "L2 N N", "L3 N N", "L4 N N", "L5 N N"}},
    {16, 5, {"D4", "L2 N", "L3 N N", "L5"}},
    {20, 3, {"D4 N", "L3"}},
    {24, 2, {"D6"}},
};

const InlineDelays* InlineDelaysAt(int xtalMHz) {
    for (const InlineDelays& delays : kInlineDelays)
        if (delays.xtalMHz == xtalMHz) return &delays;
    return nullptr;
}

void EmitDelayPiece(Compiler& c, std::string_view piece) {
    if (piece == "N") return EmitNop(c);
    if (piece == "D2") return EmitDelay2Cycles(c);
    if (piece == "D4") return EmitDelay4Cycles(c);
    if (piece == "D6") return EmitDelay6Cycles(c);
    EmitCountLoop(c, static_cast<uint32_t>(std::stoul(std::string(piece.substr(1)))));
}

std::vector<std::string_view> SplitPieces(std::string_view pieces) {
    std::vector<std::string_view> list;
    while (!pieces.empty()) {
        const size_t blank = pieces.find(' ');
        list.push_back(pieces.substr(0, blank));
        pieces = blank == std::string_view::npos ? std::string_view{} : pieces.substr(blank + 1);
    }
    return list;
}

uint32_t PiecesCycles(const std::vector<std::string_view>& pieces) {
    uint32_t cycles = 0;
    for (const std::string_view piece : pieces) {
        if (piece == "N") cycles += 1;
        else if (piece[0] == 'D') cycles += static_cast<uint32_t>(std::stoul(std::string(piece.substr(1))));
        else cycles += 3 * static_cast<uint32_t>(std::stoul(std::string(piece.substr(1)))) + 1;
    }
    return cycles;
}

// On the 12- and 14-bit cores with several code pages a Goto takes the upper bits of its target
// from the page bits, which need not hold the page the Goto stands in (after a call into another
// page, or a jump to another page that was not taken), so Goto $ + 1 and Goto $ - 1 are not safe.
bool PagedGotoCore(const Compiler& c) { return c.device.core != Core::Bits18 && JumpPageCount(c) > 1; }

// The delay of a paged device: the count loop's page is set first, and what that setting takes
// comes off the loop (3 cycles a turn, 3n + 1 with the count's load); Nops make up the rest.
void EmitPagedInlineDelay(Compiler& c, uint32_t cycles) {
    const uint32_t setting = PageSettingInstructions(c);
    const uint32_t turns = cycles >= setting + 4 ? (cycles - setting - 1) / 3 : 0;
    if (turns > 0) {
        const std::string label = NewLabel(c, kDelayLoopLabel);
        EmitInstructionLine(c, "set@page", label);
        UseSystemVariable(c, "PP0");
        LoadByteConstant(c, std::to_string(turns), "PP0");
        EmitAsmLine(c, label);
        EmitDecfszF(c, "PP0");
        EmitGoto(c, label);
        cycles -= 3 * turns + 1 + setting;
    }
    for (; cycles > 0; --cycles) EmitNop(c);
}

void CallWithCount(Compiler& c, const CountRoutine& r, uint32_t count) {
    if (count >= 256) {
        LoadWConstant(c, std::to_string((count >> 8) & 255));
        StoreWToByte(c, r.countHigh);
        LoadWConstant(c, std::to_string(count & 255));
        return EmitCall(c, r.wordEntry);
    }
    LoadWConstant(c, std::to_string(count));
    EmitCall(c, r.byteEntry);
}

// The value of a constant or floating-point constant operand (truncated); nothing for other kinds.
std::optional<uint32_t> ConstantCount(Compiler& c, const Operand& operand) {
    if (operand.type == TypeConstant) return ReadNumericLiteral(operand.asmName).value;
    if (operand.type == TypeFloatConstant) return static_cast<uint32_t>(FloatConstantAsInteger(c, operand.asmName));
    return std::nullopt;
}

// A WORD array element (its name just read) as a 16-bit count: through a WORD temporary, so that
// the element's index is evaluated once.
void CallWithWordElement(Compiler& c, const CountRoutine& r, const std::string& array, const std::function<void()>& library) {
    library();
    const std::string temp = PushTempVariable(c, TypeWord);
    c.cur.TokenBuffer = array;
    LoadWordArrayElement(c, TypeWord, temp, 0);
    PopTempVariable(c);
    MoveByte(c, temp + "H", r.countHigh);
    MoveByteToW(c, temp);
    EmitCall(c, r.wordEntry);
}

// The count operand at the cursor into the routine's registers and the call. library() runs first
// on every path that calls the routine; a constant that inlineDelay accepts is left to it.
void CompileCount(Compiler& c, const CountRoutine& r, const std::function<void()>& library,
                  const std::function<bool(uint32_t)>& inlineDelay) {
    if (OperandMissing(c)) return;
    // The routines count 16 bits: a constant, alone or an expression of constants, is held to them.
    // A negative one (-1, a CON of -300) cut to 16 bits would wait 65535 ms where the program asked
    // for no wait at all.
    if (RefuseConstantOutside(c, CountRange(TypeWord))) return;
    if (CountOperands(c) > 1) {
        library();
        CompileExpression(c, TypeWord, r.count, 0);
        MoveByteToW(c, r.count);
        EmitCall(c, r.wordEntry);
        return;
    }
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15);
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    if (const auto count = ConstantCount(c, operand)) {
        if (inlineDelay(*count)) return;
        library();
        return CallWithCount(c, r, *count);
    }
    switch (operand.type) {
    case TypeByte:
        library();
        MoveByteToW(c, name);
        return EmitCall(c, r.byteEntry);
    case TypeBit:
        library();
        MoveBitToW(c, name, static_cast<uint8_t>(operand.bit));
        return EmitCall(c, r.byteEntry);
    case TypeWord:
    case TypeDword:
        library();
        MoveByte(c, name + "H", r.countHigh);
        MoveByteToW(c, name);
        return EmitCall(c, r.wordEntry);
    case TypeFloat:
        library();
        MoveFloatToWord(c, name, r.count);
        MoveByteToW(c, r.count);
        return EmitCall(c, r.wordEntry);
    case TypeByteArray:
        library();
        c.cur.TokenBuffer = word;
        LoadByteArrayElement(c, TypeWReg, "", 0);
        return EmitCall(c, r.byteEntry);
    case TypeWordArray: return CallWithWordElement(c, r, word, library);
    // A label or any other kind holds no count: the routine would wait for whatever W held.
    default: return ReportError(c, 21, word);
    }
}

bool NeverInline(uint32_t) { return false; }

struct NapPeriod {
    std::string_view word;
    std::string_view value;
};

constexpr NapPeriod kNapPeriods[] = {{"18MS", "0"}, {"36MS", "1"}, {"72MS", "2"}, {"144MS", "3"},
                                     {"288MS", "4"}, {"1S", "5"}, {"2S", "6"}};

// sn@ze puts the period into the prescaler's three bits (18 ms x 2^period): a constant above 7
// would keep only those bits (NAP 8 naps as NAP 0).
constexpr ConstantRange kNapPeriodRange{0, 7};

// A NAP operand that is no period word: its low byte into W.
void LoadNapValueToW(Compiler& c) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15);
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeByte:
    case TypeWord:
    case TypeDword: return MoveByteToW(c, name);
    case TypeBit: return MoveBitToW(c, name, static_cast<uint8_t>(operand.bit));
    case TypeConstant: return LoadWConstant(c, std::to_string(ReadNumericLiteral(name).value & 255));
    case TypeFloatConstant: return LoadFloatLiteralToW(c, name);
    case TypeFloat: return MoveFloatToW(c, name);
    case TypeByteArray:
        c.cur.TokenBuffer = word;
        return LoadByteArrayElement(c, TypeWReg, "", 0);
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        return LoadWordArrayElement(c, TypeWReg, "", 0);
    default: return ReportError(c, 21, word);
    }
}

} // namespace

bool DelayIsInline(int xtalMHz, uint32_t micros) {
    const InlineDelays* delays = InlineDelaysAt(xtalMHz);
    return delays != nullptr && micros < delays->threshold;
}

void EmitDelay2Cycles(Compiler& c) {
    if (c.device.core == Core::Bits18) return EmitBra(c, "$ + 2");
    EmitGoto(c, "$ + 1");
}

void EmitDelay4Cycles(Compiler& c) {
    EmitDelay2Cycles(c);
    EmitDelay2Cycles(c);
}

void EmitDelay6Cycles(Compiler& c) {
    EmitDelay4Cycles(c);
    EmitDelay2Cycles(c);
}

void EmitCountLoop(Compiler& c, uint32_t n) {
    UseSystemVariable(c, "PP0");
    LoadByteConstant(c, std::to_string(n), "PP0");
    EmitDecfszF(c, "PP0");
    if (c.device.core == Core::Bits18) return EmitBra(c, "$ - 2");
    EmitGoto(c, "$ - 1");
}

void EmitInlineDelay(Compiler& c, uint32_t micros) {
    if (micros == 0) return EmitAsmLine(c, "; Blank ");
    const InlineDelays* delays = InlineDelaysAt(c.XtalMHz);
    if (delays == nullptr || micros >= delays->threshold) return;
    const std::vector<std::string_view> pieces = SplitPieces(delays->pieces[micros - 1]);
    if (PagedGotoCore(c)) return EmitPagedInlineDelay(c, PiecesCycles(pieces));
    for (const std::string_view piece : pieces) EmitDelayPiece(c, piece);
}

void CompileDelayUs(Compiler& c) {
    EmitSourceLineMarker(c);
    if (RefuseMacroOperand(c)) return;
    const auto library = [&] {
        UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
        RequestRoutine(c, &LibraryRequests::NeedDelayus);
    };
    const auto inlineDelay = [&](uint32_t micros) {
        if (!DelayIsInline(c.XtalMHz, micros)) return false;
        EmitInlineDelay(c, micros);
        return true;
    };
    CompileCount(c, kMicroseconds, library, inlineDelay);
    CheckStatementEnd(c);
}

void CompileMicrosecondDelayCall(Compiler& c) {
    RequestRoutine(c, &LibraryRequests::NeedDelayus);
    CompileCount(c, kMicroseconds, [] {}, NeverInline);
}

void CompileDelayMs(Compiler& c) {
    EmitSourceLineMarker(c);
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H"});
    RequestRoutine(c, &LibraryRequests::NeedDelayms);
    if (RefuseMacroOperand(c)) return;
    CompileCount(c, kMilliseconds, [] {}, NeverInline);
    CheckStatementEnd(c);
}

void CompileNap(Compiler& c) {
    EmitSourceLineMarker(c);
    RequestRoutine(c, &LibraryRequests::NeedSnooze);
    if (RefuseMacroOperand(c)) return;
    const std::string peeked = PeekDottedWord(c);
    const NapPeriod* period = nullptr;
    for (const NapPeriod& p : kNapPeriods)
        if (p.word == peeked) period = &p;
    if (period != nullptr) {
        ReadWord(c);
        LoadWConstant(c, period->value);
    } else if (OperandMissing(c) || RefuseConstantOutside(c, kNapPeriodRange)) {
        return;
    } else if (CountOperands(c) > 1) {
        CompileExpression(c, TypeWReg, "", 0);
    } else {
        LoadNapValueToW(c);
    }
    EmitCall(c, "sn@ze");
    CheckStatementEnd(c);
}

void EmitWaitForUsartIdle(Compiler& c) {
    // 12-bit parts have no USART: an output statement there has been refused.
    if (!c.drv.UsartSendNamed || c.device.core == Core::Bits12) return;
    RequestRoutine(c, &LibraryRequests::NeedSendIdle);
    EmitCall(c, "hs@idl");
}

void CompileSleep(Compiler& c) {
    EmitSourceLineMarker(c);
    if (RefuseMacroOperand(c)) return;
    if (PeekDottedWord(c).empty()) {
        EmitWaitForUsartIdle(c);
        return EmitAsmLine(c, "\tSleep");
    }
    RequestRoutine(c, &LibraryRequests::NeedSleep);
    if (c.device.core != Core::Bits12) UseSystemVariable(c, "PP6H");
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"});
    // Without the watchdog the count makes no code. It is read all the same, so that a name nothing
    // defines or text after it is reported rather than passed over.
    std::optional<AsmOutput> written;
    if (!c.set.WatchdogEnabled) {
        ReportReminder(c, 1, "If the WATCHDOG fuse is disabled the PICmicro will never wake up on its own");
        written = c.out;
    }
    CompileCount(c, kSeconds, [] {}, NeverInline);
    if (written) c.out = std::move(*written);
    CheckStatementEnd(c);
}
