#include "operators/Integer_multiply.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "operators/Integer_addition.h"
#include "operators/Operator_helpers.h"
#include "operators/Routine_operands.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

// A product whose low byte is all a byte result needs: a WORD operand counts by its low byte.
char AsByteLetter(char letter) { return letter == 'W' || letter == 'D' ? 'B' : letter; }

// Left into PP3:PP3H, right into PP1:PP1H, m@py, the product's low word by the result letter.
void MultiplyByRoutine(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const char result = triple[2];
    const bool narrow = result != 'W' && result != 'D';
    CallMultiplyRoutine(c, s, narrow ? AsByteLetter(triple[0]) : triple[0], narrow ? AsByteLetter(triple[1]) : triple[1]);
    DeliverWordFromW(c, "PP2", result, s.dest);
}

// The register pair mul@8x8 leaves its product in: W times the low byte, the 16 bits of the product
// over both.
std::string ByteProductRegister(const Compiler& c) { return c.device.core == Core::Bits12 ? "PP1" : "PP6"; }

// Two operands of one byte each need only an 8 by 8 product, which the 12- and 14-bit cores make
// in 8 steps of shift and add (mul@8x8) where m@py takes 16 steps over two words. A program that
// names DIV32 divides the product m@py leaves, so there every product goes through m@py.
bool BytesByByteRoutine(const Compiler& c) { return c.device.core != Core::Bits18 && !Div32InProgram(c); }

// x (a BYTE, or a WORD's low byte) times y (a BYTE or a constant below 256) by mul@8x8, delivered
// by the result letter.
void MultiplyBytesByRoutine(Compiler& c, std::string_view x, const OperandSlot& y, char yLetter, char result, const OperandSlot& dest) {
    const std::string product = ByteProductRegister(c);
    UseSystemVariable(c, "PP0");
    UseSystemVariable(c, product);
    UseSystemVariable(c, product + "H");
    RequestRoutine(c, &LibraryRequests::NeedMul8x8);
    LoadByteOperand(c, y, yLetter, product);
    MoveByteToW(c, x);
    EmitCall(c, "mul@8x8");
    DeliverWord(c, product, result, dest);
}

// PRODL (the low byte of the hardware product) by a byte result letter.
void StoreProductLow(Compiler& c, char result, const OperandSlot& dest) {
    switch (result) {
    case 'A': return EmitMovfw(c, "PRODL");
    case 'B': return MoveByte(c, "PRODL", dest.text);
    case 'T': return MoveByteToBit(c, "PRODL", dest.text, dest.bit);
    }
}

// x times the WORD s (low byte sH) into the WORD d by the hardware multiplier: d = x * s, then the
// low byte of x * sH added to dH. In place (d is s) sH is kept in PP4H before dH is written.
void MultiplyByteByWordHardware(Compiler& c, std::string_view x, std::string_view s, std::string_view d) {
    const std::string dH = MakeHighName1(d);
    std::string sH = MakeHighName2(s);
    if (SameVariable(c, d, s)) {
        UseSystemVariable(c, "PP4H");
        MoveByte(c, sH, "PP4H");
        sH = "PP4H";
    }
    EmitMovfw(c, x);
    EmitMulwf(c, s);
    EmitMovff(c, "PRODL", d);
    EmitMovff(c, "PRODH", dH);
    EmitMulwf(c, sH);
    EmitMovfw(c, "PRODL");
    EmitAddwfF(c, dH);
}

// Two BYTE or WORD variables.
void MultiplyVariables(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const char result = triple[2];
    if (triple[0] == 'B' && triple[1] == 'B' && BytesByByteRoutine(c)) return MultiplyBytesByRoutine(c, s.left.text, s.right, 'B', result, s.dest);
    if (!HardwareMultiply(c) || (result == 'W' && triple[0] == 'W' && triple[1] == 'W')) return MultiplyByRoutine(c, s, triple);
    if (result != 'W') {
        EmitMovfw(c, s.left.text);
        EmitMulwf(c, s.right.text);
        return StoreProductLow(c, result, s.dest);
    }
    if (triple[1] == 'W') return MultiplyByteByWordHardware(c, s.left.text, s.right.text, s.dest.text);
    EmitMovfw(c, s.left.text);
    EmitMulwf(c, s.right.text);
    EmitMovff(c, "PRODL", s.dest.text);
    EmitMovff(c, "PRODH", MakeHighName1(s.dest.text));
}

