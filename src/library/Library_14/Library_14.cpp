// The library file for 14-bit cores: everything that frames the routine blocks (file and variable
// tables, banner, equates, macros, vectors), the walk over the blocks in their fixed order, and the
// word count that the driver checks against page 0.
#include "Compiler.h"
#include "files/File_names.h"
#include "library/Baud_divider.h"
#include "library/Library_14/Library_14.h"
#include "library/Library_compare.h"
#include "library/Library_frame.h"
#include "library/Library_writers.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Operands.h"

namespace lib14 {

namespace {

using libtext::ReportLibraryError;
using libtext::WriteEepromData;
using libtext::WriteFileTable;
using libtext::WriteMacroRequests;
using libtext::WriteSystemVariableEquates;
using libtext::WriteVariableListing;

constexpr uint32_t kCrystalsMHz[] = {4, 8, 10, 12, 16, 20, 24};
// The writer's result when a USB support file is missing: the file ends there and the assembler
// is not run.
constexpr uint32_t kUsbFileMissing = 10;

void WriteBanner(LibraryFile14& f) {
    WriteText(f, R"(;*******************************************************
;*             KAMBRIX Compiler. Version 2.1.3         *
;*      Run-time library for 14-bit core devices       *
;*          Written by the Kambrix developers          *
;*******************************************************)");
}

void WriteDefines(LibraryFile14& f) {
    const Settings& s = f.c.set;
    if (f.c.decl.config.used) WriteLine(f, " #define CONFIG_REQ 1");
    if (s.WatchdogEnabled) WriteLine(f, " #define WATCHDOG_REQ 1");
    if (s.DebugReq) WriteLine(f, " #define DEBUG@REQ 1");
}

void WriteDeviceEquates(LibraryFile14& f) {
    const Compiler& c = f.c;
    const Device& d = c.device;
    WriteLine(f, "\tLIST  P = " + d.DeviceName + ",f = INHX8M ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255");
    WriteLine(f, IncludeLine(c, DeviceFileName(d.DeviceName, ".tvm")));
    const std::pair<std::string_view, uint32_t> equates[] = {
        {"XTAL", static_cast<uint32_t>(c.XtalMHz)}, {"_CORE", 14},
        {"_MAXRAM", d.AvailableRam},   {"_RAM_END", d.RamEnd},       {"_MAXMEM", d.ProgramMemorySize},
        {"_ADC", d.OnboardAdc},        {"_ADC_RES", d.AdcResolution}, {"_EEPROM", d.EepromSize},
        {"_PAGES", d.CodePageCount},   {"_BANKS", d.RamBankLimit},    {"RAM_BANKS", d.RamBankCount},
        {"_USART", d.OnboardUart},     {"_USB", d.OnboardUsb},        {"_FLASH", d.FlashCapable},
    };
    for (const auto& [name, value] : equates) WriteLine(f, std::string(name) + " = " + std::to_string(value));
    for (size_t k = 0; k < 4; ++k) {
        const BankRange& bank = d.BankRamRanges[k];
        if (k > 0 && bank.start == 0) continue;
        WriteLine(f, "BANK" + std::to_string(k) + "_START = " + std::to_string(bank.start));
        WriteLine(f, "BANK" + std::to_string(k) + "_END = " + std::to_string(bank.end));
    }
    WriteLine(f, "_SYSTEM_VARIABLE_COUNT = " + std::to_string(c.symbols.SystemVariableCount));
    WriteLine(f, "ram_bank = 0");
}

int PageBitModeOf(uint32_t pages) {
    switch (pages) {
    case 1: return 2;
    case 2: return 4;
    case 3:
    case 4: return 8;
    default: return 0;
    }
}

// The hardware serial port's baud rate register, unless the program gave it, and the serial and I2C
// equates. A rate of 0 must never reach a division: it is reported where the port is used.
void WriteHardwareSerialEquates(LibraryFile14& f) {
    Compiler& c = f.c;
    Settings& s = c.set;
    HserialValues& h = s.HserialSettings;
    const bool receives = c.need.NeedHrsin || c.need.NeedHrsinTimeout;
    const bool serialUsed = c.need.NeedHrsout || receives || c.need.NeedHserialInit;
    if (serialUsed && !s.DeclareOnceGuards.HserialSpbrg) {
        if (h.Baud == 0) ReportLibraryError(c, "HSERIAL_BAUD 0 gives no baud rate for the hardware serial port");
        // A crystal of 0 MHz or below is reported by the crystal check.
        else if (c.XtalMHz > 0 && !ComputeSpbrg(CrystalHz(static_cast<uint32_t>(c.XtalMHz)), h))
            ReportLibraryError(c, BaudOutOfReachText("HSERIAL", h.Baud, s.DeclareOnceGuards.HserialBaud, c.XtalMHz));
    }
    if (s.DeclareOnceGuards.HserialParity) {
        c.need.NeedHsPar = true;
        WriteLine(f, "HSERIAL_PARITY = 1");
    }
    if (c.need.NeedHrsout || receives) {
        WriteLine(f, "HSERIAL_SPBRG = " + std::to_string(h.Spbrg));
        WriteLine(f, "HSERIAL_TXSTA = " + std::to_string(h.Txsta));
        WriteLine(f, "HSERIAL_RCSTA = " + std::to_string(h.Rcsta));
        WriteLine(f, "HSERIAL_BAUD = " + std::to_string(h.Baud));
    }
    if (s.DeclareOnceGuards.HbusBitrate && c.need.NeedMsspInit) {
        // The program gave the rate in kHz; the register takes the clock divider.
        const uint64_t divisor = uint64_t{s.HbusBitrate} * 4;
        if (divisor == 0) ReportLibraryError(c, "HBUS_BITRATE 0 gives no bit rate for the I2C bus");
        else s.HbusBitrate = static_cast<uint32_t>(uint64_t{static_cast<uint32_t>(c.XtalMHz)} * 1000 / divisor - 1);
    }
}

// The reset code jumps to the start-up code, which stands after every routine and so may lie
// beyond page 0: on a device of several pages it sets PCLATH first, unless the code lies in page 0.
void WriteResetCode(LibraryFile14& f) {
    Compiler& c = f.c;
    const bool pages = c.device.CodePageCount > 1 && !c.drv.measure.inPageZero;
    if (c.set.BootloaderEnabled) {
        // A bootloader takes over words 1 to 3 of this layout.
        WriteCode(f, "\tnop");
        WriteCode(f, pages ? "\tmovlw high Start@\n\tmovwf {PCLATH}" : "\tnop\n\tnop");
        WriteCode(f, "\tgoto Start@");
        WriteLine(f, "\torg 4");
        f.LibraryWordCount = 4;
        return;
    }
    if (c.set.IcdEnabled) WriteCode(f, "\tnop");
    if (pages) WriteCode(f, "\tmovlw high Start@\n\tmovwf {PCLATH}");
    WriteCode(f, "\tgoto Start@");
}

// The USB firmware enumerates the device from its interrupt, entered through the same context
// save as a program's handler; a handler of the program runs after the firmware's service.
bool UsbFirmwareUsed(const Compiler& c) { return c.device.OnboardUsb == 1 && c.need.NeedUsb; }

void WriteInterruptVector(LibraryFile14& f) {
    Compiler& c = f.c;
    const bool usb = UsbFirmwareUsed(c);
    const bool handled = c.drv.HardwareInterruptUsed || usb;
    if (!handled && !c.decl.soft.declared) return;
    if (!c.set.BootloaderEnabled) {
        WriteLine(f, "\torg 4");
        f.LibraryWordCount = 4;
    }
    if (!handled) {
        WriteCode(f, "\treturn");
        return;
    }
    const bool pages = c.device.CodePageCount > 1;
    const std::initializer_list<Hole> handler = {{"handler", usb ? std::string("usb@int") : c.decl.InterruptHandlerLabel}};
    if (c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, "\tmovwf WSAVE\n\tmovfw {STATUS}\n\tclrf {STATUS}\n\tmovwf SSAVE");
    if (pages) WriteCode(f, "\tmovfw {PCLATH}\n\tmovwf PSAVE");
    if (c.set.FsrContextSave) WriteCode(f, "\tmovfw {FSR}\n\tmovwf FSRSAVE");
    // The work bytes and registers the handler's code changes, kept in bank 0 with the compiler's
    // other bytes (or in every bank), which the clrf of STATUS selected. A register of another bank
    // (the EEPROM's, ADRESL) is read with its bank selected for the one instruction.
    for (const std::string& name : HandlerSavedBytes(c, 0)) {
        const uint32_t bank = (GetVariableAddress(c, name) >> 7) & 3;
        std::string select, back;
        if (bank & 1) select += "\tbsf {STATUS},5\n", back += "\tbcf {STATUS},5\n";
        if (bank & 2) select += "\tbsf {STATUS},6\n", back += "\tbcf {STATUS},6\n";
        WriteCode(f, select + "\tmovfw {" + name + "}\n" + back + "\tmovwf {" + HandlerSaveByteName(name, 0) + "}");
    }
    if (pages) WriteCode(f, "\tmovlw high {handler}\n\tmovwf {PCLATH}", handler);
    WriteCode(f, "\tgoto {handler}", handler);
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
    // The array blocks stand after every counted block and address through find@address.
    // mb@strout and somb@st read the array through st@arr and get@array, which stand after them.
    {&LibraryRequests::NeedMultipleBankStrOut, &LibraryRequests::NeedGetArray},
    {&LibraryRequests::NeedSombSt, &LibraryRequests::NeedGetArray},
    {&LibraryRequests::NeedPutArray, &LibraryRequests::NeedFindAddress},
    {&LibraryRequests::NeedGetArray, &LibraryRequests::NeedFindAddress},
    {&LibraryRequests::NeedPutWarray, &LibraryRequests::NeedFindAddress},
    {&LibraryRequests::NeedGetWarray, &LibraryRequests::NeedFindAddress},
    {&LibraryRequests::NeedFindAddress, &LibraryRequests::NeedFin},
    // c@strout sends each character through ch@snd, which stands before it.
    {&LibraryRequests::NeedCstr, &LibraryRequests::NeedChSnd},
    // dc@d stands after the mask routine that it calls.
    {&LibraryRequests::NeedDcd, &LibraryRequests::NeedConvBit},
    // DTMFOUT plays through FREQOUT, and FREQOUT reads the sine table, which stand before it.
    {&LibraryRequests::NeedDtmfout, &LibraryRequests::NeedFreqout},
    {&LibraryRequests::NeedFreqout, &LibraryRequests::NeedSin},
    // XIN and XOUT time their samples and bursts with the microsecond delay, which stands before them.
    {&LibraryRequests::NeedXin, &LibraryRequests::NeedXinNoTimeout},
    {&LibraryRequests::NeedXinNoTimeout, &LibraryRequests::NeedDelayus},
    {&LibraryRequests::NeedXout, &LibraryRequests::NeedDelayus},
};

void ApplyPreRequests(LibraryFile14& f) {
    for (const PreRequest& rule : kPreRequests)
        if (f.c.need.*rule.when) f.c.need.*rule.requests = true;
    libcompare::RequestMinMaxTests(f.c);
}

constexpr auto kCompareBlocks = libcompare::CompareBlocks<LibraryFile14>();

// The routine families in their fixed place order.
std::vector<RoutineBlock> BlockOrder() {
    return libtext::JoinBlocks<LibraryFile14>({SineBlocks(), ToneBlocks(), BitAccessBlocks(), KeypadBlocks(), kCompareBlocks, GlcdCommandBlocks(), LcdCommandBlocks(),
                                                                        NumberOutputBlocks(), StringOutputBlocks(), SeroutBlocks(),
                                                                        NumberInputBlocks(), SerialInputBlocks(), LcdDriverBlocks(), GlcdDrawingBlocks(),
                                                                        SerialOutputBlocks(), I2cBlocks(), HpwmBlocks(), OneWireBlocks(), ShiftBlocks(),
                                                                        CounterBlocks(), ButtonBlocks(), PulseBlocks(), AdcBlocks(),
                                                                        DelayBlocks(), LookupFetchBlocks(), PinBlocks(), DivideMultiplyBlocks(),
                                                                        SignShiftBlocks(), FindAddressBlocks(), SoundBlocks(), ClearBlocks(), RandomBlocks(), PowerLineBlocks(),
                                                                        PinDirectionBlocks(), MemoryBlocks(), CommonExitBlocks()});
}

void WriteRoutineBlocks(LibraryFile14& f) { libtext::WriteRoutineBlocks(f, BlockOrder()); }

void CheckCrystal(LibraryFile14& f) {
    const int xtal = f.c.XtalMHz;
    for (const uint32_t supported : kCrystalsMHz) {
        if (xtal >= 0 && static_cast<uint32_t>(xtal) == supported) {
            f.CrystalSupported = true;
            f.MillisecondLoopCount = 1000 - 36 / supported;
            return;
        }
    }
    ReportLibraryError(f.c, "Crystal Frequency of " + std::to_string(xtal) +
                                "MHz is not supported by the library of 14-bit core devices (4, 8, 10, 12, 16, 20 or 24MHz)");
}

// Writes the sections from the file table to the start-up code and returns the words in page 0 up to
// the last routine block. With the routine blocks switched off the file ends after "org 0".
uint32_t WriteSections(LibraryFile14& f) {
    Compiler& c = f.c;
    WriteFileTable(f);
    WriteVariableListing(f);
    WriteBanner(f);
    WriteDefines(f);
    WriteDeviceEquates(f);
    WriteMacroRequests(f);
    WriteFloatRequests(f);
    // A program whose code lies in page 0 never leaves it: the macros set no page bits.
    f.PageBitMode = PageBitModeOf(c.drv.measure.inPageZero ? 1 : c.device.CodePageCount);
    if (c.decl.config.used)
        for (std::string& line : SplitTextLines(c.decl.config.line)) WriteLine(f, std::move(line));
    WritePagingMacros(f);
    WriteLine(f, IncludeLine(c, "REG_LD14.INC"));
    WriteSystemVariableEquates(f);
    WriteHardwareSerialEquates(f);
    if (UsbFirmwareUsed(c) && !WriteUsbIncludes(f)) return kUsbFileMissing;
    WriteEepromData(f);

    f.LibraryWordCount = 0;
    if (!c.device.FlashCapable) c.set.BootloaderEnabled = false;
    WriteLine(f, "\torg 0");
    if (!c.set.LibraryCore) return f.LibraryWordCount;
    WriteResetCode(f);
    WriteInterruptVector(f);
    ApplyPreRequests(f);
    WriteRoutineBlocks(f);
    WriteFloatPackage(f);
    const uint32_t result = f.LibraryWordCount;
    WriteArrayAccessBlocks(f);
    WriteStartup(f);
    return result;
}

} // namespace

} // namespace lib14

uint32_t WriteLibraryFile14(Compiler& c) {
    lib14::LibraryFile14 f(c);
    lib14::CheckCrystal(f);
    const uint32_t result = lib14::WriteSections(f);
    return libtext::SaveLibraryFile(f) ? result : 0;
}

std::vector<libtext::BlockPlace> RoutinePlaces14() { return PlacesOf(lib14::BlockOrder()); }
