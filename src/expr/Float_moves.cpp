/*
 * Emits the code that carries a value between an integer variable and a FLOAT by way of the float
 * accumulator. The registers are declared and the library routine requested first; then the
 * argument is loaded, unless W already holds it, the routine is called and its result stored. The
 * moves out of a FLOAT share the steps up to the call and differ only in the store.
 */
#include "expr/Float_moves.h"

#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "expr/Float_registers.h"
#include "symbols/LibraryRequests.h"

namespace {

std::string Part(std::string_view var, std::string_view suffix) { return std::string(var) + std::string(suffix); }

// FLOAT into an integer: INT@3232 on the float in the accumulator.
void ConvertFloatToInteger(Compiler& c, std::string_view src) {
    DeclareFloatToIntWork(c);
    RequestRoutine(c, &LibraryRequests::NeedFloatToDword);
    LoadFloatAccumulator(c, src);
    // On the 16-bit core the low byte of the result is now in W, so the store must follow before
    // anything else changes W.
    EmitCall(c, "INT@3232");
}

} // namespace

// ---- out of a FLOAT -------------------------------------------------------------------------------

void MoveFloatToW(Compiler& c, std::string_view src) {
    ConvertFloatToInteger(c, src);
    StoreIntResultToW(c);
}

void MoveFloatToByte(Compiler& c, std::string_view src, std::string_view dst) {
    ConvertFloatToInteger(c, src);
    StoreIntResultToByte(c, dst);
}

// Bit 0 of the integer is taken, which is no test for nonzero: 2.0 gives 0 and 3.0 gives 1.
void MoveFloatToBit(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit) {
    ConvertFloatToInteger(c, src);
    StoreIntResultToBit(c, dst, dstBit);
}

void MoveFloatToWord(Compiler& c, std::string_view src, std::string_view dst) {
    ConvertFloatToInteger(c, src);
    StoreIntResultToWord(c, dst);
}

void MoveFloatToDword(Compiler& c, std::string_view src, std::string_view dst) {
    ConvertFloatToInteger(c, src);
    StoreIntResultToDword(c, dst);
}

// ---- into a FLOAT ---------------------------------------------------------------------------------

void MoveBitToFloat(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst) {
    DeclareFullFloatRegisterSet(c);
    RequestRoutine(c, &LibraryRequests::NeedByteToFloat);
    MoveBitToByte(c, src, srcBit, kFloatAccumulator);
    EmitCall(c, "FLO@0832U");
    MoveFloat(c, kFloatAccumulator, dst);
}

void MoveByteToFloat(Compiler& c, std::string_view src, std::string_view dst) {
    DeclareFullFloatRegisterSet(c);
    RequestRoutine(c, &LibraryRequests::NeedByteToFloat);
    EmitMovfw(c, src);
    EmitCall(c, "FLO@0832U");
    MoveFloat(c, kFloatAccumulator, dst);
}

void MoveWordToFloat(Compiler& c, std::string_view src, std::string_view dst) {
    DeclareFullFloatRegisterSet(c);
    RequestRoutine(c, &LibraryRequests::NeedWordToFloat);
    // The word $1234 puts $12 in TVQ_AARGH and $34 in TVQ_AARG, the places FLO@1632U reads.
    MoveByte(c, Part(src, "H"), "TVQ_AARGH");
    MoveByte(c, src, kFloatAccumulator);
    EmitCall(c, "FLO@1632U");
    MoveFloat(c, kFloatAccumulator, dst);
}

void MoveDwordToFloat(Compiler& c, std::string_view src, std::string_view dst) {
    DeclareFullFloatRegisterSet(c);
    RequestRoutine(c, &LibraryRequests::NeedDwordToFloat);
    // The bytes are still an integer after this copy. The call reads them as signed, so $FFFFFFFF
    // becomes -1.0.
    for (const std::string_view suffix : {"", "H", "HH", "HHH"}) MoveByte(c, Part(src, suffix), Part(kFloatAccumulator, suffix));
    EmitCall(c, "FLO@3232S");
    MoveFloat(c, kFloatAccumulator, dst);
}

void StoreWToFloat(Compiler& c, std::string_view var) {
    DeclareFullFloatRegisterSet(c);
    RequestRoutine(c, &LibraryRequests::NeedByteToFloat);
    EmitCall(c, "FLO@0832U");
    MoveFloat(c, kFloatAccumulator, var);
}
