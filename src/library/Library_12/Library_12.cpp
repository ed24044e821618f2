// The library file for 12-bit cores: the sections that frame the routine blocks (file and variable
// tables, banner, device include, equates, macros, reset vector), the walk over the blocks in their
// fixed order, the code only jumped to behind them, and the word count that the driver checks against
// the 256 words a CALL can reach.
#include "files/File_names.h"
#include "Compiler.h"
#include "library/Library_12/Library_12.h"
#include "library/Library_compare.h"
#include "library/Library_frame.h"
#include "library/Library_writers.h"
#include "symbols/Operands.h"

#include <string>
#include <utility>

namespace lib12 {

namespace {

constexpr uint32_t kCrystalsMHz[] = {4, 8, 10, 12, 16, 20, 24};

void WriteBanner(LibraryFile& f) {
    WriteText(f, R"(;*******************************************************
;*                 Code Produced by the                *
;*             KAMBRIX Compiler. Version 2.1.3         *
;*      Run-time library for 12-bit core devices       *
;*          Written by the Kambrix developers          *
;*******************************************************)");
}

void WriteDefines(LibraryFile& f) {
    if (f.c.decl.config.used) WriteLine(f, " #define CONFIG_REQ 1");
    if (f.c.set.WatchdogEnabled) WriteLine(f, " #define WATCHDOG_REQ 1");
}

void WriteDeviceEquates(LibraryFile& f) {
    const Compiler& c = f.c;
    const Device& d = c.device;
    WriteLine(f, "\tLIST  P = " + d.DeviceName + ", f = INHX8M, w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255");
    WriteLine(f, IncludeLine(c, DeviceFileName(d.DeviceName, ".tvm")));
    const std::pair<std::string_view, uint32_t> equates[] = {
        {"XTAL", static_cast<uint32_t>(c.XtalMHz)},
        {"_CORE", 12},
        {"_MAXRAM", d.AvailableRam},
        {"_MAXMEM", d.ProgramMemorySize},
        {"_EEPROM", d.EepromSize},
        {"_PAGES", d.CodePageCount},
        {"_BANKS", d.RamBankLimit},
        {"_USART", d.OnboardUart},
        {"_USB", d.OnboardUsb},
        {"_FLASH", d.FlashCapable},
        {"RAM_BANKS", d.RamBankCount},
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
    // The number of gosub uses so far, counted up by the gosub macro as the program assembles.
    WriteLine(f, "G@C = 0");
    // The slots of the return chain, which on a part of several pages also hold its page bridges.
    if (d.ProgramMemorySize >= 1024) WriteLine(f, "G@S = 0");
}

// The routine families in their fixed place order. Families are split where another family's blocks
// stand between their runs.
std::vector<RoutineBlock> BlockOrder() {
    return libtext::JoinBlocks<LibraryFile>({SineBlocks(), ComparisonBlocks(), BitArrayBlocks(), KeypadBlocks(), GosubBlocks(), AbsBlocks(), BitCountBlocks(),
                                             MaxMinSqrBlocks(), SoundBlocks(), ClearBlocks(), RandomBlocks(), LcdTextBlocks(), BusDecimalBlocks(), BusBlocks(), SerialOutputBlocks(), SerialInputBlocks(),
                                             ButtonBlocks(), PulseBlocks(), SleepBlocks(), DelayBlocks(), LookupFetchBlocks(), PinNumberBlocks(), BitTableBlocks(), DivideMultiplyBlocks(), ReverseShiftBlocks(), JumpBlocks(),
                                             PinDirectionBlocks(), CommonExitBlocks()});
}

// The timing routines are written for a few crystals only; 0 must never reach the divisions that
// derive their constants.
void CheckCrystal(LibraryFile& f) {
    const int xtal = f.c.XtalMHz;
    for (const uint32_t supported : kCrystalsMHz) {
        if (xtal >= 0 && static_cast<uint32_t>(xtal) == supported) {
            f.CrystalSupported = true;
            f.MillisecondLoopCount = 1000 - 36 / supported;
            return;
        }
    }
    libtext::ReportLibraryError(f.c, "Crystal Frequency of " + std::to_string(xtal) +
                                       "MHz is not supported by the library of 12-bit core devices (4, 8, 10, 12, 16, 20 or 24MHz)");
}

// The code that only GOTOs reach, behind the last routine: J@code marks the end of what must lie in
// the first 256 words. A GOTO reaches the 512 words of page 0, in which the library's routines run.
// On a part of one code page all code is in page 0, so the code stands behind the program's own, in
// the macro J@later that the program's last line invokes: the words below 256 stay for the routines
// and for the program's computed-jump tables (LOOKUP, BRANCH), which must lie there as well.
void WriteJumpedSection(LibraryFile& f) {
    WriteText(f, "J@code equ $");
    const bool atProgramEnd = JumpedLibraryCodeAtProgramEnd(f.c);
    // The macro's first line marks where the code lands; gpasm also fails on a macro with no line.
    if (atProgramEnd) {
        WriteLine(f, "J@later macro");
        WriteLine(f, "J@moved equ $");
    }
    for (std::string& line : f.jumpedLines) WriteLine(f, std::move(line));
    f.jumpedLines.clear();
    if (atProgramEnd) return WriteLine(f, "\tendm");
    f.CodeSize += f.JumpedSize;
    if (f.CodeSize > 512)
        libtext::InternalError(f, "the library's jumped code ends at word " + std::to_string(f.CodeSize - 1) + ", past the 512 words a GOTO of its routines reaches");
}

// Writes every section and returns the words placed before J@code: the routines, which a CALL or a
// computed jump enters and which must lie in the first 256 words.
uint32_t WriteSections(LibraryFile& f) {
    Compiler& c = f.c;
    libtext::WriteFileTable(f);
    libtext::WriteVariableListing(f);
    WriteLine(f, "\tNOLIST");
    WriteBanner(f);
    WriteLine(f, "\tLIST");
    WriteDefines(f);
    WriteDeviceEquates(f);
    libtext::WriteMacroRequests(f);
    if (c.decl.config.used)
        for (std::string& line : SplitTextLines(c.decl.config.line)) WriteLine(f, std::move(line));
    libtext::WriteSystemVariableEquates(f);
    // The device files name the GPIO direction register TRISIO; on this core it is the TRISB shadow.
    WriteLine(f, "\t#Define TRISIO TRISB");
    WriteMacros(f);
    // Where the program's jump tables find free words left in a lower half (AlignTableToPage).
    if (!c.stmt.TableSites.empty()) {
        WriteLine(f, "tb@hole set 0");
        WriteLine(f, "tb@end set 0");
    }
    WriteResetVector(f);
    libcompare::RequestMinMaxTests(c);
    libtext::WriteRoutineBlocks(f, BlockOrder());
    const uint32_t result = f.CodeSize;
    WriteJumpedSection(f);
    WriteStartup(f);
    return result;
}

} // namespace

void WriteJumpedCode(LibraryFile& f, std::string_view text, std::initializer_list<Hole> holes) {
    // Written as any routine text is, into the held lines and their own count.
    std::swap(f.lines, f.jumpedLines);
    std::swap(f.CodeSize, f.JumpedSize);
    WriteCode(f, text, holes);
    std::swap(f.CodeSize, f.JumpedSize);
    std::swap(f.lines, f.jumpedLines);
}

// The port register must be known as well: a layout with three ports also stands for the parts that
// have ports B and C only.
std::vector<PortShadow> PortsOf(LibraryFile& f) {
    const Device& d = f.c.device;
    std::vector<PortShadow> ports;
    const std::pair<bool, PortShadow> candidates[] = {{d.HasPortA, {"PORTA", "TRISA"}}, {d.HasPortB, {"PORTB", "TRISB"}}, {d.HasPortC, {"PORTC", "TRISC"}}};
    for (const auto& [has, port] : candidates)
        if (has && IsDeclared(f.c, port.port)) ports.push_back(port);
    return ports;
}

bool HasPort(LibraryFile& f, std::string_view port) {
    for (const PortShadow& p : PortsOf(f))
        if (p.port == port) return true;
    return false;
}

} // namespace lib12

bool JumpedLibraryCodeAtProgramEnd(const Compiler& c) { return c.device.core == Core::Bits12 && c.device.ProgramMemorySize <= 512; }

uint32_t WriteLibraryFile12(Compiler& c) {
    lib12::LibraryFile f(c);
    lib12::CheckCrystal(f);
    const uint32_t result = lib12::WriteSections(f);
    return libtext::SaveLibraryFile(f) ? result : 0;
}

std::vector<libtext::BlockPlace> RoutinePlaces12() { return PlacesOf(lib12::BlockOrder()); }
