// The BUTTON routine but@n for 12-bit cores: reads one key on a port pin (made an input first), and
// decides from the workspace the program keeps between calls whether this call jumps, as on the other
// cores; the new workspace is left in PP0, since the routine returns W cleared, and the decision in
// the carry. The core's return stack is two calls deep and the program's call holds one, so the
// debounce counts its milliseconds here around dlus@w instead of calling dl@ms, which calls again.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

// Delay count 0 gives workspace 255 (no debounce, no repeat), as does a held key whose workspace is
// 255. GEN holds the port's address, GENH the mask; PP3 bit 0 is the down state, PP2 the delay, PP2H
// the rate, PP3H bit 0 the action.
constexpr std::string_view kButtonHead = R"(but@n movwf {PP0}
	movfw {GEN}
	movwf {FSR}
	movfw {GENH}
	call i@bi
	movfw {GENH}
	andwf {INDF},w
	btfss {PP3},0
	xorwf {GENH},w
	btfsc {STATUS},2
	goto bt@up
	movfw {PP0}
	btfss {STATUS},2
	goto bt@rp
	movlw 255
	addwf {PP2},w
	btfss {STATUS},0
	goto bt@dn)";

// One millisecond of dlus@w (3 x 256 + 232 microseconds) a pass.
constexpr std::string_view kDebounce = R"(	movlw {delay}
	movwf {PP1}
bt@db movlw 3
	movwf {PP0H}
	movlw 232
	call dlus@w
	decfsz {PP1},f
	goto bt@db)";

constexpr std::string_view kButtonTail = R"(	movfw {PP2}
	goto bt@dn
bt@rp incf {PP0},w
	movlw 255
	btfsc {STATUS},2
	goto bt@up
	decfsz {PP0},w
	goto bt@up
	movfw {PP2H}
	goto bt@dn
bt@up comf {PP3H},f
bt@dn rrf {PP3H},f
	movwf {PP0}
	goto i@nt)";

void WriteButton(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedIBi);
    WriteCode(f, kButtonHead);
    const uint32_t delay = f.c.set.ButtonDelay & 255;
    if (delay > 0) {
        Request(f, &LR::NeedDelayus);
        WriteCode(f, kDebounce, {{"delay", std::to_string(delay)}});
    }
    WriteCode(f, kButtonTail);
}

constexpr RoutineBlock kButtonBlocks[] = {
    {"but@n", &LR::NeedButton, WriteButton},
};

} // namespace

std::span<const RoutineBlock> ButtonBlocks() { return kButtonBlocks; }

} // namespace lib12
