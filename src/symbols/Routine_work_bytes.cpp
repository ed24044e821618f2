/*
 * Keeps a constant table of the RAM work bytes each library routine uses on each core family and
 * of the routines it calls, and answers two questions from it. DeclareRoutineWorkBytes declares a
 * routine's bytes and then, by recursion, those of its callees; while handler work is being
 * recorded, the named bytes are also noted as registers a handler changes. The other two entry
 * points follow the same call lists without declaring anything, to tell whether a routine is
 * reached from one already requested in c.need. Rows are picked anew on every call by the device's
 * core and the LCD type, so both must be settled before the first call.
 */
#include "symbols/Routine_work_bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "symbols/Gosub_nesting.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/System_variables.h"

namespace {

using LR = LibraryRequests;

// The core families a row holds for.
constexpr uint8_t k12 = 1;
// The family values are single bits, so that a row can join several with | and be tested with one
// &. A further family would need the next free bit, 8; a value such as 3 would read as k12 and k14
// together.
constexpr uint8_t k14 = 2;
constexpr uint8_t k18 = 4;

// PRINT is a different routine on a text and on a graphic LCD.
enum class LcdUse : uint8_t { Any, Text, Graphic };

// A routine may have several rows, one for each set of cores or kind of LCD where its bytes or
// calls differ. The table fills the fields by position, so a new field belongs at the end with a
// default; put elsewhere, it would shift the values of the existing rows. The functions below go
// through the whole table and do not stop at the first row that holds, so two rows that hold at
// once would both count.
struct RoutineWorkBytes {
    // A pointer to a member of LibraryRequests, not the request's value. It serves as the key that
    // rows and call lists are compared by, and c.need.*routine reads the flag behind it, so one
    // constant table can serve while the flags change.
    RoutineRequest routine;
    // A mask of the family bits. k14 | k18 is 6: the 14-bit core (2) finds its bit in it and the
    // 12-bit core (1) does not. A routine with no row for the device's core declares nothing there
    // and counts as calling nothing.
    uint8_t cores;
    // The bytes the routine addresses itself: a name alone is a byte, "NAME.W" the word NAME and
    // NAMEH, "NAME.D" the four bytes NAME to NAMEHHH.
    std::string_view bytes;
    // The routines it calls whose bytes it needs too (their own rows name them).
    std::array<RoutineRequest, 5> calls{};
    // Needed only where the core does not settle the row. On the 14-bit core NeedPrint has a Text
    // row and a Graphic row, and without this field both would hold, declaring the bytes of both
    // versions. Its 12-bit row keeps the default, Any, and holds for every LCD type.
    LcdUse lcd = LcdUse::Any;
    // Bytes whose number the program decides, declared in the order the routine needs them.
    void (*declareMore)(Compiler&) = nullptr;
};

// One row per routine and core family whose text or support include names work bytes, or which calls
// a routine that does. On the 12-bit core PP4 and the TRIS and OPTION shadows are always there. The
// GOSUB stack is S@ST, the entries after it that the program's nesting needs (go@sub reaches them
// through FSR) and then S@STP.
// The float package and the float functions' include assemble only the routines whose request
// equates stand before them, so their bytes sit in the rows of those routines, not of the includes;
// ACOS and LOG10 run the shared part of ASIN and LOG, whose rows name its bytes.
constexpr RoutineWorkBytes kRoutineWorkBytes[] = {
    {&LR::NeedDiv32, k12 | k14 | k18, "", {&LR::NeedDv32w}},
    {&LR::NeedDv32w, k12 | k14 | k18, "", {&LR::NeedDivide}},
    {&LR::NeedFpAsin, k18, "PP1.D TVQ_AARG.D TVQ_BARG.D TVQ_CARG.D", {&LR::NeedFpSub, &LR::NeedFpMultiply, &LR::NeedFpDivide, &LR::NeedFpSqr, &LR::NeedFpAtan}},
    {&LR::NeedFpAcos, k18, "TVQ_AARG.D TVQ_BARG.D", {&LR::NeedFpAsin, &LR::NeedFpSub}},
    {&LR::NeedABit, k12, "PP0.W", {}},
    {&LR::NeedABit, k14, "PP0", {&LR::NeedConvBit}},
    {&LR::NeedABit, k18, "", {&LR::NeedConvBit}},
    {&LR::NeedC2Fb, k12, "PP0", {}},
    {&LR::NeedC2Fb, k14 | k18, "PP4", {}},
    {&LR::NeedConvBit, k14 | k18, "PP4", {}},
    {&LR::NeedDig, k12 | k14 | k18, "PP3H", {&LR::NeedDivide}},
    {&LR::NeedDig32, k14 | k18, "GEN3H", {&LR::NeedLongDivide}},
    {&LR::NeedLongDivide, k14 | k18, "PP0.D PP2.D PP3 PPZ.D", {}},
    {&LR::NeedLongModulus, k14 | k18, "", {&LR::NeedLongDivide}},
    {&LR::NeedDivide, k12 | k14 | k18, "PP0.W PP1.W PP2.W PP3", {}},
    {&LR::NeedDivide8, k12 | k14 | k18, "PP0 PP1 PP2 PP3", {}},
    {&LR::NeedDivideByByte, k12 | k14 | k18, "PP0.W PP1 PP2 PP3", {}},
    {&LR::NeedLongMultiply, k14 | k18, "PP0.D PP2.D PP3 PPZ.D", {}},
    {&LR::NeedMultiply, k12 | k18, "PP0.W PP1.W PP2.W PP3.W", {}},
    {&LR::NeedMultiply, k14, "PP0.W PP1.W PP2.W PP3.W PP6H", {}},
    {&LR::NeedGoSub, k12, "", {}, LcdUse::Any, DeclareGosubStack},
    {&LR::NeedSleep, k12 | k14 | k18, "", {&LR::NeedMultiply}},
    {&LR::NeedDelayms, k12 | k14 | k18, "PP1.W", {&LR::NeedDelayus}},
    {&LR::NeedDelayus, k12 | k14 | k18, "PP0.W", {}},
    {&LR::NeedHsPar, k14 | k18, "PP0.W PP4", {}},
    {&LR::NeedPrint, k12, "BPF PP3.W", {&LR::NeedDelayus}},
    {&LR::NeedPrint, k14 | k18, "BPF.W PP3.W", {&LR::NeedDelayus}, LcdUse::Text},
    {&LR::NeedPrint, k14, "GEN3.W PP2.W PP3H", {&LR::NeedBusin, &LR::NeedLcdCheckPage, &LR::NeedLcdSetup, &LR::NeedMul8x8}, LcdUse::Graphic},
    {&LR::NeedPrint, k18, "GEN3.W PP2.W PP3H PP6", {&LR::NeedBusin, &LR::NeedLcdSetup}, LcdUse::Graphic},
    {&LR::NeedByteToFloat, k14, "", {&LR::NeedDwordToFloat}},
    {&LR::NeedByteToFloat, k18, "_SIGN _FP_FLAGS _AEXP TVQ_AARG.D", {}},
    {&LR::NeedWordToFloat, k14, "", {&LR::NeedDwordToFloat}},
    {&LR::NeedWordToFloat, k18, "_SIGN _FP_FLAGS _AEXP TVQ_AARG.D", {}},
    {&LR::NeedAbs, k12 | k14 | k18, "", {&LR::NeedAbsW}},
    {&LR::NeedAbs32, k14 | k18, "", {&LR::NeedNegate32}},
    {&LR::NeedAbsW, k12 | k14 | k18, "", {&LR::NeedNegate}},
    {&LR::NeedAdin, k14, "PP3 PP7.W", {&LR::NeedDelayus}},
    {&LR::NeedAdin, k18, "PP7.W", {&LR::NeedDelayus}},
    {&LR::NeedBox, k14 | k18, "", {&LR::NeedPlot8}},
    {&LR::NeedBSht, k14, "GEN2.W", {}},
    {&LR::NeedBSht, k18, "GEN2H", {}},
    {&LR::NeedBusin, k12 | k14 | k18, "", {&LR::NeedBusout}},
    {&LR::NeedBusinb, k12 | k14 | k18, "", {&LR::NeedBusin}},
    {&LR::NeedBusout, k12, "BPF GPR PP1.W PP3", {}},
    {&LR::NeedBusout, k14 | k18, "BPF GPR PP1.W PP3 PP4", {}},
    {&LR::NeedBusoutb, k12 | k14 | k18, "", {&LR::NeedBusout}},
    {&LR::NeedButton, k12, "GEN.W PP1 PP2.W PP3.W", {&LR::NeedDelayus}},
    {&LR::NeedButton, k14, "GEN.W PP2 PP5.W PP6.W", {&LR::NeedDelayms}},
    {&LR::NeedButton, k18, "GEN.W GENL PP2 PP5.W PP6.W", {&LR::NeedDelayms}},
    {&LR::NeedCircle, k14 | k18, "PP1.W PP3 PP6.W", {&LR::NeedPlot8}},
    {&LR::NeedCos, k12 | k14 | k18, "", {&LR::NeedSin}},
    {&LR::NeedCounter, k12, "", {&LR::NeedCounterCore}},
    {&LR::NeedCounter, k14 | k18, "", {&LR::NeedCounterCore, &LR::NeedCPin}},
    {&LR::NeedCounterCore, k12 | k14, "GENH", {&LR::NeedMultiply}},
    {&LR::NeedCounterCore, k18, "GEN.W GENL", {&LR::NeedMultiply}},
    {&LR::NeedChRcv, k14 | k18, "RPFH", {}},
    {&LR::NeedChSnd, k14 | k18, "BPFH", {}},
    {&LR::NeedCPin, k14 | k18, "", {&LR::NeedConvBit}},
    {&LR::NeedCstr, k14 | k18, "CSTR@CT GEN4.W", {&LR::NeedChSnd}},
    {&LR::NeedCwrite, k14, "PP0.W PP1", {}},
    {&LR::NeedCwrite, k18, "PP0.W", {}},
    {&LR::NeedDcd, k12, "PP0.W", {}},
    {&LR::NeedDcd, k14 | k18, "PP0.W", {&LR::NeedConvBit}},
    {&LR::NeedDtmfout, k14 | k18, "GEN4.W", {&LR::NeedDelayms, &LR::NeedFreqout}},
    {&LR::NeedDwordToFloat, k14 | k18, "_SIGN _FP_FLAGS _AEXP TVQ_AARG.D", {}},
    {&LR::NeedBDec, k12, "GEN.W", {&LR::NeedDivide, &LR::NeedBusout}},
    {&LR::NeedBDec2b, k12, "", {&LR::NeedBDec}},
    {&LR::NeedSroCursor, k14 | k18, "GEN4.W", {&LR::NeedChSnd}},
    {&LR::NeedFindAddress, k14, "PP3H PP6.W", {}},
    {&LR::NeedFloatToDword, k14 | k18, "_SIGN _FP_FLAGS _AEXP TVQ_AARG.D", {}},
    {&LR::NeedFlSt, k12 | k18, "GENH PP0.W PP1", {}},
    {&LR::NeedFlSt, k14, "GEN PP0.W PP1", {}},
    {&LR::NeedFpAdd, k14 | k18, "_SIGN _FP_FLAGS _FP_TEMP _AEXP TVQ_AARG.D _BEXP TVQ_BARG.D", {}},
    {&LR::NeedFpAtan, k18, "PP0.D PP1.D PP2H TVQ_AARG.D TVQ_BARG.D", {&LR::NeedFpSub, &LR::NeedFpMultiply, &LR::NeedFpDivide, &LR::NeedTagtb32}},
    {&LR::NeedFpCos, k18, "PP0.D PP1.D PP2 PP2H TVQ_AARG.D TVQ_BARG.D", {&LR::NeedFpAdd, &LR::NeedFpMultiply, &LR::NeedDwordToFloat, &LR::NeedFloatToDword}},
    {&LR::NeedFpDisplay, k14 | k18, "PP0.W PP0HH TVQ_AARG.D TVQ_BARG.D _AEXP _BEXP", {&LR::NeedOutdec32}},
    {&LR::NeedFpDivide, k14, "_SIGN _FP_FLAGS _FP_TEMP _AEXP TVQ_AARG.D _FP_TEMPB1 _AARGB4 _AARGB5 _BEXP TVQ_BARG.D", {}},
    {&LR::NeedFpDivide, k18, "_SIGN _FP_FLAGS _FP_TEMP _AEXP TVQ_AARG.D PPZ PPZH PPZHH _BEXP TVQ_BARG.D", {}},
    {&LR::NeedFpLog, k18, "PP0.D PP1.D PP2 PP2H TVQ_AARG.D TVQ_BARG.D _FP_FLAGS", {&LR::NeedFpSub, &LR::NeedFpMultiply, &LR::NeedFpDivide, &LR::NeedDwordToFloat}},
    {&LR::NeedFpLog10, k18, "TVQ_BARG.D", {&LR::NeedFpLog, &LR::NeedFpMultiply}},
    {&LR::NeedFpMultiply, k14, "_SIGN _FP_FLAGS _FP_TEMP _AEXP TVQ_AARG.D _AARGB4 _AARGB5 _BEXP TVQ_BARG.D", {}},
    {&LR::NeedFpMultiply, k18, "_SIGN _FP_FLAGS _FP_TEMP _AEXP TVQ_AARG.D PPZ PPZH PPZHH _BEXP TVQ_BARG.D", {}},
    {&LR::NeedFpSin, k18, "PP0.D PP1.D PP2 PP2H TVQ_AARG.D TVQ_BARG.D", {&LR::NeedFpAdd, &LR::NeedFpMultiply, &LR::NeedDwordToFloat, &LR::NeedFloatToDword}},
    {&LR::NeedFpSqr, k18, "PP0.D PP1.D PP2HH TVQ_AARG.D TVQ_BARG.D", {&LR::NeedFpAdd, &LR::NeedFpDivide}},
    {&LR::NeedFpSub, k14 | k18, "", {&LR::NeedFpAdd}},
    {&LR::NeedFpTan, k18, "PP0.D PP1.D PP2 PP2H TVQ_AARG.D TVQ_BARG.D TVQ_CARG.D", {&LR::NeedFpAdd, &LR::NeedFpMultiply, &LR::NeedFpDivide, &LR::NeedDwordToFloat, &LR::NeedFloatToDword}},
    {&LR::NeedFreqout, k14, "GEN.W GEN2.W PP2.W PP7.W", {&LR::NeedSin, &LR::NeedToneScale}},
    {&LR::NeedFreqout, k18, "GEN.W GEN2.W GENL PP1.W PP2.W PP4H PP6.W PP7.W", {&LR::NeedSin, &LR::NeedToneScale}},
    {&LR::NeedGetArray, k14, "GEN3H PP3", {&LR::NeedFindAddress}},
    {&LR::NeedGetWarray, k14, "GEN3H PP0.W PP3", {&LR::NeedFindAddress}},
    {&LR::NeedGlcdCls, k14 | k18, "PP6.W", {&LR::NeedLcdSetup}},
    {&LR::NeedGlcdCursor, k14, "GEN", {&LR::NeedLcdCheckPage, &LR::NeedLcdSetup, &LR::NeedMul8x8}},
    {&LR::NeedGlcdCursor, k18, "GEN", {&LR::NeedLcdSetup}},
    {&LR::NeedHbusin, k14 | k18, "", {&LR::NeedHbusout}},
    {&LR::NeedHbusinb, k14 | k18, "", {&LR::NeedHbusin}},
    {&LR::NeedHbusout, k14 | k18, "BPF GPR PP1 PP3 PP4", {}},
    {&LR::NeedHbusoutb, k14 | k18, "", {&LR::NeedHbusout}},
    {&LR::NeedHighN, k14 | k18, "", {&LR::NeedCPin}},
    {&LR::NeedHpwm, k14 | k18, "GEN PP4H", {&LR::NeedDivide, &LR::NeedMultiply}},
    {&LR::NeedHrsin2Timeout, k18, "GEN.W PP0.W PP1.W", {}},
    {&LR::NeedHrsinTimeout, k14 | k18, "GEN.W PP0.W PP1.W", {}},
    {&LR::NeedHsPar2, k18, "PP0.W PP4", {}},
    {&LR::NeedInBin, k14 | k18, "GEN4H PP1", {&LR::NeedInFinish, &LR::NeedChRcv}},
    {&LR::NeedInBin32, k14 | k18, "GEN4H PP1", {&LR::NeedInFinish32, &LR::NeedChRcv}},
    {&LR::NeedInDec, k14 | k18, "GEN4H PP0.W PP1", {&LR::NeedInFinish, &LR::NeedChRcv}},
    {&LR::NeedInDec32, k14, "GEN4H PP0.D PP1", {&LR::NeedInFinish32, &LR::NeedChRcv}},
    {&LR::NeedInDec32, k18, "GEN4H PP1", {&LR::NeedInFinish32, &LR::NeedChRcv}},
    {&LR::NeedInHex, k14 | k18, "GEN4H PP1.W", {&LR::NeedInFinish, &LR::NeedChRcv}},
    {&LR::NeedInHex32, k14 | k18, "GEN4H PP1.W", {&LR::NeedInFinish32, &LR::NeedChRcv}},
    {&LR::NeedInFinish, k14 | k18, "GPR PP2.W", {}},
    {&LR::NeedInFinish32, k14 | k18, "GPR PP2.D", {}},
    {&LR::NeedInkey, k12, "PP0", {}},
    {&LR::NeedInkey, k14 | k18, "PP7", {}},
    {&LR::NeedInput, k14 | k18, "", {&LR::NeedCPin}},
    {&LR::NeedIPp0, k12 | k14 | k18, "PP0.W", {}},
    {&LR::NeedLcdCheckPage, k14, "GPR", {}},
    {&LR::NeedLcdCls, k14 | k18, "BPFH", {&LR::NeedDelayus}},
    {&LR::NeedLcdCrs, k14 | k18, "BPFH PP5", {}},
    {&LR::NeedLcdCursor, k14 | k18, "BPFH GEN PP5", {}},
    {&LR::NeedLcdGetbyte, k14, "GEN PP3H PP7", {&LR::NeedLcdCheckPage, &LR::NeedLcdReadbyte, &LR::NeedLcdSetup}},
    {&LR::NeedLcdGetbyte, k18, "GEN PP3H PP7", {&LR::NeedLcdReadbyte, &LR::NeedLcdSetup}},
    {&LR::NeedLcdGetpos, k14, "GEN PP4", {&LR::NeedLcdCheckPage, &LR::NeedLcdReadbyte, &LR::NeedLcdSetup}},
    {&LR::NeedLcdGetpos, k18, "GEN PP4", {&LR::NeedLcdReadbyte, &LR::NeedLcdSetup}},
    {&LR::NeedLcdPixel, k14 | k18, "PP7", {&LR::NeedLcdGetpos}},
    {&LR::NeedLcdPlot, k14 | k18, "PP4H", {&LR::NeedLcdGetpos}},
    {&LR::NeedLcdPutbyte, k14, "GEN.W PP4", {&LR::NeedLcdCheckPage, &LR::NeedLcdSetup}},
    {&LR::NeedLcdPutbyte, k18, "GEN.W PP4", {&LR::NeedLcdSetup}},
    {&LR::NeedLcdReadbyte, k14 | k18, "PP5.W", {&LR::NeedReadStatus}},
    {&LR::NeedLcdSetup, k14 | k18, "BPF PP5H _GLCD_XPOS", {&LR::NeedReadStatus}},
    {&LR::NeedLeftshift, k12, "PP0.W PP2", {}},
    {&LR::NeedLeftshift, k14 | k18, "PP0.W", {}},
    {&LR::NeedLeftshift32, k14 | k18, "PP2.D PP4", {}},
    {&LR::NeedLine, k14, "GEN2.W GEN3.W GEN4.W GENH PP1.W PP2.W PP3 PP6.W PP8.W", {&LR::NeedLcdPlot}},
    {&LR::NeedLine, k18, "GEN2.W GEN3.W GEN4.W GENH PP1.W PP2.W PP3 PP6.W", {&LR::NeedLcdPlot}},
    {&LR::NeedLookupl, k12, "PP0.W PP3.W", {}},
    {&LR::NeedLookupl, k14 | k18, "PP0.W", {&LR::NeedConvBit}},
    {&LR::NeedLowN, k14 | k18, "", {&LR::NeedCPin}},
    {&LR::NeedMax, k12 | k14 | k18, "", {&LR::NeedMaxMin, &LR::NeedTLt}},
    {&LR::NeedMaxB, k12 | k14 | k18, "", {&LR::NeedMaxW}},
    {&LR::NeedMaxMin, k12 | k14 | k18, "PP0.W PP1.W", {}},
    {&LR::NeedMaxW, k12 | k14 | k18, "", {&LR::NeedMax}},
    {&LR::NeedMin, k12 | k14 | k18, "", {&LR::NeedMaxMin, &LR::NeedTGt}},
    {&LR::NeedMinB, k12 | k14 | k18, "", {&LR::NeedMinW}},
    {&LR::NeedMinW, k12 | k14 | k18, "", {&LR::NeedMin}},
    {&LR::NeedMul8x8, k14, "PP0 PP6.W", {}},
    {&LR::NeedMul8x8, k12, "PP0 PP1.W", {}},
    {&LR::NeedMultipleBankStrOut, k14, "GEN4.W PP2.W", {&LR::NeedGetArray, &LR::NeedChSnd}},
    {&LR::NeedNcd, k12 | k14 | k18, "", {&LR::NeedNcdW}},
    {&LR::NeedNcdW, k12, "PP0.W PP1", {}},
    {&LR::NeedNcdW, k14 | k18, "PP0.W", {}},
    {&LR::NeedNegate, k12 | k14 | k18, "", {&LR::NeedIPp0}},
    {&LR::NeedNegate32, k14 | k18, "PP0.D", {}},
    {&LR::NeedOread, k12 | k14, "GEN.W GPR PP1.W", {&LR::NeedDelayus}},
    {&LR::NeedOread, k18, "GEN.W GENL GPR PP1.W", {&LR::NeedDelayus}},
    {&LR::NeedOutbin, k14 | k18, "PP2.W", {&LR::NeedSendIt}},
    {&LR::NeedOutbin32, k14 | k18, "PP7.D", {&LR::NeedSendIt}},
    {&LR::NeedOutBinb, k14 | k18, "GEN4H PP2.W", {}},
    {&LR::NeedOutdec, k14 | k18, "", {&LR::NeedDivide, &LR::NeedSendIt}},
    {&LR::NeedOutdec32, k14 | k18, "PP0.W PP7.D PPZ.D", {&LR::NeedSendIt}},
    {&LR::NeedOutDecb, k14 | k18, "GEN4H PP2.W", {}},
    {&LR::NeedOuthex, k14 | k18, "PP2.W", {&LR::NeedSendIt}},
    {&LR::NeedOuthex32, k14 | k18, "PP7.D", {&LR::NeedSendIt}},
    {&LR::NeedOutHexb, k14 | k18, "GEN4H PP2.W", {}},
    {&LR::NeedOutput, k14 | k18, "", {&LR::NeedCPin}},
    {&LR::NeedOutsbin, k14 | k18, "", {&LR::NeedOutbin, &LR::NeedOutSign}},
    {&LR::NeedOutsbin32, k14 | k18, "", {&LR::NeedOutbin32, &LR::NeedOutSign32}},
    {&LR::NeedOutSbinb, k14 | k18, "GEN4H PP2.W", {}},
    {&LR::NeedOutsdec, k14 | k18, "", {&LR::NeedOutdec, &LR::NeedOutSign}},
    {&LR::NeedOutsdec32, k14 | k18, "", {&LR::NeedOutdec32, &LR::NeedOutSign32}},
    {&LR::NeedOutSdecb, k14 | k18, "GEN4H PP2.W", {}},
    {&LR::NeedOutshex, k14 | k18, "", {&LR::NeedOuthex, &LR::NeedOutSign}},
    {&LR::NeedOutshex32, k14 | k18, "", {&LR::NeedOuthex32, &LR::NeedOutSign32}},
    {&LR::NeedOutShexb, k14 | k18, "GEN4H PP2.W", {}},
    {&LR::NeedOutSign, k14 | k18, "PP2.W", {&LR::NeedChSnd}},
    {&LR::NeedOutSign32, k14 | k18, "PP7.D", {&LR::NeedChSnd}},
    {&LR::NeedOwreset1, k12 | k14 | k18, "GPR", {&LR::NeedOwRst}},
    {&LR::NeedOwreset2, k12 | k14 | k18, "GPR", {&LR::NeedOwRst}},
    {&LR::NeedOwrite, k12 | k14, "GEN.W GPR PP1.W", {&LR::NeedDelayus}},
    {&LR::NeedOwrite, k18, "GEN.W GENL GPR PP1.W", {&LR::NeedDelayus}},
    {&LR::NeedOwRst, k12 | k14, "GEN.W", {&LR::NeedDelayus}},
    {&LR::NeedOwRst, k18, "GEN.W GENL", {&LR::NeedDelayus}},
    {&LR::NeedPGen, k12, "GEN.W", {}},
    {&LR::NeedPGen, k14, "GEN.W", {&LR::NeedCPin}},
    {&LR::NeedPGen, k18, "GEN.W GENL", {&LR::NeedCPin}},
    {&LR::NeedPGen2, k12, "PP2.W", {}},
    {&LR::NeedPGen2, k14, "GEN2.W", {&LR::NeedCPin}},
    {&LR::NeedPGen2, k18, "GEN2.W GEN2L", {&LR::NeedCPin}},
    {&LR::NeedPlot8, k14 | k18, "GEN2.W PP2.W", {&LR::NeedLcdPlot}},
    {&LR::NeedPot, k12, "", {&LR::NeedPotCore}},
    {&LR::NeedPot, k14, "", {&LR::NeedCPin, &LR::NeedPotCore}},
    {&LR::NeedPot, k18, "", {&LR::NeedPGen, &LR::NeedPotCore}},
    {&LR::NeedPotCore, k12, "GENH PP2", {&LR::NeedDelayus}},
    {&LR::NeedPotCore, k14, "GEN PP2", {&LR::NeedDelayus}},
    {&LR::NeedPotCore, k18, "GEN.W GENL PP2", {&LR::NeedDelayms}},
    {&LR::NeedPrDec, k12, "GPR", {&LR::NeedDivide, &LR::NeedPrint}},
    {&LR::NeedPrDec2b, k12, "", {&LR::NeedPrDec}},
    {&LR::NeedPulsin, k12, "", {&LR::NeedPulsinCore}},
    {&LR::NeedPulsin, k14, "", {&LR::NeedCPin, &LR::NeedPulsinCore}},
    {&LR::NeedPulsin, k18, "", {&LR::NeedPGen, &LR::NeedPulsinCore}},
    {&LR::NeedPulsinCore, k12 | k14, "", {&LR::NeedFlSt}},
    {&LR::NeedPulsinCore, k18, "GEN GENL", {&LR::NeedFlSt}},
    {&LR::NeedPulsout, k12, "", {&LR::NeedPulsoutCore}},
    {&LR::NeedPulsout, k14, "", {&LR::NeedCPin, &LR::NeedPulsoutCore}},
    {&LR::NeedPulsout, k18, "", {&LR::NeedPGen, &LR::NeedPulsoutCore}},
    {&LR::NeedPulsoutCore, k12, "GENH", {&LR::NeedNegate}},
    {&LR::NeedPulsoutCore, k14, "GEN", {&LR::NeedNegate}},
    {&LR::NeedPulsoutCore, k18, "GEN.W GENL", {&LR::NeedNegate}},
    {&LR::NeedPutArray, k14, "GEN4.W PP3", {&LR::NeedFindAddress}},
    {&LR::NeedPutWarray, k14, "GEN4.W PP0 PP3", {&LR::NeedFindAddress}},
    {&LR::NeedPwm, k12, "GENH PP1.W PP2", {&LR::NeedNegate}},
    {&LR::NeedPwm, k14, "GEN PP1.W PP2", {&LR::NeedNegate}},
    {&LR::NeedPwm, k18, "GEN.W GENL PP1.W PP2", {&LR::NeedNegate}},
    {&LR::NeedPwmN, k12, "", {&LR::NeedPwm}},
    {&LR::NeedPwmN, k14, "", {&LR::NeedCPin, &LR::NeedPwm}},
    {&LR::NeedPwmN, k18, "", {&LR::NeedPGen, &LR::NeedPwm}},
    {&LR::NeedRandom, k12 | k14 | k18, "TVQ#RND.W", {}},
    {&LR::NeedRcin, k12, "", {&LR::NeedRcinCore}},
    {&LR::NeedRcin, k14, "", {&LR::NeedCPin, &LR::NeedRcinCore}},
    {&LR::NeedRcin, k18, "", {&LR::NeedPGen, &LR::NeedRcinCore}},
    {&LR::NeedRcinCore, k12 | k14, "", {&LR::NeedFlSt}},
    {&LR::NeedRcinCore, k18, "GEN GENL", {&LR::NeedFlSt}},
    {&LR::NeedRDec, k12, "GPR", {&LR::NeedDivide, &LR::NeedRsout}},
    {&LR::NeedRDec2b, k12, "", {&LR::NeedRDec}},
    {&LR::NeedReadit, k14, "PP8.W", {}},
    {&LR::NeedReadStatus, k14 | k18, "PP0", {}},
    {&LR::NeedRep, k14 | k18, "GEN4.W", {&LR::NeedChSnd}},
    {&LR::NeedReverse, k12 | k14 | k18, "PP0.W PP1.W", {}},
    {&LR::NeedReverse32, k14 | k18, "PP0.D PP2.D", {}},
    {&LR::NeedRightshift, k12, "PP0.W PP2", {}},
    {&LR::NeedRightshift, k14 | k18, "PP0.W", {}},
    {&LR::NeedRightshift32, k14 | k18, "PP2.D PP4", {}},
    {&LR::NeedRsin, k12 | k14 | k18, "", {&LR::NeedRsinSt}},
    {&LR::NeedRsinSt, k12 | k14 | k18, "PP1.W", {&LR::NeedSrDly}},
    {&LR::NeedRsinto, k12, "PP3.W", {&LR::NeedRsinSt}},
    {&LR::NeedRsinto, k14 | k18, "", {&LR::NeedRsinSt}},
    {&LR::NeedRsout, k12, "PP1.W", {&LR::NeedSrDly}},
    {&LR::NeedRsout, k14 | k18, "BPFH GPR PP1.W", {&LR::NeedSrDly}},
    {&LR::NeedSendIt, k14 | k18, "BPF GEN4.W PP0", {&LR::NeedChSnd}},
    {&LR::NeedSerin, k14, "", {&LR::NeedSrinS}},
    {&LR::NeedSerin, k18, "GENL", {&LR::NeedSrinS}},
    {&LR::NeedSerout, k14 | k18, "", {&LR::NeedSroX}},
    {&LR::NeedShin, k12, "GEN.W GPR PP3.W", {&LR::NeedReverse, &LR::NeedSTg}},
    {&LR::NeedShin, k14, "GEN.W GPR PP3.W", {&LR::NeedBSht, &LR::NeedReverse}},
    {&LR::NeedShin, k18, "GEN.W GENL GEN2 GEN2L GPR PP3.W", {&LR::NeedBSht, &LR::NeedReverse}},
    {&LR::NeedShout, k12, "GEN.W GPR PP3", {&LR::NeedReverse, &LR::NeedSTg}},
    {&LR::NeedShout, k14, "GEN.W GPR PP3", {&LR::NeedBSht, &LR::NeedReverse}},
    {&LR::NeedShout, k18, "GEN.W GENL GEN2 GEN2L GPR PP3", {&LR::NeedBSht, &LR::NeedReverse}},
    {&LR::NeedSin, k12, "PP0.W", {}},
    {&LR::NeedSin, k14 | k18, "PP0", {}},
    {&LR::NeedSingleBankStrOut, k14 | k18, "GEN4 PP2.W", {&LR::NeedChSnd}},
    {&LR::NeedSombSt, k14, "GEN4.W PP2.W PP4H", {&LR::NeedGetArray, &LR::NeedChSnd}},
    {&LR::NeedSound, k12 | k14, "GEN.W PP1.W PP2.W", {&LR::NeedRandom}},
    {&LR::NeedSound, k18, "GEN.W GENL PP1.W PP2.W", {&LR::NeedRandom}},
    {&LR::NeedSound2, k14, "GEN.W GEN2.W PP2.W PP3.W PP7.W", {&LR::NeedToneScale}},
    {&LR::NeedSound2, k18, "GEN.W GEN2.W GENL GEN2L PP1.W PP2.W PP3.W PP4H PP6.W PP7", {&LR::NeedToneScale}},
    {&LR::NeedToneScale, k14, "PP0.W PP1.W PP4.W PP5.W PP6.W", {}},
    {&LR::NeedToneScale, k18, "PP0.W PP4 PP5.W", {}},
    {&LR::NeedSqR, k12 | k14 | k18, "", {&LR::NeedSqrl}},
    {&LR::NeedSqr32, k18, "PP0.D PP1.W PP2.D PP3.W PP4.W", {}},
    {&LR::NeedSqrl, k12 | k14 | k18, "PP0.W PP1.W PP2.W PP3", {}},
    {&LR::NeedSrDly, k12 | k14 | k18, "", {&LR::NeedDelayus}},
    {&LR::NeedSrinF, k14, "GEN2.W", {&LR::NeedSerin}},
    {&LR::NeedSrinF, k18, "GEN2.W GEN2L", {&LR::NeedSerin}},
    {&LR::NeedSrinFt, k14, "GEN2.W", {&LR::NeedSrinT}},
    {&LR::NeedSrinFt, k18, "GEN2.W GEN2L", {&LR::NeedSrinT}},
    {&LR::NeedSrinS, k14 | k18, "GEN.W GPR PP1.W PP4", {&LR::NeedSrinSd}},
    {&LR::NeedSrinSd, k14 | k18, "PP5.W PP6.W", {&LR::NeedDelayus}},
    {&LR::NeedSrinT, k14, "GEN3.W", {&LR::NeedSrinS}},
    {&LR::NeedSrinT, k18, "GEN3.W GENL", {&LR::NeedSrinS}},
    {&LR::NeedSroF, k14, "", {&LR::NeedSroGf, &LR::NeedSroX}},
    {&LR::NeedSroF, k18, "GEN2L", {&LR::NeedSroGf, &LR::NeedSroX}},
    {&LR::NeedSroGf, k14 | k18, "GEN2.W PP5H", {}},
    {&LR::NeedSroT, k14, "SRO@TO.W", {&LR::NeedSroGf, &LR::NeedSroX}},
    {&LR::NeedSroT, k18, "GEN2L SRO@TO.W", {&LR::NeedSroGf, &LR::NeedSroX}},
    {&LR::NeedSroX, k14, "GEN.W GEN3.W GPR PP3.W", {&LR::NeedDelayms, &LR::NeedSrinSd}},
    {&LR::NeedSroX, k18, "GEN.W GEN3.W GENL GPR PP3.W", {&LR::NeedDelayms, &LR::NeedSrinSd}},
    {&LR::NeedSTg, k12, "PP2.W", {}},
    {&LR::NeedTaeqb32, k14 | k18, "TVQ_AARG.D TVQ_BARG.D", {}},
    {&LR::NeedTageb32, k14 | k18, "_AEXP TVQ_AARG.D TVQ_BARG.D", {}},
    {&LR::NeedTagtb32, k14 | k18, "_AEXP TVQ_AARG.D TVQ_BARG.D", {}},
    {&LR::NeedTE, k12 | k14 | k18, "", {&LR::NeedTSt}},
    {&LR::NeedTEb, k12 | k14 | k18, "", {&LR::NeedTEw}},
    {&LR::NeedTEw, k12 | k14 | k18, "", {&LR::NeedTE}},
    {&LR::NeedTGe, k12 | k14 | k18, "", {&LR::NeedTSt}},
    {&LR::NeedTGeb, k12 | k14 | k18, "", {&LR::NeedTGew}},
    {&LR::NeedTGew, k12 | k14 | k18, "", {&LR::NeedTGe}},
    {&LR::NeedTGt, k12 | k14 | k18, "", {&LR::NeedTSt}},
    {&LR::NeedTGtb, k12 | k14 | k18, "", {&LR::NeedTGtw}},
    {&LR::NeedTGtw, k12 | k14 | k18, "", {&LR::NeedTGt}},
    {&LR::NeedTLe, k12 | k14 | k18, "", {&LR::NeedTSt}},
    {&LR::NeedTLeb, k12 | k14 | k18, "", {&LR::NeedTLew}},
    {&LR::NeedTLew, k12 | k14 | k18, "", {&LR::NeedTLe}},
    {&LR::NeedTLt, k12 | k14 | k18, "", {&LR::NeedTSt}},
    {&LR::NeedTLtb, k12 | k14 | k18, "", {&LR::NeedTLtw}},
    {&LR::NeedTLtw, k12 | k14 | k18, "", {&LR::NeedTLt}},
    {&LR::NeedTSt, k12, "PP0.W PP1.W", {}},
    {&LR::NeedTSt, k14 | k18, "GPR PP0.W PP1.W", {}},
    {&LR::NeedToggle, k14 | k18, "", {&LR::NeedCPin}},
    {&LR::NeedValbin32, k14 | k18, "RPFH", {&LR::NeedInBin32}},
    {&LR::NeedValdec32, k14 | k18, "RPFH", {&LR::NeedInDec32}},
    {&LR::NeedValhex32, k14 | k18, "RPFH", {&LR::NeedInHex32}},
    {&LR::NeedXin, k14 | k18, "", {&LR::NeedXinNoTimeout}},
    {&LR::NeedXinNoTimeout, k14, "GEN.W GPR PP1.W PP2.W PP6.W", {&LR::NeedDelayus, &LR::NeedZeroCross}},
    {&LR::NeedXinNoTimeout, k18, "GEN.W GENL GPR PP1.W PP2.W PP6.W", {&LR::NeedDelayus, &LR::NeedZeroCross}},
    {&LR::NeedZeroCross, k14, "GEN2.W PP0", {}},
    {&LR::NeedZeroCross, k18, "GEN2.W GEN2L PP0", {}},
    {&LR::NeedXOtlt, k14 | k18, "PP0", {}},
    {&LR::NeedXout, k14, "GEN.W PP2.W PP3.W PP5.W", {&LR::NeedDelayus, &LR::NeedZeroCross}},
    {&LR::NeedXout, k18, "GEN.W GENL PP2.W PP3.W PP5.W", {&LR::NeedDelayus, &LR::NeedZeroCross}},
};

// Turns the device's core into the bit that the rows' masks are tested with. The result is one
// bit, never a combination, so the & in RowHolds is nonzero exactly when the row lists this
// family.
uint8_t CoreBit(Core core) {
    switch (core) {
    case Core::Bits12: return k12;
    case Core::Bits14: return k14;
    // Any core other than the two named above takes the 18-bit rows. A core added to the enum
    // would therefore use them without a warning until it gets a case of its own here.
    default: return k18;
    }
}

// Every walk over the table chooses its rows here, so declaring bytes and following calls agree on
// which version of a routine is meant. The routine and the core are compared first, and the LCD
// type matters only for a row that asks about it.
bool RowHolds(const Compiler& c, const RoutineWorkBytes& row, RoutineRequest routine) {
    // The mask test separates rows that share a routine. For NeedPotCore on the 18-bit core, the
    // k12 row gives 1 & 4 = 0 and the k14 row 2 & 4 = 0, and both are rejected; the k18 row gives
    // 4 & 4 = 4 and goes on.
    if (row.routine != routine || (row.cores & CoreBit(c.device.core)) == 0) return false;
    if (row.lcd == LcdUse::Any) return true;
    // Compares two yes-or-no answers: is the row for a graphic LCD, and is the LCD type 1. With
    // LcdType 1 a Graphic row gives true == true and holds, while a Text row gives false == true
    // and does not. Every other LcdType value selects the Text row, so exactly one of the two
    // kinds holds at a time.
    return (row.lcd == LcdUse::Graphic) == (c.set.LcdType == 1);
}

// A routine requested in an interrupt handler changes its bytes under the code the handler
// interrupted.
void NoteRoutineBytes(Compiler& c, uint8_t type, std::string_view name) {
    // Outside handler recording the bytes are still declared by the caller, DeclareNamedBytes;
    // only the note is left out.
    if (!HandlerWorkRecorded(c)) return;
    // The view is copied into a string because the names of the higher bytes are built by
    // appending to it.
    const std::string base(name);
    NoteHandlerRegister(c, base);
    // The size decides how far the names go, each return ending the list for its size. A byte
    // notes the name alone, a word adds the H byte, and a double word goes on to HH and HHH:
    // TVQ_AARG.D gives TVQ_AARG, TVQ_AARGH, TVQ_AARGHH and TVQ_AARGHHH. A byte whose own name ends
    // in H, such as PP3H, is noted as it stands and gets no further letter.
    if (type == TypeByte) return;
    NoteHandlerRegister(c, base + "H");
    if (type == TypeWord) return;
    // Reached by every type that is neither a byte nor a word. DeclareNamedBytes passes only
    // TypeDword besides those two, so this is the upper half of a four-byte variable.
    NoteHandlerRegister(c, base + "HH");
    NoteHandlerRegister(c, base + "HHH");
}

// Reads a row's list from left to right and declares its names in that order. The names must be
// parted by exactly one space, since two in a row would yield an empty name that is declared like
// the others. An empty list, as in rows that only call other routines, declares nothing.
void DeclareNamedBytes(Compiler& c, std::string_view bytes) {
    while (!bytes.empty()) {
        // For "PP0.W PP1" the first pass finds the space at 5, takes "PP0.W" and leaves "PP1". The
        // second finds no space, so end is npos, substr takes all that is left and the list
        // becomes empty, which ends the loop.
        const size_t end = bytes.find(' ');
        std::string_view name = bytes.substr(0, end);
        // The npos case has to be split off: npos + 1 wraps to 0, and substr(0) would return the
        // same last name again, so the loop would never end. The name taken above stays valid when
        // bytes moves on, as both are views of the same text.
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        uint8_t type = TypeByte;
        // Only a final .W or .D sets a size; a name without either stays a byte. An unknown suffix
        // would not be reported: the name would be declared as a byte with its dot and letter
        // still in it.
        if (name.ends_with(".W")) type = TypeWord;
        if (name.ends_with(".D")) type = TypeDword;
        // Both suffixes are two characters long, so one cut serves for either. It has to come
        // before the declaration, which takes the bare name and gets the size from the type:
        // "PP2.D" is declared as PP2 with TypeDword.
        if (type != TypeByte) name.remove_suffix(2);
        DeclareSystemVariable(c, type, name);
        // Gets the same bare name and type as the declaration, so that the registers noted for a
        // handler cover the same bytes. Callees' bytes pass through here as well, because
        // DeclareRoutineWorkBytes sends each routine's list through this function.
        NoteRoutineBytes(c, type, name);
    }
}

// Whether the routine `from` calls `routine`, itself or through the routines it calls, on this core.
bool RoutineCalls(const Compiler& c, RoutineRequest from, RoutineRequest routine) {
    // Searches depth first and stops at the first match. NeedDiv32 reaches NeedDivide in two
    // steps: its row lists NeedDv32w, which is not the one sought, so the search goes on from
    // NeedDv32w, whose row lists NeedDivide. No record is kept of the routines already visited, so
    // the call lists must never lead back to a routine they started from; such a loop would
    // recurse without end.
    for (const RoutineWorkBytes& row : kRoutineWorkBytes) {
        // The row is chosen again at every level, so a chain follows the calls made on this core.
        // NeedPotCore calls NeedDelayms on the 18-bit core but NeedDelayus directly on the 14-bit
        // one, so the answer for NeedDelayms is true on the first and false on the second.
        if (!RowHolds(c, row, from)) continue;
        // The array has five places and most rows fill fewer. The rest are null member pointers,
        // which must be skipped: a null is no key of any row and may not be used to read a flag.
        for (const RoutineRequest callee : row.calls)
            if (callee && (callee == routine || RoutineCalls(c, callee, routine))) return true;
    }
    // Also the answer for a routine that has no row on this core, and for a routine asked about
    // itself, since the search begins with its callees and not with the routine.
    return false;
}

} // namespace

