// DECLARE and the option words: every option with its setting, its once-only rule and its value
// form, the defaults every pass starts from, the special rules, and the words that are no option.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "LineFixture.h"
#include "OptionRun.h"
#include "TestSupport.h"
#include "declarations/Declare_options.h"
#include "declarations/Declare_values.h"
#include "driver/Driver.h"
#include "frontend/Dispatcher.h"
#include "frontend/Keywords.h"
#include "symbols/Operands.h"
#include "symbols/Settings.h"

using namespace kxtest;

namespace {

using Reader = std::string (*)(const Compiler&);

// Settings of different types become comparable text here: a bool gives "0" or "1", and a negative
// int wraps on its way to uint32_t, so -5 comes out as "4294967291". Expected values in the tables
// must be written in that decimal form, even where the statement uses hex.
std::string N(uint32_t value) { return std::to_string(value); }
// Joins a port name and a bit number the way a statement writes them, so a pin setting kept in two
// fields is checked as one text such as "PORTC.6".
std::string PortPin(const std::string& port, uint32_t pin) { return port + "." + N(pin); }

// A marker compared by address, not by its letters: a row must use this constant, since a separate
// "once" literal may sit at another address and would then be sought as a warning text.
constexpr const char* kOnce = "once";
// Matched letter for letter against the reported warning. The PIC_PAGES row writes its own text
// out because that message differs from this one by a letter.
constexpr const char* kOverride = "This DECLARE will overide the previous one";

// One option: declared with `first`, then again with `second`. `afterFirst` is the setting after the
// first alone, `afterBoth` after both; `repeat` is what the repetition reports: kOnce for the once-only
// warning, an override warning's text, or nothing.
struct OptionCase {
    // Spelled as in the list DeclareOptionWords returns, because the coverage test compares the
    // two as text.
    const char* word;
    // Value text of the first statement. An empty string means the word stands alone; it must not
    // be null, as Statement reads its first character.
    const char* first;
    // Mostly chosen to differ from `first`, so that `afterBoth` shows whether the repetition was
    // applied or ignored. Where both are the same or empty, as for CORE and BUS_DELAYMS, the
    // warning alone tells.
    const char* second;
    // A plain function pointer, so the lambdas in the table must capture nothing. It runs after
    // the statements are compiled and may join several fields into one text.
    Reader read;
    // Written as `read` returns it: $30 is expected as "48", and a switch that is on as "1".
    std::string afterFirst;
    // Equal to `afterFirst` where the repetition is ignored, and the value made from `second`
    // where it is applied.
    std::string afterBoth;
    // Null does not claim silence: the test then checks just that the once-only warning is absent,
    // so BYTE_MATH and OPTIMISE_BIT_TEST may still report warnings of their own.
    const char* repeat = nullptr;
    bool declareOnly = false; // recognised only after DECLARE
};

// `word` must be the word of the repeated statement, not of the one that set the guard: after
// ADIN_STIME, a following ADIN_DELAY is reported under the name ADIN_DELAY.
std::string OnceWarning(const std::string& word) {
    return "Declare '" + word + "' Has already been used in the program. This declaration will be ignored";
}

// A new option word needs a row here, or the coverage test fails. Rows that leave out the last
// fields get no repeat warning and are tried with and without DECLARE. Some expected texts join
// fields: BOOTLOADER reads enabled then low memory, so LOW gives "11" and a following OFF gives
// "01", the low flag staying set. PLL_REQ reads "1@16" because the run's crystal of 4 is
// multiplied by 4. CORE takes 16 but reads 18, the number CoreBits gives for that core.
const OptionCase kOptionCases[] = {
    {"WARNINGS", "OFF", "ON", [](const Compiler& c) { return N(c.set.WarningsEnabled); }, "0", "1"},
    {"REMINDERS", "OFF", "ON", [](const Compiler& c) { return N(c.set.RemindersEnabled); }, "0", "1"},
    {"LABEL_BANK_RESETS", "ON", "OFF", [](const Compiler& c) { return N(c.set.LabelBankResets); }, "1", "0"},
    {"MAX_MACRO_PARAMS", "10", "12", [](const Compiler& c) { return N(c.set.MacroParamLimit); }, "10", "10", kOnce},
    {"STAMP_COMPATIBLE_SIN", "OFF", "ON", [](const Compiler& c) { return N(c.set.StampCompatibleTrig.Sin); }, "0", "0", kOnce},
    {"STAMP_COMPATIBLE_COS", "OFF", "ON", [](const Compiler& c) { return N(c.set.StampCompatibleTrig.Cos); }, "0", "0", kOnce},
    {"STAMP_COMPATIBLE_SQR", "OFF", "ON", [](const Compiler& c) { return N(c.set.StampCompatibleTrig.Sqr); }, "0", "0", kOnce},
    {"SIGNED_DWORD_TERMS", "ON", "OFF", [](const Compiler& c) { return N(c.set.SignedDwordTerms); }, "1", "1", kOnce, true},
    {"OPTIMISE_BIT_TEST", "ON", "OFF", [](const Compiler& c) { return N(c.set.OptimiseBitTest); }, "1", "0"},
    {"DEBUG_REQ", "ON", "OFF", [](const Compiler& c) { return N(c.set.DebugReq); }, "1", "1", kOnce},
    {"BYTE_MATH", "ON", "OFF", [](const Compiler& c) { return N(c.set.ByteMath); }, "1", "0"},
    {"SHOW_SYSTEM_VARIABLES", "ON", "OFF", [](const Compiler& c) { return N(c.set.ShowSystemVariables); }, "1", "1"},
    {"USB_DESCRIPTOR", "\"Desc.asm\"", "\"Other.asm\"",
     [](const Compiler& c) { return c.set.UsbSettings.DescriptorFile + N(c.set.UsbSettings.DescriptorGiven); }, "DESC.ASM1", "DESC.ASM1",
     kOnce},
    {"USB_CLASS_FILE", "\"Cls.asm\"", "\"Other.asm\"",
     [](const Compiler& c) { return c.set.UsbSettings.ClassFile + N(c.set.UsbSettings.ClassFileGiven); }, "CLS.ASM1", "CLS.ASM1", kOnce},
    {"USB_SHOW_ENUM", "ON", "OFF", [](const Compiler& c) { return N(c.set.UsbSettings.ShowEnumeration); }, "1", "1", kOnce},
    {"USB_COUNT_ERRORS", "ON", "OFF", [](const Compiler& c) { return N(c.set.UsbSettings.CountErrors); }, "1", "1", kOnce},
    {"XIN_TRANSLATE", "ON", "OFF", [](const Compiler& c) { return N(c.set.XinTranslate); }, "1", "1", kOnce, true},
    {"XOUT_TRANSLATE", "ON", "OFF", [](const Compiler& c) { return N(c.set.XoutTranslate); }, "1", "1", kOnce, true},
    {"FSR_CONTEXT_SAVE", "OFF", "ON", [](const Compiler& c) { return N(c.set.FsrContextSave); }, "0", "0", kOnce},
    {"BANK_SELECT_SWITCH", "ON", "OFF", [](const Compiler& c) { return N(c.set.BankSelectSwitch); }, "1", "1", kOnce},
    {"BANK0_START", "$30", "$40", [](const Compiler& c) { return N(c.device.BankRamRanges[0].start); }, "48", "48", kOnce},
    {"BANK0_END", "$70", "$60", [](const Compiler& c) { return N(c.device.BankRamRanges[0].end); }, "112", "112", kOnce},
    {"BANK1_START", "$B0", "$C0", [](const Compiler& c) { return N(c.device.BankRamRanges[1].start); }, "176", "176", kOnce},
    {"BANK1_END", "$E0", "$D0", [](const Compiler& c) { return N(c.device.BankRamRanges[1].end); }, "224", "224", kOnce},
    {"BANK2_START", "$120", "$130", [](const Compiler& c) { return N(c.device.BankRamRanges[2].start); }, "288", "288", kOnce},
    {"BANK2_END", "$160", "$150", [](const Compiler& c) { return N(c.device.BankRamRanges[2].end); }, "352", "352", kOnce},
    {"BANK3_START", "$1A0", "$1B0", [](const Compiler& c) { return N(c.device.BankRamRanges[3].start); }, "416", "416", kOnce},
    {"BANK3_END", "$1E0", "$1D0", [](const Compiler& c) { return N(c.device.BankRamRanges[3].end); }, "480", "480", kOnce},
    {"BANK4_START", "1024", "1040", [](const Compiler& c) { return N(c.device.BankRamRanges[4].start); }, "1024", "1040"},
    {"BANK4_END", "1279", "1270", [](const Compiler& c) { return N(c.device.BankRamRanges[4].end); }, "1279", "1270"},
    {"BANK5_START", "1", "2", [](const Compiler& c) { return N(c.device.BankRamRanges[5].start); }, "1", "2"},
    {"BANK5_END", "3", "4", [](const Compiler& c) { return N(c.device.BankRamRanges[5].end); }, "3", "4"},
    {"BANK6_START", "5", "6", [](const Compiler& c) { return N(c.device.BankRamRanges[6].start); }, "5", "6"},
    {"BANK6_END", "7", "8", [](const Compiler& c) { return N(c.device.BankRamRanges[6].end); }, "7", "8"},
    {"BANK7_START", "9", "10", [](const Compiler& c) { return N(c.device.BankRamRanges[7].start); }, "9", "10"},
    {"BANK7_END", "11", "12", [](const Compiler& c) { return N(c.device.BankRamRanges[7].end); }, "11", "12"},
    {"BANK8_START", "13", "14", [](const Compiler& c) { return N(c.device.BankRamRanges[8].start); }, "13", "14"},
    {"BANK8_END", "15", "16", [](const Compiler& c) { return N(c.device.BankRamRanges[8].end); }, "15", "16"},
    {"BANK9_START", "17", "18", [](const Compiler& c) { return N(c.device.BankRamRanges[9].start); }, "17", "18"},
    {"BANK9_END", "19", "20", [](const Compiler& c) { return N(c.device.BankRamRanges[9].end); }, "19", "20"},
    {"BANK10_START", "21", "22", [](const Compiler& c) { return N(c.device.BankRamRanges[10].start); }, "21", "22"},
    {"BANK10_END", "23", "24", [](const Compiler& c) { return N(c.device.BankRamRanges[10].end); }, "23", "24"},
    {"BANK11_START", "25", "26", [](const Compiler& c) { return N(c.device.BankRamRanges[11].start); }, "25", "26"},
    {"BANK11_END", "27", "28", [](const Compiler& c) { return N(c.device.BankRamRanges[11].end); }, "27", "28"},
    {"BANK12_START", "29", "30", [](const Compiler& c) { return N(c.device.BankRamRanges[12].start); }, "29", "30"},
    {"BANK12_END", "31", "32", [](const Compiler& c) { return N(c.device.BankRamRanges[12].end); }, "31", "32"},
    {"BANK13_START", "33", "34", [](const Compiler& c) { return N(c.device.BankRamRanges[13].start); }, "33", "34"},
    {"BANK13_END", "35", "36", [](const Compiler& c) { return N(c.device.BankRamRanges[13].end); }, "35", "36"},
    {"BANK14_START", "37", "38", [](const Compiler& c) { return N(c.device.BankRamRanges[14].start); }, "37", "38"},
    {"BANK14_END", "39", "40", [](const Compiler& c) { return N(c.device.BankRamRanges[14].end); }, "39", "40"},
    {"BANK15_START", "41", "42", [](const Compiler& c) { return N(c.device.BankRamRanges[15].start); }, "41", "42"},
    {"BANK15_END", "43", "44", [](const Compiler& c) { return N(c.device.BankRamRanges[15].end); }, "43", "44"},
    {"BANKA_START", "0", "1", [](const Compiler& c) { return N(c.device.AccessBankStart); }, "0", "1"},
    {"BANKA_END", "$5F", "$7F", [](const Compiler& c) { return N(c.device.AccessBankEnd); }, "95", "127"},
    {"PIC_PAGES", "4", "8", [](const Compiler& c) { return N(c.device.CodePageCount); }, "4", "8",
     "This DECLARE will override the previous one"},
    {"RAM_BANKS", "2", "3", [](const Compiler& c) { return N(c.device.RamBankCount); }, "2", "2", kOnce},
    {"AVAILABLE_RAM", "100", "200", [](const Compiler& c) { return N(c.device.AvailableRam); }, "100", "100", kOnce},
    // RAM ends at 0x600 (1536): reserving more the second time is applied as well.
    {"RESERVE_RAM", "16", "32", [](const Compiler& c) { return N(c.device.AvailableRam); }, "1520", "1504"},
    {"CORE", "16", "16", [](const Compiler& c) { return N(static_cast<uint32_t>(c.device.CoreBits())); }, "18", "18", kOnce},
    {"ONBOARD_ADC", "ON", "OFF", [](const Compiler& c) { return N(c.device.OnboardAdc); }, "1", "1", kOnce},
    {"ADC_RESOLUTION", "10", "12", [](const Compiler& c) { return N(c.device.AdcResolution); }, "10", "10", kOnce},
    {"EEPROM_SIZE", "256", "128", [](const Compiler& c) { return N(c.device.EepromSize); }, "256", "256", kOnce},
    {"ACTUAL_BANKS", "2", "1", [](const Compiler& c) { return N(c.device.RamBankLimit); }, "2", "2", kOnce},
    {"ONBOARD_UART", "ON", "OFF", [](const Compiler& c) { return N(c.device.OnboardUart); }, "1", "1", kOnce},
    {"ONBOARD_USB", "ON", "OFF", [](const Compiler& c) { return N(c.device.OnboardUsb); }, "1", "1", kOnce},
    {"FLASH_CAPABLE", "OFF", "ON", [](const Compiler& c) { return N(c.device.FlashCapable); }, "0", "0", kOnce},
    {"MSSP_TYPE", "2", "1", [](const Compiler& c) { return N(c.device.MsspType); }, "2", "2", kOnce},
    {"WATCHDOG", "ON", "OFF", [](const Compiler& c) { return N(c.set.WatchdogEnabled); }, "1", "0", kOverride},
    {"LIBRARY_CORE", "OFF", "ON", [](const Compiler& c) { return N(c.set.LibraryCore); }, "0", "0", kOnce},
    {"BOOTLOADER", "LOW", "OFF",
     [](const Compiler& c) { return N(c.set.BootloaderEnabled) + N(c.set.BootloaderLowMemory); }, "11", "01", kOverride},
    {"ICD", "ON", "OFF", [](const Compiler& c) { return N(c.set.IcdEnabled); }, "1", "0", kOverride},
    {"XTAL", "20", "10", [](const Compiler& c) { return N(static_cast<uint32_t>(c.XtalMHz)); }, "20", "20", kOnce},
    {"PLL_REQ", "ON", "OFF", [](const Compiler& c) { return N(c.set.PllReq) + "@" + N(static_cast<uint32_t>(c.XtalMHz)); }, "1@16",
     "1@16", kOnce},
    {"RSOUT_PIN", "PORTC.6", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.RsoutPort, c.set.RsoutPin); }, "PORTC.6", "PORTC.6",
     kOnce},
    {"RSIN_PIN", "PORTC.7", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.RsinPort, c.set.RsinPin); }, "PORTC.7", "PORTC.7",
     kOnce},
    {"SERIAL_BAUD", "19200", "2400", [](const Compiler& c) { return N(c.set.SerialBaud); }, "19200", "19200", kOnce},
    {"RSOUT_MODE", "TRUE", "INVERTED", [](const Compiler& c) { return N(c.set.RsoutMode); }, "0", "0", kOnce},
    {"RSIN_MODE", "0", "1", [](const Compiler& c) { return N(c.set.RsinMode); }, "0", "0", kOnce},
    {"RSOUT_PACE", "5", "6", [](const Compiler& c) { return N(c.set.RsoutPace); }, "5", "5", kOnce},
    {"RSIN_TIMEOUT", "100", "200", [](const Compiler& c) { return N(c.set.RsinTimeout); }, "100", "100", kOnce},
    {"SERIAL_DATA", "7", "8", [](const Compiler& c) { return N(c.set.SerialData); }, "7", "7", kOnce},
    {"SERIAL_PARITY", "ODD", "EVEN", [](const Compiler& c) { return N(c.set.SerialParity); }, "1", "1", kOnce},
    {"SDA_PIN", "PORTC.4", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.SdaPort, c.set.SdaPin); }, "PORTC.4", "PORTC.4", kOnce},
    {"SCL_PIN", "PORTC.3", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.SclPort, c.set.SclPin); }, "PORTC.3", "PORTC.3", kOnce},
    {"BUS_DELAYMS", "", "", [](const Compiler& c) { return N(c.set.DeclareOnceGuards.BusDelayms); }, "1", "1", kOnce},
    {"SLOW_BUS", "ON", "OFF", [](const Compiler& c) { return N(c.set.SlowBus); }, "1", "1", kOnce},
    {"INTERNAL_BUS", "OFF", "ON",
     [](const Compiler& c) { return N(c.set.InternalBus) + PortPin(c.set.SclPort, c.set.SclPin) + PortPin(c.set.SdaPort, c.set.SdaPin); },
     "0PORTB.7PORTB.6", "0PORTB.7PORTB.6", kOnce},
    {"BUS_SCL", "ON", "OFF", [](const Compiler& c) { return N(c.set.BusScl); }, "1", "1", kOnce},
    {"HBUS_BITRATE", "49", "99", [](const Compiler& c) { return N(c.set.HbusBitrate); }, "49", "49", kOnce},
    {"LCD_DTPIN", "PORTD.4", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.LcdDtPort, c.set.LcdDtPin); }, "PORTD.4", "PORTD.4",
     kOnce},
    {"LCD_RSPIN", "PORTE.0", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.LcdRsPort, c.set.LcdRsPin); }, "PORTE.0", "PORTE.0",
     kOnce},
    {"LCD_ENPIN", "PORTE.1", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.LcdEnPort, c.set.LcdEnPin); }, "PORTE.1", "PORTE.1",
     kOnce},
    {"LCD_DTPORT", "PORTD", "PORTC", [](const Compiler& c) { return c.set.LcdDtPort; }, "PORTD", "PORTD", kOnce},
    {"LCD_RWPIN", "PORTA.1", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.LcdRwPort, c.set.LcdRwPin); }, "PORTA.1", "PORTA.1",
     kOnce},
    {"LCD_CS1PIN", "PORTA.2", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.LcdCs1Port, c.set.LcdCs1Pin); }, "PORTA.2",
     "PORTA.2", kOnce},
    {"LCD_CS2PIN", "PORTA.3", "PORTB.0", [](const Compiler& c) { return PortPin(c.set.LcdCs2Port, c.set.LcdCs2Pin); }, "PORTA.3",
     "PORTA.3", kOnce},
    {"LCD_INTERFACE", "8", "4", [](const Compiler& c) { return N(c.set.LcdInterface); }, "8", "8", kOnce},
    {"LCD_LINES", "4", "1", [](const Compiler& c) { return N(c.set.LcdLines); }, "4", "4", kOnce},
    {"LCD_TYPE", "GRAPHIC", "ALPHA", [](const Compiler& c) { return N(c.set.LcdType); }, "1", "1", kOnce},
    {"INTERNAL_FONT", "ON", "OFF", [](const Compiler& c) { return N(c.set.InternalFont); }, "1", "1", kOnce},
    {"FONT_ADDR", "3", "5", [](const Compiler& c) { return N(c.set.FontAddr); }, "3", "3", kOnce},
    {"GLCD_CS_INVERT", "ON", "OFF", [](const Compiler& c) { return N(c.set.GlcdCsInvert); }, "1", "1", kOnce},
    {"GLCD_FAST_STROBE", "", "", [](const Compiler&) { return std::string("accepted"); }, "accepted", "accepted"},
    {"GLCD_STROBE_DELAY", "5", "6", [](const Compiler& c) { return N(c.set.GlcdStrobeDelay); }, "5", "5", kOnce},
    // LCD_TYPE is 0: the routine cannot be named (its own test covers the graphic case).
    {"GLCD_EXTERNAL_PRINT", "MYPRINT", "OTHER", [](const Compiler& c) { return c.set.GlcdExternalPrint.Name; }, "", ""},
    {"GLCD_READ_DELAY", "", "", [](const Compiler&) { return std::string("accepted"); }, "accepted", "accepted"},
    {"KEYPAD_PORT", "PORTD", "PORTC", [](const Compiler& c) { return c.set.KeypadPort; }, "PORTD", "PORTD", kOnce},
    {"BUTTON_DELAY", "20", "30", [](const Compiler& c) { return N(c.set.ButtonDelay); }, "20", "20", kOnce},
    {"SHIFT_DELAYUS", "10", "20", [](const Compiler& c) { return N(c.set.ShiftDelayUs); }, "10", "10", kOnce},
    {"ADIN_TAD", "5", "6", [](const Compiler& c) { return N(c.set.AdinTad); }, "5", "5", kOnce},
    {"ADIN_STIME", "100", "200", [](const Compiler& c) { return N(c.set.AdinStime); }, "100", "100", kOnce},
    {"ADIN_DELAY", "100", "200", [](const Compiler& c) { return N(c.set.AdinStime); }, "100", "100", kOnce},
    {"ADIN_RES", "10", "8", [](const Compiler& c) { return N(c.set.AdinRes); }, "10", "10", kOnce},
    {"PULSIN_MAXIMUM", "1000", "2000", [](const Compiler& c) { return N(c.set.PulsinMaximum); }, "1000", "1000", kOnce},
    {"HSERIAL_PARITY", "EVEN", "ODD", [](const Compiler& c) { return N(c.set.HserialSettings.Parity); }, "1", "1", kOnce},
    {"HSERIAL_SPBRG", "129", "25", [](const Compiler& c) { return N(c.set.HserialSettings.Spbrg); }, "129", "129", kOnce},
    {"HSERIAL_TXSTA", "$24", "$20", [](const Compiler& c) { return N(c.set.HserialSettings.Txsta); }, "36", "36", kOnce},
    {"HSERIAL_RCSTA", "$90", "$80", [](const Compiler& c) { return N(c.set.HserialSettings.Rcsta); }, "144", "144", kOnce},
    {"HSERIAL_BAUD", "9600", "4800", [](const Compiler& c) { return N(c.set.HserialSettings.Baud); }, "9600", "9600", kOnce},
    {"HSERIAL_CLEAR", "OFF", "ON", [](const Compiler& c) { return N(c.set.HserialSettings.Clear); }, "0", "0", kOnce},
    {"HSERIAL2_PARITY", "EVEN", "ODD", [](const Compiler& c) { return N(c.set.Hserial2Settings.Parity); }, "1", "1", kOnce},
    {"HSERIAL2_SPBRG", "129", "25", [](const Compiler& c) { return N(c.set.Hserial2Settings.Spbrg); }, "129", "129", kOnce},
    {"HSERIAL2_TXSTA", "$24", "$20", [](const Compiler& c) { return N(c.set.Hserial2Settings.Txsta); }, "36", "36", kOnce},
    {"HSERIAL2_RCSTA", "$90", "$80", [](const Compiler& c) { return N(c.set.Hserial2Settings.Rcsta); }, "144", "144", kOnce},
    {"HSERIAL2_BAUD", "9600", "4800", [](const Compiler& c) { return N(c.set.Hserial2Settings.Baud); }, "9600", "9600", kOnce},
    {"HSERIAL2_CLEAR", "OFF", "ON", [](const Compiler& c) { return N(c.set.Hserial2Settings.Clear); }, "0", "0", kOnce},
    {"CCP1_PIN", "PORTC.2", "PORTB.3", [](const Compiler& c) { return PortPin(c.set.CcpPins.Ccp1Port, c.set.CcpPins.Ccp1Pin); },
     "PORTC.2", "PORTC.2", kOnce},
    {"CCP2_PIN", "PORTB.3", "PORTC.1", [](const Compiler& c) { return PortPin(c.set.CcpPins.Ccp2Port, c.set.CcpPins.Ccp2Pin); },
     "PORTB.3", "PORTB.3", kOnce},
};

