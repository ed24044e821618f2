/*
 * Turns requests for run-time library routines into flags in c.need, and carries what one pass
 * learned about multiply and divide use into the next. RequestRoutine is the common path: it sets
 * the flag, then tells the interrupt handler recording and the work byte declarations about the
 * routine. CompileEnableRoutine reaches it from a list of words in the source, by way of a table
 * that gives each word its flag, an optional second flag and the hardware to check first.
 * ResetLibraryRequests must run between passes, since it reads the old flags before it replaces
 * them. Two line scanners set lasting marks in c.drv, one of which rules out the hardware
 * multiply.
 */
#include "symbols/LibraryRequests.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "Compiler.h"
#include "symbols/Device_peripherals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Operands.h"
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
    {"CSTR", &LibraryRequests::NeedCstr, nullptr, Peripheral::FlashStrings},
    {"HPWM", &LibraryRequests::NeedHpwm, nullptr, Peripheral::Ccp},
    {"BUTTON", &LibraryRequests::NeedButton},
    {"RSINTO", &LibraryRequests::NeedRsinto},
    {"RSIN", &LibraryRequests::NeedRsin},
    {"RSOUT", &LibraryRequests::NeedRsout},
    {"HRSIN", &LibraryRequests::NeedHrsin, nullptr, Peripheral::Usart},
    {"HRSOUT", &LibraryRequests::NeedHrsout, nullptr, Peripheral::Usart},
    {"LCD_CLS", &LibraryRequests::NeedLcdCls},
    {"LCD_CURSOR", &LibraryRequests::NeedLcdCursor},
    {"LCD_PLOT", &LibraryRequests::NeedLcdPlot, nullptr, Peripheral::GraphicLcdPins},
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
    {"GLCD_CURSOR", &LibraryRequests::NeedGlcdCursor, nullptr, Peripheral::GraphicLcdPins},
    {"GLCD_CLS", &LibraryRequests::NeedGlcdCls, nullptr, Peripheral::GraphicLcdPins},
    {"LCD_STROBE", &LibraryRequests::NeedLcdStrobe},
    {"LCD_CHECK_PAGE", &LibraryRequests::NeedLcdCheckPage, nullptr, Peripheral::GraphicLcdPins},
    {"LCD_SETUP", &LibraryRequests::NeedLcdSetup, nullptr, Peripheral::GraphicLcdPins},
    {"LCD_READBYTE", &LibraryRequests::NeedLcdReadbyte, nullptr, Peripheral::GraphicLcdPins},
    {"LCD_PUTBYTE", &LibraryRequests::NeedLcdPutbyte, nullptr, Peripheral::GraphicLcdPins},
    {"LCD_GETBYTE", &LibraryRequests::NeedLcdGetbyte, nullptr, Peripheral::GraphicLcdPins},
    {"LCD_GETPOS", &LibraryRequests::NeedLcdGetpos, nullptr, Peripheral::GraphicLcdPins},
    {"LCD_PIXEL", &LibraryRequests::NeedLcdPixel, nullptr, Peripheral::GraphicLcdPins},
    {"CIRCLE", &LibraryRequests::NeedCircle, nullptr, Peripheral::GraphicLcdPins},
    {"BOX", &LibraryRequests::NeedBox, nullptr, Peripheral::GraphicLcdPins},
    {"LINE", &LibraryRequests::NeedLine, nullptr, Peripheral::GraphicLcdPins},
    {"BUSOUT", &LibraryRequests::NeedBusout, nullptr, Peripheral::BusPins},
    {"BUSOUTB", &LibraryRequests::NeedBusoutb, nullptr, Peripheral::BusPins},
    {"BUSIN", &LibraryRequests::NeedBusin, nullptr, Peripheral::BusPins},
    {"BUSINB", &LibraryRequests::NeedBusinb, nullptr, Peripheral::BusPins},
    {"BSTART", &LibraryRequests::NeedBstart, nullptr, Peripheral::BusPins},
    {"HBUSOUT", &LibraryRequests::NeedHbusout, &LibraryRequests::NeedMsspInit, Peripheral::MsspMaster},
    {"HBUSOUTB", &LibraryRequests::NeedHbusoutb, &LibraryRequests::NeedMsspInit, Peripheral::MsspMaster},
    {"HBUSIN", &LibraryRequests::NeedHbusin, &LibraryRequests::NeedMsspInit, Peripheral::MsspMaster},
    {"HBUSINB", &LibraryRequests::NeedHbusinb, &LibraryRequests::NeedMsspInit, Peripheral::MsspMaster},
    {"HBSTART", &LibraryRequests::NeedHbstart, &LibraryRequests::NeedMsspInit, Peripheral::MsspMaster},
    {"HBRESTART", &LibraryRequests::NeedHbrestart, &LibraryRequests::NeedMsspInit, Peripheral::MsspMaster},
    {"ADIN", &LibraryRequests::NeedAdin, nullptr, Peripheral::Adc},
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
    {"EREAD", &LibraryRequests::NeedEread, nullptr, Peripheral::Eeprom},
    {"EWRITE", &LibraryRequests::NeedEwrite, nullptr, Peripheral::Eeprom},
    {"CREAD", &LibraryRequests::NeedCread, nullptr, Peripheral::FlashRead},
    {"READIT", &LibraryRequests::NeedReadit},
    {"CWRITE", &LibraryRequests::NeedCwrite, nullptr, Peripheral::FlashWrite},
    {"CERASE", &LibraryRequests::NeedCerase, nullptr, Peripheral::FlashErase},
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
// Ties the table to its number of rows: whoever adds or removes a word has to change this number
// too, or the build stops here.
static_assert(std::size(kEnableRoutineWords) == 122);

