// The unary operators "-" (two's complement) and "~" (bitwise complement) of one operand delivered
// into one destination, converting between the types as a move between them would.
//
// The generators are named by the source letter and the destination letter: sources B BYTE, W WORD,
// D DWORD, F FLOAT (negation only), T BIT (a byte and a bit number), C constant (its decimal text,
// negated or complemented at compile time); destinations A (the W register: no destination
// argument), B, T, W, D, F. The complement is taken in the source's width and then widened with
// ones (a BYTE complemented into a WORD has 255 in its high byte); the negation is the two's
// complement in the destination's width (a BYTE 5 negated into a WORD gives 65531), and for FLOAT
// the arithmetic negation. With the same variable as source and destination the operand is negated
// or complemented in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// One operand of a unary generator: a letter as in the names below, a name or constant text, a bit.
struct UnaryOperand {
    char letter = 'B';
    std::string text;
    uint8_t bit = 0;
};

// The generator of the operator ('-' or '~') for the letters of src and dst.
void GenerateUnary(Compiler& c, char op, const UnaryOperand& src, const UnaryOperand& dst);

// The operator applied to src (letter C, T, B, W or D) and delivered into the float accumulator
// TVQ_AARG as the argument of a float function: -x is the arithmetic negation; ~x is the
// complement in x's own width, converted as the complement into a FLOAT variable is.
void GenerateUnaryIntoAccumulator(Compiler& c, char op, const UnaryOperand& src);
void GenNegateAcc_C(Compiler& c, std::string_view constant);
void GenNegateAcc_T(Compiler& c, std::string_view src, uint8_t srcBit);
void GenNegateAcc_B(Compiler& c, std::string_view src);
void GenNegateAcc_W(Compiler& c, std::string_view src);
void GenNegateAcc_D(Compiler& c, std::string_view src);
void GenComplementAcc_C(Compiler& c, std::string_view constant);
void GenComplementAcc_T(Compiler& c, std::string_view src, uint8_t srcBit);
void GenComplementAcc_B(Compiler& c, std::string_view src);
void GenComplementAcc_W(Compiler& c, std::string_view src);
void GenComplementAcc_D(Compiler& c, std::string_view src);

// W := -W; W := ~W. On the 12-bit core both go through PP4 (which then holds ~W).
void GenNegateW(Compiler& c);
void GenComplementW(Compiler& c);

// Reports that a FLOAT cannot be complemented; the two names are not used.
void RejectFloatComplement(Compiler& c, std::string_view src, std::string_view dst);

void GenNegate_BA(Compiler& c, std::string_view src);
void GenNegate_BB(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_BT(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void GenNegate_BW(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_BD(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_BF(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_CA(Compiler& c, std::string_view constant);
void GenNegate_CB(Compiler& c, std::string_view constant, std::string_view dst);
void GenNegate_CT(Compiler& c, std::string_view constant, std::string_view dst, uint8_t dstBit);
void GenNegate_CW(Compiler& c, std::string_view constant, std::string_view dst);
void GenNegate_CD(Compiler& c, std::string_view constant, std::string_view dst);
void GenNegate_CF(Compiler& c, std::string_view constant, std::string_view dst);
void GenNegate_TA(Compiler& c, std::string_view src, uint8_t srcBit);
void GenNegate_TB(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void GenNegate_TT(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst, uint8_t dstBit);
void GenNegate_TW(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void GenNegate_TD(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void GenNegate_TF(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void GenNegate_WA(Compiler& c, std::string_view src);
void GenNegate_WB(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_WT(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void GenNegate_WW(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_WD(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_WF(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_DA(Compiler& c, std::string_view src);
void GenNegate_DB(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_DT(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void GenNegate_DW(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_DD(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_DF(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_FA(Compiler& c, std::string_view src);
void GenNegate_FB(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_FT(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void GenNegate_FW(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_FD(Compiler& c, std::string_view src, std::string_view dst);
void GenNegate_FF(Compiler& c, std::string_view src, std::string_view dst);

// No complement of a FLOAT, and none of a BYTE or WORD into a FLOAT.
void GenComplement_BA(Compiler& c, std::string_view src);
void GenComplement_BB(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_BT(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void GenComplement_BW(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_BD(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_CA(Compiler& c, std::string_view constant);
void GenComplement_CB(Compiler& c, std::string_view constant, std::string_view dst);
void GenComplement_CT(Compiler& c, std::string_view constant, std::string_view dst, uint8_t dstBit);
void GenComplement_CW(Compiler& c, std::string_view constant, std::string_view dst);
void GenComplement_CD(Compiler& c, std::string_view constant, std::string_view dst);
void GenComplement_CF(Compiler& c, std::string_view constant, std::string_view dst);
void GenComplement_TA(Compiler& c, std::string_view src, uint8_t srcBit);
void GenComplement_TB(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void GenComplement_TT(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst, uint8_t dstBit);
void GenComplement_TW(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void GenComplement_TD(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void GenComplement_TF(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void GenComplement_WA(Compiler& c, std::string_view src);
void GenComplement_WB(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_WT(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void GenComplement_WW(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_WD(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_DA(Compiler& c, std::string_view src);
void GenComplement_DB(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_DT(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void GenComplement_DW(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_DD(Compiler& c, std::string_view src, std::string_view dst);
void GenComplement_DF(Compiler& c, std::string_view src, std::string_view dst);
