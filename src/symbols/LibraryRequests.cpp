#include "symbols/LibraryRequests.h"

#include <algorithm>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Routine_work_bytes.h"

namespace {

// The #ENABLE words in their comparison order. Each sets the flag named after it; KEYPAD and INKEY
// share the keypad routine; the hardware I2C words also ask for the MSSP start-up code.
constexpr EnableRoutineWord kEnableRoutineWords[] = {
    {"COS", &LibraryRequests::NeedCos},
    {"SIN", &LibraryRequests::NeedSin},
    {"REVERSE", &LibraryRequests::NeedReverse},
    {"REVERSE32", &LibraryRequests::NeedReverse32},
    {"DIG", &LibraryRequests::NeedDig},
    {"DIG32", &LibraryRequests::NeedDig32},
    {"NEGATE", &LibraryRequests::NeedNegate},
    {"NEGATE32", &LibraryRequests::NeedNegate32},
    {"LEFTSHIFT", &LibraryRequests::NeedLeftshift},
    {"RIGHTSHIFT", &LibraryRequests::NeedRightshift},
    {"LEFTSHIFT32", &LibraryRequests::NeedLeftshift32},
    {"RIGHTSHIFT32", &LibraryRequests::NeedRightshift32},
    {"MULTIPLY", &LibraryRequests::NeedMultiply},
    {"DIVIDE", &LibraryRequests::NeedDivide},
    {"LONG_DIVIDE", &LibraryRequests::NeedLongDivide},
    {"LONG_MODULUS", &LibraryRequests::NeedLongModulus},
    {"LONG_MULTIPLY", &LibraryRequests::NeedLongMultiply},
    {"FP_ADD", &LibraryRequests::NeedFpAdd},
    {"FP_SUB", &LibraryRequests::NeedFpSub},
    {"FP_MULTIPLY", &LibraryRequests::NeedFpMultiply},
    {"FP_DIVIDE", &LibraryRequests::NeedFpDivide},
    {"FLOAT_TO_DWORD", &LibraryRequests::NeedFloatToDword},
    {"BYTE_TO_FLOAT", &LibraryRequests::NeedByteToFloat},
    {"WORD_TO_FLOAT", &LibraryRequests::NeedWordToFloat},
    {"DWORD_TO_FLOAT", &LibraryRequests::NeedDwordToFloat},
    {"FP_SQR", &LibraryRequests::NeedFpSqr},
    {"DIV32", &LibraryRequests::NeedDiv32},
    {"ABS", &LibraryRequests::NeedAbs},
    {"ABS32", &LibraryRequests::NeedAbs32},
    {"DCD", &LibraryRequests::NeedDcd},
    {"NCD", &LibraryRequests::NeedNcd},
    {"MAX", &LibraryRequests::NeedMax},
    {"MIN", &LibraryRequests::NeedMin},
    {"SQRL", &LibraryRequests::NeedSqrl},
    {"TOGGLE", &LibraryRequests::NeedToggle},
    {"CSTR", &LibraryRequests::NeedCstr},
    {"HPWM", &LibraryRequests::NeedHpwm},
    {"BUTTON", &LibraryRequests::NeedButton},
    {"RSINTO", &LibraryRequests::NeedRsinto},
    {"RSIN", &LibraryRequests::NeedRsin},
    {"RSOUT", &LibraryRequests::NeedRsout},
    {"HRSIN", &LibraryRequests::NeedHrsin},
    {"HRSOUT", &LibraryRequests::NeedHrsout},
    {"LCD_CLS", &LibraryRequests::NeedLcdCls},
    {"LCD_CURSOR", &LibraryRequests::NeedLcdCursor},
    {"LCD_PLOT", &LibraryRequests::NeedLcdPlot},
    {"OUTDEC", &LibraryRequests::NeedOutdec},
    {"OUTSDEC", &LibraryRequests::NeedOutsdec},
    {"OUTBIN", &LibraryRequests::NeedOutbin},
    {"OUTSBIN", &LibraryRequests::NeedOutsbin},
    {"OUTHEX", &LibraryRequests::NeedOuthex},
    {"OUTSHEX", &LibraryRequests::NeedOutshex},
    {"OUTDEC32", &LibraryRequests::NeedOutdec32},
    {"OUTBIN32", &LibraryRequests::NeedOutbin32},
    {"OUTHEX32", &LibraryRequests::NeedOuthex32},
    {"OUTSDEC32", &LibraryRequests::NeedOutsdec32},
    {"OUTSBIN32", &LibraryRequests::NeedOutsbin32},
    {"OUTSHEX32", &LibraryRequests::NeedOutshex32},
    {"FP_DISPLAY", &LibraryRequests::NeedFpDisplay},
    {"PRINT", &LibraryRequests::NeedPrint},
    {"GLCD_CURSOR", &LibraryRequests::NeedGlcdCursor},
    {"GLCD_CLS", &LibraryRequests::NeedGlcdCls},
    {"LCD_STROBE", &LibraryRequests::NeedLcdStrobe},
    {"LCD_CHECK_PAGE", &LibraryRequests::NeedLcdCheckPage},
    {"LCD_SETUP", &LibraryRequests::NeedLcdSetup},
    {"LCD_READBYTE", &LibraryRequests::NeedLcdReadbyte},
    {"LCD_PUTBYTE", &LibraryRequests::NeedLcdPutbyte},
    {"LCD_GETBYTE", &LibraryRequests::NeedLcdGetbyte},
    {"LCD_GETPOS", &LibraryRequests::NeedLcdGetpos},
    {"LCD_PIXEL", &LibraryRequests::NeedLcdPixel},
    {"CIRCLE", &LibraryRequests::NeedCircle},
    {"BOX", &LibraryRequests::NeedBox},
    {"LINE", &LibraryRequests::NeedLine},
    {"BUSOUT", &LibraryRequests::NeedBusout},
    {"BUSOUTB", &LibraryRequests::NeedBusoutb},
    {"BUSIN", &LibraryRequests::NeedBusin},
    {"BUSINB", &LibraryRequests::NeedBusinb},
    {"BSTART", &LibraryRequests::NeedBstart},
    {"HBUSOUT", &LibraryRequests::NeedHbusout, &LibraryRequests::NeedMsspInit},
    {"HBUSOUTB", &LibraryRequests::NeedHbusoutb, &LibraryRequests::NeedMsspInit},
    {"HBUSIN", &LibraryRequests::NeedHbusin, &LibraryRequests::NeedMsspInit},
    {"HBUSINB", &LibraryRequests::NeedHbusinb, &LibraryRequests::NeedMsspInit},
    {"HBSTART", &LibraryRequests::NeedHbstart, &LibraryRequests::NeedMsspInit},
    {"HBRESTART", &LibraryRequests::NeedHbrestart, &LibraryRequests::NeedMsspInit},
    {"ADIN", &LibraryRequests::NeedAdin},
    {"SHOUT", &LibraryRequests::NeedShout},
    {"SHIN", &LibraryRequests::NeedShin},
    {"SLEEP", &LibraryRequests::NeedSleep},
    {"SNOOZE", &LibraryRequests::NeedSnooze},
    {"DELAYMS", &LibraryRequests::NeedDelayms},
    {"DELAYUS", &LibraryRequests::NeedDelayus},
    {"RCIN", &LibraryRequests::NeedRcin},
    {"POT", &LibraryRequests::NeedPot},
    {"OREAD", &LibraryRequests::NeedOread},
    {"OWRITE", &LibraryRequests::NeedOwrite},
    {"OWRESET1", &LibraryRequests::NeedOwreset1},
    {"OWRESET2", &LibraryRequests::NeedOwreset2},
    {"PWM", &LibraryRequests::NeedPwm},
    {"PULSIN", &LibraryRequests::NeedPulsin},
    {"PULSOUT", &LibraryRequests::NeedPulsout},
    {"XIN", &LibraryRequests::NeedXin},
    {"XOUT", &LibraryRequests::NeedXout},
    {"COUNTER", &LibraryRequests::NeedCounter},
    {"KEYPAD", &LibraryRequests::NeedInkey},
    {"RANDOM", &LibraryRequests::NeedRandom},
    {"SOUND", &LibraryRequests::NeedSound},
    {"SOUND2", &LibraryRequests::NeedSound2},
    {"EREAD", &LibraryRequests::NeedEread},
    {"EWRITE", &LibraryRequests::NeedEwrite},
    {"CREAD", &LibraryRequests::NeedCread},
    {"READIT", &LibraryRequests::NeedReadit},
    {"CWRITE", &LibraryRequests::NeedCwrite},
    {"CERASE", &LibraryRequests::NeedCerase},
    {"CONV_BIT", &LibraryRequests::NeedConvBit},
    {"LOOKUPL", &LibraryRequests::NeedLookupl},
    {"FIN", &LibraryRequests::NeedFin},
    {"FREQOUT", &LibraryRequests::NeedFreqout},
    {"DTMFOUT", &LibraryRequests::NeedDtmfout},
    {"FIND_ADDRESS", &LibraryRequests::NeedFindAddress},
    {"INKEY", &LibraryRequests::NeedInkey},
    {"SINGLE_BANK_STR_OUT", &LibraryRequests::NeedSingleBankStrOut},
    {"MULTIPLE_BANK_STR_OUT", &LibraryRequests::NeedMultipleBankStrOut},
};
static_assert(std::size(kEnableRoutineWords) == 122);

const EnableRoutineWord* FindEnableRoutineWord(std::string_view word) {
    const auto* end = std::end(kEnableRoutineWords);
    const auto* found = std::find_if(std::begin(kEnableRoutineWords), end, [&](const EnableRoutineWord& w) { return w.word == word; });
    return found == end ? nullptr : found;
}

} // namespace

