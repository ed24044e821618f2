// The DECLARE options in their comparison order: each row names its word, its guard and the rule
// that reads its value and sets its setting. Rows whose options differ only in the setting they
// set share a template; the rest have rules of their own below the templates.
#include "declarations/Declare_option_table.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "Compiler.h"
#include "declarations/Declare_values.h"
#include "files/File_names.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Device_peripherals.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Settings.h"
#include "symbols/System_variables.h"

namespace {

using G = OnceGuards;
using S = Settings;

// The software serial routines wait out a bit in a 16-bit count of microseconds: a bit of 15 baud
// (66,667 microseconds) would not fit it.
constexpr uint32_t kSlowestSoftwareBaud = 16;

// ---- options that differ only in their setting -------------------------------------------------

template <bool Settings::*Field>
bool SwitchSetting(Compiler& c, const DeclareOption&) {
    c.set.*Field = ReadSwitch(c);
    return true;
}

template <uint32_t Settings::*Field>
bool NumberSetting(Compiler& c, const DeclareOption&) {
    c.set.*Field = ReadNumber(c);
    return true;
}

// The value's text from start to the cursor, without the blanks around it: a refusal names the
// number as the program wrote it.
std::string WrittenSince(const Compiler& c, uint32_t start) {
    std::string written = c.cur.LineText.substr(start, c.cur.LinePos > start ? c.cur.LinePos - start : 0);
    written.erase(0, written.find_first_not_of(" \t"));
    written.erase(written.find_last_not_of(" \t") + 1);
    return written;
}

// A value that the code it feeds holds in a field of its own width: a delay's count in one or two
// bytes of a MOVLW, a register's value. A value outside it would be cut in silence, so it is refused
// at its line with the range. A top of UINT32_MAX is no limit here (a rate whose fast end depends on
// the crystal is checked where the library is written). The value at the cursor is read as the option's number and held to lowest..highest; outside it,
// it is reported with the value as written (a negative one lies below every range, not at its
// two's complement) and nothing is returned.
std::optional<uint32_t> ReadRangedNumber(Compiler& c, const DeclareOption& option, int64_t lowest, int64_t highest) {
    const uint32_t start = c.cur.LinePos;
    const uint32_t raw = ReadNumber(c);
    const int64_t value = static_cast<int32_t>(raw);
    if (value >= lowest && value <= highest) return raw;
    const std::string written = WrittenSince(c, start);
    const std::string range = highest == UINT32_MAX ? std::to_string(lowest) + " or more" : std::to_string(lowest) + " to " + std::to_string(highest);
    ReportError(c, 1, std::string(option.word) + " " + written + " is out of range: it takes " + range);
    return std::nullopt;
}

template <uint32_t Settings::*Field, uint32_t Lowest, uint32_t Highest>
bool RangedSetting(Compiler& c, const DeclareOption& option) {
    const std::optional<uint32_t> value = ReadRangedNumber(c, option, Lowest, Highest);
    if (!value) return false;
    c.set.*Field = *value;
    return true;
}

template <uint32_t HserialValues::*Field, HserialValues Settings::*Port>
bool HserialRegister(Compiler& c, const DeclareOption& option) {
    const std::optional<uint32_t> value = ReadRangedNumber(c, option, 0, 255);
    if (!value) return false;
    (c.set.*Port).*Field = *value;
    return true;
}

// The converter gives its full resolution, or its high 8 bits: any other width would have ADIN
// return a value of another width than the program declares.
bool AdinResolution(Compiler& c, const DeclareOption&) {
    const uint32_t bits = ReadNumber(c);
    const auto& d = c.device;
    if (d.AdcResolution != 0 && bits != 8 && bits != d.AdcResolution) {
        const std::string widths = d.AdcResolution == 8 ? "8 bits" : "8 or " + std::to_string(d.AdcResolution) + " bits";
        ReportError(c, 1, "ADIN_RES " + std::to_string(bits) + " is not a resolution of the " + d.DeviceName + "'s converter: it gives " + widths);
        return false;
    }
    c.set.AdinRes = bits;
    return true;
}

template <std::string Settings::*Port, uint32_t Settings::*Pin>
bool PinSetting(Compiler& c, const DeclareOption&) {
    ReadPin(c, c.set.*Port, c.set.*Pin);
    return true;
}

// The LCD's data lines are a nibble of their port: bit 0 or bit 4 starts them.
bool LcdDataPin(Compiler& c, const DeclareOption&) {
    std::string port;
    uint32_t pin = 0;
    if (!ReadPin(c, port, pin)) return true;
    if (const std::string fault = LcdDataPinFault(pin); !fault.empty()) {
        ReportError(c, 1, fault);
        return false;
    }
    c.set.LcdDtPort = port;
    c.set.LcdDtPin = pin;
    return true;
}

template <std::string Settings::*Port>
bool PortSetting(Compiler& c, const DeclareOption&) {
    return ReadPort(c, c.set.*Port);
}

template <uint32_t HserialValues::*Field, HserialValues Settings::*Port>
bool HserialNumber(Compiler& c, const DeclareOption&) {
    (c.set.*Port).*Field = ReadNumber(c);
    return true;
}

template <HserialValues Settings::*Port>
bool HserialClear(Compiler& c, const DeclareOption&) {
    (c.set.*Port).Clear = ReadSwitch(c);
    return true;
}

template <uint32_t Device::*Field>
bool DeviceNumber(Compiler& c, const DeclareOption&) {
    // A value refused (none, or text) leaves the device file's own: RAM or banks of 0 would refuse
    // the whole program with no line to mend.
    const uint32_t reports = c.msg.ReportsMade;
    const uint32_t value = ReadNumber(c);
    if (c.msg.ReportsMade != reports) return false;
    c.device.*Field = value;
    return true;
}

template <uint32_t Device::*Field>
bool DeviceSwitch(Compiler& c, const DeclareOption&) {
    c.device.*Field = ReadSwitch(c) ? 1 : 0;
    return true;
}

// A bound of a RAM bank is an address of the data memory, which the 12-bit core reaches with 7
// bits (5 and two bank bits), the 14-bit core with 9 (7, RP0 and RP1) and the 16-bit core with 12.
// One beyond it (a negative one is a huge one) names no RAM byte, and the compiler would lay its
// variables out over a memory of that size.
std::optional<uint32_t> ReadDataAddress(Compiler& c, const DeclareOption& option) {
    const uint32_t top = c.device.core == Core::Bits12 ? 0x7F : c.device.core == Core::Bits14 ? 0x1FF : 0xFFF;
    return ReadRangedNumber(c, option, 0, top);
}

template <size_t Bank, bool End>
bool BankBound(Compiler& c, const DeclareOption& option) {
    const std::optional<uint32_t> address = ReadDataAddress(c, option);
    if (!address) return false;
    BankRange& range = c.device.BankRamRanges[Bank];
    (End ? range.end : range.start) = *address;
    return true;
}

template <uint32_t Device::*Field>
bool AccessBankBound(Compiler& c, const DeclareOption& option) {
    const std::optional<uint32_t> address = ReadDataAddress(c, option);
    if (!address) return false;
    c.device.*Field = *address;
    return true;
}

// An option that takes no value, or one that is accepted and ignored.
bool NoValue(Compiler& c, const DeclareOption&) {
    ReadIgnoredOptionValue(c);
    return true;
}

// ---- options with rules of their own --------------------------------------------------------------

bool LabelBankResets(Compiler& c, const DeclareOption&) {
    c.set.LabelBankResets = ReadSwitch(c);
    ReportReminder(c, 1, c.set.LabelBankResets ? "Enabling Bank Resets on Labels" : "Disabling Bank Resets on Labels");
    return true;
}

// The limit is held whole: kept in a byte, 276 would be taken as 20 and 256 refused as 0. A limit
// outside 1 to 30 leaves the one in force.
bool MaxMacroParams(Compiler& c, const DeclareOption&) {
    const auto limit = static_cast<int32_t>(ReadNumber(c));
    if (limit < 1) return ReportError(c, 1, "Minimum permitted amount of MACRO parameters is 1"), false;
    if (limit > 30) return ReportError(c, 1, "Maximum permitted amount of MACRO parameters is 30"), false;
    c.set.MacroParamLimit = static_cast<uint8_t>(limit);
    return true;
}

// Only the 16-bit core has the floating-point forms; elsewhere the integer form stays, unguarded.
template <bool StampCompatibleFunctions::*Function>
bool StampCompatible(Compiler& c, const DeclareOption& option) {
    if (c.device.core != Core::Bits18) {
        c.set.StampCompatibleTrig.*Function = true;
        const std::string_view name = option.word.substr(option.word.rfind('_') + 1);
        ReportReminder(c, 1, std::string(option.word) + ": 12 and 14-bit core devices can only use the 8-bit integer " + std::string(name) +
                                 ". Declaration will be ignored");
        ReadIgnoredOptionValue(c);
        return true;
    }
    if (RefusedAsRepeat(c, option)) return true;
    c.set.StampCompatibleTrig.*Function = ReadSwitch(c);
    SetGuard(c, option);
    return true;
}

bool OptimiseBitTest(Compiler& c, const DeclareOption&) {
    if (c.device.core == Core::Bits12) {
        ReportWarning(c, 1, "OPTIMISE_BIT_TEST option only applies to 14, and 16-bit core devices. Declaration will be ignored");
        ReadIgnoredOptionValue(c);
        return true;
    }
    c.set.OptimiseBitTest = ReadSwitch(c);
    ReportWarning(c, 1, c.set.OptimiseBitTest ? "Using Optimised Comparison Testing. Please use with caution, as large programs spanning "
                                                "many BANKS may fail to organise themselves correctly"
                                              : "Disabling Optimised Comparison Testing. You can relax now");
    return true;
}

bool ByteMath(Compiler& c, const DeclareOption&) {
    c.set.ByteMath = ReadSwitch(c);
    ReportWarning(c, 1, c.set.ByteMath ? "Implementing BYTE Oriented Expressions. Please use with caution, as complex expressions may "
                                         "fail to give the correct answer"
                                       : "Disabling BYTE Oriented Expressions. You can relax now");
    return true;
}

// Once on, later occurrences are ignored without a message.
bool ShowSystemVariables(Compiler& c, const DeclareOption&) {
    if (c.set.ShowSystemVariables) {
        ReadIgnoredOptionValue(c);
        return true;
    }
    c.set.ShowSystemVariables = ReadSwitch(c);
    return true;
}

// The characters after the opening quote, from the upper-case line, up to the closing quote (not
// taken) or the end of the line; with stopAtComment also up to and including a "'" or ";". True when
// the copy ended at the closing quote, which is stepped over so that a ':' after it is seen.
bool CopyQuotedName(Compiler& c, std::string& name, bool stopAtComment) {
    auto& cur = c.cur;
    name.clear();
    ++cur.LinePos;
    while (cur.LinePos < cur.LineLength) {
        const char ch = cur.Here();
        if (ch == '"') {
            ++cur.LinePos;
            return true;
        }
        name += ch;
        ++cur.LinePos;
        if (ch == '\'' || (stopAtComment && ch == ';')) return false;
    }
    return false;
}

bool UsbDescriptor(Compiler& c, const DeclareOption& option) {
    auto& usb = c.set.UsbSettings;
    if (usb.DescriptorGiven) {
        RefuseRepeat(c, option);
        return true;
    }
    if (PeekNonBlank(c) != '"') {
        ReportError(c, 1, "Quotes missing in USB_DESCRIPTOR declare");
        return false;
    }
    if (!CopyQuotedName(c, usb.DescriptorFile, true)) {
        ReportError(c, 32, "USB_DESCRIPTOR");
        return false;
    }
    usb.DescriptorGiven = true;
    return true;
}

bool UsbClassFile(Compiler& c, const DeclareOption& option) {
    auto& usb = c.set.UsbSettings;
    if (usb.ClassFileGiven) {
        RefuseRepeat(c, option);
        return true;
    }
    if (PeekNonBlank(c) != '"') {
        ReportError(c, 1, "Quotes missing in USB_CLASS_FILE declare");
        return false;
    }
    CopyQuotedName(c, usb.ClassFile, false);
    usb.ClassFileGiven = true;
    return true;
}

bool UsbShowEnum(Compiler& c, const DeclareOption&) {
    c.set.UsbSettings.ShowEnumeration = ReadSwitch(c);
    return true;
}

bool UsbCountErrors(Compiler& c, const DeclareOption&) {
    c.set.UsbSettings.CountErrors = ReadSwitch(c);
    return true;
}

bool PicPages(Compiler& c, const DeclareOption& option) {
    if (c.set.DeclareOnceGuards.PicPages) ReportWarning(c, 1, "This DECLARE will override the previous one");
    c.device.CodePageCount = ReadNumber(c);
    SetGuard(c, option);
    return true;
}

bool ReserveRam(Compiler& c, const DeclareOption&) {
    if (c.device.core != Core::Bits18) {
        ReportError(c, 1, "RAM can only be reserved on 16-bit core devices");
        return false;
    }
    const uint32_t bytes = ReadNumber(c);
    // Signed: a reservation larger than the RAM must not wrap into a small remainder.
    const int64_t left = static_cast<int64_t>(c.device.RamEnd) - static_cast<int64_t>(bytes);
    if (left > static_cast<int64_t>(c.device.AvailableRam) && c.set.RamReserved) {
        ReportWarning(c, 1, "Unwise to reserve less RAM than earlier declared. This DECLARE will be ignored");
        return false;
    }
    if (left <= 0) {
        ReportError(c, 1, "PICmicro does not contain enough RAM to reserve " + std::to_string(bytes) + " bytes");
        return false;
    }
    c.device.AvailableRam = static_cast<uint32_t>(left);
    ReportReminder(c, 1, "Reserving " + std::to_string(bytes) + " bytes at the top of RAM memory");
    c.set.RamReserved = true;
    return true;
}

// The core families by their instruction widths (the 16-bit core also as 18, the code's name for
// it). Any other number names no core: kept in a byte, 270 would have been taken as 14.
bool CoreSetting(Compiler& c, const DeclareOption&) {
    const uint32_t start = c.cur.LinePos;
    const uint32_t bits = ReadNumber(c);
    if (bits != 12 && bits != 14 && bits != 16 && bits != 18) {
        ReportError(c, 1, "CORE " + WrittenSince(c, start) + " names no core: it takes 12, 14 or 16");
        return false;
    }
    // The library, the bank and page code and the device's include all follow the device file's
    // core: another core's code would not run on the part (most of it does not even assemble), so
    // CORE may only confirm the core the device has.
    const Core named = static_cast<Core>(bits == 16 ? 18 : bits);
    if (c.device.core != Core::None && named != c.device.core) {
        const int deviceBits = c.device.core == Core::Bits18 ? 16 : c.device.CoreBits();
        ReportError(c, 1, "CORE " + WrittenSince(c, start) + " does not match the device's " + std::to_string(deviceBits) +
                              "-bit core");
        return false;
    }
    c.device.core = named;
    return true;
}

bool Watchdog(Compiler& c, const DeclareOption&) {
    c.set.WatchdogEnabled = ReadSwitch(c);
    return true;
}

// The BPF byte tells the program's start-up that a high-memory bootloader may have run.
void EnableHighBootloader(Compiler& c) {
    c.set.BootloaderEnabled = true;
    c.set.BootloaderLowMemory = false;
    UseSystemVariable(c, "BPF");
}

bool Bootloader(Compiler& c, const DeclareOption&) {
    const std::string word = ReadValueWord(c);
    if (word == "LOW_MEMORY" || word == "LOW_MEM" || word == "LOW") {
        c.set.BootloaderEnabled = true;
        c.set.BootloaderLowMemory = true;
    } else if (word == "HIGH_MEMORY" || word == "HIGH_MEM" || word == "HIGH") {
        EnableHighBootloader(c);
    } else if (ParseSwitchValue(c, word) == 1) {
        EnableHighBootloader(c);
    } else {
        c.set.BootloaderEnabled = false;
    }
    return true;
}

bool Icd(Compiler& c, const DeclareOption& option) {
    if (c.device.core == Core::Bits12) {
        ReportError(c, 1, "Invalid PICmicro type for ICD");
        return false;
    }
    if (c.set.DeclareOnceGuards.Icd) ReportWarning(c, 1, "This DECLARE will overide the previous one");
    c.set.IcdEnabled = ReadSwitch(c);
    if (c.set.IcdEnabled) {
        UseSystemVariable(c, "AAAAAA_");
        UseSystemVariable(c, "AAAAAAH_");
    }
    SetGuard(c, option);
    return true;
}

// A crystal that no delay, serial or bus routine supports is refused and the crystal in force
// stays: the timing code divides by and counts on the crystal, and 0 or an odd value would reach
// a division or a wrong count.
bool Xtal(Compiler& c, const DeclareOption&) {
    const auto mhz = static_cast<int32_t>(ReadNumber(c));
    if (!IsSupportedXtal(c.device.CoreBits(), mhz)) {
        ReportError(c, 1, "Crystal Frequency not supported");
        return false;
    }
    c.XtalMHz = mhz;
    return true;
}

bool PllReq(Compiler& c, const DeclareOption& option) {
    if (c.device.core != Core::Bits18) {
        ReportWarning(c, 1, "PLL option is only available with 16-bit core devices. Declaration will be ignored");
        ReadIgnoredOptionValue(c);
        return true;
    }
    if (RefusedAsRepeat(c, option)) return true;
    if (!ReadSwitch(c)) {
        c.set.PllReq = false;
        SetGuard(c, option);
        return true;
    }
    // The crystal in force at a pass start is the last pass's: without an XTAL of its own the pass
    // finds the crystal multiplied already.
    const bool alreadyMultiplied = c.PllXtalMHz != 0 && c.XtalMHz == c.PllXtalMHz;
    if (!alreadyMultiplied) {
        if (c.XtalMHz == 10) ReportWarning(c, 1, "XTAL values of 10MHz may not oscillate when using the PLL option");
        if (c.XtalMHz > 10) {
            ReportWarning(c, 1, "XTAL values over 10MHz cannot be multiplied by 4. Declaration will be ignored");
            return false;
        }
        c.XtalMHz *= 4;
        c.PllXtalMHz = c.XtalMHz;
    }
    c.set.PllReq = true;
    ReportReminder(c, 1, "Now operating at a frequency of " + std::to_string(c.XtalMHz) + "MHz using PLL fuse configuration");
    SetGuard(c, option);
    return true;
}

// RSOUT_MODE and RSIN_MODE: TRUE or 0, INVERTED or 1. Another word is refused: the mode in force
// would drive the line the other way from what the program asked for.
template <uint32_t Settings::*Mode>
bool SerialMode(Compiler& c, const DeclareOption& option) {
    if (RefusedAsRepeat(c, option)) return true;
    const std::string word = ReadValueWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    if (word == "TRUE" || word == "0") c.set.*Mode = 0;
    else if (word == "INVERTED" || word == "1") c.set.*Mode = 1;
    else {
        ReportError(c, 1, "Unknown " + std::string(option.word) + " type [ " + word + " ]. Use TRUE or INVERTED");
        return false;
    }
    SetGuard(c, option);
    return true;
}

bool SerialData(Compiler& c, const DeclareOption&) {
    c.set.SerialData = ReadNumber(c);
    if (c.set.SerialData < 4 || c.set.SerialData > 9) ReportError(c, 1, "Invalid amount of SERIAL DATA bits (4 - 9) only");
    return true;
}

enum class Parity { Missing, Even, Odd, Unknown };

Parity ReadParity(Compiler& c) {
    const std::string word = ReadValueWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return Parity::Missing;
    }
    if (word == "EVEN" || word == "1") return Parity::Even;
    if (word == "ODD" || word == "0") return Parity::Odd;
    return Parity::Unknown;
}