// Builds one source line from a table row, for example "DECLARE XTAL 20", or "XTAL 20" without the
// prefix.
std::string Statement(const OptionCase& o, const char* value, bool withDeclare) {
    // The || binds tighter than the ?:, so the prefix is added when either condition holds. A
    // declare-only word keeps it even if the caller asks for the bare form.
    std::string line = withDeclare || o.declareOnly ? "DECLARE " : "";
    line += o.word;
    // No space is added for an empty value, so BUS_DELAYMS is compiled as a word with nothing
    // after it.
    if (*value) line += std::string(" ") + value;
    return line;
}

// Ties the table to the compiler's own word list in both directions, so that an option added on
// one side shows up as a failure on the other.
TEST(DeclareOptionTable, EveryOptionWordHasACase) {
    // A set, so two rows for the same word count once and cannot make up for a missing one in the
    // size check.
    std::set<std::string> covered;
    for (const OptionCase& o : kOptionCases) covered.insert(o.word);
    const auto words = DeclareOptionWords();
    // The fixed number makes a change of the word list deliberate: adding an option means raising
    // it here, adding a row above, and raising the count of bare words if the option works without
    // DECLARE.
    EXPECT_EQ(words.size(), 128u);
    for (const std::string_view word : words) EXPECT_TRUE(covered.count(std::string(word))) << word;
    // The loop showed that the listed words have rows. Equal sizes then rule out a surplus row for
    // a word that is not listed, provided the list itself repeats none.
    EXPECT_EQ(covered.size(), words.size());
}

