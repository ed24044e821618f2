// The library file for 16-bit cores: everything that frames the routine blocks (file and variable
// tables, banner, options, equates), the walk over the blocks in their fixed order, and the count of
// the bytes they take.
#include "Compiler.h"
#include "library/Baud_divider.h"
#include "library/Library_18/Library_18.h"
#include "library/Library_compare.h"
#include "library/Library_frame.h"
#include "library/Library_writers.h"
#include "symbols/Operands.h"

namespace lib18 {

namespace {

using libtext::ReportLibraryError;
using libtext::WriteEepromData;
using libtext::WriteFileTable;
using libtext::WriteMacroRequests;
using libtext::WriteSystemVariableEquates;
using libtext::WriteVariableListing;

void WriteBanner(LibraryFile18& f) {
    WriteText(f, R"(	NOLIST
;*******************************************************
;*                 Code Produced by the                *
;*             KAMBRIX Compiler. Version 2.1.3         *
;*      Run-time library for 16-bit core devices       *
;*          Written by the Kambrix developers          *
;*******************************************************
	LIST)");
}

void WriteDefines(LibraryFile18& f) {
    const Settings& s = f.c.set;
    if (s.WatchdogEnabled) WriteLine(f, " #define WATCHDOG_REQ 1");
    if (s.PllReq) WriteLine(f, " #define PLL@REQ 1");
    if (s.DebugReq) WriteLine(f, " #define DEBUG@REQ 1");
    if (f.c.device.LfsrAllowed) WriteLine(f, " #define _USELFSR 1");
}

void WriteEquate(LibraryFile18& f, std::string_view name, uint32_t value) { WriteLine(f, std::string(name) + " = " + std::to_string(value)); }

void WriteDeviceEquates(LibraryFile18& f) {
    const Compiler& c = f.c;
    const Device& d = c.device;
    WriteLine(f, "\tLIST  P = " + d.DeviceName + ",f = INHX32 ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255");
    WriteLine(f, IncludeLine(c, DeviceFileName(d.DeviceName, ".tvm")));
    const std::pair<std::string_view, uint32_t> equates[] = {
        {"XTAL", static_cast<uint32_t>(c.XtalMHz)}, {"_CORE", 16},
        {"_MAXRAM", d.AvailableRam},   {"_RAM_END", d.RamEnd},       {"_MAXMEM", d.ProgramMemorySize},
        {"_ADC", d.OnboardAdc},        {"_ADC_RES", d.AdcResolution}, {"_EEPROM", d.EepromSize},
        {"RAM_BANKS", d.RamBankCount}, {"_USART", d.OnboardUart},     {"_USB", d.OnboardUsb},
        {"_FLASH", d.FlashCapable},
    };
    for (const auto& [name, value] : equates) WriteEquate(f, name, value);
    for (size_t k = 0; k < d.RamBankCount && k < d.BankRamRanges.size(); ++k) {
        WriteEquate(f, "BANK" + std::to_string(k) + "_START", d.BankRamRanges[k].start);
        WriteEquate(f, "BANK" + std::to_string(k) + "_END", d.BankRamRanges[k].end);
    }
    WriteEquate(f, "BANKA_START", d.AccessBankStart);
    WriteEquate(f, "BANKA_END", d.AccessBankEnd);
    WriteEquate(f, "_SYSTEM_VARIABLE_COUNT", c.symbols.SystemVariableCount);
    WriteLine(f, "ram_bank = 0");
}

// The floating-point package assembles the routines whose request equates stand before its include.
struct FloatRequest {
    std::string_view equate;
    RequestFlag flag;
};

constexpr FloatRequest kFloatRequests[] = {
    {"TAEQB@32_REQ", &LibraryRequests::NeedTaeqb32}, {"TAGEB@32_REQ", &LibraryRequests::NeedTageb32},
    {"TAGTB@32_REQ", &LibraryRequests::NeedTagtb32}, {"FPS@32_REQ", &LibraryRequests::NeedFpSub},
    {"FPA@32_REQ", &LibraryRequests::NeedFpAdd},     {"FPD@32_REQ", &LibraryRequests::NeedFpDivide},
    {"FPM@32_REQ", &LibraryRequests::NeedFpMultiply}, {"INT@3232_REQ", &LibraryRequests::NeedFloatToDword},
    {"FLO@0832U_REQ", &LibraryRequests::NeedByteToFloat}, {"FLO@1632U_REQ", &LibraryRequests::NeedWordToFloat},
    {"FLO@3232S_REQ", &LibraryRequests::NeedDwordToFloat},
};

// These also need the functions' include.
constexpr FloatRequest kFloatFunctionRequests[] = {
    {"FP@SQR_REQ", &LibraryRequests::NeedFpSqr},   {"FP@SIN_REQ", &LibraryRequests::NeedFpSin},
    {"FP@COS_REQ", &LibraryRequests::NeedFpCos},   {"FP@TAN_REQ", &LibraryRequests::NeedFpTan},
    {"FP@ATAN_REQ", &LibraryRequests::NeedFpAtan}, {"FP@ASIN_REQ", &LibraryRequests::NeedFpAsin},
    {"FP@ACOS_REQ", &LibraryRequests::NeedFpAcos}, {"FP@LOG_REQ", &LibraryRequests::NeedFpLog},
    {"FP@LOG10_REQ", &LibraryRequests::NeedFpLog10},
};

void WriteFloatRequests(LibraryFile18& f) {
    LibraryRequests& need = f.c.need;
    // The square root of the functions' include divides and adds with the package's routines.
    if (need.NeedFpSqr) need.NeedFpDivide = need.NeedFpAdd = true;
    for (const FloatRequest& request : kFloatRequests) {
        if (!(need.*request.flag)) continue;
        WriteLine(f, std::string(request.equate) + " = 1");
        need.NeedFloatPackage = true;
    }
    for (const FloatRequest& request : kFloatFunctionRequests) {
        if (!(need.*request.flag)) continue;
        WriteLine(f, std::string(request.equate) + " = 1");
        need.NeedFloatTrigInclude = true;
        need.NeedFloatPackage = true;
    }
}

// One hardware serial port's settings and the equates that its routines read.
struct SerialPort {
    std::string_view prefix; // of the equates and the DECLARE options
    HserialValues Settings::*values;
    bool OnceGuards::*spbrgGiven;
    bool OnceGuards::*parityGiven;
    bool OnceGuards::*baudGiven;
    RequestFlag parity, send, receive, timedReceive, init;
};

constexpr SerialPort kSerialPorts[] = {
    {"HSERIAL", &Settings::HserialSettings, &OnceGuards::HserialSpbrg, &OnceGuards::HserialParity, &OnceGuards::HserialBaud, &LibraryRequests::NeedHsPar,
     &LibraryRequests::NeedHrsout, &LibraryRequests::NeedHrsin, &LibraryRequests::NeedHrsinTimeout, &LibraryRequests::NeedHserialInit},
    {"HSERIAL2", &Settings::Hserial2Settings, &OnceGuards::Hserial2Spbrg, &OnceGuards::Hserial2Parity, &OnceGuards::Hserial2Baud, &LibraryRequests::NeedHsPar2,
     &LibraryRequests::NeedHrsout2, &LibraryRequests::NeedHrsin2, &LibraryRequests::NeedHrsin2Timeout, &LibraryRequests::NeedHserial2Init},
};

void WriteSerialEquates(LibraryFile18& f, const SerialPort& port) {
    Compiler& c = f.c;
    HserialValues& h = c.set.*port.values;
    // A receiver with a time-out alone uses the port as much as one without.
    const bool receives = c.need.*port.receive || c.need.*port.timedReceive;
    const bool used = c.need.*port.send || receives || c.need.*port.init;
    const std::string prefix(port.prefix);
    if (used && !(c.set.DeclareOnceGuards.*port.spbrgGiven) && !ComputeSpbrg(CrystalHz(static_cast<uint32_t>(c.XtalMHz)), h))
        ReportLibraryError(c, BaudOutOfReachText(prefix, h.Baud, c.set.DeclareOnceGuards.*port.baudGiven, c.XtalMHz));
    if (c.set.DeclareOnceGuards.*port.parityGiven) {
        c.need.*port.parity = true;
        WriteLine(f, prefix + "_PARITY = 1");
    }
    if (c.need.*port.send || receives) {
        WriteEquate(f, prefix + "_SPBRG", h.Spbrg);
        WriteEquate(f, prefix + "_TXSTA", h.Txsta);
        WriteEquate(f, prefix + "_RCSTA", h.Rcsta);
        WriteEquate(f, prefix + "_BAUD", h.Baud);
    }
}

// The program gave the I2C rate in kHz; SSPADD takes the clock divider, which must fit 8 bits.
void ConvertBusBitrate(LibraryFile18& f) {
    Compiler& c = f.c;
    Settings& s = c.set;
    if (!s.DeclareOnceGuards.HbusBitrate || !c.need.NeedMsspInit) return;
    const uint64_t divisor = uint64_t{s.HbusBitrate} * 4;
    const int64_t value = divisor == 0 ? -1 : static_cast<int64_t>(uint64_t{static_cast<uint32_t>(c.XtalMHz)} * 1000 / divisor) - 1;
    if (value < 0 || value > 255) {
        ReportLibraryError(c, "HBUS_BITRATE " + std::to_string(s.HbusBitrate) + " is out of reach of the I2C master with a " +
                                  std::to_string(c.XtalMHz) + "MHz crystal");
        return;
    }
    s.HbusBitrate = static_cast<uint32_t>(value);
}

// Callers that stand after their callees: their requests are made before the first block.
struct PreRequest {
    RequestFlag when;
    RequestFlag requests;
};
constexpr PreRequest kPreRequests[] = {
    // SERIN with a flow pin and a time-out receives through srin@t: the number readers, which stand
    // before both, guard each character against its time-out.
    {&LibraryRequests::NeedSrinFt, &LibraryRequests::NeedSrinT},
    // l@mod is the second name of l@div.
    {&LibraryRequests::NeedLongModulus, &LibraryRequests::NeedLongDivide},
    // dc@d stands after the mask routine that it calls.
    {&LibraryRequests::NeedDcd, &LibraryRequests::NeedConvBit},
    // c@strout sends each character through ch@snd, which stands before it.
    {&LibraryRequests::NeedCstr, &LibraryRequests::NeedChSnd},
    // DTMFOUT plays through FREQOUT, and FREQOUT reads the sine table, which stand before it.
    {&LibraryRequests::NeedDtmfout, &LibraryRequests::NeedFreqout},
    {&LibraryRequests::NeedFreqout, &LibraryRequests::NeedSin},
    // XIN and XOUT time their samples and bursts with the microsecond delay, which stands before them.
    {&LibraryRequests::NeedXin, &LibraryRequests::NeedXinNoTimeout},
    {&LibraryRequests::NeedXinNoTimeout, &LibraryRequests::NeedDelayus},
    {&LibraryRequests::NeedXout, &LibraryRequests::NeedDelayus},
    // The graphic LCD's CLS and cursor stand after the display routines they call, and LCDREAD after
    // the byte reader.
    {&LibraryRequests::NeedGlcdCursor, &LibraryRequests::NeedFin},
    {&LibraryRequests::NeedGlcdCursor, &LibraryRequests::NeedLcdSetup},
    {&LibraryRequests::NeedGlcdCursor, &LibraryRequests::NeedLcdStrobe},
    {&LibraryRequests::NeedGlcdCursor, &LibraryRequests::NeedReadStatus},
    {&LibraryRequests::NeedGlcdCursor, &LibraryRequests::NeedLcdCheckPage},
    {&LibraryRequests::NeedGlcdCls, &LibraryRequests::NeedFin},
    {&LibraryRequests::NeedGlcdCls, &LibraryRequests::NeedLcdSetup},
    {&LibraryRequests::NeedGlcdCls, &LibraryRequests::NeedLcdStrobe},
    {&LibraryRequests::NeedGlcdCls, &LibraryRequests::NeedReadStatus},
    {&LibraryRequests::NeedLcdGetbyte, &LibraryRequests::NeedLcdReadbyte},
};

void ApplyPreRequests(LibraryFile18& f) {
    for (const PreRequest& rule : kPreRequests)
        if (f.c.need.*rule.when) f.c.need.*rule.requests = true;
    libcompare::RequestMinMaxTests(f.c);
}

constexpr auto kCompareBlocks = libcompare::CompareBlocks<LibraryFile18>();

// The routine families in their fixed place order.
std::vector<RoutineBlock> BlockOrder() {
    return libtext::JoinBlocks<LibraryFile18>({SineBlocks(), ToneBlocks(), BitArrayBlocks(), KeypadBlocks(), kCompareBlocks, NumberOutputBlocks(),
                                                                        StringOutputBlocks(), SeroutBlocks(), NumberInputBlocks(), SerialInputBlocks(),
                                                                        LcdTextBlocks(), GlcdBlocks(), SerialOutputBlocks(), I2cBlocks(), HpwmBlocks(), OneWireBlocks(), ShiftBlocks(), CounterBlocks(),
                                                                        ButtonBlocks(), PulseBlocks(), AdcBlocks(), SleepBlocks(), SoundBlocks(), RandomBlocks(), PowerLineBlocks(), DelayBlocks(), LookupFetchBlocks(), PinNumberBlocks(), BitMaskBlocks(),
                                                                        DivideMultiplyBlocks(), ReverseSignBlocks(), DcdNcdBlocks(),
                                                                        MaxMinShiftBlocks(), PinDirectionBlocks(), MemoryBlocks(), CommonExitBlocks()});
}

void WriteRoutineBlocks(LibraryFile18& f) { libtext::WriteRoutineBlocks(f, BlockOrder()); }

// An unsupported crystal is reported by the delay block that cannot be written for it.
void CheckCrystal(LibraryFile18& f) {
    const int xtal = f.c.XtalMHz;
    for (const uint32_t supported : kCrystalsMHz) {
        if (xtal < 0 || static_cast<uint32_t>(xtal) != supported) continue;
        f.CrystalSupported = true;
        // 36 clock periods of the loop, rounded to whole microseconds; 3 stands for 3.58 MHz.
        f.MillisecondLoopCount = supported == 3 ? 990 : 1000 - (supported / 2 + 36) / supported;
        return;
    }
}

// Writes the sections from the file table to the start-up code; f.CodeSize counts the bytes of
// program memory that the vectors, the routines and the start-up code take.
void WriteSections(LibraryFile18& f) {
    Compiler& c = f.c;
    WriteFileTable(f);
    WriteVariableListing(f);
    WriteBanner(f);
    WriteDefines(f);
    WriteDeviceEquates(f);
    WriteMacroRequests(f);
    WriteFloatRequests(f);
    WriteLine(f, IncludeLine(c, "REG_LD16.INC"));
    WriteSystemVariableEquates(f);
    for (const SerialPort& port : kSerialPorts) WriteSerialEquates(f, port);
    ConvertBusBitrate(f);
    WriteEepromData(f);
    WriteLine(f, c.set.BootloaderLowMemory ? "\torg 512" : "\torg 0");
    if (!c.set.LibraryCore) return;
    WriteVectors(f);
    ApplyPreRequests(f);
    WriteRoutineBlocks(f);
    WriteFloatIncludes(f);
    WriteStartup(f);
}

} // namespace

uint32_t WriteLibraryFile18(Compiler& c, uint32_t& codeBytes) {
    LibraryFile18 f(c);
    CheckCrystal(f);
    WriteSections(f);
    codeBytes = f.CodeSize;
    return libtext::SaveLibraryFile(f) ? 1 : 0;
}

} // namespace lib18

uint32_t WriteLibraryFile16(Compiler& c) {
    uint32_t codeBytes = 0;
    return lib18::WriteLibraryFile18(c, codeBytes);
}

std::vector<libtext::BlockPlace> RoutinePlaces16() { return PlacesOf(lib18::BlockOrder()); }