// The software serial codes even parity as 0, the hardware ports as 1.
// The receivers count the milliseconds in 16 bits: a longer time-out would be cut without a word.
bool RsinTimeout(Compiler& c, const DeclareOption&) {
    const uint32_t milliseconds = ReadNumber(c);
    if (milliseconds > 65535) {
        ReportError(c, 1, "RSIN_TIMEOUT must be from 0 to 65535 milliseconds");
        return false;
    }
    c.set.RsinTimeout = milliseconds;
    return true;
}

bool SerialParity(Compiler& c, const DeclareOption&) {
    const Parity parity = ReadParity(c);
    if (parity == Parity::Unknown) ReportError(c, 1, "Unknown PARITY type");
    if (parity == Parity::Missing || parity == Parity::Unknown) return false;
    c.set.SerialParity = parity == Parity::Even ? 0 : 1;
    return true;
}

// A port's declared parity makes the library write its parity counter (hs@par, hs@par2), which the
// port's sender and receivers call whichever statements use them: its work bytes are declared here.
// Both ports refuse a word that is neither parity: taken as ODD it would build a receiver and a
// sender that disagree with the other end without a word.
template <HserialValues Settings::*Port, bool LibraryRequests::*Counter>
bool PortParity(Compiler& c) {
    const Parity parity = ReadParity(c);
    if (parity == Parity::Unknown) ReportError(c, 1, "Unknown PARITY type");
    if (parity == Parity::Missing || parity == Parity::Unknown) return false;
    (c.set.*Port).Parity = parity == Parity::Even;
    RequestRoutine(c, Counter);
    return true;
}