// Runs a row as a single statement and then as a pair, in both written forms. The single run
// proves the value is taken; the pair shows which of the two values wins and what is reported.
TEST(DeclareOptionTable, EachOptionSetsItsSettingAndTreatsARepetitionByItsRule) {
    for (const OptionCase& o : kOptionCases) {
        for (const bool withDeclare : {true, false}) {
            // Without this the three declare-only words would be run twice in the same form, as
            // Statement puts the prefix back for them.
            if (o.declareOnly && !withDeclare) continue;
            const std::string first = Statement(o, o.first, withDeclare);
            const std::string second = Statement(o, o.second, withDeclare);
            // The single statement and the pair get separate runs, so the guard set by the first
            // is not already in place when the pair starts.
            OptionRun once;
            once.Run({first});
            EXPECT_EQ(o.read(once.c), o.afterFirst) << first;
            // A first use must not count as a repetition. This would fail if an option's guard
            // were set before its own statement was reached.
            EXPECT_FALSE(once.HasMessage("Has already been used")) << first;

            OptionRun twice;
            // The two statements are separate source lines of one run, so they share the settings
            // and guards. Options that follow each other on one line are covered by the statement
            // tests further down.
            twice.Run({first, second});
            EXPECT_EQ(o.read(twice.c), o.afterBoth) << first << " / " << second;
            // Turns the marker into a full text: kOnce becomes the once-only warning for this
            // word, another pointer is taken as the text itself, and null becomes "". The inner
            // test also keeps a null pointer away from the std::string constructor.
            const std::string expectedWarning = o.repeat == kOnce ? OnceWarning(o.word) : o.repeat ? o.repeat : "";
            const auto warnings = twice.Warnings();
            // Looks for the whole text among the warnings, so others may stand beside it. An empty
            // expectation skips the search and leaves `warned` false, which the next check then
            // accepts.
            const bool warned = !expectedWarning.empty() && std::find(warnings.begin(), warnings.end(), expectedWarning) != warnings.end();
            EXPECT_EQ(warned, !expectedWarning.empty()) << first << " / " << second;
            // Needed because a row with an override text or with none has not yet been checked for
            // the absence of the once-only warning.
            if (o.repeat != kOnce) {
                EXPECT_FALSE(twice.HasMessage("Has already been used")) << second;
            }
        }
    }
}

// The bare words reach ApplyDeclare through the dispatcher; the three declare-only words do not.
TEST(DeclareOptionTable, TheBareWordsAreDispatchedAndOnlyThreeNeedDeclare) {
    // Counts the option words that have a row in the Setting step, for comparison with the fixed
    // number after the loop.
    size_t bare = 0;
    for (const std::string_view word : DeclareOptionWords()) {
        // A null result means the Setting step has no row for the word, so without DECLARE in
        // front it is not handled there as an option.
        const StatementRow* row = FindStatementRow(DispatchStep::Setting, word);
        if (row) ++bare;
        const bool declareOnly = word == "SIGNED_DWORD_TERMS" || word == "XIN_TRANSLATE" || word == "XOUT_TRANSLATE";
        // Checks both directions at once: a declare-only word that gained a row fails, and so does
        // another option that lost its row.
        EXPECT_EQ(row == nullptr, declareOnly) << word;
    }
    // The 128 option words less the three that need DECLARE.
    EXPECT_EQ(bare, 125u);
    // A row by token code takes every keyword of that code: each of them must be an option word, or
    // it would be applied as an unknown option.
    const auto words = DeclareOptionWords();
    // Walks the keywords rather than the option words, because a row matched by code can catch a
    // keyword that nobody meant as an option.
    for (const Keyword& keyword : KeywordTable()) {
        const StatementRow* row = FindStatementRow(DispatchStep::Setting, keyword.word);
        // Leaves out keywords without a Setting row, rows not matched by token code, and DECLARE
        // itself, which introduces an option but is none.
        if (!row || row->match != MatchBy::Code || row->word == "DECLARE") continue;
        EXPECT_NE(std::find(words.begin(), words.end(), keyword.word), words.end()) << keyword.word;
    }
}