// Searches the table from the top for an exact match, case included, so the word must arrive
// spelled as in the table: "COS" is found, "cos" is not. The result points into the constant table
// and stays valid for the whole run; an unknown word gives nullptr, which the caller has to test
// before using it.
const EnableRoutineWord* FindEnableRoutineWord(std::string_view word) {
    const auto* end = std::end(kEnableRoutineWords);
    const auto* found = std::find_if(std::begin(kEnableRoutineWords), end, [&](const EnableRoutineWord& w) { return w.word == word; });
    return found == end ? nullptr : found;
}

} // namespace

// Asking for the same routine twice leaves the flag as it is, but the three calls below run each
// time. They matter on a repeat, because the second request may stand in a handler's code while
// the first did not. Code that sets a flag in c.need directly goes past this bookkeeping.
void RequestRoutine(Compiler& c, bool LibraryRequests::*routine) {
    c.need.*routine = true;
    NoteHandlerLibraryCall(c);
    NoteHandlerRoutine(c, routine);
    DeclareRoutineWorkBytes(c, routine);
}

// Rolls the pass's counts over: each "Before" field takes what the finished pass left, then the
// running count goes back to zero for the new pass. If the finished pass counted 12 words of
// inline excess, MultiplyInlineExcessBefore becomes 12 and MultiplyInlineExcess 0. A second call
// before any code is compiled would replace that 12 with 0.
void ResetLibraryRequests(Compiler& c) {
    // Has to come before c.need is replaced at the end: the flags of the finished pass are the
    // evidence that the routine was needed.
    c.choices.MultiplyNeededBefore = RoutineRequestedOrCalled(c, &LibraryRequests::NeedMultiply);
    c.choices.MultiplyInlineExcessBefore = c.choices.MultiplyInlineExcess;
    c.choices.MultiplyInlineExcess = 0;
    c.choices.ByteMultiplyNeededBefore = RoutineRequestedOrCalled(c, &LibraryRequests::NeedMul8x8);
    c.choices.ByteMultiplyInlineExcessBefore = c.choices.ByteMultiplyInlineExcess;
    c.choices.ByteMultiplyInlineExcess = 0;
    // Takes DivideNeeded, not the NeedDivide flag, because the flag would also count divisions by
    // a one-byte constant that went to d@vd. Those would then give themselves the reason to keep
    // using it. A call from another library routine counts as a need of its own.
    c.choices.DivideNeededBefore = c.choices.DivideNeeded || RoutineCalledByAnother(c, &LibraryRequests::NeedDivide);
    c.choices.ByteDivisorCallsBefore = c.choices.ByteDivisorCalls;
    c.choices.DivideNeeded = false;
    c.choices.ByteDivisorCalls = 0;
    // A fresh object has its flags false through the member initialisers, so a newly added flag is
    // cleared at each reset without further work. A flag that must outlive the pass needs its own
    // copy line here, like the five below.
    LibraryRequests fresh;
    fresh.NeedDiv32 = c.need.NeedDiv32;
    fresh.NeedDv32w = c.need.NeedDv32w;
    fresh.NeedFreqoutOneTone = c.need.NeedFreqoutOneTone;
    fresh.NeedFpAsin = c.need.NeedFpAsin;
    fresh.NeedFpAcos = c.need.NeedFpAcos;
    c.need = fresh;
}

