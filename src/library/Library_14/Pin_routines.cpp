// Pin numbers and bit numbers turned into bit masks: c@bt.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// 1 << (PP4 AND 7) from a table of retlw. The table may stand across a 256-word boundary, so the
// carry of the low-byte addition goes into PCLATH before the jump.
constexpr std::string_view kBitMask = R"(c@bt movlw high c@tbl
	movwf {PCLATH}
	movfw {PP4}
	andlw 7
	addlw low c@tbl
	skpnc
	incf {PCLATH},f
	movwf {PCL}
c@tbl retlw 1
	retlw 2
	retlw 4
	retlw 8
	retlw 16
	retlw 32
	retlw 64
	retlw 128)";

void WriteBitMask(LibraryFile14& f) { WriteCode(f, kBitMask); }

constexpr RoutineBlock kPinBlocks[] = {
    {"c@bt", &LibraryRequests::NeedConvBit, WriteBitMask},
};

} // namespace

std::span<const RoutineBlock> PinBlocks() { return kPinBlocks; }

} // namespace lib14