// ---- a BYTE or WORD variable times a constant

// x times 2^k (k from 2 to 7) into a byte result without the multiplier: a nibble swap for 16 and
// above, then single shifts in the destination (W alone takes only the swap). False when the
// factor is no such power, or W cannot take it in one step.
bool ShiftByteLeft(Compiler& c, std::string_view x, int k, char result, const OperandSlot& dest) {
    if (k < 2 || (result == 'A' && k != 4)) return false;
    int shifts = k;
    if (k >= 4) {
        EmitSwapfW(c, x);
        EmitAndlw(c, "240");
        shifts -= 4;
    } else {
        EmitClrc(c);
        EmitRlfW(c, x);
        shifts -= 1;
    }
    if (result == 'A') return true;
    StoreWToByte(c, dest.text);
    for (; shifts > 0; --shifts) {
        EmitClrc(c);
        EmitRlfF(c, dest.text);
    }
    return true;
}

// d:dH shifted left k times, a zero entering at the bottom; more than four shifts in a counted loop
// on PP0.
void ShiftWordLeftInPlace(Compiler& c, std::string_view d, int k) {
    const std::string dH = MakeHighName1(d);
    std::string label;
    if (k > 4) {
        UseSystemVariable(c, "PP0");
        label = NewLabel(c, kMultiplyLoopLabel);
        EmitMovlw(c, Decimal(static_cast<uint32_t>(k)));
        EmitMovwf(c, "PP0");
        EmitAsmLine(c, label);
        // The paged jump back may arrive with another bank selected.
        MarkRamBankUnknown(c);
        k = 1;
    }
    for (; k > 0; --k) {
        EmitClrc(c);
        EmitRlfF(c, d);
        EmitRlfF(c, dH);
    }
    if (!label.empty()) EmitDecfJumpIfNotZero(c, "PP0", label, kToF);
}

// A WORD result of x times 2^k without the multiplier: two-byte shifts after the copy, or for 256
// and above the low byte moved up and shifted alone. False for other factors.
bool ShiftIntoWord(Compiler& c, const BinaryStep& s, char letter, int k) {
    const std::string& d = s.dest.text;
    const std::string dH = MakeHighName1(d);
    if (k >= 8) {
        EmitMovfw(c, s.left.text);
        StoreWToByte(c, dH);
        EmitClrf(c, d);
        for (int shifts = k - 8; shifts > 0; --shifts) {
            EmitClrc(c);
            EmitRlfF(c, dH);
        }
        return true;
    }
    if (k < 1) return false;
    if (letter == 'B')
        MoveByteToWord(c, s.left.text, d);
    else
        MoveWord(c, s.left.text, d);
    ShiftWordLeftInPlace(c, d, k);
    return true;
}

// The words of m@py's call for a WORD times a constant below 256 (the operands into PP3 and PP1,
// the call, the product stored) and of the routine itself.
constexpr uint32_t kMultiplyCallWords = 11;
constexpr uint32_t kMultiplyRoutineWords = 22;

// Words ShiftWordLeftInPlace writes for k shifts.
uint32_t WordShiftWords(int k) { return k == 0 ? 0 : k > 4 ? 7 : static_cast<uint32_t>(3 * k); }

bool WorkPairName(std::string_view name) { return name.starts_with("PP0") || name.starts_with("PP1"); }