// ---- Defaults ----

TEST(DeclareDefaults, EveryPassStartsFromTheTableDefaults) {
    // The defaults that depend on the device, one set per core. The values checked without `d`
    // below must come out the same on the three cores.
    struct CoreDefaults {
        // Cast to Core in the loop, so it must be one of that type's values; 18 stands for the
        // core that statements call 16.
        int core;
        // In MHz. It is put in place before the reset, because the default bit rate is worked out
        // from it.
        int xtal;
        // Port of the default I2C pins: bit 0 is expected for SDA and bit 1 for SCL.
        const char* i2cPort;
        // Expected for the three STAMP_COMPATIBLE settings alike: on for cores 12 and 14, off for
        // core 18.
        bool integerTrig;
        // The expected numbers fit MHz * 2.5 - 1: 4 gives 9, 20 gives 49 and 40 gives 99. Changing
        // a case's crystal means changing this as well.
        uint32_t hbusBitrate;
    };
    for (const CoreDefaults& d : {CoreDefaults{12, 4, "PORTB", true, 9}, CoreDefaults{14, 20, "PORTA", true, 49},
                                  CoreDefaults{18, 40, "PORTA", false, 99}}) {
        Compiler c;
        // Core and crystal have to be set before ResetSettings, which picks the trig, I2C port and
        // bit rate defaults by them.
        c.device.core = static_cast<Core>(d.core);
        c.XtalMHz = d.xtal;
        // This and the next two lines put in values opposite to the defaults, so the checks below
        // prove that the reset writes them and does not merely find a new Compiler's own values.
        c.set.WarningsEnabled = false;
        c.set.DeclareOnceGuards.Xtal = true;
        c.set.RamReserved = true;
        // The call under test. It must also clear the once-only guards: one left over from an
        // earlier pass would make the next pass ignore the program's own first declaration.
        ResetSettings(c);
        const Settings& s = c.set;
        // The conditions are joined, so a failure here or in the next lines says that one of the
        // settings is off but not which.
        EXPECT_TRUE(s.WarningsEnabled && s.RemindersEnabled && s.RemarksEnabled && s.DisplayParams);
        EXPECT_FALSE(s.LabelBankResets || s.OptimiseBitTest || s.ByteMath || s.SignedDwordTerms || s.DebugReq || s.ShowSystemVariables);
        EXPECT_FALSE(s.XinTranslate || s.XoutTranslate || s.BankSelectSwitch || s.WatchdogEnabled || s.IcdEnabled || s.PllReq);
        EXPECT_TRUE(s.FsrContextSave && s.LibraryCore && s.BootloaderEnabled);
        // RamReserved and the Xtal guard were set to true above, so these two prove an actual
        // clearing.
        EXPECT_FALSE(s.BootloaderLowMemory || s.RamReserved || s.DeclareOnceGuards.Xtal);
        EXPECT_EQ(s.MacroParamLimit, 20);
        EXPECT_EQ(s.StampCompatibleTrig.Sin, d.integerTrig);
        EXPECT_EQ(s.StampCompatibleTrig.Cos, d.integerTrig);
        EXPECT_EQ(s.StampCompatibleTrig.Sqr, d.integerTrig);
        EXPECT_EQ(PortPin(s.RsoutPort, s.RsoutPin), "PORTB.0");
        EXPECT_EQ(PortPin(s.RsinPort, s.RsinPin), "PORTB.1");
        EXPECT_EQ(s.SerialBaud, 9600u);
        // The table above shows that RSOUT_MODE TRUE stores 0, so a program without the option
        // runs in the other mode.
        EXPECT_EQ(s.RsoutMode, 1u);
        EXPECT_EQ(s.RsinMode, 1u);
        EXPECT_EQ(s.RsoutPace, 0u);
        EXPECT_EQ(s.RsinTimeout, 10000u);
        EXPECT_EQ(s.SerialData, 0u);
        EXPECT_EQ(s.SerialParity, 0u);
        // The reset chooses the port by core: PORTB for core 12, PORTA for 14 and 18.
        EXPECT_EQ(PortPin(s.SdaPort, s.SdaPin), std::string(d.i2cPort) + ".0");
        EXPECT_EQ(PortPin(s.SclPort, s.SclPin), std::string(d.i2cPort) + ".1");
        EXPECT_FALSE(s.SlowBus || s.InternalBus || s.BusScl);
        EXPECT_EQ(s.HbusBitrate, d.hbusBitrate) << "from the crystal " << d.xtal;
        EXPECT_EQ(PortPin(s.LcdDtPort, s.LcdDtPin), "PORTB.4");
        EXPECT_EQ(PortPin(s.LcdRsPort, s.LcdRsPin), "PORTB.3");
        EXPECT_EQ(PortPin(s.LcdEnPort, s.LcdEnPin), "PORTB.2");
        EXPECT_EQ(PortPin(s.LcdRwPort, s.LcdRwPin), "PORTE.0");
        EXPECT_EQ(PortPin(s.LcdCs1Port, s.LcdCs1Pin), "PORTE.1");
        EXPECT_EQ(PortPin(s.LcdCs2Port, s.LcdCs2Pin), "PORTE.2");
        EXPECT_EQ(s.LcdInterface, 4u);
        EXPECT_EQ(s.LcdLines, 2u);
        // Type 0 has effects beyond this field: GLCD_EXTERNAL_PRINT is refused until LCD_TYPE
        // GRAPHIC has been declared.
        EXPECT_EQ(s.LcdType, 0u);
        EXPECT_FALSE(s.InternalFont || s.GlcdCsInvert);
        EXPECT_EQ(s.FontAddr, 0u);
        EXPECT_EQ(s.GlcdStrobeDelay, 0u);
        EXPECT_EQ(s.KeypadPort, "PORTB");
        EXPECT_EQ(s.ButtonDelay, 50u);
        EXPECT_EQ(s.ShiftDelayUs, 0u);
        EXPECT_EQ(s.AdinTad, 3u);
        EXPECT_EQ(s.AdinStime, 50u);
        EXPECT_EQ(s.AdinRes, 0u);
        EXPECT_EQ(s.PulsinMaximum, 0u);
        // Both hardware ports must start alike. Pointers are used so that the loop reads the
        // settings in place.
        for (const HserialValues* h : {&s.HserialSettings, &s.Hserial2Settings}) {
            EXPECT_EQ(h->Spbrg, 32u);
            EXPECT_EQ(h->Txsta, 32u);
            // 144 is $90, the same value the HSERIAL_RCSTA row declares, so that row's value alone
            // cannot tell a taken declaration from an untouched default.
            EXPECT_EQ(h->Rcsta, 144u);
            EXPECT_EQ(h->Baud, 2400u);
            EXPECT_FALSE(h->Parity);
            EXPECT_TRUE(h->Clear);
        }
        // The option table declares other pins than these two, PORTC.2 and PORTB.3, so its rows
        // cannot pass on the defaults.
        EXPECT_EQ(PortPin(s.CcpPins.Ccp1Port, s.CcpPins.Ccp1Pin), "PORTB.2");
        EXPECT_EQ(PortPin(s.CcpPins.Ccp2Port, s.CcpPins.Ccp2Pin), "PORTC.1");
    }
}

// A name found in one pass has to outlive the reset before the next, while the flags that say it
// was given or found must be earned again by that pass.
TEST(DeclareDefaults, FileNamesStayBetweenPassesButTheirFlagsDoNot) {
    OptionRun run;
    // Written straight into the settings, as if an earlier pass had read the declaration, so
    // nothing but the reset is being tested.
    run.c.set.UsbSettings.DescriptorFile = "DESC.ASM";
    run.c.set.UsbSettings.DescriptorGiven = true;
    // Fills the name first and the Found flag second; the reset is expected to keep the former and
    // drop the latter.
    run.c.set.GlcdExternalPrint = {"MYPRINT", true};
    ResetSettings(run.c);
    EXPECT_EQ(run.c.set.UsbSettings.DescriptorFile, "DESC.ASM");
    EXPECT_FALSE(run.c.set.UsbSettings.DescriptorGiven);
    EXPECT_EQ(run.c.set.GlcdExternalPrint.Name, "MYPRINT");
    EXPECT_FALSE(run.c.set.GlcdExternalPrint.Found);
}

// A crystal too slow for the I2C clock gives bit rate 0, not a value wrapped below 0.
TEST(DeclareDefaults, TheBitRateDefaultNeverWraps) {
    // With MHz * 2.5 - 1, a crystal of 4 gives 9. For 0 the same sum gives -1, which would be
    // 4294967295 in an unsigned result, hence the expected 0 in the next lines.
    EXPECT_EQ(HbusBitrateForXtal(4), 9u);
    EXPECT_EQ(HbusBitrateForXtal(0), 0u);
    EXPECT_EQ(HbusBitrateForXtal(-3), 0u);
}

// ---- Value forms and special rules ----

struct RuleCase {
    // Source lines compiled in this order within one run, so a later one meets the settings and
    // guards left by an earlier one. At least one is needed.
    std::vector<std::string> lines;
    // Called once, after the last line, so a value that held between two lines is not seen.
    Reader read;
    // Where the reader joins a setting and its guard, the last digit is the guard: "PORTD1" is
    // PORTD with the option closed, "PORTB0" is PORTB with it still open.
    std::string value;
    // The complete list in the order reported. An empty list is a claim too: the lines must give
    // no error.
    std::vector<std::string> errors;
    // Complete like the errors, and unlike the option table, where further warnings are let
    // through.
    std::vector<std::string> warnings;
    // 18 is the core that source text and messages call 16-bit; cases for the other two give 14 or
    // 12.
    int core = 18;
};

