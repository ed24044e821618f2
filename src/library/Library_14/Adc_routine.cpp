// The converter routine rd@ad (ADIN): the channel in W goes into ADCON0 with the conversion clock,
// the acquisition delay runs, one conversion is started and waited for, and the result comes back in
// W and PP7 (low byte) and PP7H. Where the clock bits and the channel bits lie differs between the
// families of converter, which the device's registers tell apart.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"
#include "symbols/Operands.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// A register of bank 1 as the address within its bank: the code selects the bank itself.
std::string InBank(LibraryFile14& f, std::string_view reg) {
    if (!IsDeclared(f.c, reg)) return AddressText(f, reg);
    return std::to_string(GetVariableAddress(f.c, reg) & 127);
}

// No ADCON1: the clock bits lie in ANSEL, the channel in ADCON0 bits 3 and 2.
constexpr std::string_view kClockInAnsel = R"(	andlw 3
	movwf {PP3}
	clrc
	rlf	{PP3},f
	rlf	{PP3},f
	bsf {STATUS},5
	movfw {ansel}
	andlw 143
	iorlw {clock}
	movwf {ansel}
	bcf {STATUS},5
	movfw {ADCON0}
	andlw 243
	iorwf {PP3},w
	iorlw 1)";

// ANSEL at 145 beside ADCON1: the clock in ADCON1 bits 6 to 4, the channel in ADCON0 bits 4 to 2.
constexpr std::string_view kClockInAdcon1 = R"(	andlw 7
	movwf {PP3}
	clrc
	rlf {PP3},f
	rlf {PP3},f
	iorlw {clock}
	bsf {STATUS},5
	movwf {adcon1}
	bcf {STATUS},5
	movfw {ADCON0}
	andlw 227
	iorwf {PP3},w
	iorlw 1)";

// The clock in ADCON0 bits 7 and 6, the channel in bits 5 to 3.
constexpr std::string_view kClockInAdcon0 = R"(	movwf {PP3}
	rlf {PP3},f
	rlf {PP3},f
	rlf {PP3},w
	andlw 56
	iorlw {clock})";

void WriteChannelSetup(LibraryFile14& f) {
    const uint32_t tad = f.c.set.AdinTad;
    if (!IsDeclared(f.c, "ADCON1"))
        return WriteCode(f, kClockInAnsel, {{"ansel", InBank(f, "ANSEL")}, {"clock", std::to_string((tad & 7) << 4)}});
    if (IsDeclared(f.c, "ANSEL") && GetVariableAddress(f.c, "ANSEL") == 145)
        return WriteCode(f, kClockInAdcon1, {{"adcon1", InBank(f, "ADCON1")}, {"clock", std::to_string((tad & 7) << 4)}});
    WriteCode(f, kClockInAdcon0, {{"clock", std::to_string(((tad & 3) << 6) | 1)}});
}

void WriteAcquisitionDelay(LibraryFile14& f) {
    const uint32_t stime = f.c.set.AdinStime;
    if (stime == 0) return;
    Request(f, &LR::NeedDelayus);
    if (stime < 256) return WriteCode(f, "\tmovlw " + std::to_string(stime) + "\n\tcall dl@us");
    WriteCode(f, "\tmovlw " + std::to_string(stime >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(stime & 255) + "\n\tcall dlus@w");
}

// An 8-bit result is the converter's high byte: ADRES, or ADRESH on converters of more bits, whose
// program chooses left justification for it.
void WriteResult(LibraryFile14& f) {
    if (f.c.set.AdinRes <= 8) {
        const std::string_view high = IsDeclared(f.c, "ADRES") ? "ADRES" : "ADRESH";
        return WriteCode(f, "\tclrf {PP7H}\n\tmovfw {high}", {{"high", AddressText(f, high)}});
    }
    WriteCode(f, "\tmovfw {ADRESH}\n\tmovwf {PP7H}\n\tbsf {STATUS},5\n\tmovfw {low}\n\tbcf {STATUS},5", {{"low", InBank(f, "ADRESL")}});
}

void WriteAdc(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    const Settings& s = f.c.set;
    WriteText(f, "ADIN_STIME = " + std::to_string(s.AdinStime) + "\nADIN_TAD = " + std::to_string(s.AdinTad) + "\nADIN_RES = " +
                     std::to_string(s.AdinRes));
    WriteLine(f, "rd@ad");
    WriteChannelSetup(f);
    WriteCode(f, "\tmovwf {ADCON0}");
    WriteAcquisitionDelay(f);
    WriteCode(f, "\tbsf {ADCON0},GO_DONE");
    if (s.WatchdogEnabled) WriteCode(f, "\tclrwdt\n\tbtfsc {ADCON0},GO_DONE\n\tgoto $ - 2");
    else WriteCode(f, "\tbtfsc {ADCON0},GO_DONE\n\tgoto $ - 1");
    WriteResult(f);
    WriteCode(f, "\tmovwf {PP7}\n\tgoto i@nt");
}

constexpr RoutineBlock kAdcBlocks[] = {
    {"rd@ad", &LR::NeedAdin, WriteAdc},
};

} // namespace

std::span<const RoutineBlock> AdcBlocks() { return kAdcBlocks; }

} // namespace lib14