// The WORD x times 2^a + 2^b (b < a < 8) into the WORD d without the multiplier: d = x * 2^b, PP1 =
// d * 2^(a - b), d += PP1; 13 words for x * 3 in place, where the call takes 11 and m@py 22 more.
// The whole program is smaller so while no other product needs m@py and the inline forms together
// take fewer words more than their calls than the routine; the tally of the pass before decides,
// so that every pass makes the same choice. False when the constant or the operands do not fit the
// form, or the routine is the shorter way.
bool MultiplyWordByTwoBits(Compiler& c, const BinaryStep& s, uint32_t c16) {
    if (std::popcount(c16) != 2 || c16 > 0xFFu) return false;
    const std::string& x = s.left.text;
    const std::string& d = s.dest.text;
    if (WorkPairName(x) || WorkPairName(d)) return false;
    const int b = std::countr_zero(c16);
    const int a = std::bit_width(c16) - 1;
    const bool inPlace = SameVariable(c, d, x);
    const uint32_t words = (inPlace ? 0 : 4) + WordShiftWords(b) + 4 + WordShiftWords(a - b) + 6;
    if (words > kMultiplyCallWords) c.choices.MultiplyInlineExcess += words - kMultiplyCallWords;
    if (c.choices.MultiplyNeededBefore || c.choices.MultiplyInlineExcessBefore >= kMultiplyRoutineWords) return false;
    if (!inPlace) MoveWord(c, x, d);
    ShiftWordLeftInPlace(c, d, b);
    UseSystemVariable(c, "PP1");
    UseSystemVariable(c, "PP1H");
    MoveWord(c, d, "PP1");
    ShiftWordLeftInPlace(c, "PP1", a - b);
    const OperandSlot pair{"PP1", 0, TypeWord};
    const BinaryStep add{s.dest, pair, s.dest};
    GenAdd_WWW(c, add);
    return true;
}

// The words of mul@8x8's call for a BYTE times a constant below 256 (the constant into the routine's
// byte, x into W, the call, the product stored into a byte or a word) and of the routine itself.
constexpr uint32_t kByteMultiplyCallWords = 6;
constexpr uint32_t kByteMultiplyWordCallWords = 8;
constexpr uint32_t kByteMultiplyRoutineWords = 11;

// One step of x * m by Horner's rule over m's bits below its top one, with x held in W from the
// start: d doubles for every bit, and takes x once more for a set one.
enum class ShiftAddStep : uint8_t { ClearCarry, Double, AddX };

// The steps for m (3 to 255, no power of two) into a byte or a word. Rlf brings the carry in at the
// bottom, so it is cleared before a doubling, except where the doubling before left it clear: a
// word's Rlf of its high byte carries out the top bit, still 0 while d stays below 32768.
std::vector<ShiftAddStep> ShiftAddSteps(uint32_t m, bool word) {
    std::vector<ShiftAddStep> steps;
    bool carryClear = false;
    uint32_t largest = 0xFF; // the largest value d may hold so far
    for (int bit = std::bit_width(m) - 2; bit >= 0; --bit) {
        if (!carryClear) steps.push_back(ShiftAddStep::ClearCarry);
        steps.push_back(ShiftAddStep::Double);
        carryClear = word && largest < 0x8000u;
        largest = std::min(largest * 2, 0xFFFFu);
        if (((m >> bit) & 1u) == 0) continue;
        steps.push_back(ShiftAddStep::AddX);
        carryClear = false;
        largest = std::min(largest + 0xFF, 0xFFFFu);
    }
    return steps;
}

// The words the steps take after x is loaded and stored (two words, a third clearing a word's high
// byte).
uint32_t ShiftAddWords(const std::vector<ShiftAddStep>& steps, bool word) {
    uint32_t words = word ? 3 : 2;
    for (const ShiftAddStep step : steps) {
        switch (step) {
        case ShiftAddStep::ClearCarry: words += 1; break;
        case ShiftAddStep::Double: words += word ? 2 : 1; break;
        case ShiftAddStep::AddX: words += word ? 3 : 1; break;
        }
    }
    return words;
}

