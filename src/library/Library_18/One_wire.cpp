// The one-wire bus on one pin for 16-bit cores: ow@in and ow@out move a byte (or one bit in bit mode,
// GPR bit 2) in fixed time slots, ow@rst1 and ow@rst2 reset the bus after or before a transfer when
// the mode asks (GPR bits 1 and 0), and ow@rst gives the reset pulse, with the presence test when the
// program names a presence label.
//
// The line is driven low through b@lo (latch and TRIS bit cleared), which leaves FSR0L at the TRIS
// register, and released by setting the TRIS bit again, so that the pull-up raises it.
#include <string>

#include "Compiler.h"
#include "library/Library_18/Library_18.h"
#include "library/One_wire_timing.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

void RequestSlotRoutines(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedBLo);
    Request(f, &LR::NeedDelayus);
}

// The line is sampled a few microseconds after its release, well inside the 15 microseconds that a
// device holds it low for a 0 bit.
std::string SamplingDelay(const LibraryFile18& f) {
    const int xtal = f.c.XtalMHz;
    if (xtal == 8) return "\tcall i@nt\n\tcall i@nt\n";
    if (xtal > 8) return "\tmovlw " + std::to_string(11 - 48 / xtal) + "\n\tcall dl@us\n\tmovfw {GENH}\n";
    return "";
}

void WriteByteIn(LibraryFile18& f) {
    RequestSlotRoutines(f);
    WriteCode(f, R"(ow@in movlw 8
	btfsc {GPR},2
	movlw 1
	movwf {PP1H}
	clrf {PP1}
	movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
or@lp movfw {GENH}
	call b@lo)");
    // Released six cycles after b@lo pulled it low, stretched as a write slot's 1 bit is.
    WriteCode(f, libtext::OneWireSlotLowStretch(f.c.XtalMHz, 6, "bra $ + 2") + "\tmovfw {GENH}\n\tiorwf {INDF0},f\n" + SamplingDelay(f) + R"(	movff {GEN},{FSR0L}
	andwf {INDF0},w
	addlw 255
	btfss {GPR},2
	rrcf {PP1},f
	btfsc {GPR},2
	rlcf {PP1},f
	movlw 60
	call dl@us
	decfsz {PP1H},f
	bra or@lp
	movfw {PP1}
	setc
	goto i@nt)");
}

void WriteByteOut(LibraryFile18& f) {
    RequestSlotRoutines(f);
    WriteCode(f, R"(ow@out movwf {PP1}
	movlw 8
	btfsc {GPR},2
	movlw 1
	movwf {PP1H}
	movff GENL,{FSR0H}
ow@lp movff {GEN},{FSR0L}
	movfw {GENH}
	call b@lo)");
    // A 1 bit is the line released eight cycles after b@lo pulled it low, stretched to a time a device
    // sees at any crystal.
    WriteCode(f, libtext::OneWireSlotLowStretch(f.c.XtalMHz, 8, "bra $ + 2") + R"(	movfw {GENH}
	rrcf {PP1},f
	skpnc
	iorwf {INDF0},f
	movlw 60
	call dl@us
	movfw {GENH}
	iorwf {INDF0},f
	decfsz {PP1H},f
	bra ow@lp
	setc
	goto i@nt)");
}

// With the presence test, a reset that the mode leaves out passes the test.
std::string SkippedReset(const LibraryFile18& f) { return f.c.need.NeedOwPresence ? "\tbra ow@fin" : "\tgoto i@nt"; }

void WriteResetAfter(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedOwRst);
    WriteCode(f, "ow@rst1 btfss {GPR},1\n" + SkippedReset(f) + "\n\tbra ow@rst");
}

// The mode is in GPR, where the program put it; ow@rst follows directly.
void WriteResetBefore(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedOwRst);
    WriteCode(f, "ow@rst2 btfss {GPR},0\n" + SkippedReset(f));
}

// 500 microseconds low, then released: a device answers with a presence pulse of its own, seen 100
// microseconds later.
void WriteResetPulse(LibraryFile18& f) {
    RequestSlotRoutines(f);
    WriteCode(f, R"(ow@rst movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	movfw {GENH}
	call b@lo
	movlw 1
	movwf {PP0H}
	movlw 244
	call dlus@w
	movfw {GENH}
	iorwf {INDF0},f)");
    if (!f.c.need.NeedOwPresence) {
        WriteCode(f, "\tmovlw 1\n\tmovwf {PP0H}\n\tmovlw 244\n\tgoto dlus@w");
        return;
    }
    WriteCode(f, R"(	movlw 100
	call dl@us
	movff {GEN},{FSR0L}
	movfw {INDF0}
	andwf {GENH},w
	clrc
	skpz
	goto i@nt
	movlw 1
	movwf {PP0H}
	movlw 144
	call dlus@w
ow@fin setc
	goto i@nt)");
}

constexpr RoutineBlock kOneWireBlocks[] = {
    {"ow@in", &LR::NeedOread, WriteByteIn},          {"ow@out", &LR::NeedOwrite, WriteByteOut},
    {"ow@rst1", &LR::NeedOwreset1, WriteResetAfter}, {"ow@rst2", &LR::NeedOwreset2, WriteResetBefore},
    {"ow@rst", &LR::NeedOwRst, WriteResetPulse},
};

} // namespace

std::span<const RoutineBlock> OneWireBlocks() { return kOneWireBlocks; }

} // namespace lib18