void RequestRoutine(Compiler& c, bool LibraryRequests::*routine) {
    c.need.*routine = true;
    DeclareRoutineWorkBytes(c, routine);
}

void ResetLibraryRequests(Compiler& c) {
    LibraryRequests fresh;
    fresh.NeedDiv32 = c.need.NeedDiv32;
    fresh.NeedDv32w = c.need.NeedDv32w;
    fresh.NeedFreqoutOneTone = c.need.NeedFreqoutOneTone;
    fresh.NeedFpAsin = c.need.NeedFpAsin;
    fresh.NeedFpAcos = c.need.NeedFpAcos;
    c.need = fresh;
}

void NoteDiv32Named(Compiler& c, std::string_view lineText) {
    // Most lines never spell the word: they are not scanned name by name.
    if (c.drv.Div32Named || lineText.find("DIV32") == std::string_view::npos) return;
    ForEachLineName(lineText, [&](std::string_view name, char) {
        if (name == "DIV32") c.drv.Div32Named = true;
        return !c.drv.Div32Named;
    });
}

bool HardwareMultiplyAllowed(const Compiler& c) {
    return c.device.core == Core::Bits18 && !c.drv.Div32Named && !c.need.NeedDiv32 && !c.need.NeedDv32w;
}

std::span<const EnableRoutineWord> EnableRoutineWords() { return kEnableRoutineWords; }

void CompileEnableRoutine(Compiler& c) {
    auto& cur = c.cur;
    while (true) {
        ReadWord(c);
        const EnableRoutineWord* routine = FindEnableRoutineWord(cur.TokenBuffer);
        if (!routine) {
            ReportError(c, 1, "Unrecognised library subroutine name");
            return;
        }
        RequestRoutine(c, routine->flag);
        if (routine->alsoNeeds) RequestRoutine(c, routine->alsoNeeds);

        // A comma asks for another word; a colon or comment ends the list and stays for the statement loop.
        const char next = PeekNonBlank(c);
        if (next != ',') {
            if (cur.LinePos < cur.LineLength && next != ' ' && !IsStatementEndChar(next)) ReportErrorCode(c, 3);
            return;
        }
        ++cur.LinePos;
        if (!ItemAfterComma(c)) return;
    }
}