// x (a BYTE, or a WORD's low byte) times the constant m (3 to 255, no power of two) into the BYTE or
// WORD d by shifts and adds, where mul@8x8 would be called: x is read once into W, which holds it to
// the end, so d may be x or share a byte with it. *10 into a byte takes 9 words for the call's 6 and
// the routine's 11; into a word 14 for 8 and 11. Chosen as MultiplyWordByTwoBits chooses: while no
// other product or routine needs mul@8x8 and the inline forms of the pass before took fewer words
// more than their calls than the routine; the tally counts this product whichever way it goes.
bool MultiplyByteByShifts(Compiler& c, std::string_view x, uint32_t m, bool word, const OperandSlot& d) {
    if (m < 3 || m > 0xFFu || std::has_single_bit(m)) return false;
    const std::vector<ShiftAddStep> steps = ShiftAddSteps(m, word);
    const uint32_t words = ShiftAddWords(steps, word);
    const uint32_t callWords = word ? kByteMultiplyWordCallWords : kByteMultiplyCallWords;
    if (words > callWords) c.choices.ByteMultiplyInlineExcess += words - callWords;
    if (c.choices.ByteMultiplyNeededBefore || c.choices.ByteMultiplyInlineExcessBefore >= kByteMultiplyRoutineWords) return false;
    const std::string dH = MakeHighName1(d.text);
    MoveByteToW(c, x);
    StoreWToByte(c, d.text);
    if (word) EmitClrf(c, dH);
    for (const ShiftAddStep step : steps) {
        switch (step) {
        case ShiftAddStep::ClearCarry: EmitClrc(c); break;
        case ShiftAddStep::Double:
            EmitRlfF(c, d.text);
            if (word) EmitRlfF(c, dH);
            break;
        case ShiftAddStep::AddX:
            EmitAddwfF(c, d.text);
            if (!word) break;
            EmitSkpnc(c);
            EmitIncfF(c, dH);
            break;
        }
    }
    return true;
}

// A byte result depends only on the low bytes: x * c mod 256 = x * (c mod 256) mod 256.
void MultiplyByConstantIntoByte(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const char result = triple[2];
    const uint32_t c8 = ConstantValue(s.right.text) & 0xFFu;
    const std::string& x = s.left.text;
    if (result == 'T') {
        if ((c8 & 1u) == 0) return LoadBitConstant(c, "0", s.dest.text, s.dest.bit);
        return MoveByteToBit(c, x, s.dest.text, s.dest.bit);
    }
    if (c8 == 0) return LoadFoldedResult(c, 0, result, s.dest);
    if (c8 == 1) return result == 'A' ? MoveByteToW(c, x) : MoveByte(c, x, s.dest.text);
    if (c8 == 2) {
        EmitClrc(c);
        EmitRlfW(c, x);
        return StoreWByResult(c, result, s.dest);
    }
    if (!HardwareMultiply(c)) {
        if (ShiftByteLeft(c, x, PowerOfTwo(c8), result, s.dest)) return;
        if (result == 'B' && BytesByByteRoutine(c) && MultiplyByteByShifts(c, x, c8, false, s.dest)) return;
        if (BytesByByteRoutine(c)) return MultiplyBytesByRoutine(c, x, s.right, 'C', result, s.dest);
        return MultiplyByRoutine(c, s, triple);
    }
    EmitMovfw(c, x);
    EmitMullw(c, Decimal(c8));
    StoreProductLow(c, result, s.dest);
}

// The WORD s times a constant below 65536 by the hardware multiplier; in place the operand is first
// copied to PP4:PP4H, since d is written before sH is read.
void MultiplyWordByConstantHardware(Compiler& c, const BinaryStep& s, uint32_t c16) {
    const uint32_t lo = c16 & 0xFFu;
    const uint32_t hi = c16 >> 8;
    const std::string& d = s.dest.text;
    const std::string dH = MakeHighName1(d);
    std::string low = s.left.text;
    std::string high = MakeHighName2(low);
    if (hi == 0) {
        EmitMovfw(c, high);
        EmitMullw(c, Decimal(lo));
        EmitMovff(c, "PRODL", dH);
        EmitMovfw(c, low);
        EmitMullw(c, Decimal(lo));
        EmitMovff(c, "PRODL", d);
        EmitMovfw(c, "PRODH");
        return EmitAddwfF(c, dH);
    }
    if (SameVariable(c, d, low)) {
        UseSystemVariable(c, "PP4");
        UseSystemVariable(c, "PP4H");
        MoveByte(c, low, "PP4");
        MoveByte(c, high, "PP4H");
        low = "PP4";
        high = "PP4H";
    }
    EmitMovfw(c, low);
    EmitMullw(c, Decimal(lo));
    EmitMovff(c, "PRODL", d);
    EmitMovff(c, "PRODH", dH);
    EmitMovfw(c, high);
    EmitMullw(c, Decimal(lo));
    EmitMovfw(c, "PRODL");
    EmitAddwfF(c, dH);
    EmitMovfw(c, low);
    if (hi > 1) {
        EmitMullw(c, Decimal(hi));
        EmitMovfw(c, "PRODL");
    }
    EmitAddwfF(c, dH);
}

