#include "statements/Inc_dec.h"

#include <string>

#include "Compiler.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "operators/Dword_addition.h"
#include "operators/Dword_subtraction.h"
#include "operators/Float_operators.h"
#include "operators/Integer_addition.h"
#include "operators/Integer_subtraction.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

struct IncDecForm {
    std::string_view word; // for messages
    BinaryHandler onByte;
    BinaryHandler onWord;
    BinaryHandler onBit;
    BinaryHandler onDword;
    BinaryHandler onFloat; // through the float package: x +/- 1.0
};

constexpr IncDecForm kInc{"INC", GenAdd_BCB, GenAdd_WCW, GenAdd_TCT, GenAdd_DCD, GenAdd_FCF};
constexpr IncDecForm kDec{"DEC", GenSub_BCB, GenSub_WCW, GenSub_TCT, GenSub_DCD, GenSub_FCF};

// variable := variable +/- 1 through the generator, with the variable as operand and destination.
// A 12-bit direction or option shadow is passed on to its register after the change.
void ChangeInPlace(Compiler& c, BinaryHandler handler, const std::string& name, uint8_t bit, uint8_t type) {
    WriteShadowOnce(c, name, [&] { handler(c, BinaryStep{{name, bit, type}, {"1", 0, TypeConstant}, {name, bit, type}}); });
}

// The element at the cursor (just after the array's name): its index is parsed once and kept, the
// element read into a temporary, changed and written back through the same index.
void ChangeArrayElement(Compiler& c, const IncDecForm& form, const std::string& array, bool wordArray) {
    const HeldElement held = HoldArrayElement(c, array, wordArray);
    const char width = wordArray ? 'W' : 'B';
    const uint8_t type = wordArray ? TypeWord : TypeByte;
    const std::string temp = PushTempVariable(c, type);
    EmitArrayLoad(c, wordArray, held.array, held.index, {width, temp, 0});
    ChangeInPlace(c, wordArray ? form.onWord : form.onByte, temp, 0, type);
    EmitArrayStore(c, wordArray, {width, temp, 0}, held.array, held.index);
    PopTempVariable(c);
    if (held.saved) PopTempVariable(c);
}

void CompileIncDec(Compiler& c, const IncDecForm& form) {
    EmitSourceLineMarker(c);
    const std::string word = PeekDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15);
    if (FindMacro(c, 0, word)) return ReportError(c, 34, word);
    ReadDottedWord(c);
    const auto operand = ResolveReportedOperand(c, word);
    if (!operand) return;
    const std::string& name = operand->asmName;
    const uint8_t bit = static_cast<uint8_t>(operand->bit);
    switch (operand->type) {
    case TypeConstant:
        return ReportError(c, 1, form.word == "INC" ? "Cannot increment a numeric constant" : "Cannot decrement a numeric constant");
    case TypeByte: ChangeInPlace(c, form.onByte, name, 0, TypeByte); break;
    case TypeWord: ChangeInPlace(c, form.onWord, name, 0, TypeWord); break;
    case TypeBit: ChangeInPlace(c, form.onBit, name, bit, TypeBit); break;
    case TypeByteArray: ChangeArrayElement(c, form, name, false); break;
    case TypeWordArray: ChangeArrayElement(c, form, name, true); break;
    case TypeDword: ChangeInPlace(c, form.onDword, name, 0, TypeDword); break;
    case TypeFloat: ChangeInPlace(c, form.onFloat, name, 0, TypeFloat); break;
    default: return ReportError(c, 21, word);
    }
    CheckStatementEnd(c);
}

} // namespace

void CompileInc(Compiler& c) { CompileIncDec(c, kInc); }
void CompileDec(Compiler& c) { CompileIncDec(c, kDec); }
