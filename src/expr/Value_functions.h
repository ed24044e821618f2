// The function words an expression may use as operands (SIN, ADIN, RANDOM, READ ...): how the
// operand pre-scan steps over their arguments and records them, and how the parser compiles a call
// into a temporary. Each function's generator belongs to the unit of its command; a row whose
// generator is not built yet is refused when a program uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct Compiler;

// How the pre-scan steps over the arguments.
enum class FunctionArguments : uint8_t {
    None,      // RANDOM, INKEY, RSIN, HRSIN, HRSIN2
    One,
    Two,
    Four,      // SHIN, SHIFTIN
    ValList,   // VAL(array, DEC|HEX|BIN)
};

// The kind (TypeCode) of the temporary the parser computes a call into.
enum class ResultKind : uint8_t {
    Narrow,      // BYTE under BYTE_MATH with a BYTE destination, else WORD
    Sized,       // as Narrow, and DWORD for destinations wider than a WORD
    Byte,
    Float,
    IntegerTrig, // SIN, COS, SQR: Sized in the 8-bit integer form, FLOAT otherwise
};

// The generator's arguments besides the compiler: the value-form flag where the command has one
// (passed as 1 by its row's wrapper), the destination kind, name and bit.
using ValueFunctionGenerator = void (*)(Compiler& c, uint8_t kind, std::string_view dest, uint8_t bit);

struct ValueFunctionRow {
    std::string_view word;
    FunctionArguments arguments;
    // What the pre-scan records for the call: a name and a TypeCode (the integer form's when the
    // row has a FLOAT form and the 8-bit integer routine is chosen).
    std::string_view scanName;
    uint8_t scanType;
    bool hasFloatForm;           // SIN, COS, SQR: FLOAT unless the 8-bit integer routine is chosen
    std::string_view floatScanName;
    ResultKind result;
    ValueFunctionGenerator generator; // null: not built yet
};

// The row of a function word, compared with the whole name; none for any other name.
const ValueFunctionRow* FindValueFunction(std::string_view word);

// True when SIN, COS or SQR compiles to the 8-bit integer routine (always on the 12- and 14-bit
// cores, which have no floating point); the other words answer false.
bool UsesIntegerMathForm(const Compiler& c, std::string_view word);

// The TypeCode of the temporary for a call of the row into an expression whose destination is of
// destType.
uint8_t FunctionResultKind(const Compiler& c, const ValueFunctionRow& row, uint8_t destType);

// Where the argument of a one-argument function (or VAL's list) ends when it is written in
// parentheses: the position just past the ")" that closes the "(" the cursor's next non-blank
// character opens; 0 when the argument does not open with "(" or the group is not closed.
uint32_t ParenthesisedArgumentEnd(Compiler& c, std::string_view word);

// True when the value at the cursor opens with a call of such a function whose parenthesised
// argument is followed by more than the statement's end (SQR(X) + 1): the whole value is then an
// expression for the expression compiler. The cursor does not move.
bool FunctionCallGoesOn(Compiler& c);

// While alive, the line ends where the function's parenthesised argument ends, so that SQR(X) + 1
// takes X alone as the argument and leaves "+ 1" to the expression around it; a function whose
// argument is not parenthesised reads as before.
class ArgumentWindow {
public:
    ArgumentWindow(Compiler& c, std::string_view word);
    ~ArgumentWindow();
    ArgumentWindow(const ArgumentWindow&) = delete;
    ArgumentWindow& operator=(const ArgumentWindow&) = delete;

private:
    Compiler& c_;
    uint32_t keptLength_;
};