void MultiplyByteByConstantHardware(Compiler& c, std::string_view x, uint32_t c16, std::string_view d) {
    const uint32_t hi = c16 >> 8;
    const std::string dH = MakeHighName1(d);
    EmitMovfw(c, x);
    EmitMullw(c, Decimal(c16 & 0xFFu));
    EmitMovff(c, "PRODL", d);
    EmitMovff(c, "PRODH", dH);
    if (hi == 0) return;
    if (hi > 1) {
        EmitMullw(c, Decimal(hi));
        EmitMovfw(c, "PRODL");
    }
    EmitAddwfF(c, dH);
}

void MultiplyByConstant(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (Div32InProgram(c)) return MultiplyByRoutine(c, s, triple);
    if (triple[2] != 'W') return MultiplyByConstantIntoByte(c, s, triple);
    // x * c mod 65536 = x * (c mod 65536) mod 65536.
    const uint32_t c16 = ConstantValue(s.right.text) & 0xFFFFu;
    if (c16 == 0) return LoadWordConstant(c, "0", s.dest.text);
    if (c16 == 1) return triple[0] == 'B' ? MoveByteToWord(c, s.left.text, s.dest.text) : MoveWord(c, s.left.text, s.dest.text);
    if (!HardwareMultiply(c)) {
        if (ShiftIntoWord(c, s, triple[0], PowerOfTwo(c16))) return;
        if (triple[0] == 'W' && MultiplyWordByTwoBits(c, s, c16)) return;
        if (triple[0] == 'B' && c16 <= 0xFFu && BytesByByteRoutine(c)) {
            if (MultiplyByteByShifts(c, s.left.text, c16, true, s.dest)) return;
            return MultiplyBytesByRoutine(c, s.left.text, s.right, 'C', 'W', s.dest);
        }
        return MultiplyByRoutine(c, s, triple);
    }
    if (triple[0] == 'B') return MultiplyByteByConstantHardware(c, s.left.text, c16, s.dest.text);
    MultiplyWordByConstantHardware(c, s, c16);
}

// ---- BIT operands: the product is the other operand or 0

// Btfss then Clrw: the bit's bank is selected by the test, Clrw needs none.
void ClearWUnlessBit(Compiler& c, const OperandSlot& bit) {
    EmitBtfss(c, bit.text, bit.bit);
    EmitClrw(c);
}

// A BYTE or WORD (left) times a BIT (right).
void MultiplyByBit(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const char result = triple[2];
    EmitMovfw(c, s.left.text);
    ClearWUnlessBit(c, s.right);
    if (result != 'W' || triple[0] == 'B') return StoreWByResult(c, result, s.dest);
    StoreWToByte(c, s.dest.text);
    EmitMovfw(c, MakeHighName2(s.left.text));
    ClearWUnlessBit(c, s.right);
    StoreWToByte(c, MakeHighName1(s.dest.text));
}

// A constant (left) times a BIT (right).
void MultiplyConstantByBit(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const char result = triple[2];
    const uint32_t value = ConstantValue(s.left.text);
    if (result == 'T') {
        if ((value & 1u) == 0) return LoadBitConstant(c, "0", s.dest.text, s.dest.bit);
        return MoveBitToBit(c, s.right.text, s.right.bit, s.dest.text, s.dest.bit);
    }
    LoadWConstant(c, Decimal(value & 0xFFu));
    ClearWUnlessBit(c, s.right);
    if (result != 'W') return StoreWByResult(c, result, s.dest);
    StoreWToByte(c, s.dest.text);
    LoadWConstant(c, Decimal((value >> 8) & 0xFFu));
    ClearWUnlessBit(c, s.right);
    StoreWToByte(c, MakeHighName1(s.dest.text));
}

