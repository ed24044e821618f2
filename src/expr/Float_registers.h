// The floating-point argument registers that the library's float routines work on: the
// accumulator A (TVQ_AARG to TVQ_AARGHHH) and the operand B (TVQ_BARG to TVQ_BARGHHH), both in the
// byte layout of a FLOAT variable, with the work bytes the routines need. Every byte is declared on
// first use (UseSystemVariable), in a fixed order, so RAM is placed alike in every pass.
//
// Conversion routines and their registers:
//   FLO@0832U  the unsigned byte in W                          -> float in A
//   FLO@1632U  the unsigned word in TVQ_AARGH:TVQ_AARG          -> float in A
//   FLO@3232S  the signed dword in TVQ_AARG (low) .. TVQ_AARGHHH -> float in A
//   INT@3232   the float in A -> a 32-bit integer, laid out as the float package of the core
//              leaves it:
//     14-bit core: lowest byte first in A, as FLO@3232S takes its argument: byte 0 in TVQ_AARG,
//                  byte 1 in TVQ_AARGH, byte 2 in TVQ_AARGHH, byte 3 in TVQ_AARGHHH.
//     16-bit core: byte 0 in W, byte 1 in TVQ_AARGHH, byte 2 in TVQ_AARGH, byte 3 in TVQ_AARG.
//   The StoreIntResult operations below read exactly these places; the float packages
//   (FL14SC.INC, FLM_SRC.INC) must leave the result there.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

constexpr std::string_view kFloatAccumulator = "TVQ_AARG";
constexpr std::string_view kFloatOperandB = "TVQ_BARG";

// TVQ_AARGHHH, TVQ_AARGHH, TVQ_AARGH, TVQ_AARG.
void DeclareFloatAccumulator(Compiler& c);
// TVQ_BARGHHH, TVQ_BARGHH, TVQ_BARGH, TVQ_BARG.
void DeclareFloatOperandB(Compiler& c);
// What INT@3232 works with: _SIGN, _FP_FLAGS, _AEXP, A; _AARGB4 on the 14-bit core, PPZ and
// _FP_TEMP on the 16-bit core.
void DeclareFloatToIntWork(Compiler& c);
// What the integer-to-float routines work with: _SIGN, _FP_FLAGS, _FP_TEMP, _AEXP, A, then B.
void DeclareFullFloatRegisterSet(Compiler& c);
// What the loaders of A need: _SIGN, _FP_FLAGS, _FP_TEMP, _AEXP and A; on the 14-bit core also B.
void DeclareFloatRegisters(Compiler& c);

// The work of the float operator routines, each requesting its routine (NeedFpAdd, NeedFpSub,
// NeedFpMultiply, NeedFpDivide): _SIGN, _FP_FLAGS, _FP_TEMP, _AEXP and A; then what the core's
// routine needs beside them (14-bit core: _AARGB4 and _AARGB5, division _FP_TEMPB1 before them;
// 16-bit core: PPZ, PPZH and PPZHH for multiplication and division); then _BEXP and B.
void DeclareFloatAddWork(Compiler& c);
void DeclareFloatSubtractWork(Compiler& c);
void DeclareFloatMultiplyWork(Compiler& c);
void DeclareFloatDivideWork(Compiler& c);
// Everything the float maths functions use: PP0 to PP2 as four bytes each (PP0, PP0H, PP0HH,
// PP0HHH ...), the four operator works above (requesting their routines), the float-to-integer work
// and the register set of the loaders.
void DeclareFloatMathWork(Compiler& c);

// A := the FLOAT variable, B := the FLOAT variable, and the FLOAT variable := A; nothing when var
// is that register itself. These declare nothing: the caller has declared the registers.
void LoadFloatAccumulator(Compiler& c, std::string_view var);
void LoadFloatOperandB(Compiler& c, std::string_view var);
void StoreFloatAccumulator(Compiler& c, std::string_view var);

// A := an unsigned BYTE, a BIT (0 or 1), an unsigned WORD or a signed DWORD, converted by the
// library (FLO@0832U, FLO@1632U, FLO@3232S; each sets its request flag). W and the earlier content
// of A are lost.
void LoadByteToFloatAccumulator(Compiler& c, std::string_view var);
void LoadBitToFloatAccumulator(Compiler& c, std::string_view var, uint8_t bit);
void LoadWordToFloatAccumulator(Compiler& c, std::string_view var);
void LoadDwordToFloatAccumulator(Compiler& c, std::string_view var);
// B := the same conversions. B is loaded through A, so A is lost too: a caller that needs both
// loads B first.
void LoadByteToFloatOperandB(Compiler& c, std::string_view var);
void LoadBitToFloatOperandB(Compiler& c, std::string_view var, uint8_t bit);
void LoadWordToFloatOperandB(Compiler& c, std::string_view var);
void LoadDwordToFloatOperandB(Compiler& c, std::string_view var);

// A or B := a decimal floating-point or integer literal, encoded at compile time (a literal beyond
// the FLOAT range is reported by the encoder). The fraction's low byte is written first, the
// exponent last, with the W reuse of the constant loaders.
void LoadConstantToFloatAccumulator(Compiler& c, std::string_view text);
void LoadConstantToFloatOperandB(Compiler& c, std::string_view text);

// The integer left by INT@3232 (layout above) into a destination of each type; a narrower
// destination takes the low bytes, a BIT bit 0.
void StoreIntResultToW(Compiler& c);
void StoreIntResultToByte(Compiler& c, std::string_view var);
void StoreIntResultToBit(Compiler& c, std::string_view var, uint8_t bit);
void StoreIntResultToWord(Compiler& c, std::string_view var);
void StoreIntResultToDword(Compiler& c, std::string_view var);
