// The bit-array access a@bit and c2@fb, the bit-number mask c@bt, and DCD (dc@d) and NCD (nc@d,
// ncd@w, ncd@p).
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

// ---- bit arrays ----------------------------------------------------------------------------------------

// FSR0 points at the array and W holds the bit index, its ninth bit in the carry: the byte offset
// (carry * 256 + W) / 8 is added to FSR0, its carry going into FSR0H so that an array across a
// 256-byte boundary of RAM is addressed right, and the low three bits of the index, still in PP4,
// give the mask.
constexpr std::string_view kBitAddress = R"(a@bit movwf {PP4}
	andlw 248
	rrcf {WREG},f
	rrcf {WREG},f
	rrcf {WREG},f
	addwf {FSR0L},f
	clrf {WREG}
	addwfc {FSR0H},f
	call c@bt
	movwf {PP4}
	andwf {INDF0},w
	return)";

// W is the mask when the carry is set, 0 when clear; (W XOR byte) AND mask, XORed into the byte, gives
// the selected bit the carry's value and leaves the others.
constexpr std::string_view kCarryToBit = R"(c2@fb movfw {PP4}
	skpc
	clrf WREG
	xorwf {INDF0},w
	andwf {PP4},w
	xorwf {INDF0},f
	goto i@nt)";

void WriteBitAddress(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedConvBit);
    WriteCode(f, kBitAddress);
}

void WriteCarryToBit(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kCarryToBit);
}

constexpr RoutineBlock kBitArrayBlocks[] = {
    {"a@bit", &LR::NeedABit, WriteBitAddress},
    {"c2@fb", &LR::NeedC2Fb, WriteCarryToBit},
};

// ---- masks, DCD and NCD ----------------------------------------------------------------------------

// W = 1 shifted left by the low three bits of PP4: 1 or 4 by bit 1, doubled by bit 0, moved to the
// high nibble by bit 2. Computed rather than looked up, so it works wherever in program memory it
// lands and leaves PCLATH alone.
constexpr std::string_view kBitMask = R"(c@bt movlw 1
	btfsc {PP4},1
	movlw 4
	btfsc {PP4},0
	rlncf {WREG},w
	btfsc {PP4},2
	swapf {WREG},w
	return)";

// The mask goes to the low byte for bit numbers 0 to 7, to the high byte for 8 to 15; from 16 on
// the bit has left the word and the result is 0.
constexpr std::string_view kDcd = R"(dc@d movwf {PP4}
	clrf {PP0}
	clrf {PP0H}
	andlw 240
	bnz dcd@out
	call c@bt
	btfss {PP4},3
	movwf {PP0}
	btfsc {PP4},3
	movwf {PP0H}
dcd@out movfw {PP0}
	bra i@nt)";

// W counts down from 16 while the value moves left, taking in the carry of the count's decrement
// (1 until the count passes 0), until a 1 leaves the top: the count is then the position of the
// highest set bit, 0 for a zero value.
constexpr std::string_view kNcdByte = R"(nc@d clrf {PP0H})";

constexpr std::string_view kNcdWord = R"(ncd@w movwf {PP0}
ncd@p movlw 17
nc@lp addlw (256 -1)
	rlcf {PP0},f
	rlcf {PP0H},f
	bnc nc@lp
	movwf {PP0}
	bra i@nt)";

void WriteBitMask(LibraryFile18& f) { WriteCode(f, kBitMask); }

void WriteDcd(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedConvBit);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kDcd);
}

void WriteNcdByte(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedNcdW);
    WriteCode(f, kNcdByte);
}

void WriteNcdWord(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kNcdWord);
}

constexpr RoutineBlock kBitMaskBlocks[] = {
    {"c@bt", &LR::NeedConvBit, WriteBitMask},
};

constexpr RoutineBlock kDcdNcdBlocks[] = {
    {"dc@d", &LR::NeedDcd, WriteDcd},
    {"nc@d", &LR::NeedNcd, WriteNcdByte},
    {"ncd@w", &LR::NeedNcdW, WriteNcdWord},
};

} // namespace

std::span<const RoutineBlock> BitArrayBlocks() { return kBitArrayBlocks; }
std::span<const RoutineBlock> BitMaskBlocks() { return kBitMaskBlocks; }
std::span<const RoutineBlock> DcdNcdBlocks() { return kDcdNcdBlocks; }

} // namespace lib18