void MultiplyBits(Compiler& c, const BinaryStep& s, std::string_view triple) {
    EmitMovlw(c, "1");
    ClearWUnlessBit(c, s.left);
    ClearWUnlessBit(c, s.right);
    StoreWByResult(c, triple[2], s.dest);
}

void MultiplyConstants(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (triple[2] == 'D') EmitAsmLine(c, ";\tMUL_NUM_NUM_DWORD " + s.left.text + "," + s.right.text + "," + s.dest.text);
    LoadFoldedResult(c, ConstantValue(s.left.text) * ConstantValue(s.right.text), triple[2], s.dest);
}

// ---- DWORDs

// A constant 0 or 1 times a variable into a DWORD needs no routine.
bool MultiplyLongByTrivialConstant(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (triple[2] != 'D' || (triple[0] == 'C') == (triple[1] == 'C') || triple[0] == 'T' || triple[1] == 'T') return false;
    const bool leftConstant = triple[0] == 'C';
    const uint32_t value = ConstantValue(leftConstant ? s.left.text : s.right.text);
    if (value > 1) return false;
    if (value == 0) {
        LoadDwordConstant(c, "0", s.dest.text);
        return true;
    }
    const OperandSlot& other = leftConstant ? s.right : s.left;
    const char letter = leftConstant ? triple[1] : triple[0];
    LoadDwordOperand(c, other, letter, s.dest.text);
    return true;
}

void MultiplyLong(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (MultiplyLongByTrivialConstant(c, s, triple)) return;
    DeclareLongMultiplyWork(c);
    LoadDwordOperand(c, s.left, triple[0], "PP0");
    LoadDwordOperand(c, s.right, triple[1], "PP2");
    EmitCall(c, "al@mul");
    DeliverDword(c, "PP0", triple[2], s.dest);
    LeaveProductForDiv32(c);
}

void MultiplyLowWords(Compiler& c, const BinaryStep& s, std::string_view triple);