// Compiles a case on its core, then compares the setting and both message lists in full, so an
// extra message fails the case just as a missing one does.
void CheckRule(const RuleCase& r) {
    OptionRun run(r.core);
    run.Run(r.lines);
    // Names the case in a failure by its last line, the one under test where earlier lines prepare
    // the state. back() on an empty list would be undefined.
    const std::string context = r.lines.back();
    EXPECT_EQ(r.read(run.c), r.value) << context;
    EXPECT_EQ(run.Errors(), r.errors) << context;
    EXPECT_EQ(run.Warnings(), r.warnings) << context;
}

TEST(DeclareRules, SwitchesPinsAndPorts) {
    const Reader warnings = [](const Compiler& c) { return N(c.set.WarningsEnabled); };
    const Reader rsout = [](const Compiler& c) { return PortPin(c.set.RsoutPort, c.set.RsoutPin); };
    // Joins the port with its guard, because a refused port must leave both as they were: the
    // default PORTB and an open option.
    const Reader dtPort = [](const Compiler& c) { return c.set.LcdDtPort + N(c.set.DeclareOnceGuards.LcdDtPort); };
    const Reader dtPin = [](const Compiler& c) { return PortPin(c.set.LcdDtPort, c.set.LcdDtPin); };
    // A switch with a wrong or missing value ends up off, not at its default: WARNINGS starts at 1
    // and reads "0" after MAYBE. A refused pin or port keeps its default instead. LED is a name
    // the fixture is expected to resolve to PORTB.5, while LED2 must stay undefined.
    const RuleCase cases[] = {
        {{"DECLARE WARNINGS MAYBE"}, warnings, "0", {"Invalid switch"}, {}},
        {{"WARNINGS"}, warnings, "0", {"Variable or Value is Missing"}, {}},
        {{"WARNINGS = TRUE"}, warnings, "1", {}, {}},
        {{"DECLARE RSOUT_PIN PORTB.7"}, rsout, "PORTB.7", {}, {}},
        {{"DECLARE RSOUT_PIN = LED"}, rsout, "PORTB.5", {}, {}},
        // No bit: refused, and the guard is set all the same.
        {{"DECLARE RSOUT_PIN PORTB", "RSOUT_PIN PORTB.6"},
         rsout,
         "PORTB.0",
         {"Not a valid Port/Bit combination"},
         {OnceWarning("RSOUT_PIN")}},
        {{"RSOUT_PIN PORTB.9"}, rsout, "PORTB.0", {"Bit value too large for variable PORTB.9"}, {}},
        {{"DECLARE LCD_DTPORT PORTD"}, dtPort, "PORTD1", {}, {}},
        {{"LCD_DTPORT PORTB.1"}, dtPort, "PORTB0", {"Not a valid Port declaration"}, {}},
        {{"LCD_DTPORT LED2"}, dtPort, "PORTB0", {"Variable ' LED2 ' not defined"}, {}},
        {{"LCD_DTPORT"}, dtPort, "PORTB0", {"Variable or Value is Missing"}, {}},
        // The data lines are a nibble of the port: only its first bit names one.
        {{"DECLARE LCD_DTPIN PORTC.0"}, dtPin, "PORTC.0", {}, {}},
        {{"DECLARE LCD_DTPIN PORTB.2"},
         dtPin,
         "PORTB.4",
         {"LCD_DTPIN names bit 2: the LCD's data lines are bits 0 to 3 or 4 to 7 of their port, so name bit 0 or bit 4"},
         {}},
        {{"DECLARE LCD_DTPIN PORTD.7"}, dtPin, "PORTB.4", {"LCD_DTPIN names bit 7: the LCD's data lines are bits 0 to 3 or 4 to 7 of their port, so name bit 0 or bit 4"}, {}},
    };
    for (const RuleCase& r : cases) CheckRule(r);

    // The part's own registers decide which ports it has: one without PORTD refuses it, and a
    // refused port leaves the option open.
    OptionRun three(14);
    // Copies the symbol rows without PORTD and PORTE and puts them back as the table, which makes
    // a part that lacks those two registers.
    std::vector<SymbolRow> kept;
    for (const SymbolRow& row : three.c.symbols.rows)
        if (row.Name != "PORTD" && row.Name != "PORTE") kept.push_back(row);
    three.c.symbols.rows = kept;
    // PORTD is refused first. Had that closed the option, PORTC would be ignored with the
    // once-only warning; the checks below expect PORTC taken and no warning.
    three.Run({"DECLARE LCD_DTPORT PORTD", "LCD_DTPORT PORTC"});
    EXPECT_EQ(three.Errors(), std::vector<std::string>{"Invalid Port for this device"});
    EXPECT_EQ(three.c.set.LcdDtPort, "PORTC");
    EXPECT_TRUE(three.Warnings().empty());
}

// A port is valid when the part's include defines its register; PORTB stands for GPIO on the
// 8-pin parts, and GPIO is theirs alone.
TEST(DeclareRules, CheckPortNameFollowsThePartsRegisters) {
    // One part and one port name to try on it. The part is described by its layout number and the
    // registers its include would define.
    struct PortCase {
        // In these cases layout 1 is the one where GPIO is accepted and PORTB stands for it; on
        // layout 2 the name GPIO is refused.
        uint32_t layout;
        // Names parted by blanks. The test enters one register row for each.
        const char* defined; // the part's port registers
        const char* port;
        const char* error;   // empty: accepted
    };
    // Two refusals are kept apart. PORTC to PORTF are known names that this part may lack, giving
    // "Invalid Port for this device"; PORTI and TRISB are no port names at all, giving "Unknown
    // port Definition". PORTJ passes because the case's register list has it.
    for (const PortCase& p : {PortCase{1, "GPIO", "GPIO", ""}, PortCase{2, "PORTA PORTB", "GPIO", "Invalid Port for this device"},
                              PortCase{1, "GPIO", "PORTA", "Invalid Port for this device"}, PortCase{2, "PORTA PORTB", "PORTA", ""},
                              PortCase{1, "GPIO", "PORTB", ""}, PortCase{2, "PORTA PORTB", "PORTC", "Invalid Port for this device"},
                              PortCase{3, "PORTA PORTB PORTC", "PORTC", ""},
                              PortCase{3, "PORTA PORTB PORTC", "PORTD", "Invalid Port for this device"},
                              PortCase{5, "PORTA PORTB PORTC PORTH PORTJ", "PORTJ", ""},
                              PortCase{5, "PORTA PORTB PORTC PORTD PORTE", "PORTF", "Invalid Port for this device"},
                              PortCase{5, "PORTA PORTB PORTC PORTD PORTE", "PORTI", "Unknown port Definition"},
                              PortCase{5, "PORTA PORTB PORTC PORTD PORTE", "TRISB", "Unknown port Definition"}}) {
        Compiler c;
        PrepareCompiler(c);
        // Set after PrepareCompiler, so the case's layout is the one in force when the port is
        // checked.
        c.device.PortLayout = p.layout;
        std::istringstream names(p.defined);
        // The starting address is arbitrary; it counts up so that the registers do not share one.
        uint32_t address = 5;
        // The stream's >> skips the blanks and ends the loop when no name is left.
        for (std::string name; names >> name;) AddRow(c, name, TypeByte, address++, KindRegister);
        SetLine(c, "X");
        // An empty expected error means the call must return true; the comparison turns that text
        // into the expected bool.
        EXPECT_EQ(CheckPortName(c, p.port), *p.error == '\0') << p.port << " on " << p.defined;
        const auto errors = ErrorTexts(c);
        // Compares the first error, or "" when there is none, so front() is not called on an empty
        // list.
        EXPECT_EQ(errors.empty() ? "" : errors.front(), p.error) << p.port << " on " << p.defined;
    }
}

