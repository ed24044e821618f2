// SHIN and SHOUT: a synchronous serial port on two pins. sh@in clocks up to 16 bits in, sh@ot up to
// 16 bits out, b@sht gives one clock pulse. The data pin is in GEN/GENH, the clock pin in
// GEN2/GEN2H, the mode in GPR: bit 0 reverses the bit order (SHIN least significant bit first, SHOUT
// most significant first), bit 1 (SHIN) clocks before each sample, bit 2 makes the clock rest high.
// The ports lie in bank 0 and their TRIS registers at the same place in bank 1 (FSR bit 7); a pin
// register above address 255 is reached with IRP set from GENL or GEN2L, again after each clock
// pulse, which points FSR at the clock pin.
#include <string>

#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

void WriteShiftIn(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedReverse);
    Request(f, &LR::NeedBSht);
    WriteCode(f, WithPinBanks(f, R"(sh@in8 movlw 8
sh@in movwf {PP3}
	movwf {PP3H}
	movfw {GEN2}
	movwf {FSR}
	{bank2}
	movfw {GEN2H}
	btfsc {GPR},2
	iorwf {INDF},f
	xorlw 255
	btfss {GPR},2
	andwf {INDF},f
	bsf {FSR},7
	andwf {INDF},f
	movfw {GEN}
	movwf {FSR}
	{bank}
	movfw {GENH}
	bsf {FSR},7
	iorwf {INDF},f
	clrf {PP0}
	clrf {PP0H}
sh@inb btfsc {GPR},1
	call b@sht
	movfw {GEN}
	movwf {FSR}
	{bank}
	movfw {INDF}
	andwf {GENH},w
	addlw 255
	rlf {PP0},f
	rlf {PP0H},f
	btfss {GPR},1
	call b@sht
	decfsz {PP3},f
	goto sh@inb
	movfw {PP3H}
	btfsc {GPR},0
	goto r@bs
	movfw {PP0}
	goto i@nt)"));
}

void WriteShiftOut(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedBHi);
    Request(f, &LR::NeedBLo);
    Request(f, &LR::NeedReverse);
    Request(f, &LR::NeedBSht);
    WriteCode(f, WithPinBanks(f, R"(sh@ot8 movlw 8
sh@ot movwf {PP3}
	btfsc {GPR},0
	call r@bs
	movfw {GEN2}
	movwf {FSR}
	{bank2}
	movfw {GEN2H}
	btfsc {GPR},2
	call b@hi
	btfss {GPR},2
	call b@lo
	movfw {GEN}
	movwf {FSR}
	{bank}
	comf {GENH},w
	bsf {FSR},7
	andwf {INDF},f
sh@otb movfw {GEN}
	movwf {FSR}
	{bank}
	rrf {PP0H},f
	rrf {PP0},f
	movfw {INDF}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	movwf {INDF}
	call b@sht
	decfsz {PP3},f
	goto sh@otb
	goto i@nt)"));
}

// Without a declared delay the clock stays toggled 1 to 2 microseconds at any crystal; with one, the
// value being shifted is kept in PP1 while dlus@w counts the delay in PP0.
void WriteClockPulse(LibraryFile14& f) {
    const uint32_t delay = f.c.set.ShiftDelayUs;
    WriteCode(f, WithPinBanks(f, "b@sht movfw {GEN2}\n\tmovwf {FSR}\n\t{bank2}\n\tmovfw {GEN2H}\n\txorwf {INDF},f"));
    if (delay == 0) {
        WriteCode(f, "\t{fill}");
        for (const int above : {4, 8, 12, 16})
            if (f.c.XtalMHz > above) WriteCode(f, "\tgoto $ + 1");
    } else {
        Request(f, &LR::NeedDelayus);
        // The delay leaves through i@nt, which clears IRP.
        WriteCode(f, WithPinBanks(f, "\tmovfw {PP0}\n\tmovwf {PP1}\n\tmovfw {PP0H}\n\tmovwf {PP1H}\n\tmovlw " + std::to_string((delay >> 8) & 255) +
                         "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(delay & 255) +
                         "\n\tcall dlus@w\n\t{bank2}\n\tmovfw {PP1}\n\tmovwf {PP0}\n\tmovfw {PP1H}\n\tmovwf {PP0H}\n\tmovfw {GEN2H}"));
    }
    WriteCode(f, "\txorwf {INDF},f\n\treturn");
}

constexpr RoutineBlock kShiftBlocks[] = {
    {"sh@in", &LR::NeedShin, WriteShiftIn},
    {"sh@ot", &LR::NeedShout, WriteShiftOut},
    {"b@sht", &LR::NeedBSht, WriteClockPulse},
};

} // namespace

std::span<const RoutineBlock> ShiftBlocks() { return kShiftBlocks; }

} // namespace lib14
