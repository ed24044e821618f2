// The one-wire bus on one pin: ow@out and ow@in move a byte (or one bit in bit mode, GPR bit 2) in
// fixed time slots, ow@rst2 and ow@rst1 reset the bus before or after a transfer when the mode asks
// (GPR bits 0 and 1), and ow@rst gives the reset pulse, with the presence test when the program names
// a presence label.
//
// The line is driven low by clearing the pin's latch and making it an output, and released by making
// it an input, so that the pull-up raises it. The ports lie in bank 0 and their TRIS registers at the
// same place in bank 1: setting bit 7 of FSR turns one address into the other. A pin register above
// address 255 is reached with IRP set from GENL, again after a call that leaves through i@nt, which
// clears it (dl@us and dlus@w keep it).
#include <string>

#include "Compiler.h"
#include "library/Library_14/Library_14.h"
#include "library/One_wire_timing.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// A 1 bit is the line released three cycles after it went low (movfw, skpnc, iorwf), stretched to a
// time a device sees at any crystal.
void WriteByteOut(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedDelayus);
    const std::string head = R"(ow@out movwf {PP1}
	movlw 8
	btfsc {GPR},2
	movlw 1
	movwf {PP1H}
ow@otlp rrf {PP1},f
	movfw {GEN}
	movwf {FSR}
	{bank}
	movfw {GENH}
	xorlw 255
	andwf {INDF},f
	bsf {FSR},7
	andwf {INDF},f
)";
    WriteCode(f, WithPinBanks(f, head) + libtext::OneWireSlotLowStretch(f.c.XtalMHz, 3, "goto $ + 1") + R"(	movfw {GENH}
	skpnc
	iorwf {INDF},f
	movlw 60
	call dl@us
	movfw {GENH}
	iorwf {INDF},f
	decfsz {PP1H},f
	goto ow@otlp
	setc
	goto i@nt)");
}

// The line is sampled a few microseconds after its release, well inside the 15 microseconds that a
// device holds it low for a 0 bit. At 10 MHz a count below dl@us's least still waits about eleven
// microseconds, which after the slot's low pulse sampled at 14: the wait is counted out in line instead
// (i@nt takes eight cycles with its call, and clears IRP: a pin above address 255 takes it again).
std::string SamplingDelay(const LibraryFile14& f) {
    const int xtal = f.c.XtalMHz;
    if (xtal == 8) return "\tcall i@nt\n\tgoto $ + 1\n\t{bank}\n";
    if (xtal == 10) return "\tcall i@nt\n\tcall i@nt\n\tgoto $ + 1\n\t{bank}\n";
    if (xtal > 8) return "\tmovlw " + std::to_string(11 - 52 / xtal) + "\n\tcall dl@us\n\tmovfw {GENH}\n";
    return "";
}

void WriteByteIn(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedDelayus);
    const std::string head = R"(ow@in movlw 8
	btfsc {GPR},2
	movlw 1
	movwf {PP1H}
	clrf {PP1}
	movfw {GEN}
	movwf {FSR}
	{bank}
ow@inlp movfw {GENH}
	xorlw 255
	andwf {INDF},f
	bsf {FSR},7
	andwf {INDF},f
)";
    // Released two cycles after it went low (movfw, iorwf), stretched as a write slot's 1 bit is.
    const std::string release = libtext::OneWireSlotLowStretch(f.c.XtalMHz, 2, "goto $ + 1") + "\tmovfw {GENH}\n\tiorwf {INDF},f\n";
    WriteCode(f, WithPinBanks(f, head + release + SamplingDelay(f)) + R"(	bcf {FSR},7
	andwf {INDF},w
	addlw 255
	btfss {GPR},2
	rrf {PP1},f
	btfsc {GPR},2
	rlf {PP1},f
	movlw 50
	call dl@us
	decfsz {PP1H},f
	goto ow@inlp
	movfw {PP1}
	setc
	goto i@nt)");
}

// With the presence test, a reset that the mode leaves out passes the test.
std::string SkippedReset(const LibraryFile14& f) { return f.c.need.NeedOwPresence ? "\tgoto ow@fin" : "\tgoto i@nt"; }

void WriteResetAfter(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedOwRst);
    WriteCode(f, "ow@rst1 btfss {GPR},1\n" + SkippedReset(f) + "\n\tgoto ow@rst");
}

// The mode is in GPR, where the program put it; ow@rst follows directly.
void WriteResetBefore(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedOwRst);
    WriteCode(f, "ow@rst2 btfss {GPR},0\n" + SkippedReset(f));
}

// 500 microseconds low, then released: a device answers with a presence pulse of its own, seen 100
// microseconds later.
void WriteResetPulse(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedDelayus);
    WriteCode(f, WithPinBanks(f, R"(ow@rst movfw {GEN}
	movwf {FSR}
	{bank}
	movfw {GENH}
	xorlw 255
	andwf {INDF},f
	bsf {FSR},7
	andwf {INDF},f
	movlw 1
	movwf {PP0H}
	movlw 244
	call dlus@w
	movfw {GENH}
	iorwf {INDF},f)"));
    if (!f.c.need.NeedOwPresence) {
        WriteCode(f, "\tmovlw 1\n\tmovwf {PP0H}\n\tmovlw 244\n\tgoto dlus@w");
        return;
    }
    WriteCode(f, R"(	movlw 100
	call dl@us
	bcf {FSR},7
	movfw {INDF}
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
    {"ow@out", &LR::NeedOwrite, WriteByteOut},      {"ow@in", &LR::NeedOread, WriteByteIn},
    {"ow@rst1", &LR::NeedOwreset1, WriteResetAfter}, {"ow@rst2", &LR::NeedOwreset2, WriteResetBefore},
    {"ow@rst", &LR::NeedOwRst, WriteResetPulse},
};

} // namespace

std::span<const RoutineBlock> OneWireBlocks() { return kOneWireBlocks; }

} // namespace lib14