// A refused number is not treated alike by the options. MAX_MACRO_PARAMS, LCD_LINES and
// LCD_INTERFACE keep the old setting, while SERIAL_DATA, PULSIN_MAXIMUM and FONT_ADDR report the
// error with the number already stored.
TEST(DeclareRules, NumbersWithTheirLimits) {
    const Reader macros = [](const Compiler& c) { return N(c.set.MacroParamLimit); };
    // Lines then guard: "20" is the default of 2 lines with the option open, and "11" is 1 line
    // with it closed. That is how LCD_LINES 1 is seen to be accepted after the refused 3.
    const Reader lcdLines = [](const Compiler& c) { return N(c.set.LcdLines) + N(c.set.DeclareOnceGuards.LcdLines); };
    const Reader lcdInterface = [](const Compiler& c) { return N(c.set.LcdInterface); };
    const Reader serialData = [](const Compiler& c) { return N(c.set.SerialData); };
    // Value then guard, with no mark between: "655360" is 65536 and an open guard. For -5 the
    // wrapped value 4294967291 is followed by the guard's 0, giving "42949672910".
    const Reader pulsin = [](const Compiler& c) { return N(c.set.PulsinMaximum) + N(c.set.DeclareOnceGuards.PulsinMaximum); };
    const Reader font = [](const Compiler& c) { return N(c.set.FontAddr); };
    // Reads the device's core rather than a setting, which shows that a refused CORE leaves the
    // part as it was.
    const Reader core = [](const Compiler& c) { return N(static_cast<uint32_t>(c.device.CoreBits())); };
    // Values are whole expressions: 2 * 15 is taken as 30, just at the macro limit, and 7 * 2 as
    // core 14. The CORE errors quote the expression as written, not its result.
    const RuleCase cases[] = {
        // The limit is read whole and a refused one leaves the 20 in force: 256 is no 0, 276 no 20.
        {{"MAX_MACRO_PARAMS 256"}, macros, "20", {"Maximum permitted amount of MACRO parameters is 30"}, {}},
        {{"MAX_MACRO_PARAMS 276"}, macros, "20", {"Maximum permitted amount of MACRO parameters is 30"}, {}},
        {{"MAX_MACRO_PARAMS 31"}, macros, "20", {"Maximum permitted amount of MACRO parameters is 30"}, {}},
        {{"MAX_MACRO_PARAMS 0"}, macros, "20", {"Minimum permitted amount of MACRO parameters is 1"}, {}},
        {{"MAX_MACRO_PARAMS -1"}, macros, "20", {"Minimum permitted amount of MACRO parameters is 1"}, {}},
        {{"MAX_MACRO_PARAMS 1"}, macros, "1", {}, {}},
        {{"MAX_MACRO_PARAMS 2 * 15"}, macros, "30", {}, {}},
        {{"LCD_LINES 3"}, lcdLines, "20", {"Invalid number of Lines. 1, 2 or 4 only"}, {}},
        {{"LCD_LINES 3", "LCD_LINES 1"}, lcdLines, "11", {"Invalid number of Lines. 1, 2 or 4 only"}, {}},
        {{"LCD_INTERFACE 6"}, lcdInterface, "4", {"Invalid LCD interface type"}, {}},
        {{"SERIAL_DATA 10"}, serialData, "10", {"Invalid amount of SERIAL DATA bits (4 - 9) only"}, {}},
        {{"PULSIN_MAXIMUM 0"}, pulsin, "00", {"PULSIN maximum count cannot be 0"}, {}},
        {{"PULSIN_MAXIMUM -5"}, pulsin, "42949672910", {"PULSIN maximum count cannot be 0"}, {}},
        {{"PULSIN_MAXIMUM 65536"}, pulsin, "655360", {"PULSIN maximum count cannot be over 65535"}, {}},
        {{"FONT_ADDR 8"}, font, "8", {"Invalid SLAVE Address for FONT eeprom"}, {}},
        // CORE only confirms the device's core: another core's code would not run on the part.
        {{"CORE 16"}, core, "18", {}, {}},
        {{"CORE 14"}, core, "18", {"CORE 14 does not match the device's 16-bit core"}, {}},
        {{"CORE 12"}, core, "18", {"CORE 12 does not match the device's 16-bit core"}, {}},
        {{"CORE 14"}, core, "14", {}, {}, 14},
        {{"CORE 16"}, core, "14", {"CORE 16 does not match the device's 14-bit core"}, {}, 14},
        {{"CORE 12"}, core, "12", {}, {}, 12},
        {{"CORE 7 * 2"}, core, "12", {"CORE 7 * 2 does not match the device's 12-bit core"}, {}, 12},
        // Kept in a byte, 12 + 256 was taken as 12 and 270 as 14.
        {{"CORE 12 + 256"}, core, "18", {"CORE 12 + 256 names no core: it takes 12, 14 or 16"}, {}},
        {{"CORE 270"}, core, "18", {"CORE 270 names no core: it takes 12, 14 or 16"}, {}},
        {{"CORE 13"}, core, "18", {"CORE 13 names no core: it takes 12, 14 or 16"}, {}},
    };
    for (const RuleCase& r : cases) CheckRule(r);
}

TEST(DeclareRules, WordValues) {
    const Reader lcdType = [](const Compiler& c) { return N(c.set.LcdType); };
    // Three digits in the order software serial, first hardware port, second hardware port. "001"
    // after HSERIAL2_PARITY EVEN and HSERIAL_PARITY ODD shows that the two hardware ports are set
    // apart from each other.
    const Reader parities = [](const Compiler& c) {
        return N(c.set.SerialParity) + N(c.set.HserialSettings.Parity) + N(c.set.Hserial2Settings.Parity);
    };
    // Mode then guard: "10" is the default mode 1 with the option open, "01" is mode 0 with it
    // closed.
    const Reader modes = [](const Compiler& c) { return N(c.set.RsoutMode) + N(c.set.DeclareOnceGuards.RsoutMode); };
    // Enabled then low memory, so "11" is a bootloader in low memory, "10" one that is not, and
    // "00" none.
    const Reader bootloader = [](const Compiler& c) { return N(c.set.BootloaderEnabled) + N(c.set.BootloaderLowMemory); };
    // Value then guard. "30" is 3 and open, while "121" is 12 and closed: the number after 8_FOSC
    // was accepted because the word had left the option open.
    const Reader tad = [](const Compiler& c) { return N(c.set.AdinTad) + N(c.set.DeclareOnceGuards.AdinTad); };
    // Wrong words for a parity or RSOUT_MODE leave the default and an open option, so
    // SERIAL_PARITY ODD still counts after NONE. A number is handled otherwise: LCD_TYPE 5 is
    // reported, yet stored. BOOTLOADER MAYBE counts as off, although the default is on.
    const RuleCase cases[] = {
        {{"LCD_TYPE GRAPHICS"}, lcdType, "0", {"Invalid Display Type"}, {}},
        {{"LCD_TYPE 1"}, lcdType, "1", {}, {}},
        {{"LCD_TYPE 5"}, lcdType, "5", {"Invalid Display Type"}, {}},
        {{"LCD_TYPE"}, lcdType, "0", {"Variable or Value is Missing"}, {}},
        // The software serial codes even parity 0, the hardware ports 1.
        {{"SERIAL_PARITY EVEN", "HSERIAL_PARITY EVEN", "HSERIAL2_PARITY EVEN"}, parities, "011", {}, {}},
        {{"HSERIAL2_PARITY EVEN", "HSERIAL_PARITY ODD"}, parities, "001", {}, {}},
        {{"SERIAL_PARITY NONE", "SERIAL_PARITY ODD"}, parities, "100", {"Unknown PARITY type"}, {}},
        {{"HSERIAL_PARITY EVN"}, parities, "000", {"Unknown PARITY type"}, {}},
        {{"HSERIAL2_PARITY EVN"}, parities, "000", {"Unknown PARITY type"}, {}},
        {{"HSERIAL2_PARITY NONE", "HSERIAL2_PARITY EVEN"}, parities, "001", {"Unknown PARITY type"}, {}},
        {{"RSOUT_MODE SOMETIMES"}, modes, "10", {"Unknown RSOUT_MODE type [ SOMETIMES ]. Use TRUE or INVERTED"}, {}},
        {{"RSOUT_MODE", "RSOUT_MODE 0"}, modes, "01", {"Variable or Value is Missing"}, {}},
        {{"BOOTLOADER LOW_MEM"}, bootloader, "11", {}, {}},
        {{"BOOTLOADER HIGH"}, bootloader, "10", {}, {}},
        {{"BOOTLOADER OFF"}, bootloader, "00", {}, {}},
        {{"BOOTLOADER 1"}, bootloader, "10", {}, {}},
        {{"BOOTLOADER MAYBE"}, bootloader, "00", {"Invalid switch"}, {}},
        // A clock-source word sets the value but leaves the option open.
        {{"ADIN_TAD 32_FOSC", "ADIN_TAD FRC"}, tad, "30", {}, {}},
        {{"ADIN_TAD 8_FOSC : ADIN_TAD 12"}, tad, "121", {}, {}},
        {{"ADIN_TAD"}, tad, "30", {"Variable or Value is Missing"}, {}},
    };
    for (const RuleCase& r : cases) CheckRule(r);
}

// These options do more than set a flag: they add system variables, which are looked up by name
// once the run is over.
TEST(DeclareRules, TheHighBootloaderAndIcdTakeTheirSystemBytes) {
    OptionRun high;
    // Both options are on in one run, so the test shows that the three names exist together, not
    // which option brings which.
    high.Run({"BOOTLOADER HIGH_MEMORY", "ICD ON"});
    for (const char* name : {"BPF", "AAAAAA_", "AAAAAAH_"}) {
        // The lookup gets a string of its own, made afresh for each name, so a change the call
        // might make to it cannot reach the next round or the list.
        std::string probe = name;
        EXPECT_TRUE(LookupVariable(high.c, 0, probe)) << name;
    }
    OptionRun low;
    // The low bootloader is still enabled, so the missing names below show that enabling alone
    // does not take the bytes.
    low.Run({"BOOTLOADER LOW", "ICD OFF"});
    for (const char* name : {"BPF", "AAAAAA_"}) {
        std::string probe = name;
        EXPECT_FALSE(LookupVariable(low.c, 0, probe)) << name;
    }
}

