// The code of the 12-bit library that belongs to no routine: the reset vector (a 12-bit core starts
// at the top word of program memory and wraps to address 0), the common exit i@nt through which
// routines return, and the start-up code Start@, which falls through into the program.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {


// Bank 0 for the caller, and "retlw 0": W is 0 after every routine that ends here.
constexpr std::string_view kCommonExit = R"(i@nt bcf {FSR},6
	bcf {FSR},5
	{fill}
	retlw 0)";

void WriteCommonExit(LibraryFile& f) { WriteCode(f, kCommonExit); }

constexpr RoutineBlock kCommonExitBlocks[] = {
    {"i@nt", &LibraryRequests::NeedFin, WriteCommonExit},
};

// After a watchdog time-out in sleep (TO and PD both clear) the device starts here with its RAM as it
// was: the registers get the program's OPTION and TRIS values back from the shadows, and "retlw 0"
// returns into the sleep routine that called e@sleep. Any other reset goes on at W@U. The test stands
// before the shadows are initialised, so that a wake-up finds them as the program left them.
void WriteWakeUpRestore(LibraryFile& f) {
    WriteCode(f, "\tbtfsc {STATUS},NOT_TO\n\tgoto W@U\n\tbtfsc {STATUS},NOT_PD\n\tgoto W@U\n\tmovfw {OPTION_REG}\n\toption");
    for (const PortShadow& p : PortsOf(f))
        WriteCode(f, "\tmovfw {shadow}\n\ttris {port}", {{"shadow", AddressText(f, p.shadow)}, {"port", AddressText(f, p.port)}});
    WriteCode(f, "\tretlw 0");
    WriteText(f, "W@U");
}

} // namespace

std::span<const RoutineBlock> CommonExitBlocks() { return kCommonExitBlocks; }

// The word at the top of program memory runs first after reset: the calibration value that
// SET_OSCCAL gave, loaded into W for the movwf OSCCAL at address 0, or a nop. Neither is counted,
// since it stands outside the library's words at the bottom of memory. Without a value SET_OSCCAL
// keeps the calibration load that the part was shipped with in that word.
void WriteResetVector(LibraryFile& f) {
    const Compiler& c = f.c;
    const OsccalSettings& osccal = c.decl.osccal;
    const std::string top = std::to_string(c.device.ProgramMemorySize - 1);
    if (!osccal.used) {
        WriteText(f, "\torg\t" + top + "\n\tnop\n\torg\t0");
        WriteCode(f, "\tgoto Start@");
        return;
    }
    const std::pair<bool, uint32_t> sizes[] = {{osccal.for512, 511}, {osccal.for1024, 1023}, {osccal.for2048, 2047}};
    for (const auto& [chosen, word] : sizes)
        if (chosen) WriteText(f, "\torg\t" + std::to_string(word) + "\n\tmovlw " + std::to_string(osccal.value));
    WriteText(f, "\torg 0");
    WriteCode(f, "\tmovwf OSCCAL\n\tgoto Start@");
}

// RSOUT makes its pin an output only at its first character: until then the line floats, and a
// receiver may take that for a start bit and lose the first character's framing. The pin is driven to
// its idle level (high in the true mode, low in the inverted one) from the start, latch first.
void WriteRsoutIdle(LibraryFile& f) {
    const Settings& s = f.c.set;
    const std::string shadow = ShadowOf(f, s.RsoutPort);
    if (!f.c.need.NeedRsout || shadow.empty()) return;
    WriteCode(f, "\t{idle} {port},{pin}\n\tbcf {shadow},{pin}\n\tmovfw {shadow}\n\ttris {port}",
              {{"idle", s.RsoutMode == 1 ? "bcf" : "bsf"}, {"port", s.RsoutPort}, {"pin", std::to_string(s.RsoutPin)}, {"shadow", AddressText(f, shadow)}});
}

void WriteStartup(LibraryFile& f) {
    Compiler& c = f.c;
    WriteText(f, "Start@ equ $");
    WriteCode(f, "\tclrf {FSR}");
    if (c.need.NeedWakeRestore) WriteWakeUpRestore(f);
    // Every pin starts as an input, the OPTION register as after reset.
    WriteCode(f, "\tmovlw 255");
    for (const PortShadow& p : PortsOf(f)) WriteCode(f, "\tmovwf {shadow}", {{"shadow", AddressText(f, p.shadow)}});
    WriteCode(f, "\tmovwf {OPTION_REG}");
    WriteRsoutIdle(f);
    if (IsDeclared(c, "BPF")) WriteCode(f, "\tclrf {BPF}");
    // The GOSUB stack pointer starts at the stack's first byte.
    if (c.need.NeedGoSub) WriteCode(f, "\tmovlw {stack}\n\tmovwf {S@STP}", {{"stack", AddressText(f, "S@ST")}});
}

} // namespace lib12
