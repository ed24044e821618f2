// XIN and XOUT: X-10 frames over two pins, a data pin (GEN, GENH) and a zero-crossing pin (GEN2,
// GEN2H) whose every level change marks a zero crossing of the mains. A frame is the start code
// (three half cycles with a burst, one without), the 4-bit house code and the 5-bit key code, lowest
// bit first, each bit two half cycles: burst then silence for 1, silence then burst for 0. XOUT
// drives the data pin high for a burst; XIN reads a burst as the data pin low 250 microseconds
// after the crossing.
//
// The ports lie in bank 0 and their TRIS registers at the same place in bank 1 (FSR bit 7); a pin
// register above address 255 is reached with IRP set from GENL or GEN2L each time FSR is pointed at
// the pin (the delays keep it).
#include "Compiler.h"
#include "library/Library_14/Library_14.h"
#include "library/Power_line_text.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// x@in2 counts failed starts in PP1:PP1H from the timeout in PP6:PP6H and leaves with the carry
// clear when it runs out; a frame leaves with the carry set, W = PP1 = key code, PP1H = house code.
constexpr std::string_view kXin = R"(x@in2 bsf {GPR},4
	goto xi@go
x@in bcf {GPR},4
xi@go movfw {PP6}
	movwf {PP1}
	movfw {PP6H}
	movwf {PP1H}
x@insl movlw 3
	movwf {PP2}
	btfss {GPR},4
	goto xi@st
	movlw 255
	addwf {PP1},f
	skpc
	addwf {PP1H},f
	skpc
	goto i@nt
xi@st call x@ingb
	skpc
	goto x@insl
	decfsz {PP2},f
	goto xi@st
	call x@ingb
	skpnc
	goto x@insl
	call x@nr
	movwf {PP1H}
	call x@nr
	movwf {PP1}
	call x@ingb
	skpnc
	bsf {PP1},4
	call x@zn
	movfw {PP1}
	setc
	goto i@nt
x@ingb call x@zn
	movlw 250
	call dl@us
	movfw {GEN}
	movwf {FSR}
	{bank}
	movfw {GENH}
	bsf {FSR},7
	iorwf {INDF},f
	bcf {FSR},7
	andwf {INDF},w
	xorwf {GENH},w
	addlw 255
	return
x@nr movlw 4
	movwf {PP2H}
xn@lp call x@ingb
	rrf {PP2},f
	call x@zn
	decfsz {PP2H},f
	goto xn@lp
	swapf {PP2},w)";

// Each burst half cycle holds three bursts of 1000 microseconds, 2778 microseconds apart (one for
// each phase of a three-phase supply), all inside the half cycle of 8333 microseconds.
constexpr std::string_view kXoutHead = R"(x@out2 movlw 2
x@out movwf {PP2}
	movfw {GEN}
	movwf {FSR}
	{bankclear}
	comf {GENH},w
	andwf {INDF},f
	bsf {FSR},7
	andwf {INDF},f
	bcf {FSR},7
	movlw 6
	movwf {PP2H}
xo@6 call x@zn
	decfsz {PP2H},f
	goto xo@6
x@otst call x@ot1
	call x@ot1
	call x@ot1
	call x@zn
	movfw {PP5H})";

constexpr std::string_view kXoutHouseBits = R"(	movwf {PP3}
	movlw 4
	movwf {PP2H}
xo@h rrf {PP3},f
	call x@ots
	decfsz {PP2H},f
	goto xo@h
	movfw {PP5})";

constexpr std::string_view kXoutTail = R"(	movwf {PP3}
	movlw 5
	movwf {PP2H}
xo@k rrf {PP3},f
	call x@ots
	decfsz {PP2H},f
	goto xo@k
	decfsz {PP2},f
	goto x@otst
	goto i@nt
x@ots skpc
	goto xo@0
	call x@ot1
	goto x@zn
xo@0 call x@zn
x@ot1 call x@zn
	movfw {GEN}
	movwf {FSR}
	{bank}
	movlw 3
	movwf {PP3H}
xo@b movfw {GENH}
	iorwf {INDF},f
	movlw 3
	movwf {PP0H}
	movlw 232
	call dlus@w
	comf {GENH},w
	andwf {INDF},f
	decfsz {PP3H},f
	goto xo@g
	return
xo@g movlw 6
	movwf {PP0H}
	movlw 242
	call dlus@w
	goto xo@b)";

// Returns at the next level change of the zero-crossing pin, which it makes an input.
constexpr std::string_view kZeroCross = R"(x@zn movfw {GEN2}
	movwf {FSR}
	{bank2}
	movfw {GEN2H}
	bsf {FSR},7
	iorwf {INDF},f
	bcf {FSR},7
	andwf {INDF},w
	movwf {PP0}
xz@w {fill}
	movfw {GEN2H}
	andwf {INDF},w
	xorwf {PP0},w
	skpnz
	goto xz@w
	return)";

void WriteXin(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedDelayus);
    Request(f, &LR::NeedZeroCross);
    WriteCode(f, WithPinBanks(f, kXin));
    if (f.c.set.XinTranslate) WriteCode(f, libtext::kXinTranslate);
    WriteCode(f, libtext::kXinEnd);
}

void WriteXout(LibraryFile14& f) {
    const bool translate = f.c.set.XoutTranslate;
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedDelayus);
    Request(f, &LR::NeedZeroCross);
    if (translate) Request(f, &LR::NeedXOtlt);
    WriteCode(f, WithPinBanks(f, kXoutHead));
    if (translate) WriteCode(f, "\tcall x@otlt");
    WriteCode(f, kXoutHouseBits);
    if (translate) WriteCode(f, libtext::kXoutTranslateKey);
    WriteCode(f, WithPinBanks(f, kXoutTail));
}

void WriteXoutTranslate(LibraryFile14& f) { WriteCode(f, libtext::kXoutTranslate); }

void WriteZeroCross(LibraryFile14& f) { WriteCode(f, WithPinBanks(f, kZeroCross)); }

constexpr RoutineBlock kPowerLineBlocks[] = {
    {"x@in", &LR::NeedXinNoTimeout, WriteXin},
    {"x@out", &LR::NeedXout, WriteXout},
    {"x@otlt", &LR::NeedXOtlt, WriteXoutTranslate},
    {"x@zn", &LR::NeedZeroCross, WriteZeroCross},
};

} // namespace

std::span<const RoutineBlock> PowerLineBlocks() { return kPowerLineBlocks; }

} // namespace lib14
