// The BUTTON routine but@n: reads one key on a port pin (made an input first), and decides from the
// workspace the program keeps between calls whether this call jumps. A first press jumps at once
// (after the debounce wait when the delay count is not 0) and loads the workspace with the delay
// count; while the key stays down the workspace counts down and each time it reaches 0 the call
// jumps again and reloads it with the rate. 255 means held without repeat; a released key resets it
// to 0. The carry leaves the decision: the action bit when the key jumps, its inverse otherwise.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// Delay count 0 gives workspace 255 (no debounce, no repeat), as does a held key whose workspace is
// 255; every relative jump lands on the comf line or the rrf line.
constexpr std::string_view kButton = R"(but@n	movwf {PP2}
	movfw {GEN}
	movwf {FSR}
	{bank}
	movfw {GENH}
	bsf {FSR},7
	iorwf {INDF},f
	bcf {FSR},7
	andwf {INDF},w
	btfss {PP6},0
	xorwf {GENH},w
	skpnz
	goto $ + 20
	movfw {PP2}
	skpz
	goto $ + 9
	movfw {PP5}
	addlw 255
	skpc
	goto $ + 14
	movlw {delay}
	call dl@ms
	movfw {PP5}
	goto $ + 10
	incf {PP2},w
	movlw 255
	skpnz
	goto $ + 5
	decfsz {PP2},w
	goto $ + 3
	movfw {PP5H}
	goto $ + 2
	comf {PP6H},f
	rrf {PP6H},f
	goto i@nt)";

void WriteButton(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedDelayms);
    WriteCode(f, WithPinBanks(f, kButton), {{"delay", std::to_string(f.c.set.ButtonDelay)}});
}

constexpr RoutineBlock kButtonBlocks[] = {
    {"but@n", &LR::NeedButton, WriteButton},
};

} // namespace

std::span<const RoutineBlock> ButtonBlocks() { return kButtonBlocks; }

} // namespace lib14
