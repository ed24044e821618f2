// SHIN and SHOUT on 16-bit cores: a synchronous serial port on two pins. sh@in clocks up to 16 bits
// in, sh@ot up to 16 bits out, b@sht gives one clock pulse. The data pin is in GEN/GENH, the clock
// pin in GEN2/GEN2L/GEN2H, the mode in GPR: bit 0 reverses the bit order (SHIN least significant bit
// first, SHOUT most significant first), bit 1 (SHIN) clocks before each sample, bit 2 makes the clock
// rest high. FSR0 reaches the data pin's register, FSR1 the clock pin's for b@sht, each with its own
// high address byte: either pin may be a bit of a variable, in a 256-byte page apart from the other.
#include <string>

#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

void WriteShiftIn(LibraryFile18& f) {
    for (const auto flag : {&LR::NeedFin, &LR::NeedBHi, &LR::NeedIBi, &LR::NeedBLo, &LR::NeedReverse, &LR::NeedBSht}) Request(f, flag);
    WriteCode(f, R"(sh@in8 movlw 8
sh@in movwf {PP3}
	movwf {PP3H}
	movff GEN2L,{FSR0H}
	movff {GEN2},{FSR0L}
	movfw {GEN2H}
	btfsc {GPR},2
	call b@hi
	btfss {GPR},2
	call b@lo
	movff GEN2L,{FSR1H}
	movff {GEN2},{FSR1L}
	movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	movfw {GENH}
	call i@bi
	movff {GEN},{FSR0L}
	clrf {PP0}
	clrf {PP0H}
	movfw {PP3}
	skpnz
	goto i@nt
	btfsc {GPR},1
	rcall b@sht
	movfw {INDF0}
	andwf {GENH},w
	addlw 255
	rlcf {PP0},f
	rlcf {PP0H},f
	btfss {GPR},1
	rcall b@sht
	decfsz {PP3},f
	bra $ - 20
	movfw {PP3H}
	btfsc {GPR},0
	goto r@bs
	movfw {PP0}
	goto i@nt)");
}

void WriteShiftOut(LibraryFile18& f) {
    for (const auto flag : {&LR::NeedFin, &LR::NeedBHi, &LR::NeedBLo, &LR::NeedOBi, &LR::NeedReverse, &LR::NeedBSht}) Request(f, flag);
    WriteCode(f, R"(sh@ot8 movlw 8
sh@ot movwf {PP3}
	movff GEN2L,{FSR0H}
	movff {GEN2},{FSR0L}
	movfw {GEN2H}
	btfsc {GPR},2
	call b@hi
	btfss {GPR},2
	call b@lo
	movff GEN2L,{FSR1H}
	movff {GEN2},{FSR1L}
	movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	comf {GENH},w
	call o@bi
	movfw {PP3}
	skpnz
	goto i@nt
	btfsc {GPR},0
	call r@bs
	movff {GEN},{FSR0L}
sho@lp rrcf {PP0H},f
	rrcf {PP0},f
	movfw {INDF0}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	movwf {INDF0}
	rcall b@sht
	decfsz {PP3},f
	bra sho@lp
	goto i@nt)");
}

// Without a declared delay the clock stays toggled at least 2 microseconds at any crystal; with one,
// the value being shifted is kept in PP1 while dlus@w counts the delay in PP0.
void WriteClockPulse(LibraryFile18& f) {
    const uint32_t delay = f.c.set.ShiftDelayUs;
    WriteCode(f, "b@sht\n\tmovfw {GEN2H}\n\txorwf {INDF1},f");
    if (delay == 0) {
        WriteCode(f, "\t{fill}");
        int fillers = 0;
        for (const int above : {4, 8, 12, 16, 20})
            if (f.c.XtalMHz > above) ++fillers;
        if (f.c.XtalMHz >= 24) fillers += 2;
        if (f.c.XtalMHz >= 32) fillers += 2;
        for (int k = 0; k < fillers; ++k) WriteCode(f, "\tbra $ + 2");
    } else {
        Request(f, &LR::NeedDelayus);
        WriteCode(f, "\tmovff {PP0},{PP1}\n\tmovff {PP0H},{PP1H}\n\tmovlw " + std::to_string((delay >> 8) & 255) + "\n\tmovwf {PP0H}\n\tmovlw " +
                         std::to_string(delay & 255) + "\n\tcall dlus@w\n\tmovff {PP1},{PP0}\n\tmovff {PP1H},{PP0H}\n\tmovfw {GEN2H}");
    }
    WriteCode(f, "\txorwf {INDF1},f\n\treturn");
}

constexpr RoutineBlock kShiftBlocks[] = {
    {"sh@in8", &LR::NeedShin, WriteShiftIn},
    {"sh@ot8", &LR::NeedShout, WriteShiftOut},
    {"b@sht", &LR::NeedBSht, WriteClockPulse},
};

} // namespace

std::span<const RoutineBlock> ShiftBlocks() { return kShiftBlocks; }

} // namespace lib18
