// The table of the 432 comparison emitters and the runner that serves them. A row names the
// template that compiles its relation, and whether the template receives the operands exchanged
// (with the operator mirrored: a <= b runs the >= template on b, a). Before any template, a
// relation that a constant decides for every value of a BYTE, WORD or BIT is settled.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

#include "Compiler.h"
#include "control/Compares/Compare_templates.h"
#include "emit/Instructions.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"

namespace compares {

namespace {

// A row's meaning comes from its position: Run reaches it by index, and EmitComparisonNamed turns
// the index back into form, operator and letters. The name repeats the same facts in text so that
// NamesInTableOrder can check the order while compiling. The other two fields say how the relation
// is compiled.
struct EmitterRow {
    // Views a string literal, so it stays valid for the whole run. EmitComparisonNamed looks rows
    // up by an exact match of this text.
    std::string_view name;
    // Different operators often share one template, such as JumpEqualBytes for Eq and Ne or
    // JumpConstants for all six, so the operator in the relation is what tells those uses apart.
    Template emit;
    // When set, Run swaps the operands and mirrors the operator before the call. For example,
    // JumpLt_BT names JumpGtBitByte, so b < t reaches that template as t > b. The flag belongs to
    // the single row: JumpOrderDword gets Lt and Le exchanged for most pairs but in their own
    // order for DD, so it must not be set by operator alone.
    bool exchanged;
};

// The position of a letter here is its number in the table index: B 0, C 1, T 2, W 3, D 4, F 5.
// Reordering or extending the list means reordering the rows and changing the factor 6 wherever an
// index is built or taken apart.
constexpr std::string_view kLetters = "BCTWDF";
// Indexed by the same number that RowIndex gets by casting a CompareOp, so the enumerators must
// run from 0 in this order. The static_assert below compares the rows with this list, not with the
// enumerators.
constexpr std::string_view kOperatorNames[] = {"Eq", "Ne", "Gt", "Lt", "Ge", "Le"};
// Six left letters times six right letters.
constexpr size_t kPairs = 36;
// Six operators of 36 pairs make 216 rows for one form. The value forms therefore start at index
// 216, and the whole table holds twice that.
constexpr size_t kFormRows = 6 * kPairs;

// Jump forms, then value forms; operators Eq, Ne, Gt, Lt, Ge, Le; left letters B, C, T, W, D, F,
// each with the right letters in the same order.
constexpr std::array<EmitterRow, 2 * kFormRows> kEmitters = {{
    // Jump forms of Eq.
    {"EmitCompareJumpEq_BB", JumpEqualBytes, kOwn},
    {"EmitCompareJumpEq_BC", JumpEqualByteConstant, kOwn},
    {"EmitCompareJumpEq_BT", JumpEqualByteBit, kOwn},
    {"EmitCompareJumpEq_BW", JumpEqualByteWord, kOwn},
    {"EmitCompareJumpEq_BD", JumpEqualDword, kOwn},
    {"EmitCompareJumpEq_BF", JumpEqualFloat, kOwn},
    {"EmitCompareJumpEq_CB", JumpEqualByteConstant, kExchanged},
    {"EmitCompareJumpEq_CC", JumpConstants, kOwn},
    {"EmitCompareJumpEq_CT", JumpEqualConstantBit, kOwn},
    {"EmitCompareJumpEq_CW", JumpEqualConstantWord, kOwn},
    {"EmitCompareJumpEq_CD", JumpEqualConstantDword, kOwn},
    {"EmitCompareJumpEq_CF", JumpEqualConstantFloat, kOwn},
    {"EmitCompareJumpEq_TB", JumpEqualByteBit, kExchanged},
    {"EmitCompareJumpEq_TC", JumpEqualConstantBit, kExchanged},
    {"EmitCompareJumpEq_TT", JumpEqualBits, kOwn},
    {"EmitCompareJumpEq_TW", JumpEqualBitWord, kOwn},
    {"EmitCompareJumpEq_TD", JumpEqualDword, kOwn},
    {"EmitCompareJumpEq_TF", JumpEqualFloat, kOwn},
    {"EmitCompareJumpEq_WB", JumpEqualByteWord, kExchanged},
    {"EmitCompareJumpEq_WC", JumpEqualConstantWord, kExchanged},
    {"EmitCompareJumpEq_WT", JumpEqualBitWord, kExchanged},
    {"EmitCompareJumpEq_WW", JumpEqualWords, kOwn},
    {"EmitCompareJumpEq_WD", JumpEqualDword, kOwn},
    {"EmitCompareJumpEq_WF", JumpEqualFloat, kOwn},
    {"EmitCompareJumpEq_DB", JumpEqualDword, kExchanged},
    {"EmitCompareJumpEq_DC", JumpEqualConstantDword, kExchanged},
    {"EmitCompareJumpEq_DT", JumpEqualDword, kExchanged},
    {"EmitCompareJumpEq_DW", JumpEqualDword, kExchanged},
    {"EmitCompareJumpEq_DD", JumpEqualDword, kOwn},
    {"EmitCompareJumpEq_DF", JumpEqualFloat, kOwn},
    {"EmitCompareJumpEq_FB", JumpEqualFloat, kExchanged},
    {"EmitCompareJumpEq_FC", JumpEqualConstantFloat, kExchanged},
    {"EmitCompareJumpEq_FT", JumpEqualFloat, kExchanged},
    {"EmitCompareJumpEq_FW", JumpEqualFloat, kExchanged},
    {"EmitCompareJumpEq_FD", JumpEqualFloat, kExchanged},
    {"EmitCompareJumpEq_FF", JumpEqualFloat, kOwn},
    // Jump forms of Ne.
    {"EmitCompareJumpNe_BB", JumpEqualBytes, kOwn},
    {"EmitCompareJumpNe_BC", JumpEqualByteConstant, kOwn},
    {"EmitCompareJumpNe_BT", JumpEqualByteBit, kOwn},
    {"EmitCompareJumpNe_BW", JumpEqualByteWord, kOwn},
    {"EmitCompareJumpNe_BD", JumpEqualDword, kOwn},
    {"EmitCompareJumpNe_BF", JumpEqualFloat, kOwn},
    {"EmitCompareJumpNe_CB", JumpEqualByteConstant, kExchanged},
    {"EmitCompareJumpNe_CC", JumpConstants, kOwn},
    {"EmitCompareJumpNe_CT", JumpEqualConstantBit, kOwn},
    {"EmitCompareJumpNe_CW", JumpEqualConstantWord, kOwn},
    {"EmitCompareJumpNe_CD", JumpEqualConstantDword, kOwn},
    {"EmitCompareJumpNe_CF", JumpEqualConstantFloat, kOwn},
    {"EmitCompareJumpNe_TB", JumpEqualByteBit, kExchanged},
    {"EmitCompareJumpNe_TC", JumpEqualConstantBit, kExchanged},
    {"EmitCompareJumpNe_TT", JumpEqualBits, kOwn},
    {"EmitCompareJumpNe_TW", JumpEqualBitWord, kOwn},
    {"EmitCompareJumpNe_TD", JumpEqualDword, kOwn},
    {"EmitCompareJumpNe_TF", JumpEqualFloat, kOwn},
    {"EmitCompareJumpNe_WB", JumpEqualByteWord, kExchanged},
    {"EmitCompareJumpNe_WC", JumpEqualConstantWord, kExchanged},
    {"EmitCompareJumpNe_WT", JumpEqualBitWord, kExchanged},
    {"EmitCompareJumpNe_WW", JumpEqualWords, kOwn},
    {"EmitCompareJumpNe_WD", JumpEqualDword, kOwn},
    {"EmitCompareJumpNe_WF", JumpEqualFloat, kOwn},
    {"EmitCompareJumpNe_DB", JumpEqualDword, kExchanged},
    {"EmitCompareJumpNe_DC", JumpEqualConstantDword, kExchanged},
    {"EmitCompareJumpNe_DT", JumpEqualDword, kExchanged},
    {"EmitCompareJumpNe_DW", JumpEqualDword, kExchanged},
    {"EmitCompareJumpNe_DD", JumpEqualDword, kOwn},
    {"EmitCompareJumpNe_DF", JumpEqualFloat, kOwn},
    {"EmitCompareJumpNe_FB", JumpEqualFloat, kExchanged},
    {"EmitCompareJumpNe_FC", JumpEqualConstantFloat, kExchanged},
    {"EmitCompareJumpNe_FT", JumpEqualFloat, kExchanged},
    {"EmitCompareJumpNe_FW", JumpEqualFloat, kExchanged},
    {"EmitCompareJumpNe_FD", JumpEqualFloat, kExchanged},
    {"EmitCompareJumpNe_FF", JumpEqualFloat, kOwn},
    // Jump forms of Gt.
    {"EmitCompareJumpGt_BB", JumpGtBytes, kOwn},
    {"EmitCompareJumpGt_BC", JumpGtByteConstant, kOwn},
    {"EmitCompareJumpGt_BT", JumpGtByteBit, kOwn},
    {"EmitCompareJumpGt_BW", JumpGtByteWord, kOwn},
    {"EmitCompareJumpGt_BD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_BF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_CB", JumpGtConstantByte, kOwn},
    {"EmitCompareJumpGt_CC", JumpConstants, kOwn},
    {"EmitCompareJumpGt_CT", JumpGtConstantBit, kOwn},
    {"EmitCompareJumpGt_CW", JumpGtConstantWord, kOwn},
    {"EmitCompareJumpGt_CD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_CF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_TB", JumpGtBitByte, kOwn},
    {"EmitCompareJumpGt_TC", JumpGtBitConstant, kOwn},
    {"EmitCompareJumpGt_TT", JumpGtBits, kOwn},
    {"EmitCompareJumpGt_TW", JumpGtBitWord, kOwn},
    {"EmitCompareJumpGt_TD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_TF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_WB", JumpGtWordByte, kOwn},
    {"EmitCompareJumpGt_WC", JumpGtWordConstant, kOwn},
    {"EmitCompareJumpGt_WT", JumpGtWordBit, kOwn},
    {"EmitCompareJumpGt_WW", JumpGtWords, kOwn},
    {"EmitCompareJumpGt_WD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_WF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_DB", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_DC", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_DT", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_DW", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_DD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGt_DF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_FB", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_FC", JumpGtFloatConstant, kOwn},
    {"EmitCompareJumpGt_FT", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_FW", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_FD", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGt_FF", JumpOrderFloat, kOwn},
    // Jump forms of Lt.
    {"EmitCompareJumpLt_BB", JumpLtBytes, kOwn},
    {"EmitCompareJumpLt_BC", JumpGtConstantByte, kExchanged},
    {"EmitCompareJumpLt_BT", JumpGtBitByte, kExchanged},
    {"EmitCompareJumpLt_BW", JumpGtWordByte, kExchanged},
    {"EmitCompareJumpLt_BD", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLt_BF", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_CB", JumpLtConstantByte, kOwn},
    {"EmitCompareJumpLt_CC", JumpConstants, kOwn},
    {"EmitCompareJumpLt_CT", JumpGtBitConstant, kExchanged},
    {"EmitCompareJumpLt_CW", JumpLtConstantWord, kOwn},
    {"EmitCompareJumpLt_CD", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLt_CF", JumpGtFloatConstant, kExchanged},
    {"EmitCompareJumpLt_TB", JumpGtByteBit, kExchanged},
    {"EmitCompareJumpLt_TC", JumpGtConstantBit, kExchanged},
    {"EmitCompareJumpLt_TT", JumpGtBits, kExchanged},
    {"EmitCompareJumpLt_TW", JumpGtWordBit, kExchanged},
    {"EmitCompareJumpLt_TD", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLt_TF", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_WB", JumpGtByteWord, kExchanged},
    {"EmitCompareJumpLt_WC", JumpGtConstantWord, kExchanged},
    {"EmitCompareJumpLt_WT", JumpGtBitWord, kExchanged},
    {"EmitCompareJumpLt_WW", JumpLtWords, kOwn},
    {"EmitCompareJumpLt_WD", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLt_WF", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_DB", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLt_DC", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLt_DT", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLt_DW", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLt_DD", JumpOrderDword, kOwn},
    {"EmitCompareJumpLt_DF", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_FB", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_FC", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_FT", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_FW", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_FD", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLt_FF", JumpOrderFloat, kExchanged},
    // Jump forms of Ge.
    {"EmitCompareJumpGe_BB", JumpGeBytes, kOwn},
    {"EmitCompareJumpGe_BC", JumpGeByteConstant, kOwn},
    {"EmitCompareJumpGe_BT", JumpGeByteBit, kOwn},
    {"EmitCompareJumpGe_BW", JumpGeByteWord, kOwn},
    {"EmitCompareJumpGe_BD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_BF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_CB", JumpGeConstantByte, kOwn},
    {"EmitCompareJumpGe_CC", JumpConstants, kOwn},
    {"EmitCompareJumpGe_CT", JumpGeConstantBit, kOwn},
    {"EmitCompareJumpGe_CW", JumpGeConstantWord, kOwn},
    {"EmitCompareJumpGe_CD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_CF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_TB", JumpGeBitByte, kOwn},
    {"EmitCompareJumpGe_TC", JumpGeBitConstant, kOwn},
    {"EmitCompareJumpGe_TT", JumpGeBits, kOwn},
    {"EmitCompareJumpGe_TW", JumpGeBitWord, kOwn},
    {"EmitCompareJumpGe_TD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_TF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_WB", JumpGeWordByte, kOwn},
    {"EmitCompareJumpGe_WC", JumpGeWordConstant, kOwn},
    {"EmitCompareJumpGe_WT", JumpGeWordBit, kOwn},
    {"EmitCompareJumpGe_WW", JumpGeWords, kOwn},
    {"EmitCompareJumpGe_WD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_WF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_DB", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_DC", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_DT", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_DW", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_DD", JumpOrderDword, kOwn},
    {"EmitCompareJumpGe_DF", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_FB", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_FC", JumpGeFloatConstant, kOwn},
    {"EmitCompareJumpGe_FT", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_FW", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_FD", JumpOrderFloat, kOwn},
    {"EmitCompareJumpGe_FF", JumpOrderFloat, kOwn},
    // Jump forms of Le.
    {"EmitCompareJumpLe_BB", JumpGeBytes, kExchanged},
    {"EmitCompareJumpLe_BC", JumpLeByteConstant, kOwn},
    {"EmitCompareJumpLe_BT", JumpGeBitByte, kExchanged},
    {"EmitCompareJumpLe_BW", JumpGeWordByte, kExchanged},
    {"EmitCompareJumpLe_BD", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLe_BF", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_CB", JumpGeByteConstant, kExchanged},
    {"EmitCompareJumpLe_CC", JumpConstants, kOwn},
    {"EmitCompareJumpLe_CT", JumpGeBitConstant, kExchanged},
    {"EmitCompareJumpLe_CW", JumpGeWordConstant, kExchanged},
    {"EmitCompareJumpLe_CD", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLe_CF", JumpGeFloatConstant, kExchanged},
    {"EmitCompareJumpLe_TB", JumpGeByteBit, kExchanged},
    {"EmitCompareJumpLe_TC", JumpGeConstantBit, kExchanged},
    {"EmitCompareJumpLe_TT", JumpLeBits, kOwn},
    {"EmitCompareJumpLe_TW", JumpGeWordBit, kExchanged},
    {"EmitCompareJumpLe_TD", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLe_TF", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_WB", JumpGeByteWord, kExchanged},
    {"EmitCompareJumpLe_WC", JumpLeWordConstant, kOwn},
    {"EmitCompareJumpLe_WT", JumpGeBitWord, kExchanged},
    {"EmitCompareJumpLe_WW", JumpGeWords, kExchanged},
    {"EmitCompareJumpLe_WD", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLe_WF", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_DB", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLe_DC", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLe_DT", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLe_DW", JumpOrderDword, kExchanged},
    {"EmitCompareJumpLe_DD", JumpOrderDword, kOwn},
    {"EmitCompareJumpLe_DF", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_FB", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_FC", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_FT", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_FW", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_FD", JumpOrderFloat, kExchanged},
    {"EmitCompareJumpLe_FF", JumpOrderFloat, kExchanged},
    // Value forms of Eq.
    {"EmitCompareValueEq_BB", ValueEqualBytes, kOwn},
    {"EmitCompareValueEq_BC", ValueEqualByteConstant, kOwn},
    {"EmitCompareValueEq_BT", ValueEqualByteBit, kOwn},
    {"EmitCompareValueEq_BW", ValueEqualByteWord, kOwn},
    {"EmitCompareValueEq_BD", ValueViaJump, kOwn},
    {"EmitCompareValueEq_BF", ValueEqualFloat, kOwn},
    {"EmitCompareValueEq_CB", ValueEqualByteConstant, kExchanged},
    {"EmitCompareValueEq_CC", ValueConstants, kOwn},
    {"EmitCompareValueEq_CT", ValueEqualConstantBit, kOwn},
    {"EmitCompareValueEq_CW", ValueViaJump, kOwn},
    {"EmitCompareValueEq_CD", ValueViaJump, kOwn},
    {"EmitCompareValueEq_CF", ValueEqualFloat, kOwn},
    {"EmitCompareValueEq_TB", ValueEqualByteBit, kExchanged},
    {"EmitCompareValueEq_TC", ValueEqualConstantBit, kExchanged},
    {"EmitCompareValueEq_TT", ValueEqualBits, kOwn},
    {"EmitCompareValueEq_TW", ValueEqualBitWord, kOwn},
    {"EmitCompareValueEq_TD", ValueViaJump, kOwn},
    {"EmitCompareValueEq_TF", ValueEqualFloat, kOwn},
    {"EmitCompareValueEq_WB", ValueEqualByteWord, kExchanged},
    {"EmitCompareValueEq_WC", ValueViaJump, kExchanged},
    {"EmitCompareValueEq_WT", ValueEqualBitWord, kExchanged},
    {"EmitCompareValueEq_WW", ValueEqualWords, kOwn},
    {"EmitCompareValueEq_WD", ValueViaJump, kOwn},
    {"EmitCompareValueEq_WF", ValueEqualFloat, kOwn},
    {"EmitCompareValueEq_DB", ValueViaJump, kOwn},
    {"EmitCompareValueEq_DC", ValueViaJump, kOwn},
    {"EmitCompareValueEq_DT", ValueViaJump, kOwn},
    {"EmitCompareValueEq_DW", ValueViaJump, kOwn},
    {"EmitCompareValueEq_DD", ValueViaJump, kOwn},
    {"EmitCompareValueEq_DF", ValueEqualFloat, kOwn},
    {"EmitCompareValueEq_FB", ValueEqualFloat, kExchanged},
    {"EmitCompareValueEq_FC", ValueEqualFloat, kExchanged},
    {"EmitCompareValueEq_FT", ValueEqualFloat, kExchanged},
    {"EmitCompareValueEq_FW", ValueEqualFloat, kExchanged},
    {"EmitCompareValueEq_FD", ValueEqualFloat, kExchanged},
    {"EmitCompareValueEq_FF", ValueEqualFloat, kOwn},
    // Value forms of Ne.
    {"EmitCompareValueNe_BB", ValueEqualBytes, kOwn},
    {"EmitCompareValueNe_BC", ValueEqualByteConstant, kOwn},
    {"EmitCompareValueNe_BT", ValueEqualByteBit, kOwn},
    {"EmitCompareValueNe_BW", ValueEqualByteWord, kOwn},
    {"EmitCompareValueNe_BD", ValueViaJump, kOwn},
    {"EmitCompareValueNe_BF", ValueEqualFloat, kOwn},
    {"EmitCompareValueNe_CB", ValueEqualByteConstant, kExchanged},
    {"EmitCompareValueNe_CC", ValueConstants, kOwn},
    {"EmitCompareValueNe_CT", ValueEqualConstantBit, kOwn},
    {"EmitCompareValueNe_CW", ValueNotEqualConstantWord, kOwn},
    {"EmitCompareValueNe_CD", ValueViaJump, kOwn},
    {"EmitCompareValueNe_CF", ValueEqualFloat, kOwn},
    {"EmitCompareValueNe_TB", ValueEqualByteBit, kExchanged},
    {"EmitCompareValueNe_TC", ValueEqualConstantBit, kExchanged},
    {"EmitCompareValueNe_TT", ValueEqualBits, kOwn},
    {"EmitCompareValueNe_TW", ValueEqualBitWord, kOwn},
    {"EmitCompareValueNe_TD", ValueViaJump, kOwn},
    {"EmitCompareValueNe_TF", ValueEqualFloat, kOwn},
    {"EmitCompareValueNe_WB", ValueEqualByteWord, kExchanged},
    {"EmitCompareValueNe_WC", ValueNotEqualConstantWord, kExchanged},
    {"EmitCompareValueNe_WT", ValueEqualBitWord, kExchanged},
    {"EmitCompareValueNe_WW", ValueEqualWords, kOwn},
    {"EmitCompareValueNe_WD", ValueViaJump, kOwn},
    {"EmitCompareValueNe_WF", ValueEqualFloat, kOwn},
    {"EmitCompareValueNe_DB", ValueViaJump, kOwn},
    {"EmitCompareValueNe_DC", ValueViaJump, kOwn},
    {"EmitCompareValueNe_DT", ValueViaJump, kOwn},
    {"EmitCompareValueNe_DW", ValueViaJump, kOwn},
    {"EmitCompareValueNe_DD", ValueViaJump, kOwn},
    {"EmitCompareValueNe_DF", ValueEqualFloat, kOwn},
    {"EmitCompareValueNe_FB", ValueEqualFloat, kExchanged},
    {"EmitCompareValueNe_FC", ValueEqualFloat, kExchanged},
    {"EmitCompareValueNe_FT", ValueEqualFloat, kExchanged},
    {"EmitCompareValueNe_FW", ValueEqualFloat, kExchanged},
    {"EmitCompareValueNe_FD", ValueEqualFloat, kExchanged},
    {"EmitCompareValueNe_FF", ValueEqualFloat, kOwn},
    // Value forms of Gt.
    {"EmitCompareValueGt_BB", ValueGtLtBytes, kOwn},
    {"EmitCompareValueGt_BC", ValueGtByteConstant, kOwn},
    {"EmitCompareValueGt_BT", ValueLibrary, kOwn},
    {"EmitCompareValueGt_BW", ValueLibrary, kOwn},
    {"EmitCompareValueGt_BD", ValueViaJump, kOwn},
    {"EmitCompareValueGt_BF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_CB", ValueLibrary, kOwn},
    {"EmitCompareValueGt_CC", ValueConstants, kOwn},
    {"EmitCompareValueGt_CT", ValueLibrary, kOwn},
    {"EmitCompareValueGt_CW", ValueLibrary, kOwn},
    {"EmitCompareValueGt_CD", ValueViaJump, kOwn},
    {"EmitCompareValueGt_CF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_TB", ValueLibrary, kOwn},
    {"EmitCompareValueGt_TC", ValueLibrary, kOwn},
    {"EmitCompareValueGt_TT", ValueLibrary, kOwn},
    {"EmitCompareValueGt_TW", ValueLibrary, kOwn},
    {"EmitCompareValueGt_TD", ValueViaJump, kOwn},
    {"EmitCompareValueGt_TF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_WB", ValueLibrary, kOwn},
    {"EmitCompareValueGt_WC", ValueLibrary, kOwn},
    {"EmitCompareValueGt_WT", ValueLibrary, kOwn},
    {"EmitCompareValueGt_WW", ValueLibrary, kOwn},
    {"EmitCompareValueGt_WD", ValueViaJump, kOwn},
    {"EmitCompareValueGt_WF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_DB", ValueViaJump, kOwn},
    {"EmitCompareValueGt_DC", ValueViaJump, kOwn},
    {"EmitCompareValueGt_DT", ValueViaJump, kOwn},
    {"EmitCompareValueGt_DW", ValueViaJump, kOwn},
    {"EmitCompareValueGt_DD", ValueViaJump, kOwn},
    {"EmitCompareValueGt_DF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_FB", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_FC", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_FT", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_FW", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_FD", ValueOrderFloat, kOwn},
    {"EmitCompareValueGt_FF", ValueOrderFloat, kOwn},
    // Value forms of Lt.
    {"EmitCompareValueLt_BB", ValueGtLtBytes, kOwn},
    {"EmitCompareValueLt_BC", ValueLtByteConstant, kOwn},
    {"EmitCompareValueLt_BT", ValueLibrary, kOwn},
    {"EmitCompareValueLt_BW", ValueLibrary, kOwn},
    {"EmitCompareValueLt_BD", ValueViaJump, kOwn},
    {"EmitCompareValueLt_BF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_CB", ValueLibraryUnlessZero, kOwn},
    {"EmitCompareValueLt_CC", ValueConstants, kOwn},
    {"EmitCompareValueLt_CT", ValueLibrary, kOwn},
    {"EmitCompareValueLt_CW", ValueLibraryUnlessZero, kOwn},
    {"EmitCompareValueLt_CD", ValueViaJump, kOwn},
    {"EmitCompareValueLt_CF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_TB", ValueLibrary, kOwn},
    {"EmitCompareValueLt_TC", ValueLibrary, kOwn},
    {"EmitCompareValueLt_TT", ValueLibrary, kOwn},
    {"EmitCompareValueLt_TW", ValueLibrary, kOwn},
    {"EmitCompareValueLt_TD", ValueViaJump, kOwn},
    {"EmitCompareValueLt_TF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_WB", ValueLibrary, kOwn},
    {"EmitCompareValueLt_WC", ValueLibraryUnlessZero, kOwn},
    {"EmitCompareValueLt_WT", ValueLibrary, kOwn},
    {"EmitCompareValueLt_WW", ValueViaJump, kOwn},
    {"EmitCompareValueLt_WD", ValueViaJump, kOwn},
    {"EmitCompareValueLt_WF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_DB", ValueViaJump, kOwn},
    {"EmitCompareValueLt_DC", ValueViaJump, kOwn},
    {"EmitCompareValueLt_DT", ValueViaJump, kOwn},
    {"EmitCompareValueLt_DW", ValueViaJump, kOwn},
    {"EmitCompareValueLt_DD", ValueViaJump, kOwn},
    {"EmitCompareValueLt_DF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_FB", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_FC", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_FT", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_FW", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_FD", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLt_FF", ValueOrderFloat, kExchanged},
    // Value forms of Ge.
    {"EmitCompareValueGe_BB", ValueGeBytes, kOwn},
    {"EmitCompareValueGe_BC", ValueGeByteConstant, kOwn},
    {"EmitCompareValueGe_BT", ValueGeByteBit, kOwn},
    {"EmitCompareValueGe_BW", ValueGeByteWord, kOwn},
    {"EmitCompareValueGe_BD", ValueViaJump, kOwn},
    {"EmitCompareValueGe_BF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_CB", ValueGeConstantByte, kOwn},
    {"EmitCompareValueGe_CC", ValueConstants, kOwn},
    {"EmitCompareValueGe_CT", ValueGeConstantBit, kOwn},
    {"EmitCompareValueGe_CW", ValueViaJump, kOwn},
    {"EmitCompareValueGe_CD", ValueViaJump, kOwn},
    {"EmitCompareValueGe_CF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_TB", ValueLibrary, kOwn},
    {"EmitCompareValueGe_TC", ValueLibrary, kOwn},
    {"EmitCompareValueGe_TT", ValueLibrary, kOwn},
    {"EmitCompareValueGe_TW", ValueLibrary, kOwn},
    {"EmitCompareValueGe_TD", ValueViaJump, kOwn},
    {"EmitCompareValueGe_TF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_WB", ValueGeWordByte, kOwn},
    {"EmitCompareValueGe_WC", ValueLibrary, kOwn},
    {"EmitCompareValueGe_WT", ValueLibrary, kOwn},
    {"EmitCompareValueGe_WW", ValueLibrary, kOwn},
    {"EmitCompareValueGe_WD", ValueViaJump, kOwn},
    {"EmitCompareValueGe_WF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_DB", ValueViaJump, kOwn},
    {"EmitCompareValueGe_DC", ValueViaJump, kOwn},
    {"EmitCompareValueGe_DT", ValueViaJump, kOwn},
    {"EmitCompareValueGe_DW", ValueViaJump, kOwn},
    {"EmitCompareValueGe_DD", ValueViaJump, kOwn},
    {"EmitCompareValueGe_DF", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_FB", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_FC", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_FT", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_FW", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_FD", ValueOrderFloat, kOwn},
    {"EmitCompareValueGe_FF", ValueOrderFloat, kOwn},
    // Value forms of Le.
    {"EmitCompareValueLe_BB", ValueLibrary, kOwn},
    {"EmitCompareValueLe_BC", ValueLibraryUnlessZero, kOwn},
    {"EmitCompareValueLe_BT", ValueLibrary, kOwn},
    {"EmitCompareValueLe_BW", ValueLibrary, kOwn},
    {"EmitCompareValueLe_BD", ValueViaJump, kOwn},
    {"EmitCompareValueLe_BF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_CB", ValueLibraryUnlessZero, kOwn},
    {"EmitCompareValueLe_CC", ValueConstants, kOwn},
    {"EmitCompareValueLe_CT", ValueLibrary, kOwn},
    {"EmitCompareValueLe_CW", ValueLibraryUnlessZero, kOwn},
    {"EmitCompareValueLe_CD", ValueViaJump, kOwn},
    {"EmitCompareValueLe_CF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_TB", ValueLibrary, kOwn},
    {"EmitCompareValueLe_TC", ValueLibrary, kOwn},
    {"EmitCompareValueLe_TT", ValueLibrary, kOwn},
    {"EmitCompareValueLe_TW", ValueLibrary, kOwn},
    {"EmitCompareValueLe_TD", ValueViaJump, kOwn},
    {"EmitCompareValueLe_TF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_WB", ValueLibrary, kOwn},
    {"EmitCompareValueLe_WC", ValueLibraryUnlessZero, kOwn},
    {"EmitCompareValueLe_WT", ValueLibrary, kOwn},
    {"EmitCompareValueLe_WW", ValueLibrary, kOwn},
    {"EmitCompareValueLe_WD", ValueViaJump, kOwn},
    {"EmitCompareValueLe_WF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_DB", ValueViaJump, kOwn},
    {"EmitCompareValueLe_DC", ValueViaJump, kOwn},
    {"EmitCompareValueLe_DT", ValueViaJump, kOwn},
    {"EmitCompareValueLe_DW", ValueViaJump, kOwn},
    {"EmitCompareValueLe_DD", ValueViaJump, kOwn},
    {"EmitCompareValueLe_DF", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_FB", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_FC", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_FT", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_FW", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_FD", ValueOrderFloat, kExchanged},
    {"EmitCompareValueLe_FF", ValueOrderFloat, kExchanged},
}};

// Both letters must have passed ValidLetter, because find returns npos for an unknown one and the
// index would land outside the table. The operator must likewise be one of the six.
size_t RowIndex(bool value, CompareOp op, char left, char right) {
    // The form weighs 216, the operator 36, the left letter 6 and the right letter 1. The value
    // form of Ge for W and B is 216 + 4 * 36 + 3 * 6 + 0 = 378, the row EmitCompareValueGe_WB.
    return (value ? kFormRows : 0) + static_cast<size_t>(op) * kPairs + kLetters.find(left) * 6 + kLetters.find(right);
}

// Has to be asked before RowIndex, which does not check its letters. Run and ComparisonEmitterName
// both do so, each with its own answer to a bad letter: an error message or an empty name.
bool ValidLetter(char letter) { return letter != '\0' && kLetters.find(letter) != std::string_view::npos; }

// The largest value of a BYTE, WORD or BIT; 0 for the kinds without a range below a constant's.
uint32_t RangeMax(char letter) {
    // The three real maxima are all above 0, so 0 can serve as the mark for "no range here".
    // SettledByConstant tests for it, which leaves a DWORD, a float or a second constant to the
    // templates.
    switch (letter) {
    case 'B': return 255;
    case 'W': return 65535;
    case 'T': return 1;
    default: return 0;
    }
}

// The truth of `x op v` when it is the same for every x from 0 to max.
std::optional<bool> DecidedForRange(CompareOp op, uint32_t v, uint32_t max) {
    // The value v is unsigned, so nothing lies below 0 and only the upper end of the range and v
    // == 0 can decide a relation. An empty result means that the operand has to be tested at run
    // time.
    switch (op) {
    // Equality is decided only by a constant the operand cannot hold: for a BYTE, x == 256 is
    // false for every x, while x == 255 still depends on x.
    case CompareOp::Eq: return v > max ? std::optional<bool>(false) : std::nullopt;
    case CompareOp::Ne: return v > max ? std::optional<bool>(true) : std::nullopt;
    // Here v == max already decides, unlike in the equality cases: no BYTE is above 255, so x >
    // 255 is false. With 254 the relation still holds for x = 255 and stays open.
    case CompareOp::Gt: return v >= max ? std::optional<bool>(false) : std::nullopt;
    // The negation of Gt, so it is decided at the same limit with the opposite truth: x <= 255 is
    // true for every BYTE.
    case CompareOp::Le: return v >= max ? std::optional<bool>(true) : std::nullopt;
    case CompareOp::Ge:
        // Every unsigned x is at least 0. Past that, x >= 255 stays open for a BYTE because 255
        // itself satisfies it, and x >= 256 is false.
        if (v == 0) return true;
        return v > max ? std::optional<bool>(false) : std::nullopt;
    case CompareOp::Lt:
        // Nothing unsigned is below 0. At the other end x < 255 stays open for a BYTE, and x < 256
        // is true.
        if (v == 0) return false;
        return v > max ? std::optional<bool>(true) : std::nullopt;
    }
    // Reached only by an operator value outside the six enumerators, since each case above
    // returns.
    return std::nullopt;
}

// Leaves the relation unchanged and only reports its truth, if that is known. Two constants are
// not settled here, because RangeMax gives 0 for the letter C on either side; they go on to the
// JumpConstants and ValueConstants rows.
std::optional<bool> SettledByConstant(const Relation& r) {
    if (r.right.letter == 'C' && RangeMax(r.left.letter) != 0)
        return DecidedForRange(r.op, ConstantValue(r.right.name), RangeMax(r.left.letter));
    // DecidedForRange expects the constant on the right, so the operator is mirrored instead of
    // the operands being moved: 255 < b is judged as b > 255, which is false for every BYTE.
    if (r.left.letter == 'C' && RangeMax(r.right.letter) != 0)
        return DecidedForRange(Mirror(r.op), ConstantValue(r.left.name), RangeMax(r.right.letter));
    // Also the result for pairs without a constant, whose truth depends on the operands alone.
    return std::nullopt;
}

// The integers a BYTE, WORD, BIT or DWORD holds (a DWORD compares as a signed 32-bit number);
// nothing for the other letters.
struct IntegerRange {
    // Both ends belong to the range. ExactBound converts them to double for its comparisons, which
    // is exact for all the limits set in RangeOf.
    int64_t low, high;
};

std::optional<IntegerRange> RangeOf(char letter) {
    // Unlike RangeMax this covers the DWORD too, with its negative half, because a fractional
    // constant must be turned into an integer bound for a DWORD as well.
    switch (letter) {
    case 'B': return IntegerRange{0, 255};
    case 'W': return IntegerRange{0, 65535};
    case 'T': return IntegerRange{0, 1};
    // As the number is signed, a constant such as 3000000000.0 lies above every value a DWORD
    // holds, and a comparison with it is settled without reading the operand.
    case 'D': return IntegerRange{INT32_MIN, INT32_MAX};
    default: return std::nullopt;
    }
}

// `x op v` for an integer x of the range and a real v, as the same relation with an integer of
// the range: x < v is x <= ceil(v) - 1, x <= v is x <= floor(v), x > v is x > floor(v), x >= v is
// x > ceil(v) - 1, and x = v only for a whole v. The result is settled when every x of the range
// gives the same truth.
struct IntegerBound {
    // ExactBound produces only Eq, Ne, Le and Gt. Lt and Ge are rewritten as Le and Gt with a
    // bound one lower where the constant is whole, so the caller must take this operator together
    // with n and drop its own.
    CompareOp op;
    int64_t n;
};

// The bool alternative is the truth for the whole range; the other one is a relation that still
// needs a run-time test. The integer operand is taken to be on the left, so a relation with the
// constant on the left has to be mirrored first.
std::variant<bool, IntegerBound> ExactBound(CompareOp op, double v, IntegerRange range) {
    switch (op) {
    case CompareOp::Eq:
    case CompareOp::Ne:
        // A fractional constant such as 612.5, or one outside the range, equals no value of the
        // operand: Eq is then false and Ne true, which is what the returned comparison yields. The
        // range test also keeps the cast on the next line within int64_t.
        if (v != std::floor(v) || v < static_cast<double>(range.low) || v > static_cast<double>(range.high)) return op == CompareOp::Ne;
        return IntegerBound{op, static_cast<int64_t>(v)};
    case CompareOp::Lt:
    case CompareOp::Le: {
        // n is the largest integer that satisfies the relation. For x < 612.5 it is 613 - 1 = 612,
        // for x < 612.0 it is 611, and for x <= 612.5 it is 612. A plain floor for Lt would
        // wrongly let 612 pass in x < 612.0.
        const double n = op == CompareOp::Lt ? std::ceil(v) - 1 : std::floor(v);
        // Not even the smallest value of the operand satisfies the relation: b < 0.0 gives n = -1,
        // below the 0 of a BYTE.
        if (n < static_cast<double>(range.low)) return false;
        // Every value satisfies it once n reaches the top of the range, as with b <= 255.0. After
        // both tests n lies from low to high - 1, so the cast below is in range and the bound
        // really divides the operand's values.
        if (n >= static_cast<double>(range.high)) return true;
        return IntegerBound{CompareOp::Le, static_cast<int64_t>(n)};
    }
    case CompareOp::Gt:
    case CompareOp::Ge: {
        // n is the largest integer that fails the relation, so x > n is the exact equivalent. For
        // x > 612.5 and x >= 612.5 it is 612, and for x >= 612.0 it is 611, which lets 612 pass as
        // it should.
        const double n = op == CompareOp::Gt ? std::floor(v) : std::ceil(v) - 1;
        // No value of the operand is low enough to fail: b >= 0.0 gives n = -1, and every BYTE is
        // above that.
        if (n < static_cast<double>(range.low)) return true;
        // Every value fails, as in b > 255.0. The truths are the reverse of those in the Lt and Le
        // case because n marks the failing side here.
        if (n >= static_cast<double>(range.high)) return false;
        return IntegerBound{CompareOp::Gt, static_cast<int64_t>(n)};
    }
    }
    // Not reached for the six operators; each of their cases returns.
    return false;
}

// A floating-point constant against an integer operand compares by value, not by its integer
// part (w < 612.5 holds for 612): the relation is rewritten with the integer bound that gives the
// same truth for every value the operand holds, the integer on the left; the truth is returned
// when no value of the operand changes it (d = 4294967296.0).
std::optional<bool> BoundFloatConstant(Relation& r) {
    // Asks for a constant written as a float on one side and an integer operand on the other.
    // RangeOf is empty for F and C, so a float operand keeps the fractional constant as written,
    // and two constants are left alone.
    const auto floatAgainstInteger = [](const CompareOperand& constant, const CompareOperand& other) {
        return constant.letter == 'C' && IsFloatText(constant.name) && RangeOf(other.letter);
    };
    // Puts the integer operand on the left, where ExactBound needs it: 612.5 > w becomes w <
    // 612.5. The change is made in the caller's relation and stays there, so the letters of r may
    // differ from the ones the caller passed in.
    if (floatAgainstInteger(r.left, r.right)) {
        std::swap(r.left, r.right);
        r.op = Mirror(r.op);
    }
    // After the swap this one test covers both original orders. An empty result here means that
    // nothing was changed, while the empty result at the end means that r was rewritten; the
    // caller goes on with r in both cases.
    if (!floatAgainstInteger(r.right, r.left)) return std::nullopt;
    // The dereference is covered by the test above, which has already required a range for this
    // letter.
    const IntegerRange range = *RangeOf(r.left.letter);
    const std::variant<bool, IntegerBound> bound = ExactBound(r.op, ReadDecimalFloat(r.right.name), range);
    // This returns a filled optional even when the truth is false, so a caller must test whether
    // there is a value before it looks at the value itself.
    if (const bool* holds = std::get_if<bool>(&bound)) return *holds;
    const IntegerBound& b = std::get<IntegerBound>(bound);
    // The operator and the constant must change together: w < 612.5 becomes w <= 612, and keeping
    // Lt with 612 would lose the value 612.
    r.op = b.op;
    // The letter stays C, so the relation still selects a constant row, now with an integer text.
    // The bound lies in the operand's range and fits 32 bits; a negative one is passed as its
    // two's complement pattern, so d > -1.5, which gives n = -2, hands over 4294967294.
    r.right.name = SignedDecimalText(static_cast<uint32_t>(b.n));
    return std::nullopt;
}

// Replaces the whole comparison, so neither operand is read in the emitted code. Only the form and
// the label of r are used, which is why it does not matter that BoundFloatConstant may already
// have swapped the operands.
void EmitSettled(Compiler& c, const Relation& r, bool holds) {
    if (r.value) {
        // A value form leaves its truth in the W register as 1 or 0, so both outcomes need an
        // instruction.
        if (holds) return EmitMovlw(c, "1");
        return EmitClrw(c);
    }
    // A jump form that never holds needs no code at all: execution simply continues with whatever
    // is emitted next.
    if (holds) JumpAlways(c, r.label);
}

// The common path of all entry points: check the letters, turn a fractional constant into an
// integer bound, settle what a constant decides, then look up the row and call its template. The
// order matters, since each step relies on the relation as the previous one left it.
void Run(Compiler& c, bool value, CompareOp op, const CompareOperand& left, const CompareOperand& right, std::string_view label) {
    // Ends with the message and emits no code. The check also protects the RowIndex call below,
    // which relies on valid letters.
    if (!ValidLetter(left.letter) || !ValidLetter(right.letter)) return ReportError(c, 1, "Unknown or Unsupported Comparison");
    // A local copy that includes the label text, because the next steps may swap the operands and
    // replace the operator and the constant's text while the caller's operands must stay as they
    // are.
    Relation r{op, value, left, right, std::string(label)};
    // The condition tests whether an answer exists, not whether it is true; a settled false also
    // ends here. This has to run before SettledByConstant, which reads the constant through
    // ConstantValue as a 32-bit integer and would otherwise be given a fractional text.
    if (const std::optional<bool> holds = BoundFloatConstant(r)) return EmitSettled(c, r, *holds);
    if (const std::optional<bool> holds = SettledByConstant(r)) return EmitSettled(c, r, *holds);
    // The index uses the operator and letters of r, not the parameters, because they may have
    // changed. A jump on 612.5 > w arrives as Gt with C and W, has become w <= 612 by now, and
    // takes the row EmitCompareJumpLe_WC.
    const EmitterRow& row = kEmitters[RowIndex(value, r.op, r.left.letter, r.right.letter)];
    // The row is chosen first and the exchange follows, so the letters in the row's name describe
    // the relation before the swap. Operands and operator must change together, or a < b would be
    // compiled as b < a.
    if (row.exchanged) {
        std::swap(r.left, r.right);
        r.op = Mirror(r.op);
    }
    row.emit(c, r);
}

// Evaluated while compiling, so a misplaced, missing or misnamed row stops the build instead of
// selecting the wrong template at run time. A missing row leaves an empty name at the end of the
// array, which fails the length test. Template and flag are not compared, so they need their own
// look when a row changes.
constexpr bool NamesInTableOrder() {
    for (size_t k = 0; k < kEmitters.size(); ++k) {
        const std::string_view name = kEmitters[k].name;
        const std::string_view form = k < kFormRows ? "EmitCompareJump" : "EmitCompareValue";
        // Undoes RowIndex: for k = 378, 378 % 216 = 162 and 162 / 36 = 4 give Ge, and 378 % 36 =
        // 18 gives the letters 18 / 6 = 3 and 18 % 6 = 0, so the expected name is
        // EmitCompareValueGe_WB.
        const std::string_view op = kOperatorNames[(k % kFormRows) / kPairs];
        const size_t pair = k % kPairs;
        // The 3 stands for the underscore and the two letters. The length is tested first because
        // the later parts index and cut the name, and an empty or short one would be read out of
        // bounds.
        if (name.size() != form.size() + op.size() + 3 || name.substr(0, form.size()) != form ||
            name.substr(form.size(), op.size()) != op || name[form.size() + op.size()] != '_' ||
            name[name.size() - 2] != kLetters[pair / 6] || name.back() != kLetters[pair % 6])
            return false;
    }
    return true;
}
static_assert(NamesInTableOrder(), "kEmitters must be in form, operator and letter order, each row named accordingly");

// Copies the names into an array of their own, since a span of string_view needs them side by side
// and not spread through the rows. Each name keeps its row's index, which EmitComparisonNamed
// depends on.
constexpr std::array<std::string_view, 2 * kFormRows> EmitterNames() {
    std::array<std::string_view, 2 * kFormRows> names{};
    for (size_t k = 0; k < kEmitters.size(); ++k) names[k] = kEmitters[k].name;
    return names;
}
// Built while compiling and kept for the whole run, so the span given out by
// ComparisonEmitterNames stays valid.
constexpr std::array<std::string_view, 2 * kFormRows> kEmitterNames = EmitterNames();

} // namespace

// Starts a jump comparison from the beginning, with the letter check, the bounding of fractional
// constants and the settling by range, so it can be given operands that have not been through Run.
void RunJump(Compiler& c, CompareOp op, const CompareOperand& left, const CompareOperand& right, std::string_view label) {
    Run(c, false, op, left, right, label);
}

// The value form has no jump target, so the label is left empty; the result goes to the W register
// when the relation is settled.
void RunValue(Compiler& c, CompareOp op, const CompareOperand& left, const CompareOperand& right) {
    Run(c, true, op, left, right, {});
}

// Calls the given template directly with the mirrored relation, without the table lookup or the
// settling steps of Run. It works on a copy, so r is still in its own order for the caller
// afterwards. With r as a < b, the template receives b > a.
void RunExchanged(Compiler& c, const Relation& r, Template t) {
    Relation exchanged = r;
    std::swap(exchanged.left, exchanged.right);
    exchanged.op = Mirror(r.op);
    t(c, exchanged);
}

// Both texts are converted to float before the test, so whole and fractional constants go through
// the same comparison. It works on constants alone and emits nothing.
bool ConstantsRelate(CompareOp op, std::string_view left, std::string_view right) {
    const float a = ConstantFloat(left), b = ConstantFloat(right);
    switch (op) {
    case CompareOp::Eq: return a == b;
    case CompareOp::Ne: return a != b;
    case CompareOp::Gt: return a > b;
    case CompareOp::Lt: return a < b;
    case CompareOp::Ge: return a >= b;
    case CompareOp::Le: return a <= b;
    }
    // Only an operator value outside the six enumerators gets here.
    return false;
}

} // namespace compares

using namespace compares;

// The global entry for jump forms. When a constant settles the relation, this emits either an
// unconditional jump to the label or nothing, so a caller cannot count on code being produced.
void EmitCompareJump(Compiler& c, CompareOp op, const CompareOperand& left, const CompareOperand& right, std::string_view label) {
    Run(c, false, op, left, right, label);
}

// The global entry for value forms. Unlike the jump form, a settled relation still emits an
// instruction here, because the result has to be set either way.
void EmitCompareValue(Compiler& c, CompareOp op, const CompareOperand& left, const CompareOperand& right) {
    Run(c, true, op, left, right, {});
}

// Names the row for the letters exactly as given. Run may end in another one, because a fractional
// constant on the left is first moved to the right: Gt with C and W is EmitCompareJumpGt_CW here,
// while 612.5 > w is compiled by the Le_WC row. An unknown letter gives an empty string.
std::string ComparisonEmitterName(bool value, CompareOp op, char left, char right) {
    if (!ValidLetter(left) || !ValidLetter(right)) return {};
    return std::string(kEmitters[RowIndex(value, op, left, right)].name);
}

// The names come in table order, all jump forms before the value forms, and the caller gets a view
// that it does not own.
std::span<const std::string_view> ComparisonEmitterNames() { return kEmitterNames; }

// Runs a comparison chosen by its emitter name. The name fixes form, operator and both letters, so
// the letters in the given operands are ignored and only the rest of each operand is used.
bool EmitComparisonNamed(Compiler& c, std::string_view emitter, const CompareOperand& left, const CompareOperand& right,
                         std::string_view label) {
    const auto it = std::find(kEmitterNames.begin(), kEmitterNames.end(), emitter);
    // An unknown name is reported through the result alone, with no message and no code emitted.
    if (it == kEmitterNames.end()) return false;
    const size_t k = static_cast<size_t>(it - kEmitterNames.begin());
    // Takes the index apart as RowIndex put it together. EmitCompareJumpLt_CB is row 114: 114 / 36
    // = 3 is Lt, 114 % 36 = 6 gives the left letter 6 / 6 = 1, C, and 114 % 6 = 0 gives the right
    // letter B.
    const auto op = static_cast<CompareOp>((k % kFormRows) / kPairs);
    // Copies, so that the letters can be replaced without touching the caller's operands.
    CompareOperand l = left, r = right;
    l.letter = kLetters[(k % kPairs) / 6];
    // 36 and 216 are multiples of 6, so the remainder by 6 needs no earlier reduction by pair or
    // form.
    r.letter = kLetters[k % 6];
    // Goes through Run and does not call the named row's template directly, so a constant may
    // still settle the relation or move it to another row. From index 216 on the form is a value
    // form, where the label plays no part in a settled result.
    Run(c, k >= kFormRows, op, l, r, label);
    // Says that the name was found, not that instructions were emitted: a settled jump that never
    // holds also returns true.
    return true;
}
