// Unsigned comparisons (t@eb ... t@lt and the shared test t@st), the bit-array access a@bit and
// c2@fb, the bit-number mask c@bt, and DCD (dc@d) and NCD (nc@d, ncd@w, ncd@p).
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

// ---- comparisons -------------------------------------------------------------------------------------

// The byte entry makes the left byte a word and falls into the word-byte entry, which makes the right
// byte a word and falls into the word entry; that one hands t@st the mask of the outcomes (1 greater,
// 2 equal, 4 less) for which the condition holds.
struct Comparison {
    std::string_view stem; // t@e, t@ge ...
    std::string_view mask;
};

constexpr Comparison kEqual{"t@e", "2"}, kGreaterOrEqual{"t@ge", "3"}, kGreater{"t@gt", "1"}, kLessOrEqual{"t@le", "6"}, kLess{"t@lt", "4"};

template <const Comparison& K, RequestFlag Next>
void WriteByteEntry(LibraryFile18& f) {
    Request(f, Next);
    WriteCode(f, "{stem}b clrf {PP0H}", {{"stem", std::string(K.stem)}});
}

template <const Comparison& K, RequestFlag Next>
void WriteWordByteEntry(LibraryFile18& f) {
    Request(f, Next);
    WriteCode(f, "{stem}w clrf {PP1H}", {{"stem", std::string(K.stem)}});
}

template <const Comparison& K>
void WriteWordEntry(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedTSt);
    WriteCode(f, "{stem} movwf {PP1}\n\tmovlw {mask}\n\tbra t@st", {{"stem", std::string(K.stem)}, {"mask", std::string(K.mask)}});
}

// Subtracting the high bytes decides unless they are equal; then the low bytes do. W becomes the
// outcome's code (movlw leaves the flags of the subtraction), which the condition's mask keeps (W = 1, zero flag clear) or drops (W = 0, zero
// flag set).
constexpr std::string_view kTest = R"(t@st movwf {GPR}
	movfw {PP1H}
	subwf {PP0H},w
	bnz cn@eq
	movfw {PP1}
	subwf {PP0},w
cn@eq movlw 4
	skpnc
	movlw 1
	skpnz
	movlw 2
	andwf {GPR},w
	skpz
	movlw 1
	goto i@nt)";

void WriteTest(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kTest);
}

using LR = LibraryRequests;

constexpr RoutineBlock kComparisonBlocks[] = {
    {"t@eb", &LR::NeedTEb, WriteByteEntry<kEqual, &LR::NeedTEw>},
    {"t@ew", &LR::NeedTEw, WriteWordByteEntry<kEqual, &LR::NeedTE>},
    {"t@e", &LR::NeedTE, WriteWordEntry<kEqual>},
    {"t@geb", &LR::NeedTGeb, WriteByteEntry<kGreaterOrEqual, &LR::NeedTGew>},
    {"t@gew", &LR::NeedTGew, WriteWordByteEntry<kGreaterOrEqual, &LR::NeedTGe>},
    {"t@ge", &LR::NeedTGe, WriteWordEntry<kGreaterOrEqual>},
    {"t@gtb", &LR::NeedTGtb, WriteByteEntry<kGreater, &LR::NeedTGtw>},
    {"t@gtw", &LR::NeedTGtw, WriteWordByteEntry<kGreater, &LR::NeedTGt>},
    {"t@gt", &LR::NeedTGt, WriteWordEntry<kGreater>},
    {"t@leb", &LR::NeedTLeb, WriteByteEntry<kLessOrEqual, &LR::NeedTLew>},
    {"t@lew", &LR::NeedTLew, WriteWordByteEntry<kLessOrEqual, &LR::NeedTLe>},
    {"t@le", &LR::NeedTLe, WriteWordEntry<kLessOrEqual>},
    {"t@ltb", &LR::NeedTLtb, WriteByteEntry<kLess, &LR::NeedTLtw>},
    {"t@ltw", &LR::NeedTLtw, WriteWordByteEntry<kLess, &LR::NeedTLt>},
    {"t@lt", &LR::NeedTLt, WriteWordEntry<kLess>},
    {"t@st", &LR::NeedTSt, WriteTest},
};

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

// The mask goes to the low byte for bit numbers 0 to 7, to the high byte for 8 to 15.
constexpr std::string_view kDcd = R"(dc@d movwf {PP4}
	call c@bt
	clrf {PP0}
	clrf {PP0H}
	btfss {PP4},3
	movwf {PP0}
	btfsc {PP4},3
	movwf {PP0H}
	movfw {PP0}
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

std::span<const RoutineBlock> ComparisonBlocks() { return kComparisonBlocks; }
std::span<const RoutineBlock> BitArrayBlocks() { return kBitArrayBlocks; }
std::span<const RoutineBlock> BitMaskBlocks() { return kBitMaskBlocks; }
std::span<const RoutineBlock> DcdNcdBlocks() { return kDcdNcdBlocks; }

} // namespace lib18