// The routine's own flag is tested first, which spares the walk over the table when it is set. It
// needs a test of its own because RoutineCalledByAnother does not count a routine's own request.
bool RoutineRequestedOrCalled(const Compiler& c, RoutineRequest routine) { return c.need.*routine || RoutineCalledByAnother(c, routine); }

// Nothing is stored between calls, so the answer reflects the flags in c.need at that moment. A
// request made later can turn a false into a true, so a caller that needs the final answer has to
// ask once all requests are in.
bool RoutineCalledByAnother(const Compiler& c, RoutineRequest routine) {
    // Starts from each requested routine and looks for the given one among its direct and indirect
    // callees. RowHolds is given the row's own routine, so only its core and LCD tests can fail;
    // this keeps a routine with several rows from being searched once for each of them. With only
    // NeedSerin requested on the 14-bit core, NeedDelayus is found through NeedSrinS and
    // NeedSrinSd.
    for (const RoutineWorkBytes& row : kRoutineWorkBytes)
        if (c.need.*row.routine && RowHolds(c, row, row.routine) && RoutineCalls(c, row.routine, routine)) return true;
    return false;
}

// Does not look at the routine's flag in c.need: the caller decides that the bytes are wanted. The
// same name can be declared more than once in a single walk, even with different sizes.
// NeedOutdec32, for example, declares PP0 as a word, and its callee NeedSendIt then declares PP0
// as a byte, so DeclareSystemVariable has to cope with repeats.
void DeclareRoutineWorkBytes(Compiler& c, RoutineRequest routine) {
    for (const RoutineWorkBytes& row : kRoutineWorkBytes) {
        if (!RowHolds(c, row, routine)) continue;
        DeclareNamedBytes(c, row.bytes);
        // Null in every row but that of NeedGoSub, whose list of names is empty, so
        // DeclareGosubStack supplies all its bytes. They do not go through DeclareNamedBytes, so
        // this file does not note them for a handler.
        if (row.declareMore) row.declareMore(c);
        // The callees come after the routine's own bytes, and each is walked to its end before the
        // next. NeedSerin on the 18-bit core declares GENL, then GEN, GPR, PP1 and PP4 for
        // NeedSrinS, PP5 and PP6 for NeedSrinSd, and last PP0 for NeedDelayus. As in RoutineCalls,
        // the walk ends only because no call list leads back to its start.
        for (const RoutineRequest callee : row.calls)
            if (callee) DeclareRoutineWorkBytes(c, callee);
    }
}
