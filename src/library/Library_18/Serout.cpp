// SEROUT's transmitter on any pin: serout sends W, sro@f first waits for the flow-control pin, sro@t
// gives up when the flow pin has not allowed sending within SRO@TOH:SRO@TO milliseconds (carry clear):
// bytes of its own, since the items it sends load their values into the other work bytes (a DWORD's
// printer holds it in PP7 to PP7HHH while each digit goes out).
// The mode word in PP5H:PP5 carries the bit time in its low 13 bits, parity (seven data bits and a
// parity bit) in bit 13, inverted levels in bit 14 and open output (driven to one level, released
// for the other) in bit 15. The pin is GENL:GEN (port) and GENH (mask), the flow pin GEN2L:GEN2 and
// GEN2H. FSR0 reaches the port and FSR1 its TRIS register, 18 addresses above it.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

// Passes of the 20-cycle flow-pin wait loop per millisecond.
uint32_t PassesPerMillisecond(const Compiler& c) { return c.XtalMHz == 3 ? 45 : (static_cast<uint32_t>(c.XtalMHz) * 50) >> 2; }

void WriteTimeoutSend(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSroGf);
    Request(f, &LibraryRequests::NeedSroX);
    const uint32_t passes = PassesPerMillisecond(f.c);
    WriteCode(f, R"(sro@t movwf {PP3}
	movff {SRO@TO},{PP0}
	movff {SRO@TOH},{PP0H}
	movlw 1
	movwf {PP1}
	clrf {PP1H}
	movff GEN2L,{FSR0H}
	movff {GEN2},{FSR0L}
sro@tlp {fill}
	rcall sro@gf
	skpc
	bra sro@x
	decfsz {PP1},f
	bra sro@tlp
	movlw 255
	addwf {PP1H},f
	skpnc
	bra sro@tlp
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	goto i@nt
	movlw {low}
	movwf {PP1}
	movlw {high}
	movwf {PP1H}
	bra sro@tlp)",
              {{"low", std::to_string(passes & 255)}, {"high", std::to_string(passes >> 8)}});
}

void WriteFlowSend(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSroGf);
    Request(f, &LibraryRequests::NeedSroX);
    WriteCode(f, R"(sro@f movwf {PP3}
	movff GEN2L,{FSR0H}
	movff {GEN2},{FSR0L}
sro@flp {fill}
	rcall sro@gf
	bc sro@flp
	bra sro@x)");
}

// Runs on into sro@x, which the block order puts right after it.
void WritePlainSend(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSroX);
    WriteCode(f, "serout movwf {PP3}");
}

// The start bit and the first data bits leave in the loop, each 1 bit counted into GPR's low bits by
// incfsz, which leaves the carry alone (the count never reaches 0, so it never skips). The bit
// after the loop is data bit 7, or in parity mode the parity of bits 0 to 6; with ODD parity one
// more count makes it odd, again by incfsz, so that data bit 7 still leaves unchanged when the mode
// has no parity bit. Both sro@b paths take the same cycles, and the spacer gives the stop bit the
// same gap as the others.
void WriteByteSend(LibraryFile18& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedDelayms);
    Request(f, &LibraryRequests::NeedSrinSd);
    const std::string bits = c.set.SerialData == 0 ? "8" : std::to_string(c.set.SerialData);
    WriteCode(f, "sro@x " + SerialBitDelayCall(f));
    WriteCode(f, std::string(R"(	movff GENL,{FSR0H}
	movff GENL,{FSR1H}
	movfw {GEN}
	movwf {FSR0L}
	addlw 18
	movwf {FSR1L}
	movlw 128
	andwf {GPR},f
	movlw {bits}
	movwf {PP3H}
	clrc
sro@lp2 skpnc
	incfsz {GPR},f
	rcall sro@b
	rrcf {PP3},f
	decfsz {PP3H},f
	bra sro@lp2
	)") + (c.set.SerialParity == 1 ? "incfsz {GPR},f" : "nop") + R"(
	btfsc {PP5H},5
	rrcf {GPR},w
	rcall sro@b
	call i@nt3
	setc
	rcall sro@b
	movfw {GEN3H}
	movwf {PP1H}
	movfw {GEN3}
	call dly@w)",
              {{"bits", bits}});
    if (c.need.NeedSroT) WriteCode(f, "\tsetc");
    // Open output drives the pin only to its active level (the port bit is fixed at 0, or 1 when
    // inverted) and lets it float for the other through TRIS; driven output sets the port bit.
    WriteCode(f, R"(	goto i@nt
sro@b btfss {PP5H},7
	bra sro@nm
	movfw {INDF0}
	iorwf {GENH},w
	btfss {PP5H},6
	xorwf {GENH},w
	movwf {INDF0}
	movfw {INDF1}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	movwf {INDF1}
	{pad}bra srin@d
sro@nm movfw {INDF0}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	btfsc {PP5H},6
	xorwf {GENH},w
	movwf {INDF0}
	comf {GENH},w
	andwf {INDF1},f
	{pad}bra srin@d)",
              {{"pad", SerialBitPad(f, Direction::Send)}});
}

// Carry := the flow pin's level after the mode's inversion (1: not ready); the pin becomes an input.
// FSR0H already holds the flow pin's port.
void WriteFlowPin(LibraryFile18& f) {
    WriteCode(f, R"(sro@gf movlw 18
	addwf {FSR0L},f
	movfw {GEN2H}
	iorwf {INDF0},f
	movff {GEN2},{FSR0L}
	andwf {INDF0},w
	btfsc {PP5H},6
	xorwf {GEN2H},w
	addlw 255
	return)");
}

constexpr RoutineBlock kSeroutBlocks[] = {
    {"sro@t", &LibraryRequests::NeedSroT, WriteTimeoutSend}, {"sro@f", &LibraryRequests::NeedSroF, WriteFlowSend},
    {"serout", &LibraryRequests::NeedSerout, WritePlainSend}, {"sro@x", &LibraryRequests::NeedSroX, WriteByteSend},
    {"sro@gf", &LibraryRequests::NeedSroGf, WriteFlowPin},
};

} // namespace

std::span<const RoutineBlock> SeroutBlocks() { return kSeroutBlocks; }

} // namespace lib18