bool HserialParity(Compiler& c, const DeclareOption&) { return PortParity<&Settings::HserialSettings, &LibraryRequests::NeedHsPar>(c); }

bool Hserial2Parity(Compiler& c, const DeclareOption& option) {
    if (RefusedAsRepeat(c, option)) return true;
    if (!PortParity<&Settings::Hserial2Settings, &LibraryRequests::NeedHsPar2>(c)) return false;
    SetGuard(c, option);
    return true;
}

// The MSSP's own pins, whatever the switch.
bool InternalBus(Compiler& c, const DeclareOption&) {
    c.set.InternalBus = ReadSwitch(c);
    c.set.SclPort = "PORTB";
    c.set.SclPin = 7;
    c.set.SdaPort = "PORTB";
    c.set.SdaPin = 6;
    return true;
}

bool LcdInterface(Compiler& c, const DeclareOption&) {
    const uint32_t bits = ReadNumber(c);
    if (bits != 4 && bits != 8) {
        ReportError(c, 1, "Invalid LCD interface type");
        return false;
    }
    c.set.LcdInterface = bits;
    return true;
}

bool LcdLines(Compiler& c, const DeclareOption&) {
    const uint32_t lines = ReadNumber(c);
    if (lines != 1 && lines != 2 && lines != 4) {
        ReportError(c, 1, "Invalid number of Lines. 1, 2 or 4 only");
        return false;
    }
    c.set.LcdLines = lines;
    return true;
}