constexpr HandlerRow kRows[] = {
    {"GenMul_BBA", MultiplyVariables},
    {"GenMul_BBB", MultiplyVariables},
    {"GenMul_BBT", MultiplyVariables},
    {"GenMul_BBW", MultiplyVariables},
    {"GenMul_BBD", MultiplyLong},
    {"GenMul_BCA", MultiplyByConstant},
    {"GenMul_BCB", MultiplyByConstant},
    {"GenMul_BCT", MultiplyByConstant},
    {"GenMul_BCW", MultiplyByConstant},
    {"GenMul_BCD", MultiplyLong},
    {"GenMul_BTA", MultiplyByBit},
    {"GenMul_BTB", MultiplyByBit},
    {"GenMul_BTT", MultiplyByBit},
    {"GenMul_BTW", MultiplyByBit},
    {"GenMul_BTD", MultiplyLong},
    {"GenMul_BWA", MultiplyVariables},
    {"GenMul_BWB", MultiplyVariables},
    {"GenMul_BWT", MultiplyVariables},
    {"GenMul_BWW", MultiplyVariables},
    {"GenMul_BWD", MultiplyLong},
    {"GenMul_BDA", MultiplyLowWords},
    {"GenMul_BDB", MultiplyLowWords},
    {"GenMul_BDT", MultiplyLowWords},
    {"GenMul_BDW", MultiplyLowWords},
    {"GenMul_BDD", MultiplyLong},
    {"GenMul_CBA", MultiplyByConstant, kExchanged},
    {"GenMul_CBB", MultiplyByConstant, kExchanged},
    {"GenMul_CBT", MultiplyByConstant, kExchanged},
    {"GenMul_CBW", MultiplyByConstant, kExchanged},
    {"GenMul_CBD", MultiplyLong},
    {"GenMul_CCA", MultiplyConstants},
    {"GenMul_CCB", MultiplyConstants},
    {"GenMul_CCT", MultiplyConstants},
    {"GenMul_CCW", MultiplyConstants},
    {"GenMul_CCD", MultiplyConstants},
    {"GenMul_CTA", MultiplyConstantByBit},
    {"GenMul_CTB", MultiplyConstantByBit},
    {"GenMul_CTT", MultiplyConstantByBit},
    {"GenMul_CTW", MultiplyConstantByBit},
    {"GenMul_CTD", MultiplyLong},
    {"GenMul_CWA", MultiplyByConstant, kExchanged},
    {"GenMul_CWB", MultiplyByConstant, kExchanged},
    {"GenMul_CWT", MultiplyByConstant, kExchanged},
    {"GenMul_CWW", MultiplyByConstant, kExchanged},
    {"GenMul_CWD", MultiplyLong},
    {"GenMul_CDA", MultiplyLowWords},
    {"GenMul_CDB", MultiplyLowWords},
    {"GenMul_CDT", MultiplyLowWords},
    {"GenMul_CDW", MultiplyLowWords},
    {"GenMul_CDD", MultiplyLong},
    {"GenMul_TBA", MultiplyByBit, kExchanged},
    {"GenMul_TBB", MultiplyByBit, kExchanged},
    {"GenMul_TBT", MultiplyByBit, kExchanged},
    {"GenMul_TBW", MultiplyByBit, kExchanged},
    {"GenMul_TBD", MultiplyLong},
    {"GenMul_TCA", MultiplyConstantByBit, kExchanged},
    {"GenMul_TCB", MultiplyConstantByBit, kExchanged},
    {"GenMul_TCT", MultiplyConstantByBit, kExchanged},
    {"GenMul_TCW", MultiplyConstantByBit, kExchanged},
    {"GenMul_TCD", MultiplyLong},
    {"GenMul_TTA", MultiplyBits},
    {"GenMul_TTB", MultiplyBits},
    {"GenMul_TTT", MultiplyBits},
    {"GenMul_TTW", MultiplyBits},
    {"GenMul_TTD", MultiplyLong},
    {"GenMul_TWA", MultiplyByBit, kExchanged},
    {"GenMul_TWB", MultiplyByBit, kExchanged},
    {"GenMul_TWT", MultiplyByBit, kExchanged},
    {"GenMul_TWW", MultiplyByBit, kExchanged},
    {"GenMul_TWD", MultiplyLong},
    {"GenMul_TDA", MultiplyLong},
    {"GenMul_TDB", MultiplyLong},
    {"GenMul_TDT", MultiplyLong},
    {"GenMul_TDW", MultiplyLong},
    {"GenMul_TDD", MultiplyLong},
    {"GenMul_WBA", MultiplyVariables, kExchanged},
    {"GenMul_WBB", MultiplyVariables, kExchanged},
    {"GenMul_WBT", MultiplyVariables, kExchanged},
    {"GenMul_WBW", MultiplyVariables, kExchanged},
    {"GenMul_WBD", MultiplyLong},
    {"GenMul_WCA", MultiplyByConstant},
    {"GenMul_WCB", MultiplyByConstant},
    {"GenMul_WCT", MultiplyByConstant},
    {"GenMul_WCW", MultiplyByConstant},
    {"GenMul_WCD", MultiplyLong},
    {"GenMul_WTA", MultiplyByBit},
    {"GenMul_WTB", MultiplyByBit},
    {"GenMul_WTT", MultiplyByBit},
    {"GenMul_WTW", MultiplyByBit},
    {"GenMul_WTD", MultiplyLong},
    {"GenMul_WWA", MultiplyVariables},
    {"GenMul_WWB", MultiplyVariables},
    {"GenMul_WWT", MultiplyVariables},
    {"GenMul_WWW", MultiplyVariables},
    {"GenMul_WWD", MultiplyLong},
    {"GenMul_WDA", MultiplyLowWords},
    {"GenMul_WDB", MultiplyLowWords},
    {"GenMul_WDT", MultiplyLowWords},
    {"GenMul_WDW", MultiplyLowWords},
    {"GenMul_WDD", MultiplyLong},
    {"GenMul_DBA", MultiplyLowWords},
    {"GenMul_DBB", MultiplyLowWords},
    {"GenMul_DBT", MultiplyLowWords},
    {"GenMul_DBW", MultiplyLowWords},
    {"GenMul_DBD", MultiplyLong},
    {"GenMul_DCA", MultiplyLowWords},
    {"GenMul_DCB", MultiplyLowWords},
    {"GenMul_DCT", MultiplyLowWords},
    {"GenMul_DCW", MultiplyLowWords},
    {"GenMul_DCD", MultiplyLong},
    {"GenMul_DTA", MultiplyLong},
    {"GenMul_DTB", MultiplyLong},
    {"GenMul_DTT", MultiplyLong},
    {"GenMul_DTW", MultiplyLong},
    {"GenMul_DTD", MultiplyLong},
    {"GenMul_DWA", MultiplyLowWords},
    {"GenMul_DWB", MultiplyLowWords},
    {"GenMul_DWT", MultiplyLowWords},
    {"GenMul_DWW", MultiplyLowWords},
    {"GenMul_DWD", MultiplyLong},
    {"GenMul_DDA", MultiplyLowWords},
    {"GenMul_DDB", MultiplyLowWords},
    {"GenMul_DDT", MultiplyLowWords},
    {"GenMul_DDW", MultiplyLowWords},
    {"GenMul_DDD", MultiplyLong},
};

