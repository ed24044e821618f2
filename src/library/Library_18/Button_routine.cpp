// The BUTTON routine but@n for 16-bit cores: reads one key on a port pin (made an input first; its
// TRIS register lies 18 above the port), and decides from the workspace the program keeps between
// calls whether this call jumps. A first press jumps at once (after the debounce wait when the delay
// count is not 0) and loads the workspace with the delay count; while the key stays down the
// workspace counts down and each time it reaches 0 the call jumps again and reloads it with the rate.
// 255 means held without repeat; a released key resets it to 0. The carry leaves the decision.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

constexpr std::string_view kButton = R"(but@n movwf {PP2}
	movff GENL,{FSR0H}
	movfw {GEN}
	addlw 18
	movwf {FSR0L}
	movfw {GENH}
	iorwf {INDF0},f
	movff {GEN},{FSR0L}
	andwf {INDF0},w
	btfss {PP6},0
	xorwf {GENH},w
	bz bt@up
	tstfsz {PP2}
	bra bt@rp
	movfw {PP5}
	addlw 255
	bnc bt@dn
	movlw {delay}
	call dl@ms
	movfw {PP5}
	bra bt@dn
bt@rp incf {PP2},w
	movlw 255
	bz bt@up
	decfsz {PP2},w
	bra bt@up
	movfw {PP5H}
	bra bt@dn
bt@up comf {PP6H},f
bt@dn rrcf {PP6H},f
	goto i@nt)";

void WriteButton(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedDelayms);
    WriteCode(f, kButton, {{"delay", std::to_string(f.c.set.ButtonDelay)}});
}

constexpr RoutineBlock kButtonBlocks[] = {
    {"but@n", &LR::NeedButton, WriteButton},
};

} // namespace

std::span<const RoutineBlock> ButtonBlocks() { return kButtonBlocks; }

} // namespace lib18
