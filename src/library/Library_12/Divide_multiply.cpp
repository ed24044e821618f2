// Unsigned 16-bit division and multiplication for 12-bit cores, which have no ADDLW or SUBLW: the
// decimal-digit picker dig, the 32-by-16 divide dv@32 behind DIV32, the 16-bit divide d@vd, the 16
// by 16 multiply m@py and the 8 by 8 one mul@8x8. Results stay in the work variables; every routine
// returns W = 0.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {


// The value PP0:PP0H is divided by 10 position + 1 times; the last remainder (PP2) is the digit.
// d@b takes any divisor in W with the count preset in PP3H. dig calls d@vd, which returns through
// i@nt: two levels of the hardware stack.
constexpr std::string_view kDigit = R"(dig movwf {PP3H}
	incf {PP3H},f
	movlw 10
d@b movwf {PP1}
	clrf {PP1H}
	call d@vd
	decfsz {PP3H},f
	goto $ - 2
	retlw 0)";

// 32 by 16 bits: dv@32 takes an 8-bit divisor in W, dv@32w its high byte in PP1H as well, dv@32p
// the divisor in PP1:PP1H. The dividend arrives as m@py leaves a product (high word PP0:PP0H, low
// word PP2:PP2H); the words are exchanged through PP3 so that the high word becomes d@vd2's starting
// remainder. dv@32 falls into dv@32w.
constexpr std::string_view kDivide32By8 = R"(dv@32 clrf {PP1H})";

constexpr std::string_view kDivide32By16 = R"(dv@32w movwf {PP1}
dv@32p movfw {PP0}
	movwf {PP3}
	movfw {PP2}
	movwf {PP0}
	movfw {PP3}
	movwf {PP2}
	movfw {PP0H}
	movwf {PP3}
	movfw {PP2H}
	movwf {PP0H}
	movfw {PP3}
	movwf {PP2H}
	goto d@vd2)";

// Restoring division, 16 steps: each moves the dividend's top bit into the remainder PP2:PP2H and
// subtracts the divisor PP1:PP1H, whose low byte's borrow is carried by incrementing the high byte in
// W (skipping the high subtraction when that wraps); the quotient shifts in PP0:PP0H behind the
// dividend. From d@vd2 the remainder starts as the high word of a 32-bit dividend and reaches 17 bits
// when the divisor is above 32768: the bit shifted out of PP2H goes into the new quotient bit, since
// then the divisor fits whatever the subtraction says, and the subtraction's low 16 bits are the new
// remainder. A divisor of 0 gives the quotient 65535 and the dividend as the remainder.
constexpr std::string_view kDivide16 = R"(d@vd clrf {PP2H}
	clrf {PP2}
d@vd2 movlw 16
	movwf {PP3}
dvd@lp rlf {PP0H},w
	rlf {PP2},f
	rlf {PP2H},f
	rlf {PP0},f
	rlf {PP0H},f
	movfw {PP1}
	subwf {PP2},f
	movfw {PP1H}
	skpc
	incfsz {PP1H},w
	subwf {PP2H},f
	skpnc
	bsf {PP0},0
	btfsc {PP0},0
	goto dvd@nx
	movfw {PP1}
	addwf {PP2},f
	movfw {PP1H}
	skpnc
	incfsz {PP1H},w
	addwf {PP2H},f
dvd@nx decfsz {PP3},f
	goto dvd@lp
	goto i@nt)";

// 16 by 16 bits, 16 steps of shift and add: PP3:PP3H (destroyed) times PP1:PP1H; the 32-bit product
// PP0H, PP0, PP2H, PP2 shifts right, taking in the carry of each addition, so that it ends with the
// high word in PP0:PP0H and the low word in PP2:PP2H.
constexpr std::string_view kMultiply16 = R"(m@py movlw 16
	movwf {PP4}
	clrf {PP0H}
	clrf {PP0}
	rrf {PP3H},f
	rrf {PP3},f
	skpc
	goto $ + 7
	movfw {PP1}
	addwf {PP0},f
	movfw {PP1H}
	skpnc
	incfsz {PP1H},w
	addwf {PP0H},f
	rrf {PP0H},f
	rrf {PP0},f
	rrf {PP2H},f
	rrf {PP2},f
	decfsz {PP4},f
	goto $ - 15
	goto i@nt)";

// W times PP1 into PP1H:PP1 in 8 steps of shift and add; the carry the first rotation takes in
// leaves PP1 at the eighth.
constexpr std::string_view kMultiply8 = R"(mul@8x8 clrf {PP1H}
	clrf {PP0}
	bsf {PP0},3
	rrf {PP1},f
mpy@lp1 skpnc
	addwf {PP1H},f
	rrf {PP1H},f
	rrf {PP1},f
	decfsz {PP0},f
	goto mpy@lp1
	goto i@nt)";

void WriteDigit(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedDivide);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kDigit);
}

void WriteDivide32By8(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedDv32w);
    WriteCode(f, kDivide32By8);
}

void WriteDivide32By16(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedDivide);
    WriteCode(f, kDivide32By16);
}

void WriteDivide16(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kDivide16);
}

void WriteMultiply16(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kMultiply16);
}

void WriteMultiply8(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kMultiply8);
}

// dv@32 falls into dv@32w, so the two stand together.
constexpr RoutineBlock kDivideMultiplyBlocks[] = {
    {"dig", &LibraryRequests::NeedDig, WriteDigit},
    {"dv@32", &LibraryRequests::NeedDiv32, WriteDivide32By8},
    {"dv@32w", &LibraryRequests::NeedDv32w, WriteDivide32By16},
    {"d@vd", &LibraryRequests::NeedDivide, WriteDivide16},
    {"d@vd8", &LibraryRequests::NeedDivide8, libtext::WriteByteDivide},
    {"d@vdb", &LibraryRequests::NeedDivideByByte, libtext::WriteWordByByteDivide},
    {"m@py", &LibraryRequests::NeedMultiply, WriteMultiply16},
    {"mul@8x8", &LibraryRequests::NeedMul8x8, WriteMultiply8},
};

} // namespace

std::span<const RoutineBlock> DivideMultiplyBlocks() { return kDivideMultiplyBlocks; }

} // namespace lib12
