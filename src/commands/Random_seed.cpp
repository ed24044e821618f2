#include "commands/Random_seed.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

// The state's low byte, on every core two bytes of its own that no other routine uses; its high
// byte is the name followed by "H".
constexpr std::string_view kState = "TVQ#RND";

void DeclareState(Compiler& c) {
    const std::string low(kState);
    UseSystemVariable(c, low);
    UseSystemVariable(c, low + "H");
}

// The array a statement's destination names.
Operand ArrayNamedBy(const ValueDestination& d) { return {.type = d.kind, .asmName = d.name}; }

// 14-bit and 16-bit cores: the value is in W and the state. `statement`: an array destination is
// the element named at the cursor; otherwise W stands for the element's value.
void StoreRandom(Compiler& c, const ValueDestination& d, bool statement) {
    const std::string state(kState);
    switch (d.kind) {
    case TypeByte: return StoreWToByte(c, d.name);
    case TypeWord: return StoreWordFromWAndHigh(c, state, d.name);
    case TypeDword: return StoreWordFromWAndHighToDword(c, state, d.name);
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeFloat: return MoveWordToFloat(c, state, d.name);
    case TypeByteArray:
        if (statement) return StoreByteArrayElement(c, ArrayNamedBy(d), TypeByte, state, 0);
        return StoreWToByte(c, d.name);
    case TypeWordArray:
        if (statement) return StoreWordArrayElement(c, ArrayNamedBy(d), TypeWord, state, 0);
        return StoreWToByte(c, d.name);
    default: return;
    }
}

// 12-bit core: rn@dm returns through a Retlw 0, so every destination, W included, is loaded from
// the state.
void StoreRandom12(Compiler& c, const ValueDestination& d, bool statement) {
    const std::string state(kState);
    switch (d.kind) {
    case TypeByte: return MoveByte(c, state, d.name);
    case TypeWord: return MoveWord(c, state, d.name);
    case TypeDword: return MoveWordToDword(c, state, d.name);
    case TypeBit: return MoveByteToBit(c, state, d.name, d.bit);
    case TypeByteArray:
        if (statement) return StoreByteArrayElement(c, ArrayNamedBy(d), TypeByte, state, 0);
        return MoveByte(c, state, d.name);
    case TypeWordArray:
        if (statement) return StoreWordArrayElement(c, ArrayNamedBy(d), TypeWord, state, 0);
        return MoveByte(c, state, d.name);
    case TypeWReg: return MoveByteToW(c, state);
    default: return;
    }
}

void StepRandom(Compiler& c) {
    EmitSourceLineMarker(c);
    RequestRoutine(c, &LibraryRequests::NeedRandom);
    DeclareState(c);
    EmitCall(c, "rn@dm");
    PeekNonBlank(c);
}

void Store(Compiler& c, const ValueDestination& d, bool statement) {
    if (c.device.core == Core::Bits12) return StoreRandom12(c, d, statement);
    StoreRandom(c, d, statement);
}

} // namespace

void CompileSeed(Compiler& c) {
    EmitSourceLineMarker(c);
    DeclareState(c);
    if (!LoadCountInto(c, TypeWord, kState)) return;
    CheckStatementEnd(c);
}

void CompileRandomValue(Compiler& c, const ValueDestination& dest) {
    StepRandom(c);
    Store(c, dest, false);
}

void CompileRandomStatement(Compiler& c) {
    StepRandom(c);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
    } else if (const std::optional<Operand> target = ResolveReportedOperand(c, word); target && !RefuseNonStorageTarget(c, *target, word)) {
        c.cur.TokenBuffer = word;
        Store(c, {static_cast<uint8_t>(target->type), target->asmName, static_cast<uint8_t>(target->bit)}, true);
        CheckStatementEnd(c);
    }
}