// A product no wider than 16 bits needs only the DWORD's low word: the WORD cell runs.
void MultiplyLowWords(Compiler& c, const BinaryStep& s, std::string_view triple) {
    std::string narrow(triple);
    for (int i = 0; i < 2; ++i)
        if (narrow[i] == 'D') narrow[i] = 'W';
    for (const auto& row : kRows)
        if (row.Triple() == narrow) return RunHandlerRow(c, row, s);
}

} // namespace

HandlerRows IntegerMultiplyHandlers() { return kRows; }

void DeclareMultiplyWork(Compiler& c) {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"}) UseSystemVariable(c, name);
    UseSystemVariable(c, c.device.core == Core::Bits12 ? "PP4" : "PP6H");
    RequestRoutine(c, &LibraryRequests::NeedMultiply);
}

void CallMultiplyRoutine(Compiler& c, const BinaryStep& s, char left, char right) {
    DeclareMultiplyWork(c);
    LoadWordOperand(c, s.left, left, "PP3");
    LoadWordOperand(c, s.right, right, "PP1");
    EmitCall(c, "m@py");
}

void DeclareLongMultiplyWork(Compiler& c) {
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH", "PP3", "PPZ", "PPZH", "PPZHH", "PPZHHH"})
        UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedLongMultiply);
}

bool MultiplyByWideConstant(Compiler& c, const BinaryStep& s, std::string_view triple, std::string_view delivered,
                            std::string_view operatorName) {
    // A negative 16-bit value folded to 32 bits is no wide constant.
    const auto wide = [](char letter, const OperandSlot& operand) { return letter == 'C' && MultiplyConstantValue(operand.text) > 0xFFFFu; };
    if (!wide(triple[0], s.left) && !wide(triple[1], s.right)) return false;
    if (c.device.core == Core::Bits12) {
        ReportError(c, 11, std::string(operatorName) + " of a constant above 65535");
        return true;
    }
    DeclareLongMultiplyWork(c);
    LoadDwordOperand(c, s.left, triple[0], "PP0");
    LoadDwordOperand(c, s.right, triple[1], "PP2");
    EmitCall(c, "al@mul");
    DeliverWord(c, delivered, triple[2], s.dest);
    LeaveProductForDiv32(c);
    return true;
}

void LeaveProductForDiv32(Compiler& c) {
    if (!Div32InProgram(c)) return;
    // al@mul leaves its product low byte first in PP0 to PP0HHH; DIV32 divides a product laid out
    // as m@py leaves one: the high word in PP0:PP0H, the low word in PP2:PP2H.
    MoveByte(c, "PP0", "PP2");
    MoveByte(c, "PP0H", "PP2H");
    MoveByte(c, "PP0HH", "PP0");
    MoveByte(c, "PP0HHH", "PP0H");
}