bool LcdType(Compiler& c, const DeclareOption&) {
    const std::string word = ReadValueWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    // A misspelt word would otherwise read as the number 0 and drive a graphic panel as text.
    const bool named = word == "GRAPHIC" || word == "ALNUM" || word == "ALPHA" || word == "ALPHANUMERIC";
    if (!named && !IsNumberStartChar(word[0])) {
        ReportError(c, 1, "Invalid Display Type");
        return false;
    }
    c.set.LcdType = named ? 0 : ParseNumericLiteral(c, word);
    if (word == "GRAPHIC") c.set.LcdType = 1;
    if (word == "ALNUM" || word == "ALPHA" || word == "ALPHANUMERIC") c.set.LcdType = 0;
    if (c.set.LcdType > 1) {
        ReportError(c, 1, "Invalid Display Type");
        return false;
    }
    return true;
}

bool InternalFont(Compiler& c, const DeclareOption&) {
    c.set.InternalFont = ReadSwitch(c);
    if (c.device.FlashCapable == 0) {
        ReportError(c, 1, "Incompatible device for internal font");
        return false;
    }
    return true;
}

bool FontAddr(Compiler& c, const DeclareOption&) {
    c.set.FontAddr = ReadNumber(c);
    if (c.set.FontAddr > 7) {
        ReportError(c, 1, "Invalid SLAVE Address for FONT eeprom");
        return false;
    }
    return true;
}

