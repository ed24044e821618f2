// SEROUT's transmitter on any pin: serout sends W, sro@f first waits for the flow-control pin, sro@t
// gives up when the flow pin has not allowed sending within SRO@TOH:SRO@TO milliseconds (carry clear):
// bytes of its own, since the items it sends load their values into the other work bytes (a DWORD's
// printer holds it in PP7 to PP7HHH while each digit goes out).
// The mode word in PP5H:PP5 carries the bit time in its low 13 bits, parity (seven data bits and a
// parity bit) in bit 13, inverted levels in bit 14 and open output (driven to one level, released
// for the other) in bit 15. The pin is GEN (port) and GENH (mask), the flow pin GEN2 and GEN2H; a
// port's TRIS register is the same address in bank 1, reached by setting FSR bit 7.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// Passes of the flow-pin wait loop per millisecond.
uint32_t PassesPerMillisecond(const Compiler& c) { return (static_cast<uint32_t>(c.XtalMHz) * 50) >> 2; }

void WriteTimeoutSend(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSroGf);
    Request(f, &LibraryRequests::NeedSroX);
    WriteCode(f, R"(sro@t movwf {PP3}
	movfw {SRO@TO}
	movwf {PP0}
	movfw {SRO@TOH}
	movwf {PP0H}
	movlw 1
	movwf {PP1}
sro@tlp {fill}
	call sro@gf
	skpc
	goto sro@x
	decfsz {PP1},f
	goto sro@tlp
	movlw 255
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	goto i@nt
	movlw {passes}
	movwf {PP1}
	goto sro@tlp)",
              {{"passes", std::to_string(PassesPerMillisecond(f.c) & 255)}});
}

// The receiver may hold the flow pin for as long as it likes: with the watchdog on, the wait clears it.
void WriteFlowSend(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSroGf);
    Request(f, &LibraryRequests::NeedSroX);
    WriteCode(f, f.c.set.WatchdogEnabled ? "sro@f movwf {PP3}\nsro@flp clrwdt" : "sro@f movwf {PP3}\nsro@flp");
    WriteCode(f, R"(	call sro@gf
	skpnc
	goto sro@flp
	call sro@x
	goto i@nt)");
}

// Runs on into sro@x, which the block order puts right after it.
void WritePlainSend(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSroX);
    WriteCode(f, "serout movwf {PP3}");
}

// The start bit and the first data bits leave in the loop, each counted into GPR's low bits; the
// bit after the loop is data bit 7, or in parity mode the parity of bits 0 to 6 (made odd by one
// more count). Every bit takes the same cycles from one sro@b to the next.
void WriteByteSend(LibraryFile14& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedDelayms);
    Request(f, &LibraryRequests::NeedSrinSd);
    const std::string bits = c.set.SerialData == 0 ? "8" : std::to_string(c.set.SerialData);
    WriteCode(f, "sro@x " + SerialBitDelayCall(f));
    WriteCode(f, WithPinBanks(f, R"(	movfw {GEN}
	movwf {FSR}
	{bank}
	movlw 240
	andwf {GPR},f
	movlw {bits}
	movwf {PP3H}
	clrc
sro@lp skpnc
	incf {GPR},f
	call sro@b
	rrf {PP3},f
	decfsz {PP3H},f
	goto sro@lp
	)" + std::string(c.set.SerialParity == 1 ? "incf {GPR},f" : "nop") + R"(
	btfsc {PP5H},5
	rrf {GPR},w
	call sro@b)"),
              {{"bits", bits}});
    WriteCode(f, c.set.WatchdogEnabled ? "\tclrwdt\n\tnop" : "\tgoto $ + 1");
    WriteCode(f, R"(	setc
	call sro@b
	movfw {GEN3H}
	movwf {PP1H}
	movfw {GEN3}
	call dly@w)");
    if (c.need.NeedSroT) WriteCode(f, "\tsetc");
    // Open output drives the pin only to its active level (the port bit is fixed at 0, or 1 when
    // inverted) and lets it float for the other through TRIS; driven output sets the port bit.
    WriteCode(f, R"(	goto i@nt
sro@b bcf {FSR},7
	btfss {PP5H},7
	goto sro@nm
	movfw {INDF}
	iorwf {GENH},w
	btfss {PP5H},6
	xorwf {GENH},w
	movwf {INDF}
	bsf {FSR},7
	movfw {INDF}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	movwf {INDF}
	{pad}goto srin@d
sro@nm movfw {INDF}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	btfsc {PP5H},6
	xorwf {GENH},w
	movwf {INDF}
	bsf {FSR},7
	comf {GENH},w
	andwf {INDF},f
	{pad}goto srin@d)",
              {{"pad", SerialBitPad(f, Direction::Send)}});
}

// Carry := the flow pin's level after the mode's inversion (1: not ready); the pin becomes an input.
void WriteFlowPin(LibraryFile14& f) {
    WriteCode(f, WithPinBanks(f, R"(sro@gf movfw {GEN2}
	movwf {FSR}
	{bank2}
	movfw {GEN2H}
	bsf {FSR},7
	iorwf {INDF},f
	bcf {FSR},7
	andwf {INDF},w
	btfsc {PP5H},6
	xorwf {GEN2H},w
	addlw 255
	return)"));
}

constexpr RoutineBlock kSeroutBlocks[] = {
    {"sro@t", &LibraryRequests::NeedSroT, WriteTimeoutSend}, {"sro@f", &LibraryRequests::NeedSroF, WriteFlowSend},
    {"serout", &LibraryRequests::NeedSerout, WritePlainSend}, {"sro@x", &LibraryRequests::NeedSroX, WriteByteSend},
    {"sro@gf", &LibraryRequests::NeedSroGf, WriteFlowPin},
};

} // namespace

std::span<const RoutineBlock> SeroutBlocks() { return kSeroutBlocks; }

} // namespace lib14