// The mark is only ever set here, never cleared, so one line that names DIV32 is enough. The
// substring test merely sorts out lines; the name itself must match in full, so a longer name that
// contains DIV32 passes the first test and sets nothing.
void NoteDiv32Named(Compiler& c, std::string_view lineText) {
    // Most lines never spell the word: they are not scanned name by name.
    if (c.drv.Div32Named || lineText.find("DIV32") == std::string_view::npos) return;
    ForEachLineName(lineText, [&](std::string_view name, char) {
        if (name == "DIV32") c.drv.Div32Named = true;
        // Returns false once the name is found, as the rest of the line can add nothing.
        return !c.drv.Div32Named;
    });
}

// Works like NoteDiv32Named, with four names that set one mark. A line with PULSOUT passes the
// substring test, is scanned and leaves the mark unset. A new statement name added below must
// contain OUT, or the first test would drop its lines.
void NoteUsartSendNamed(Compiler& c, std::string_view lineText) {
    // Every spelling of the statements ends in OUT or OUT2: other lines are not scanned name by name.
    if (c.drv.UsartSendNamed || lineText.find("OUT") == std::string_view::npos) return;
    ForEachLineName(lineText, [&](std::string_view name, char) {
        if (name == "HSEROUT" || name == "HRSOUT" || name == "HSEROUT2" || name == "HRSOUT2") c.drv.UsartSendNamed = true;
        return !c.drv.UsartSendNamed;
    });
}

// One sign of DIV32 is enough to refuse: the word seen in a source line, or either of its two
// flags. ResetLibraryRequests carries those flags over, so a request made in one pass still
// refuses in the next, and the passes do not switch between two forms of multiply on that account.
bool HardwareMultiplyAllowed(const Compiler& c) {
    return c.device.core == Core::Bits18 && !c.drv.Div32Named && !c.need.NeedDiv32 && !c.need.NeedDv32w;
}

// Gives a view of the constant table, not a copy; it stays valid for the whole run.
std::span<const EnableRoutineWord> EnableRoutineWords() { return kEnableRoutineWords; }

namespace {

// The ports a routine drives its pins on, as the settings name them: a port the device lacks is
// refused at the line that asks for the routine, as the statement's own operand would be.
bool RefuseMissingPorts(Compiler& c, std::initializer_list<const std::string*> ports) {
    // Stops at the first port that is not found, so the ports after it are not looked up. No
    // message is written here: the lookup runs in mode 1, whereas the CCP check further down uses
    // mode 0 and reports its own text.
    for (const std::string* port : ports) {
        // The lookup gets a copy of the name, so the setting keeps its text whatever the lookup
        // does with the string.
        std::string name = *port;
        if (!LookupVariable(c, 1, name)) return true;
    }
    return false;
}

} // namespace

// True means refused, with the caller to give up on the routine. The tests go from the broadest to
// the narrowest: the core, then the port layout, then the six ports named in the settings. A
// 12-bit device therefore gets the message about its core and not one about a port.
bool RefuseGraphicLcdHardware(Compiler& c) {
    if (c.device.core == Core::Bits12) return ReportError(c, 1, "Graphic LCD not supported with 12-bit CORE devices"), true;
    if (c.device.PortLayout < 2) return ReportError(c, 1, "Not Enough Pins for an LCD on this Device"), true;
    const auto& s = c.set;
    return RefuseMissingPorts(c, {&s.LcdDtPort, &s.LcdRsPort, &s.LcdRwPort, &s.LcdEnPort, &s.LcdCs1Port, &s.LcdCs2Port});
}

bool RefuseBusPorts(Compiler& c) { return RefuseMissingPorts(c, {&c.set.SdaPort, &c.set.SclPort}); }