bool GlcdExternalPrint(Compiler& c, const DeclareOption& option) {
    if (c.set.LcdType == 0) {
        ReportError(c, 1, "Incompatible LCD type for EXTERNAL PRINT subroutine");
        return false;
    }
    if (RefusedAsRepeat(c, option)) return true;
    const std::string name = ReadValueWord(c);
    if (name.empty()) {
        ReportError(c, 1, "Name missing for EXTERNAL PRINT subroutine");
        return false;
    }
    c.set.GlcdExternalPrint.Name = name;
    if (!FindFileNoCase(c.paths.IncFolder, name + ".INC")) {
        ReportError(c, 1, "Cannot find " + name + ".INC file. Make sure it's in the INC folder");
        return false;
    }
    c.set.GlcdExternalPrint.Found = true;
    SetGuard(c, option);
    return true;
}

// A clock-source word is taken but leaves the option open; a number is the TAD value itself.
bool AdinTad(Compiler& c, const DeclareOption& option) {
    if (RefusedAsRepeat(c, option)) return true;
    const std::string word = PeekDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    static constexpr std::pair<std::string_view, uint32_t> kClockSources[] = {{"2_FOSC", 0}, {"8_FOSC", 1}, {"32_FOSC", 2}, {"FRC", 3}};
    for (const auto& [name, value] : kClockSources) {
        if (word != name) continue;
        c.set.AdinTad = value;
        ReadIgnoredOptionValue(c);
        return true;
    }
    // The number goes into the converter's clock-select bits (ADCS1:ADCS0 of the 16F877A's ADCON0):
    // one they cannot hold would be cut to another clock.
    const uint32_t clock = ReadDevicePeripherals(c).adc.clock;
    uint32_t highest = clock;
    while (highest != 0 && (highest & 1) == 0) highest >>= 1;
    const std::optional<uint32_t> tad = ReadRangedNumber(c, option, 0, clock == 0 ? UINT32_MAX : highest);
    SetGuard(c, option);
    if (!tad) return false;
    c.set.AdinTad = *tad;
    return true;
}