TEST(DeclareRules, CoreDependentOptions) {
    // Sine setting then guard: "10" is the integer sine kept with the option open, "01" is the
    // integer sine switched off with the option closed.
    const Reader trig = [](const Compiler& c) { return N(c.set.StampCompatibleTrig.Sin) + N(c.set.DeclareOnceGuards.StampCompatibleSin); };
    const Reader optimise = [](const Compiler& c) { return N(c.set.OptimiseBitTest); };
    const Reader icd = [](const Compiler& c) { return N(c.set.IcdEnabled); };
    // Flag and crystal together, because a refused PLL must leave both alone: "0@20" is no PLL and
    // the declared 20MHz.
    const Reader pll = [](const Compiler& c) { return N(c.set.PllReq) + "@" + N(static_cast<uint32_t>(c.XtalMHz)); };
    // The run's RAM is 1536 bytes at the start, so the results are 1536 less the bytes reserved.
    const Reader ram = [](const Compiler& c) { return N(c.device.AvailableRam); };
    // RESERVE_RAM counts from the full RAM, not from what is left: 16 twice gives 1536 - 16 =
    // 1520, and 32 followed by 16 stays at 1504. Reserving all 1536 bytes is refused too. The PLL
    // takes a crystal of 10 to 40 with a warning and refuses 20, while PLL_REQ OFF leaves the
    // crystal as it is.
    const RuleCase cases[] = {
        // On the 12- and 14-bit cores the integer SIN stays, unguarded and without a value read.
        {{"STAMP_COMPATIBLE_SIN OFF", "STAMP_COMPATIBLE_SIN OFF"}, trig, "10", {}, {}, 14},
        {{"STAMP_COMPATIBLE_SIN OFF"}, trig, "01", {}, {}, 18},
        {{"OPTIMISE_BIT_TEST ON"},
         optimise,
         "0",
         {},
         {"OPTIMISE_BIT_TEST option only applies to 14, and 16-bit core devices. Declaration will be ignored"},
         12},
        {{"OPTIMISE_BIT_TEST ON"},
         optimise,
         "1",
         {},
         {"Using Optimised Comparison Testing. Please use with caution, as large programs spanning many BANKS may fail to organise "
          "themselves correctly"},
         14},
        {{"ICD ON"}, icd, "0", {"Invalid PICmicro type for ICD"}, {}, 12},
        {{"PLL_REQ ON"}, pll, "0@4", {}, {"PLL option is only available with 16-bit core devices. Declaration will be ignored"}, 14},
        {{"XTAL 10", "PLL_REQ ON"}, pll, "1@40", {}, {"XTAL values of 10MHz may not oscillate when using the PLL option"}},
        {{"XTAL 20", "PLL_REQ ON"}, pll, "0@20", {}, {"XTAL values over 10MHz cannot be multiplied by 4. Declaration will be ignored"}},
        {{"PLL_REQ OFF"}, pll, "0@4", {}, {}},
        {{"RESERVE_RAM 16"}, ram, "1536", {"RAM can only be reserved on 16-bit core devices"}, {}, 14},
        {{"RESERVE_RAM 16", "RESERVE_RAM 16"}, ram, "1520", {}, {}},
        {{"RESERVE_RAM 32", "RESERVE_RAM 16"}, ram, "1504", {}, {"Unwise to reserve less RAM than earlier declared. This DECLARE will be ignored"}},
        {{"RESERVE_RAM 1536"}, ram, "1536", {"PICmicro does not contain enough RAM to reserve 1536 bytes"}, {}},
        // More than the RAM: refused, not wrapped into a small remainder.
        {{"RESERVE_RAM 16", "RESERVE_RAM 5000"}, ram, "1520", {"PICmicro does not contain enough RAM to reserve 5000 bytes"}, {}},
    };
    for (const RuleCase& r : cases) CheckRule(r);
}

// Every pass compiles the declarations again on the crystal the last pass left in force: a pass
// without an XTAL of its own must not multiply the PLL's crystal a second time.
TEST(DeclareRules, ThePllMultipliesTheCrystalOnceOverAllPasses) {
    OptionRun run;
    // No XTAL is declared, so the run's own crystal of 4 is the one multiplied, giving 16.
    run.Run({"PLL_REQ ON"});
    EXPECT_TRUE(run.c.set.PllReq);
    EXPECT_EQ(run.c.XtalMHz, 16);
    EXPECT_TRUE(run.Warnings().empty());
    EXPECT_EQ(run.Reminders(), std::vector<std::string>{"Now operating at a frequency of 16MHz using PLL fuse configuration"});

    TempDir dir;
    // A whole compilation through the driver, with 10MHz multiplied to 40. Were PLL_REQ to meet
    // the crystal at 40 again, the 10MHz limit would bring the "cannot be multiplied" warning that
    // is searched for below.
    const auto out = CompileText(dir, "DEVICE 18F452\nXTAL 10\nPLL_REQ ON\nDIM X AS BYTE\n");
    // Stops the test here with the compiler's own output, since the text searches below mean
    // little after a failed compilation.
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_EQ(out.ResultText().find("cannot be multiplied"), std::string::npos) << out.ResultText();
    EXPECT_NE(out.ResultText().find("Now operating at a frequency of 40MHz using PLL fuse configuration"), std::string::npos)
        << out.ResultText();
}

// A crystal no routine supports is refused and the crystal in force stays, so no timing code
// divides by it; the option is guarded all the same.
TEST(DeclareRules, AnUnsupportedCrystalIsRefused) {
    const Reader xtal = [](const Compiler& c) { return N(static_cast<uint32_t>(c.XtalMHz)); };
    // The supported crystals depend on the core: 25 is refused on core 14 and taken on 18, while 7
    // is refused on 18 as well. In the two-line case the refused 25 has closed the option, so the
    // valid 20 is ignored with a warning and 4 stays.
    const RuleCase cases[] = {
        {{"XTAL 0"}, xtal, "4", {"Crystal Frequency not supported"}, {}},
        {{"XTAL 25"}, xtal, "4", {"Crystal Frequency not supported"}, {}, 14},
        {{"XTAL 25", "XTAL 20"}, xtal, "4", {"Crystal Frequency not supported"}, {OnceWarning("XTAL")}, 14},
        {{"XTAL 25"}, xtal, "25", {}, {}, 18},
        {{"XTAL 33"}, xtal, "33", {}, {}, 18},
        {{"XTAL 7"}, xtal, "4", {"Crystal Frequency not supported"}, {}, 18},
    };
    for (const RuleCase& r : cases) CheckRule(r);
    for (int mhz = -2; mhz <= 64; ++mhz) EXPECT_GE(HbusBitrateForXtal(mhz), 0u);
}

// Covers what an option says besides setting its value: reminders, warnings with each change,
// silence on request, and a repetition that is ignored without a word.
TEST(DeclareRules, WarningsRemindersAndQuietRepeats) {
    OptionRun labels;
    labels.Run({"LABEL_BANK_RESETS ON", "LABEL_BANK_RESETS OFF"});
    // Both statements must report, in source order, which also shows that the second one was
    // applied and not dropped.
    EXPECT_EQ(labels.Reminders(), (std::vector<std::string>{"Enabling Bank Resets on Labels", "Disabling Bank Resets on Labels"}));

    OptionRun math;
    math.Run({"BYTE_MATH ON", "BYTE_MATH OFF"});
    EXPECT_EQ(math.Warnings(), (std::vector<std::string>{"Implementing BYTE Oriented Expressions. Please use with caution, as complex "
                                                         "expressions may fail to give the correct answer",
                                                         "Disabling BYTE Oriented Expressions. You can relax now"}));

    // WARNINGS OFF silences the warnings after it, WARNINGS ON brings them back.
    OptionRun quiet;
    // XTAL 8 repeats an option and would be warned about, but falls in the quiet stretch.
    // SERIAL_BAUD 2 comes after WARNINGS ON, so its warning is the one that remains.
    quiet.Run({"WARNINGS OFF", "XTAL 4", "XTAL 8", "WARNINGS ON", "SERIAL_BAUD 1", "SERIAL_BAUD 2"});
    EXPECT_EQ(quiet.Warnings(), std::vector<std::string>{OnceWarning("SERIAL_BAUD")});

    OptionRun show;
    // The OFF is ignored, yet the message list must stay empty: this option's repetition brings no
    // once-only warning.
    show.Run({"SHOW_SYSTEM_VARIABLES ON", "SHOW_SYSTEM_VARIABLES OFF"});
    EXPECT_TRUE(show.c.set.ShowSystemVariables);
    EXPECT_TRUE(show.c.msg.ErrorMemo.empty());

    // ADIN_STIME and ADIN_DELAY are one option.
    OptionRun adin;
    // Both words share one value and one guard, so the second is refused although it is written
    // for the first time, and the warning names the word just used.
    adin.Run({"ADIN_STIME 100", "ADIN_DELAY 200"});
    EXPECT_EQ(adin.c.set.AdinStime, 100u);
    EXPECT_EQ(adin.Warnings(), std::vector<std::string>{OnceWarning("ADIN_DELAY")});
}

TEST(DeclareRules, QuotedUsbFileNames) {
    // Name and flag with a comma between, so ",0" reads as no name and not given.
    const Reader descriptor = [](const Compiler& c) { return c.set.UsbSettings.DescriptorFile + "," + N(c.set.UsbSettings.DescriptorGiven); };
    const Reader classFile = [](const Compiler& c) { return c.set.UsbSettings.ClassFile + "," + N(c.set.UsbSettings.ClassFileGiven); };
    // Names are stored in upper case. Without an end quote the descriptor's text is kept but its
    // flag stays 0, and a ';' inside its quotes brings the same error. The class file takes both
    // forms and sets its flag, so the two options cannot share expectations.
    const RuleCase cases[] = {
        {{"USB_DESCRIPTOR \"MyDesc.asm\""}, descriptor, "MYDESC.ASM,1", {}, {}},
        {{"USB_DESCRIPTOR MyDesc.asm"}, descriptor, ",0", {"Quotes missing in USB_DESCRIPTOR declare"}, {}},
        {{"USB_DESCRIPTOR \"MyDesc.asm"}, descriptor, "MYDESC.ASM,0", {"'USB_DESCRIPTOR' Character String End Quote Missing"}, {}},
        {{"USB_DESCRIPTOR \"My;Desc\""}, descriptor, "MY;,0", {"'USB_DESCRIPTOR' Character String End Quote Missing"}, {}},
        {{"USB_CLASS_FILE \"Cls.asm"}, classFile, "CLS.ASM,1", {}, {}},
        {{"USB_CLASS_FILE \"A;B\""}, classFile, "A;B,1", {}, {}},
        {{"USB_CLASS_FILE Cls"}, classFile, ",0", {"Quotes missing in USB_CLASS_FILE declare"}, {}},
    };
    for (const RuleCase& r : cases) CheckRule(r);
}

