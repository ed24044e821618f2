/*
 * Declares the RAM that the float routines need and emits the moves that fill their registers and
 * fetch their results. A caller declares the work of an operator, loads B and then A, calls the
 * routine and stores A. The integer loaders end in a library conversion that leaves its float in
 * A, and the loaders of B copy it on from there. Integer results need separate stores for each
 * core, because INT@3232 leaves their bytes in different places. At compile time the functions
 * share the declared variables and request flags held by the Compiler; at run time their code
 * shares A, B and W.
 */
#include "expr/Float_registers.h"

#include <array>
#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {


std::string Part(std::string_view var, std::string_view suffix) { return std::string(var) + std::string(suffix); }

} // namespace

void DeclareFloatAccumulator(Compiler& c) { UseSystemVariables(c, {"TVQ_AARGHHH", "TVQ_AARGHH", "TVQ_AARGH", "TVQ_AARG"}); }

void DeclareFloatOperandB(Compiler& c) { UseSystemVariables(c, {"TVQ_BARGHHH", "TVQ_BARGHH", "TVQ_BARGH", "TVQ_BARG"}); }

void DeclareFloatToIntWork(Compiler& c) {
    UseSystemVariables(c, {"_SIGN", "_FP_FLAGS", "_AEXP"});
    DeclareFloatAccumulator(c);
    if (c.device.core == Core::Bits14)
        UseSystemVariable(c, "_AARGB4");
    else
        UseSystemVariables(c, {"PPZ", "_FP_TEMP"});
}