bool PulsinMaximum(Compiler& c, const DeclareOption&) {
    c.set.PulsinMaximum = ReadNumber(c);
    if (static_cast<int32_t>(c.set.PulsinMaximum) <= 0) {
        ReportError(c, 1, "PULSIN maximum count cannot be 0");
        return false;
    }
    if (c.set.PulsinMaximum > 65535) {
        ReportError(c, 1, "PULSIN maximum count cannot be over 65535");
        return false;
    }
    return true;
}

bool Ccp1Pin(Compiler& c, const DeclareOption&) {
    ReadPin(c, c.set.CcpPins.Ccp1Port, c.set.CcpPins.Ccp1Pin);
    return true;
}

bool Ccp2Pin(Compiler& c, const DeclareOption&) {
    ReadPin(c, c.set.CcpPins.Ccp2Port, c.set.CcpPins.Ccp2Pin);
    return true;
}

constexpr OptionGuard None = OptionGuard::None;
constexpr OptionGuard Once = OptionGuard::Once;
constexpr OptionGuard OnceIfValid = OptionGuard::OnceIfValid;
constexpr OptionGuard Override = OptionGuard::Override;
constexpr OptionGuard OwnRule = OptionGuard::OwnRule;

constexpr DeclareOption kDeclareOptions[] = {
    {"WARNINGS", None, nullptr, SwitchSetting<&S::WarningsEnabled>},
    {"REMINDERS", None, nullptr, SwitchSetting<&S::RemindersEnabled>},
    {"LABEL_BANK_RESETS", None, nullptr, LabelBankResets},
    {"MAX_MACRO_PARAMS", Once, &G::MaxMacroParams, MaxMacroParams},
    {"STAMP_COMPATIBLE_SIN", OwnRule, &G::StampCompatibleSin, StampCompatible<&StampCompatibleFunctions::Sin>},
    {"STAMP_COMPATIBLE_COS", OwnRule, &G::StampCompatibleCos, StampCompatible<&StampCompatibleFunctions::Cos>},
    {"STAMP_COMPATIBLE_SQR", OwnRule, &G::StampCompatibleSqr, StampCompatible<&StampCompatibleFunctions::Sqr>},
    {"SIGNED_DWORD_TERMS", Once, &G::SignedDwordTerms, SwitchSetting<&S::SignedDwordTerms>},
    {"OPTIMISE_BIT_TEST", None, nullptr, OptimiseBitTest},
    {"DEBUG_REQ", Once, &G::DebugReq, SwitchSetting<&S::DebugReq>},
    {"BYTE_MATH", None, nullptr, ByteMath},
    {"SHOW_SYSTEM_VARIABLES", OwnRule, nullptr, ShowSystemVariables},
    {"USB_DESCRIPTOR", OwnRule, nullptr, UsbDescriptor},
    {"USB_CLASS_FILE", OwnRule, nullptr, UsbClassFile},
    {"USB_SHOW_ENUM", Once, &G::UsbShowEnum, UsbShowEnum},
    {"USB_COUNT_ERRORS", Once, &G::UsbCountErrors, UsbCountErrors},
    {"XIN_TRANSLATE", Once, &G::XinTranslate, SwitchSetting<&S::XinTranslate>},
    {"XOUT_TRANSLATE", Once, &G::XoutTranslate, SwitchSetting<&S::XoutTranslate>},
    {"FSR_CONTEXT_SAVE", Once, &G::FsrContextSave, SwitchSetting<&S::FsrContextSave>},
    {"BANK_SELECT_SWITCH", Once, &G::BankSelectSwitch, SwitchSetting<&S::BankSelectSwitch>},
    {"BANK0_START", Once, &G::Bank0Start, BankBound<0, false>},
    {"BANK0_END", Once, &G::Bank0End, BankBound<0, true>},
    {"BANK1_START", Once, &G::Bank1Start, BankBound<1, false>},
    {"BANK1_END", Once, &G::Bank1End, BankBound<1, true>},
    {"BANK2_START", Once, &G::Bank2Start, BankBound<2, false>},
    {"BANK2_END", Once, &G::Bank2End, BankBound<2, true>},
    {"BANK3_START", Once, &G::Bank3Start, BankBound<3, false>},
    {"BANK3_END", Once, &G::Bank3End, BankBound<3, true>},
    {"BANK4_START", None, nullptr, BankBound<4, false>},
    {"BANK4_END", None, nullptr, BankBound<4, true>},
    {"BANK5_START", None, nullptr, BankBound<5, false>},
    {"BANK5_END", None, nullptr, BankBound<5, true>},
    {"BANK6_START", None, nullptr, BankBound<6, false>},
    {"BANK6_END", None, nullptr, BankBound<6, true>},
    {"BANK7_START", None, nullptr, BankBound<7, false>},
    {"BANK7_END", None, nullptr, BankBound<7, true>},
    {"BANK8_START", None, nullptr, BankBound<8, false>},
    {"BANK8_END", None, nullptr, BankBound<8, true>},
    {"BANK9_START", None, nullptr, BankBound<9, false>},
    {"BANK9_END", None, nullptr, BankBound<9, true>},
    {"BANK10_START", None, nullptr, BankBound<10, false>},
    {"BANK10_END", None, nullptr, BankBound<10, true>},
    {"BANK11_START", None, nullptr, BankBound<11, false>},
    {"BANK11_END", None, nullptr, BankBound<11, true>},
    {"BANK12_START", None, nullptr, BankBound<12, false>},
    {"BANK12_END", None, nullptr, BankBound<12, true>},
    {"BANK13_START", None, nullptr, BankBound<13, false>},
    {"BANK13_END", None, nullptr, BankBound<13, true>},
    {"BANK14_START", None, nullptr, BankBound<14, false>},
    {"BANK14_END", None, nullptr, BankBound<14, true>},
    {"BANK15_START", None, nullptr, BankBound<15, false>},
    {"BANK15_END", None, nullptr, BankBound<15, true>},
    {"BANKA_START", None, nullptr, AccessBankBound<&Device::AccessBankStart>},
    {"BANKA_END", None, nullptr, AccessBankBound<&Device::AccessBankEnd>},
    {"PIC_PAGES", OwnRule, &G::PicPages, PicPages},
    {"RAM_BANKS", Once, &G::RamBanks, DeviceNumber<&Device::RamBankCount>},
    {"AVAILABLE_RAM", Once, &G::AvailableRam, DeviceNumber<&Device::AvailableRam>},
    {"RESERVE_RAM", None, nullptr, ReserveRam},
    {"CORE", Once, &G::Core, CoreSetting},
    {"ONBOARD_ADC", Once, &G::OnboardAdc, DeviceSwitch<&Device::OnboardAdc>},
    {"ADC_RESOLUTION", Once, &G::AdcResolution, DeviceNumber<&Device::AdcResolution>},
    {"EEPROM_SIZE", Once, &G::EepromSize, DeviceNumber<&Device::EepromSize>},
    {"ACTUAL_BANKS", Once, &G::ActualBanks, DeviceNumber<&Device::RamBankLimit>},
    {"ONBOARD_UART", Once, &G::OnboardUart, DeviceSwitch<&Device::OnboardUart>},
    {"ONBOARD_USB", Once, &G::OnboardUsb, DeviceSwitch<&Device::OnboardUsb>},
    {"FLASH_CAPABLE", Once, &G::FlashCapable, DeviceSwitch<&Device::FlashCapable>},
    {"MSSP_TYPE", Once, &G::MsspType, DeviceNumber<&Device::MsspType>},
    {"WATCHDOG", Override, &G::Watchdog, Watchdog},
    {"LIBRARY_CORE", Once, &G::LibraryCore, SwitchSetting<&S::LibraryCore>},
    {"BOOTLOADER", Override, &G::Bootloader, Bootloader},
    {"ICD", OwnRule, &G::Icd, Icd},
    {"XTAL", Once, &G::Xtal, Xtal},
    {"PLL_REQ", OwnRule, &G::PllReq, PllReq},
    {"RSOUT_PIN", Once, &G::RsoutPin, PinSetting<&S::RsoutPort, &S::RsoutPin>},
    {"RSIN_PIN", Once, &G::RsinPin, PinSetting<&S::RsinPort, &S::RsinPin>},
    {"SERIAL_BAUD", Once, &G::SerialBaud, RangedSetting<&S::SerialBaud, kSlowestSoftwareBaud, UINT32_MAX>},
    {"RSOUT_MODE", OwnRule, &G::RsoutMode, SerialMode<&S::RsoutMode>},
    {"RSIN_MODE", OwnRule, &G::RsinMode, SerialMode<&S::RsinMode>},
    {"RSOUT_PACE", Once, &G::RsoutPace, RangedSetting<&S::RsoutPace, 0, 65535>},
    {"RSIN_TIMEOUT", Once, &G::RsinTimeout, RsinTimeout},
    {"SERIAL_DATA", Once, &G::SerialData, SerialData},
    {"SERIAL_PARITY", OnceIfValid, &G::SerialParity, SerialParity},
    {"SDA_PIN", Once, &G::SdaPin, PinSetting<&S::SdaPort, &S::SdaPin>},
    {"SCL_PIN", Once, &G::SclPin, PinSetting<&S::SclPort, &S::SclPin>},
    {"BUS_DELAYMS", Once, &G::BusDelayms, NoValue},
    {"SLOW_BUS", Once, &G::SlowBus, SwitchSetting<&S::SlowBus>},
    {"INTERNAL_BUS", Once, &G::InternalBus, InternalBus},
    {"BUS_SCL", Once, &G::BusScl, SwitchSetting<&S::BusScl>},
    {"HBUS_BITRATE", Once, &G::HbusBitrate, NumberSetting<&S::HbusBitrate>},
    {"LCD_DTPIN", Once, &G::LcdDtPin, LcdDataPin},
    {"LCD_RSPIN", Once, &G::LcdRsPin, PinSetting<&S::LcdRsPort, &S::LcdRsPin>},
    {"LCD_ENPIN", Once, &G::LcdEnPin, PinSetting<&S::LcdEnPort, &S::LcdEnPin>},
    {"LCD_DTPORT", OnceIfValid, &G::LcdDtPort, PortSetting<&S::LcdDtPort>},
    {"LCD_RWPIN", Once, &G::LcdRwPin, PinSetting<&S::LcdRwPort, &S::LcdRwPin>},
    {"LCD_CS1PIN", Once, &G::LcdCs1Pin, PinSetting<&S::LcdCs1Port, &S::LcdCs1Pin>},
    {"LCD_CS2PIN", Once, &G::LcdCs2Pin, PinSetting<&S::LcdCs2Port, &S::LcdCs2Pin>},
    {"LCD_INTERFACE", OnceIfValid, &G::LcdInterface, LcdInterface},
    {"LCD_LINES", OnceIfValid, &G::LcdLines, LcdLines},
    {"LCD_TYPE", OnceIfValid, &G::LcdType, LcdType},
    {"INTERNAL_FONT", OnceIfValid, &G::InternalFont, InternalFont},
    {"FONT_ADDR", OnceIfValid, &G::FontAddr, FontAddr},
    {"GLCD_CS_INVERT", Once, &G::GlcdCsInvert, SwitchSetting<&S::GlcdCsInvert>},
    {"GLCD_FAST_STROBE", None, nullptr, NoValue},
    {"GLCD_STROBE_DELAY", Once, &G::GlcdStrobeDelay, RangedSetting<&S::GlcdStrobeDelay, 0, 255>},
    {"GLCD_EXTERNAL_PRINT", OwnRule, &G::GlcdExternalPrint, GlcdExternalPrint},
    {"GLCD_READ_DELAY", None, nullptr, NoValue},
    {"KEYPAD_PORT", OnceIfValid, &G::KeypadPort, PortSetting<&S::KeypadPort>},
    {"BUTTON_DELAY", Once, &G::ButtonDelay, RangedSetting<&S::ButtonDelay, 0, 255>},
    {"SHIFT_DELAYUS", Once, &G::ShiftDelayus, RangedSetting<&S::ShiftDelayUs, 0, 65535>},
    {"ADIN_TAD", OwnRule, &G::AdinTad, AdinTad},
    {"ADIN_STIME", Once, &G::AdinStime, RangedSetting<&S::AdinStime, 0, 65535>},
    {"ADIN_DELAY", Once, &G::AdinStime, RangedSetting<&S::AdinStime, 0, 65535>},
    {"ADIN_RES", OnceIfValid, &G::AdinRes, AdinResolution},
    {"PULSIN_MAXIMUM", OnceIfValid, &G::PulsinMaximum, PulsinMaximum},
    {"HSERIAL_PARITY", OnceIfValid, &G::HserialParity, HserialParity},
    {"HSERIAL_SPBRG", Once, &G::HserialSpbrg, HserialRegister<&HserialValues::Spbrg, &S::HserialSettings>},
    {"HSERIAL_TXSTA", Once, &G::HserialTxsta, HserialRegister<&HserialValues::Txsta, &S::HserialSettings>},
    {"HSERIAL_RCSTA", Once, &G::HserialRcsta, HserialRegister<&HserialValues::Rcsta, &S::HserialSettings>},
    {"HSERIAL_BAUD", Once, &G::HserialBaud, HserialNumber<&HserialValues::Baud, &S::HserialSettings>},
    {"HSERIAL_CLEAR", Once, &G::HserialClear, HserialClear<&S::HserialSettings>},
    {"HSERIAL2_PARITY", OwnRule, &G::Hserial2Parity, Hserial2Parity},
    {"HSERIAL2_SPBRG", Once, &G::Hserial2Spbrg, HserialRegister<&HserialValues::Spbrg, &S::Hserial2Settings>},
    {"HSERIAL2_TXSTA", Once, &G::Hserial2Txsta, HserialRegister<&HserialValues::Txsta, &S::Hserial2Settings>},
    {"HSERIAL2_RCSTA", Once, &G::Hserial2Rcsta, HserialRegister<&HserialValues::Rcsta, &S::Hserial2Settings>},
    {"HSERIAL2_BAUD", Once, &G::Hserial2Baud, HserialNumber<&HserialValues::Baud, &S::Hserial2Settings>},
    {"HSERIAL2_CLEAR", Once, &G::Hserial2Clear, HserialClear<&S::Hserial2Settings>},
    {"CCP1_PIN", Once, &G::Ccp1Pin, Ccp1Pin},
    {"CCP2_PIN", Once, &G::Ccp2Pin, Ccp2Pin},
};
static_assert(std::size(kDeclareOptions) == 128);

} // namespace

std::span<const DeclareOption> DeclareOptionTable() { return kDeclareOptions; }

const DeclareOption* FindDeclareOption(std::string_view word) {
    const auto* end = std::end(kDeclareOptions);
    const auto* found = std::find_if(std::begin(kDeclareOptions), end, [&](const DeclareOption& o) { return o.word == word; });
    return found == end ? nullptr : found;
}

void RefuseRepeat(Compiler& c, const DeclareOption& option) {
    ReportWarning(c, 1, "Declare '" + std::string(option.word) + "' Has already been used in the program. This declaration will be ignored");
    ReadIgnoredOptionValue(c);
}

bool RefusedAsRepeat(Compiler& c, const DeclareOption& option) {
    if (!option.flag || !(c.set.DeclareOnceGuards.*option.flag)) return false;
    RefuseRepeat(c, option);
    return true;
}

void SetGuard(Compiler& c, const DeclareOption& option) {
    if (option.flag) c.set.DeclareOnceGuards.*option.flag = true;
}