namespace {

// The refusal the routine's own statement gives on a device without the hardware the routine
// drives: the routine would use registers or pins the device does not have. Where the statement is
// refused on the 12-bit core by its word, so is the routine on a part of that core. A routine whose
// hardware the part has but whose core's library has no form of it is left to the writer, which
// ignores it.
bool RefuseMissingPeripheral(Compiler& c, const EnableRoutineWord& routine) {
    // True means refused. The helpers below report and then yield true through the comma operator,
    // so a case can return them directly.
    const auto& d = c.device;
    const bool core12 = d.core == Core::Bits12;
    const bool core16 = d.core == Core::Bits18;
    const auto refuse = [&](std::string_view text) { return ReportError(c, 1, text), true; };
    const auto refuseOn12 = [&](std::string_view word) { return ReportError(c, 11, word), true; };
    switch (routine.needs) {
    case Peripheral::None: return false;
    // With a USART present the left side is false, so nothing is reported and the routine is
    // accepted. With a count of 0 the right side runs, reports error 23 and yields true.
    case Peripheral::Usart: return d.OnboardUart == 0 && (ReportErrorCode(c, 23), true);
    case Peripheral::MsspMaster:
        // Type 0 is refused with error 25 and type 1 with the slave mode text; any other type is
        // accepted.
        if (d.MsspType == 0) return ReportErrorCode(c, 25), true;
        return d.MsspType == 1 && refuse("PICmicro Device only allows I2C Slave mode");
    case Peripheral::Adc: return d.OnboardAdc == 0 && refuse("No A/D Converter on this Device");
    case Peripheral::Ccp: {
        // The module is recognised by its control register: a device without CCP1CON among its
        // names is taken to have no CCP. Only then is the output pin asked for, so a missing
        // module is not reported as an unknown pin.
        std::string ccp = "CCP1CON";
        if (!LookupVariable(c, 0, ccp)) return refuse("PICmicro device does not contain a CCP module");
        // As HPWM is: a part whose CCP1 pin is unknown needs DECLARE CCP1_PIN.
        return !CcpOutputPin(c, 0) && refuse("The CCP1 output pin of the " + c.device.DeviceName + " is not known: DECLARE CCP1_PIN before HPWM");
    }
    case Peripheral::Eeprom:
        if (d.EepromSize != 0) return false;
        // Passes the word from the source line, since EREAD and EWRITE share this case and the
        // message should name the one that was written.
        return core12 ? refuseOn12(routine.word) : refuse("No eeprom memory on this Device");
    // The 18 series core passes whatever FlashCapable says; on the other cores the device must
    // have it set.
    case Peripheral::FlashRead: return !core16 && !d.FlashCapable && refuse("Device not compatible with CREAD");
    case Peripheral::FlashWrite:
        if (d.FlashCapable) return false;
        return core12 ? refuseOn12("CWRITE") : refuse("Device not compatible with CWRITE");
    case Peripheral::FlashErase:
        if (d.FlashCapable) return false;
        return core16 ? refuse("Device not compatible with CWRITE") : refuse("CERASE only supported with 18 series devices");
    case Peripheral::FlashStrings:
        if (d.FlashCapable) return false;
        return core12 ? refuseOn12("CSTR") : refuse("Device not compatible with displaying CDATA strings");
    case Peripheral::GraphicLcdPins: return RefuseGraphicLcdHardware(c);
    case Peripheral::BusPins: return RefuseBusPorts(c);
    }
    return false;
}

} // namespace

// Handles the words one at a time, left to right. For "HBUSIN, COS" the first round checks the
// MSSP, then requests NeedHbusin and NeedMsspInit; the comma leads to a second round, which has no
// hardware to check and requests NeedCos. An unknown or refused word ends the list at once, but
// the words before it keep their requests.
void CompileEnableRoutine(Compiler& c) {
    auto& cur = c.cur;
    while (true) {
        ReadWord(c);
        const EnableRoutineWord* routine = FindEnableRoutineWord(cur.TokenBuffer);
        if (!routine) {
            ReportError(c, 1, "Unrecognised library subroutine name");
            return;
        }
        // Comes before the request, so a refused routine leaves no flag, handler note or work
        // bytes behind.
        if (RefuseMissingPeripheral(c, *routine)) return;
        RequestRoutine(c, routine->flag);
        // The second flag goes through RequestRoutine as well, so that its own work bytes and
        // handler notes are not missed.
        if (routine->alsoNeeds) RequestRoutine(c, routine->alsoNeeds);

        // A comma asks for another word; a colon or comment ends the list and stays for the statement loop.
        const char next = PeekNonBlank(c);
        if (next != ',') {
            // Error 3 is given only when something other than a comma or a statement end follows
            // on the line, as when two words stand without a comma between them. The word just
            // read has already been requested by then.
            if (cur.LinePos < cur.LineLength && next != ' ' && !IsStatementEndChar(next)) ReportErrorCode(c, 3);
            return;
        }
        // Steps over the comma, which relies on PeekNonBlank having left LinePos on the character
        // it returned.
        ++cur.LinePos;
        if (!ItemAfterComma(c)) return;
    }
}
