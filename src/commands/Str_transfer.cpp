/*
 * Reads an array operand with its element count and generates the run-time loop that passes those
 * elements through a device routine. ReadStrOperand fixes the length at compile time, and the two
 * generators build their loops on it with a temporary BYTE index that runs up from 0. Sending
 * loads an element and then calls the routine; receiving calls the routine and then stores its
 * byte. NextElement closes both loops, and the temporary is released only after it, as it still
 * uses the index.
 */
#include "commands/Str_transfer.h"

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

// The two labels the I2C receive variants jump between.
constexpr LabelStem kStrTransferLabel{"st@lab", &LabelCounters::LabelCounter, true};

// Back to `top` until the index, moved on by one, reaches the length. The 12-bit core has no Sublw:
// the comparison is an exclusive or there.
void NextElement(Compiler& c, const std::string& index, uint32_t length, const std::string& top) {
    // With length 5 the body runs for indexes 0 to 4; the increment then gives 5, the comparison
    // sets the zero flag and the loop ends. The body always runs once before the first test, so
    // the length must not be 0.
    EmitIncfF(c, index);
    EmitMovfw(c, index);
    if (c.device.core == Core::Bits12) EmitXorlw(c, std::to_string(length));
    else EmitSublw(c, std::to_string(length));
    if (c.device.core == Core::Bits18) return EmitBnz(c, top);
    EmitBitTestJump(c, 0, "STATUS", 2, top);
}

// Carry set when the index is below the last element's.
void CompareWithLastElement(Compiler& c, const std::string& index, uint32_t length) {
    // Computes the index minus (length - 1). A PIC subtraction sets carry when there is no borrow:
    // for length 5, index 3 gives 3 - 4 with carry clear, while index 4 gives 0 with both carry
    // and zero set. The callers use zero or carry to recognise the last element.
    EmitMovlw(c, std::to_string(length - 1));
    EmitSubwfW(c, index);
}

// The last element through the routine's "2" entry, every other through the plain one.
void ReceiveEndingTransfer(Compiler& c, const std::string& index, uint32_t length, std::string_view plain, std::string_view last,
                           const std::string& notLast, const std::string& done) {
    CompareWithLastElement(c, index, length);
    if (c.device.core == Core::Bits18) {
        EmitBnz(c, notLast);
        EmitCall(c, last);
        EmitBra(c, done);
    } else {
        // STATUS bit 2 is the zero flag: clear means this is not the last element yet. The jump
        // after the "last" call keeps that pass from running into the plain call as well.
        EmitBitTestJump(c, 0, "STATUS", 2, notLast);
        EmitCall(c, last);
        EmitJump(c, done);
    }
    PostLabel(c, notLast);
    EmitCall(c, plain);
    PostLabel(c, done);
}

// Here `name` only selects the row; the routines called are `plain` and `last`.
struct EndingVariant {
    std::string_view name, plain, last;
};
constexpr EndingVariant kEndingVariants[] = {{"Businl", "busin", "busin2"}, {"HBusinl", "hbusin", "hbusin2"}};

// Here `name` is itself the routine that receives the byte, and `acknowledge` is an extra call
// after it. The comparison is case-sensitive, as it is for the ending variants.
struct AcknowledgedVariant {
    std::string_view name, acknowledge;
};
constexpr AcknowledgedVariant kAcknowledgedVariants[] = {{"businb", "bus@ack"}, {"hbusinb", "hbus@ack"}};

} // namespace

bool ReadStrOperand(Compiler& c, StrOperand& str) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 22), false;
    const auto array = ResolveReportedOperand(c, word);
    if (!array) return false;
    if (array->type != TypeByteArray) return ReportErrorCode(c, 26), false;
    // For a BYTE array the operand's `bit` field carries the number of elements, so without a "\"
    // count the whole array is moved.
    str = {array->asmName, array->bit};
    if (PeekNonBlank(c) != '\\') return true;
    ++c.cur.LinePos;
    const std::string count = ReadDottedWord(c);
    if (count.empty()) return ReportErrorCode(c, 15), false;
    // Kept because str.length is overwritten with the count: for an array of 10, "\4" moves 4
    // elements and "\12" is refused.
    const uint32_t arrayLength = str.length;
    const Operand constant = ResolveOperand(c, 0, count);
    if (constant.type != TypeConstant) return ReportErrorCode(c, 27), false;
    str.length = ParseNumericLiteral(c, constant.asmName);
    // A count of 0 would run the loop 256 times; one beyond the array would move bytes past it.
    if (str.length == 0 || str.length > arrayLength) return ReportError(c, 1, "STR length must be from 1 to the length of the ARRAY"), false;
    return true;
}

void GenStrOut(Compiler& c, const StrOperand& str, std::string_view routine, std::string_view destName, uint8_t destKind) {
    NewLabel(c, kStrTransferLabel);
    NewLabel(c, kStrTransferLabel);
    const std::string index = PushTempVariable(c, TypeByte);
    EmitClrf(c, index);
    // Taken after the index is cleared, so the jump back does not reset it.
    const std::string top = MakeFreshLabel(c);
    EmitArrayLoad(c, false, str.array, {'B', index, 0}, {'R', "", 0});
    switch (destKind) {
    case TypeByte: StoreWToByte(c, destName); break;
    case TypeWord: StoreWToWord(c, destName); break;
    case TypeDword: StoreWToDword(c, destName); break;
    case TypeFloat: StoreWToFloat(c, destName); break;
    // Any other kind leaves the element in W for the routine.
    default: break;
    }
    EmitCall(c, routine);
    NextElement(c, index, str.length, top);
    PopTempVariable(c);
}

void GenStrIn(Compiler& c, const StrOperand& str, std::string_view routine, std::string_view source) {
    const std::string first = NewLabel(c, kStrTransferLabel);
    const std::string second = NewLabel(c, kStrTransferLabel);
    UseSystemVariable(c, "PP4");
    const std::string index = PushTempVariable(c, TypeByte);
    EmitClrf(c, index);
    const std::string top = MakeFreshLabel(c);
    const EndingVariant* ending = nullptr;
    for (const EndingVariant& variant : kEndingVariants)
        if (variant.name == routine) ending = &variant;
    if (ending) {
        ReceiveEndingTransfer(c, index, str.length, ending->plain, ending->last, first, second);
    } else {
        // Set again on every pass, because the index comparisons later in the loop can change
        // carry.
        EmitSetc(c);
        EmitCall(c, routine);
    }
    // The byte is saved before any acknowledge call and before the next receive overwrites the
    // source.
    EmitArrayStore(c, false, {'B', std::string(source), 0}, str.array, {'B', index, 0});
    for (const AcknowledgedVariant& variant : kAcknowledgedVariants) {
        if (variant.name != routine) continue;
        CompareWithLastElement(c, index, str.length);
        // Carry set means the last element, which skips the acknowledge. `first` is free for this:
        // no routine name is in both tables, so the label is posted at most once.
        if (c.device.core == Core::Bits18) EmitBc(c, first);
        else EmitBitTestJump(c, 1, "STATUS", 0, first);
        EmitCall(c, variant.acknowledge);
        PostLabel(c, first);
    }
    NextElement(c, index, str.length, top);
    PopTempVariable(c);
}
