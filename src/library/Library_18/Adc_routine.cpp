// The converter routine rd@ad (ADIN) for 16-bit cores: the channel in W goes into ADCON0 with the
// converter on, the conversion clock into ADCON2 (or ADCON0 bits 7 and 6 where there is no ADCON2),
// the acquisition delay runs, one conversion is started and waited for, and the result comes back in
// W and PP7 (low byte) and PP7H. The justification of the result is the program's to choose.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

// ADCON0 becomes channel x 4 with ADON set, its bits 7 and 6 kept and GO/DONE clear; ADCON2 keeps
// bits 4 to 7.
constexpr std::string_view kWithAdcon2 = R"(	rlcf WREG,f
	rlcf WREG,f
	andlw 60
	iorlw 1
	iorwf {ADCON0},f
	iorlw 192
	andwf {ADCON0},f
	movfw {ADCON2}
	andlw 240
	iorlw {tad}
	movwf {ADCON2})";

// Channel x 8, the clock select in bits 7 and 6, ADON set.
constexpr std::string_view kWithoutAdcon2 = R"(	rlcf WREG,f
	rlcf WREG,f
	rlcf WREG,f
	andlw 56
	iorlw {clock}
	movwf {ADCON0})";

void WriteAcquisitionDelay(LibraryFile18& f) {
    const uint32_t stime = f.c.set.AdinStime;
    if (stime == 0) return;
    Request(f, &LR::NeedDelayus);
    if (stime < 256) return WriteCode(f, "\tmovlw " + std::to_string(stime) + "\n\tcall dl@us");
    WriteCode(f, "\tmovlw " + std::to_string(stime >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(stime & 255) + "\n\tcall dlus@w");
}

void WriteAdc(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    const Settings& s = f.c.set;
    WriteText(f, "ADIN_STIME=" + std::to_string(s.AdinStime) + "\nADIN_TAD=" + std::to_string(s.AdinTad) + "\nADIN_RES=" + std::to_string(s.AdinRes));
    WriteLine(f, "rd@ad");
    if (IsDeclared(f.c, "ADCON2")) WriteCode(f, kWithAdcon2, {{"tad", std::to_string(s.AdinTad)}});
    else WriteCode(f, kWithoutAdcon2, {{"clock", std::to_string((s.AdinTad & 3) * 64 + 1)}});
    WriteAcquisitionDelay(f);
    WriteCode(f, "\tbsf {ADCON0},GO_DONE");
    if (s.WatchdogEnabled) WriteCode(f, "\tclrwdt\n\tbtfsc {ADCON0},GO_DONE\n\tbra $ - 4");
    else WriteCode(f, "\tbtfsc {ADCON0},GO_DONE\n\tbra $ - 2");
    if (s.AdinRes <= 8) WriteCode(f, "\tclrf {PP7H}\n\tmovfw {ADRESH}");
    else WriteCode(f, "\tmovff {ADRESH},{PP7H}\n\tmovfw {ADRESL}");
    WriteCode(f, "\tmovwf {PP7}\n\tgoto i@nt");
}

constexpr RoutineBlock kAdcBlocks[] = {
    {"rd@ad", &LR::NeedAdin, WriteAdc},
};

} // namespace

std::span<const RoutineBlock> AdcBlocks() { return kAdcBlocks; }

} // namespace lib18