// Declares B on every core, where DeclareFloatRegisters does so on the 14-bit core alone.
void DeclareFullFloatRegisterSet(Compiler& c) {
    UseSystemVariables(c, {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP"});
    DeclareFloatAccumulator(c);
    DeclareFloatOperandB(c);
}

void DeclareFloatRegisters(Compiler& c) {
    UseSystemVariables(c, {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP"});
    DeclareFloatAccumulator(c);
    if (c.device.core == Core::Bits14) DeclareFloatOperandB(c);
}

namespace {

// What one float operator routine works with beside the registers every one of them uses; empty
// names are no names.
struct FloatOperatorWork {
    std::array<std::string_view, 3> core14; // between A and _BEXP on the 14-bit core
    std::array<std::string_view, 3> core16; // between A and _BEXP on the 16-bit core
    // Pointer to the flag that RequestRoutine gets for this operator.
    bool LibraryRequests::*request;
};

constexpr FloatOperatorWork kFloatAdd{{"_AARGB4", "_AARGB5"}, {}, &LibraryRequests::NeedFpAdd};
constexpr FloatOperatorWork kFloatSubtract{{"_AARGB4", "_AARGB5"}, {}, &LibraryRequests::NeedFpSub};
constexpr FloatOperatorWork kFloatMultiply{{"_AARGB4", "_AARGB5"}, {"PPZ", "PPZH", "PPZHH"}, &LibraryRequests::NeedFpMultiply};
// _FP_TEMPB1 stands first because the order of the names is the order of declaration, and so
// decides RAM placement.
constexpr FloatOperatorWork kFloatDivide{{"_FP_TEMPB1", "_AARGB4", "_AARGB5"}, {"PPZ", "PPZH", "PPZHH"}, &LibraryRequests::NeedFpDivide};

void UseNamed(Compiler& c, const std::array<std::string_view, 3>& names) {
    // Operators with fewer than three names leave the rest of the array empty; those entries must
    // not reach UseSystemVariable.
    for (const std::string_view name : names)
        if (!name.empty()) UseSystemVariable(c, name);
}

void DeclareFloatOperatorWork(Compiler& c, const FloatOperatorWork& work) {
    UseSystemVariables(c, {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP"});
    DeclareFloatAccumulator(c);
    if (c.device.core == Core::Bits14) UseNamed(c, work.core14);
    // Core::Bits18 is the core that the comments here call the 16-bit core.
    if (c.device.core == Core::Bits18) UseNamed(c, work.core16);
    UseSystemVariable(c, "_BEXP");
    DeclareFloatOperandB(c);
    // Declaring the work also requests the routine, so a caller that needs just the registers
    // should use DeclareFloatRegisters.
    RequestRoutine(c, work.request);
}

} // namespace

void DeclareFloatAddWork(Compiler& c) { DeclareFloatOperatorWork(c, kFloatAdd); }
void DeclareFloatSubtractWork(Compiler& c) { DeclareFloatOperatorWork(c, kFloatSubtract); }
void DeclareFloatMultiplyWork(Compiler& c) { DeclareFloatOperatorWork(c, kFloatMultiply); }
void DeclareFloatDivideWork(Compiler& c) { DeclareFloatOperatorWork(c, kFloatDivide); }

void DeclareFloatMathWork(Compiler& c) {
    for (const std::string_view base : {"PP0", "PP1", "PP2"})
        for (const std::string_view suffix : {"", "H", "HH", "HHH"}) UseSystemVariable(c, Part(base, suffix));
    // The calls overlap, and a byte keeps the place of its first declaration. Addition comes
    // first, so on the 14-bit core _FP_TEMPB1 follows B here unless it was declared earlier, while
    // division alone puts it before _AARGB4.
    DeclareFloatAddWork(c);
    DeclareFloatSubtractWork(c);
    DeclareFloatMultiplyWork(c);
    DeclareFloatDivideWork(c);
    DeclareFloatToIntWork(c);
    DeclareFloatRegisters(c);
}

void LoadFloatAccumulator(Compiler& c, std::string_view var) {
    if (var != kFloatAccumulator) MoveFloat(c, var, kFloatAccumulator);
}

void LoadFloatOperandB(Compiler& c, std::string_view var) {
    if (var != kFloatOperandB) MoveFloat(c, var, kFloatOperandB);
}

void StoreFloatAccumulator(Compiler& c, std::string_view var) {
    if (var != kFloatAccumulator) MoveFloat(c, kFloatAccumulator, var);
}

void LoadByteToFloatAccumulator(Compiler& c, std::string_view var) {
    DeclareFloatRegisters(c);
    RequestRoutine(c, &LibraryRequests::NeedByteToFloat);
    // FLO@0832U takes its argument from W, so A needs no load.
    MoveByteToW(c, var);
    EmitCall(c, "FLO@0832U");
}

void LoadBitToFloatAccumulator(Compiler& c, std::string_view var, uint8_t bit) {
    DeclareFloatRegisters(c);
    RequestRoutine(c, &LibraryRequests::NeedByteToFloat);
    MoveBitToW(c, var, bit);
    EmitCall(c, "FLO@0832U");
}

void LoadWordToFloatAccumulator(Compiler& c, std::string_view var) {
    DeclareFloatRegisters(c);
    RequestRoutine(c, &LibraryRequests::NeedWordToFloat);
    // The word is read as unsigned: $FFFF becomes 65535.0, not -1.0.
    MoveByte(c, var, kFloatAccumulator);
    MoveByte(c, MakeHighName2(var), "TVQ_AARGH");
    EmitCall(c, "FLO@1632U");
}

void LoadDwordToFloatAccumulator(Compiler& c, std::string_view var) {
    DeclareFloatRegisters(c);
    RequestRoutine(c, &LibraryRequests::NeedDwordToFloat);
    // Used here as a plain four-byte copy of the integer; the float exists only after the call.
    // When var is A itself no copy is made and the conversion works in place.
    LoadFloatAccumulator(c, var);
    EmitCall(c, "FLO@3232S");
}

namespace {

// B through A. The 16-bit core's register set leaves B out, yet the copy writes it, so B is
// declared here on every core.
template <class Load, class... Args>
void LoadThroughAccumulator(Compiler& c, Load load, Args... args) {
    DeclareFloatRegisters(c);
    UseSystemVariable(c, "_BEXP");
    DeclareFloatOperandB(c);
    load(c, args...);
    // The copy must come after the conversion, which leaves its float in A.
    MoveFloat(c, kFloatAccumulator, kFloatOperandB);
}

} // namespace

void LoadByteToFloatOperandB(Compiler& c, std::string_view var) { LoadThroughAccumulator(c, LoadByteToFloatAccumulator, var); }
void LoadBitToFloatOperandB(Compiler& c, std::string_view var, uint8_t bit) {
    LoadThroughAccumulator(c, LoadBitToFloatAccumulator, var, bit);
}
void LoadWordToFloatOperandB(Compiler& c, std::string_view var) { LoadThroughAccumulator(c, LoadWordToFloatAccumulator, var); }
void LoadDwordToFloatOperandB(Compiler& c, std::string_view var) { LoadThroughAccumulator(c, LoadDwordToFloatAccumulator, var); }

void LoadConstantToFloatAccumulator(Compiler& c, std::string_view text) {
    // The literal is encoded at compile time, so no conversion routine is requested and the work
    // bytes of one are not declared.
    UseSystemVariable(c, "_AEXP");
    DeclareFloatAccumulator(c);
    LoadFloatConstant(c, text, kFloatAccumulator);
}

void LoadConstantToFloatOperandB(Compiler& c, std::string_view text) {
    // B is written directly, not through A as in the integer loaders, so the registers of A are
    // not declared.
    UseSystemVariable(c, "_BEXP");
    DeclareFloatOperandB(c);
    LoadFloatConstant(c, text, kFloatOperandB);
}

void StoreIntResultToW(Compiler& c) {
    // On the 16-bit core the low byte is already in W, and nothing is emitted.
    if (c.device.core == Core::Bits14) MoveByteToW(c, kFloatAccumulator);
}

void StoreIntResultToByte(Compiler& c, std::string_view var) {
    // The 14-bit core has the low byte in A, the 16-bit core in W. On the latter, W must be
    // unchanged since INT@3232.
    if (c.device.core == Core::Bits14) return MoveByte(c, kFloatAccumulator, var);
    StoreWToByte(c, var);
}

void StoreIntResultToBit(Compiler& c, std::string_view var, uint8_t bit) {
    if (c.device.core == Core::Bits14) return MoveByteToBit(c, kFloatAccumulator, var, bit);
    StoreWToBit(c, var, bit);
}

// On the 16-bit core the byte moves are Movff, which leave W (the low byte) alone.
void StoreIntResultToWord(Compiler& c, std::string_view var) {
    if (c.device.core == Core::Bits14) return MoveWord(c, kFloatAccumulator, var);
    // For $1234 the 16-bit core holds $12 in TVQ_AARGHH and $34 in W.
    MoveByte(c, "TVQ_AARGHH", Part(var, "H"));
    StoreWToByte(c, var);
}

void StoreIntResultToDword(Compiler& c, std::string_view var) {
    // The 14-bit layout is already that of a DWORD variable, lowest byte first, so a plain copy
    // does.
    if (c.device.core == Core::Bits14) return MoveDword(c, kFloatAccumulator, var);
    // The general order below would overwrite TVQ_AARGHH before reading it: $11223344 would end as
    // $11222244.
    if (var == kFloatAccumulator) {
        // In place: byte 3 moves up to the top, W down to the bottom, and bytes 1 and 2 swap.
        MoveByte(c, "TVQ_AARG", "TVQ_AARGHHH");
        // W must be stored before the next line reuses it to hold byte 2 during the swap.
        StoreWToByte(c, "TVQ_AARG");
        MoveByteToW(c, "TVQ_AARGH");
        MoveByte(c, "TVQ_AARGHH", "TVQ_AARGH");
        return StoreWToByte(c, "TVQ_AARGHH");
    }
    // The 16-bit core keeps the upper three bytes in reverse: for $11223344, TVQ_AARG holds $11,
    // TVQ_AARGH $22, TVQ_AARGHH $33 and W $44. W is stored last, which relies on the byte moves
    // leaving it alone.
    MoveByte(c, "TVQ_AARG", Part(var, "HHH"));
    MoveByte(c, "TVQ_AARGH", Part(var, "HH"));
    MoveByte(c, "TVQ_AARGHH", Part(var, "H"));
    StoreWToByte(c, var);
}