// The routine's name is looked up as a file, NAME.INC, in the include folder while the statement
// is compiled.
TEST(DeclareRules, TheExternalPrintRoutineMustBeInTheIncFolder) {
    TempDir inc;
    // The content does not matter here, as the checks concern whether the file is found.
    inc.Write("MYPRINT.INC", "; a print routine\n");
    for (const bool present : {true, false}) {
        OptionRun run;
        // Must be set before Run, because the search takes place during it.
        run.c.paths.IncFolder = inc.path();
        // LCD_TYPE GRAPHIC has to come first: with the default type 0 the second statement is
        // refused before a file matters, as the run after the loop shows.
        run.Run({"LCD_TYPE GRAPHIC", std::string("GLCD_EXTERNAL_PRINT ") + (present ? "MYPRINT" : "NOPRINT")});
        EXPECT_EQ(run.c.set.GlcdExternalPrint.Found, present);
        // The name is kept even when its file is missing, so code that uses the routine must go by
        // Found and not by a name being there.
        EXPECT_EQ(run.c.set.GlcdExternalPrint.Name, present ? "MYPRINT" : "NOPRINT");
        EXPECT_EQ(run.Errors(), present ? std::vector<std::string>{}
                                        : std::vector<std::string>{"Cannot find NOPRINT.INC file. Make sure it's in the INC folder"});
    }
    OptionRun alphanumeric;
    // No LCD_TYPE line, so the type is still the default 0 and the routine is refused for that
    // reason.
    alphanumeric.Run({"GLCD_EXTERNAL_PRINT MYPRINT"});
    EXPECT_EQ(alphanumeric.Errors(), std::vector<std::string>{"Incompatible LCD type for EXTERNAL PRINT subroutine"});
    OptionRun unnamed;
    // The type is right here, which leaves the missing name as the one error.
    unnamed.Run({"LCD_TYPE GRAPHIC", "GLCD_EXTERNAL_PRINT"});
    EXPECT_EQ(unnamed.Errors(), std::vector<std::string>{"Name missing for EXTERNAL PRINT subroutine"});
}

TEST(DeclareRules, InternalFontNeedsAFlashDevice) {
    OptionRun run;
    // Set before the run, since the option checks the device when its statement is compiled.
    run.c.device.FlashCapable = 0;
    run.Run({"INTERNAL_FONT ON"});
    // The error does not undo the setting: the font flag is on, while the guard stays open, so a
    // later INTERNAL_FONT is not taken for a repetition.
    EXPECT_TRUE(run.c.set.InternalFont);
    EXPECT_FALSE(run.c.set.DeclareOnceGuards.InternalFont);
    EXPECT_EQ(run.Errors(), std::vector<std::string>{"Incompatible device for internal font"});
}

// ---- Statement ends ----

// A value ends at a ':' that the next statement follows, whatever the option; a refused or
// ignored option skips its value up to the ':' as well.
TEST(DeclareStatements, TheStatementAfterAnOptionOnItsLineIsCompiled) {
    // The reader looks at the last statement of the line, not at the option under test, which
    // proves that compilation went on past the ':'.
    struct LineCase {
        const char* line;
        Reader read;
        std::string value;
    };
    // RSOUT_PACE starts at 0, so a 5 can come from nowhere but the last statement on the line.
    const Reader pace = [](const Compiler& c) { return N(c.set.RsoutPace); };
    // The lines end their values in different ways: a number, hex, a word such as FRC, a pin, no
    // value at all, or a value skipped because the option was already used. In "A:B.ASM" the ':'
    // lies inside quotes and must not end the value.
    for (const LineCase& l :
         {LineCase{"DECLARE SERIAL_BAUD 9600 : DECLARE RSOUT_PACE 5", pace, "5"},
          LineCase{"DECLARE BANK0_START $20 : DECLARE RSOUT_PACE 5", pace, "5"},
          LineCase{"XTAL 4 : XTAL 20 : RSOUT_PACE 5", pace, "5"},
          LineCase{"BUS_DELAYMS 10 : RSOUT_PACE 5", pace, "5"},
          LineCase{"GLCD_FAST_STROBE : RSOUT_PACE 5", pace, "5"},
          LineCase{"ADIN_TAD FRC : RSOUT_PACE 5", pace, "5"},
          LineCase{"USB_DESCRIPTOR \"A:B.ASM\" : USB_DESCRIPTOR \"C:D.ASM\" : RSOUT_PACE 5", pace, "5"},
          LineCase{"WARNINGS ON : RSOUT_PACE 5", pace, "5"},
          LineCase{"RSOUT_PIN PORTB.2 : RSOUT_PACE 5", pace, "5"}}) {
        OptionRun run;
        run.Run({l.line});
        EXPECT_EQ(l.read(run.c), l.value) << l.line;
        // Warnings are not checked, because the lines that repeat XTAL and USB_DESCRIPTOR are
        // meant to cause them.
        EXPECT_TRUE(run.Errors().empty()) << l.line;
    }
}

// Such a statement is passed on as a #Define with its letters and blanks unchanged, so the
// assembler sees My_Flag and not MY_FLAG.
TEST(DeclareStatements, AWordThatIsNoOptionBecomesADefine) {
    OptionRun run;
    // The second line ends its text at the comment and the third at the ':'. The blank before
    // either one is kept, hence the trailing spaces expected below. The WARNINGS ON after the ':'
    // is an option and adds no code.
    run.Run({"DECLARE My_Flag 1", "DECLARE Some_Name = 3 ' a comment", "Declare Speed=2 : DECLARE WARNINGS ON"});
    EXPECT_EQ(run.Code(), (std::vector<std::string>{"\t#Define My_Flag 1", "\t#Define Some_Name = 3 ", "\t#Define Speed=2 "}));
    // rfind with position 0 can match at the start alone, so this checks that the message begins
    // with "Warning! ".
    for (const std::string& line : run.c.msg.ErrorMemo) EXPECT_EQ(line.rfind("Warning! ", 0), 0u) << line;
    EXPECT_EQ(run.c.msg.ErrorCount, 0u);
}

// A word that is no option still reaches the assembler, but with a warning at its line: a misspelt
// option would otherwise leave its setting at the default without a word. The nearest option is
// suggested when one is close.
TEST(DeclareStatements, AWordThatIsNoOptionIsWarnedAbout) {
    // The misspellings cover swapped, doubled and missing letters. MY_OWN_SYMBOL has no option
    // near it, so its text ends straight after "#define" without a suggestion; the closing '!' in
    // the expected text keeps one from slipping through.
    const std::pair<const char*, std::string> cases[] = {
        {"DECLARE HSERIAL_BUAD 9600", "Unknown DECLARE option 'HSERIAL_BUAD' passed to the assembler as #define; the nearest option is HSERIAL_BAUD!"},
        {"DECLARE XTALL 20", "Unknown DECLARE option 'XTALL' passed to the assembler as #define; the nearest option is XTAL!"},
        {"DECLARE LCD_DTPN PORTB.4", "Unknown DECLARE option 'LCD_DTPN' passed to the assembler as #define; the nearest option is LCD_DTPIN!"},
        {"DECLARE MY_OWN_SYMBOL 1", "Unknown DECLARE option 'MY_OWN_SYMBOL' passed to the assembler as #define!"},
    };
    for (const auto& [line, warning] : cases) {
        OptionRun run;
        run.Run({line});
        // Stops before front() is called on an empty list, and also demands that the unknown word
        // brings one message and no more.
        ASSERT_EQ(run.c.msg.ErrorMemo.size(), 1u) << line;
        // Searches inside the message, as the stored line holds more than this text, such as the
        // "Warning! " in front.
        EXPECT_NE(run.c.msg.ErrorMemo.front().find(warning), std::string::npos) << run.c.msg.ErrorMemo.front();
        // An unknown option must not fail the compilation, since programs may declare symbols of
        // their own this way.
        EXPECT_EQ(run.c.msg.ErrorCount, 0u) << line;
    }
}

TEST(DeclareStatements, RemarksAndDefine) {
    // REMARKS is checked apart from the options, as it is not in the option table and reports
    // wrong values in its own way.
    struct RemarksCase {
        const char* line;
        // The default is on, so a false here is the work of the statement.
        bool remarks;
        std::vector<std::string> errors;
    };
    // An unknown word such as MAYBE switches remarks off without the "Invalid switch" error that
    // WARNINGS gives. A missing value is an error and also leaves them off. With EXTRA after ON
    // the setting is applied first and the rest of the line is then reported.
    for (const RemarksCase& r : {RemarksCase{"REMARKS OFF", false, {}}, RemarksCase{"REMARKS = ON", true, {}},
                                 RemarksCase{"REMARKS MAYBE", false, {}}, RemarksCase{"REMARKS 1", true, {}},
                                 RemarksCase{"REMARKS", false, {"Variable or Value is Missing"}},
                                 RemarksCase{"REMARKS ON EXTRA", true, {"Unrecognised characters ' EXTRA '"}}}) {
        OptionRun run;
        run.Run({r.line});
        EXPECT_EQ(run.c.set.RemarksEnabled, r.remarks) << r.line;
        EXPECT_EQ(run.Errors(), r.errors) << r.line;
    }
    OptionRun define;
    // DEFINE takes the rest of its line whole, ':' included, so the second line becomes one
    // #DEFINE and Y is not defined by a statement of its own. DECLARE, by contrast, ends at the
    // ':'.
    define.Run({"   Define Fast_Mode 1", "DEFINE X 2 : DEFINE Y 3"});
    // The word keeps the letters it was written with, Define or DEFINE, and the leading blanks
    // give way to one tab and a '#'.
    EXPECT_EQ(define.Code(), (std::vector<std::string>{"\t#Define Fast_Mode 1", "\t#DEFINE X 2 : DEFINE Y 3"}));
}

// Whole programs: the options assemble, and an option's value reaches the assembler text.
TEST(DeclarePrograms, OptionsAndDefinesAssemble) {
    TempDir dir;
    // Mixes the written forms in one source: a value after '=', two bare options on one line, and
    // a define made through DECLARE as well as one made directly.
    const auto out = CompileText(dir, "DEVICE 16F877A\n"
                                      "DECLARE XTAL = 20\n"
                                      "LCD_DTPORT PORTD : LCD_LINES 4\n"
                                      "DECLARE My_Flag 1\n"
                                      "Define Other_Flag 2\n"
                                      "DIM X AS BYTE\n");
    // The assembler text is worth searching only after a successful compilation, so a failure ends
    // the test here and prints the result.
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    // Both ways of defining must arrive as the same kind of line, with the tab in front and the
    // name's letters unchanged.
    EXPECT_TRUE(out.AsmContains("\t#Define My_Flag 1"));
    EXPECT_TRUE(out.AsmContains("\t#Define Other_Flag 2"));
}

} // namespace
