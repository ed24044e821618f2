// Comparison, bit and address routines for 12-bit cores: the unsigned comparisons behind the relational
// operators (and MIN and MAX), one bit of a bit array read (a@bit) and written (c2@fb), the address of
// an array element across RAM banks (find@address), the bit-to-mask table c@bt, DCD (dc@d), NCD (nc@d,
// ncd@w) and the jump to a computed address in any code page (v@g).
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

// Each condition has three entries that fall into each other: a byte left operand (its high byte
// cleared), a byte right operand, and two words; the word entry hands the condition's mask to t@st.
// The masks select from the outcome codes 1 (left greater), 2 (equal) and 4 (left less).
struct Condition {
    std::string_view name;
    RequestFlag byteEntry, wordByteEntry, wordEntry;
    int mask;
};
constexpr Condition kConditions[] = {
    {"e", &LR::NeedTEb, &LR::NeedTEw, &LR::NeedTE, 2},    {"ge", &LR::NeedTGeb, &LR::NeedTGew, &LR::NeedTGe, 3},
    {"gt", &LR::NeedTGtb, &LR::NeedTGtw, &LR::NeedTGt, 1}, {"le", &LR::NeedTLeb, &LR::NeedTLew, &LR::NeedTLe, 6},
    {"lt", &LR::NeedTLtb, &LR::NeedTLtw, &LR::NeedTLt, 4},
};

template <size_t k>
void WriteByteEntry(LibraryFile& f) {
    Request(f, kConditions[k].wordByteEntry);
    WriteCode(f, "t@{c}b clrf {PP0H}", {{"c", std::string(kConditions[k].name)}});
}

template <size_t k>
void WriteWordByteEntry(LibraryFile& f) {
    Request(f, kConditions[k].wordEntry);
    WriteCode(f, "t@{c}w clrf {PP1H}", {{"c", std::string(kConditions[k].name)}});
}

template <size_t k>
void WriteWordEntry(LibraryFile& f) {
    Request(f, &LR::NeedTSt);
    WriteCode(f, "t@{c} movwf {PP1}\n\tmovlw {mask}\n\tgoto t@st",
              {{"c", std::string(kConditions[k].name)}, {"mask", std::to_string(kConditions[k].mask)}});
}

// MIN compares through t@gt and MAX through t@lt.
void CloseMin(LibraryFile& f) { Request(f, &LR::NeedTGt); }
void CloseMax(LibraryFile& f) { Request(f, &LR::NeedTLt); }

// The high bytes decide unless they are equal; W becomes the outcome code, ANDed with the mask: the
// zero flag is clear when the condition holds. i@nt returns W = 0 with the flags as they are.
constexpr std::string_view kCompare = R"(t@st movwf {PP4}
	movfw {PP1H}
	subwf {PP0H},w
	skpz
	goto $ + 3
	movfw {PP1}
	subwf {PP0},w
	movlw 4
	skpnc
	movlw 1
	skpnz
	movlw 2
	andwf {PP4},w
	skpz
	movlw 1
	goto i@nt)";

void WriteCompare(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, kCompare);
}

constexpr RoutineBlock kComparisonBlocks[] = {
    {"t@eb", &LR::NeedTEb, WriteByteEntry<0>},     {"t@ew", &LR::NeedTEw, WriteWordByteEntry<0>},
    {"t@e", &LR::NeedTE, WriteWordEntry<0>},       {"t@geb", &LR::NeedTGeb, WriteByteEntry<1>},
    {"t@gew", &LR::NeedTGew, WriteWordByteEntry<1>}, {"t@ge", &LR::NeedTGe, WriteWordEntry<1>},
    {"MIN's t@gt", &LR::NeedMin, CloseMin},        {"t@gtb", &LR::NeedTGtb, WriteByteEntry<2>},
    {"t@gtw", &LR::NeedTGtw, WriteWordByteEntry<2>}, {"t@gt", &LR::NeedTGt, WriteWordEntry<2>},
    {"t@leb", &LR::NeedTLeb, WriteByteEntry<3>},   {"t@lew", &LR::NeedTLew, WriteWordByteEntry<3>},
    {"t@le", &LR::NeedTLe, WriteWordEntry<3>},     {"MAX's t@lt", &LR::NeedMax, CloseMax},
    {"t@ltb", &LR::NeedTLtb, WriteByteEntry<4>},   {"t@ltw", &LR::NeedTLtw, WriteWordByteEntry<4>},
    {"t@lt", &LR::NeedTLt, WriteWordEntry<4>},     {"t@st", &LR::NeedTSt, WriteCompare},
};

// The byte holding bit W of the array at PP0 is PP0 + W / 8 (three rotations; the mask drops what the
// carry brought in). Its address stays in PP0, since i@nt clears the bank bits of FSR.
constexpr std::string_view kReadArrayBit = R"(a@bit movwf {PP4}
	movwf {PP0H}
	rrf {PP0H},f
	rrf {PP0H},f
	rrf {PP0H},w
	andlw 31
	addwf {PP0},w
	movwf {PP0}
	movwf {FSR}
	call c@bt
	movwf {PP4}
	andwf {INDF},w
	goto i@nt)";

// W is the mask when the carry is set, 0 when clear; (W XOR byte) AND mask, XORed into the byte,
// gives the bit the carry's value and leaves the others.
constexpr std::string_view kWriteArrayBit = R"(c2@fb movfw {PP0}
	movwf {FSR}
	movfw {PP4}
	btfss {STATUS},C
	clrw
	xorwf {INDF},w
	andwf {PP4},w
	xorwf {INDF},f
	goto i@nt)";

void WriteReadArrayBit(LibraryFile& f) {
    Request(f, &LR::NeedConvBit);
    Request(f, &LR::NeedFin);
    WriteCode(f, kReadArrayBit);
}

void WriteWriteArrayBit(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, kWriteArrayBit);
}

// find@address turns the linear address base + index (the general-purpose RAM of the banks numbered
// without the gaps between them) into the element's RAM address in PP4 and FSR, bank bits included:
// 16 is added once for each bank limit (32, 64, 96) that the address has reached, each step testing
// the address the step before left. Only PP4, which the registration keeps below address 16 where
// every bank reaches it, is touched, so the routine runs whatever bank is selected.
// find@addressw doubles a WORD index first. find@next steps PP4 and FSR from a WORD element's low
// byte to its high byte: the next address, except that after the last byte of a bank (the low five
// bits wrap to 0) the next bank's general-purpose RAM starts 16 higher.
constexpr std::string_view kFindNext = R"(find@next incf {PP4},f
	movlw 31
	andwf {PP4},w
	movlw 16
	btfsc {STATUS},2
	addwf {PP4},f
	goto fa@ext)";

void WriteFindAddress(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    if (f.c.need.NeedFindAddressW) {
        WriteCode(f, kFindNext);
        WriteCode(f, "find@addressw bcf {STATUS},0\n\trlf {PP4},f");
    }
    WriteCode(f, "find@address\n\taddwf {PP4},f");
    const uint32_t banks = f.c.device.RamBankCount;
    for (uint32_t limit = 32; limit < 32 * banks && limit <= 96; limit += 32)
        WriteCode(f, "\tmovlw {limit}\n\tsubwf {PP4},w\n\tbtfss {STATUS},0\n\tgoto $ + 3\n\tmovlw 16\n\taddwf {PP4},f",
                  {{"limit", std::to_string(limit)}});
    WriteCode(f, "fa@ext movfw {PP4}\n\tmovwf {FSR}\n\tretlw 0");
}

constexpr RoutineBlock kBitArrayBlocks[] = {
    {"a@bit", &LR::NeedABit, WriteReadArrayBit},
    {"c2@fb", &LR::NeedC2Fb, WriteWriteArrayBit},
    {"find@address", &LR::NeedFindAddress, WriteFindAddress},
};

// 2 to the power W (bits 0 to 3): the mask of the low three bits goes to the low or the high byte;
// from 16 on the bit has left the word and the result is 0.
constexpr std::string_view kDcd = R"(dc@d movwf {PP4}
	clrf {PP0}
	clrf {PP0H}
	andlw 240
	btfss {STATUS},Z
	goto i@nt
	call c@bt
	btfss {PP4},3
	movwf {PP0}
	btfsc {PP4},3
	movwf {PP0H}
	goto i@nt)";

// The count starts at 17 and each pass adds 255 (no destination: the register itself); the carry of
// that addition, set while the count was not yet 0, is rotated into the value until a 1 leaves its
// top. The count is then the position of the highest set bit, 1 to 16, or 0 for a zero value.
constexpr std::string_view kNcd = R"(ncd@w movwf {PP0}
ncd@p movlw 17
	movwf {PP1}
	movlw (256 -1)
	addwf {PP1}
	rlf {PP0},f
	rlf {PP0H},f
	skpc
	goto $ - 4
	movfw {PP1}
	movwf {PP0}
	goto i@nt)";

void WriteDcd(LibraryFile& f) {
    Request(f, &LR::NeedConvBit);
    Request(f, &LR::NeedFin);
    WriteCode(f, kDcd);
}

void WriteNcdByte(LibraryFile& f) {
    Request(f, &LR::NeedNcdW);
    WriteCode(f, "nc@d clrf {PP0H}");
}

void WriteNcd(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, kNcd);
}

constexpr RoutineBlock kBitCountBlocks[] = {
    {"dc@d", &LR::NeedDcd, WriteDcd},
    {"nc@d", &LR::NeedNcd, WriteNcdByte},
    {"ncd@w", &LR::NeedNcdW, WriteNcd},
};

// Clearing STATUS selects code page 0 for the computed jump into the table, which lies in the first
// 256 words with the rest of the library.
constexpr std::string_view kBitTable = R"(c@bt clrf {STATUS}
	movfw {PP4}
	andlw 7
	addwf {PCL},f
c@tbl retlw 1
	retlw 2
	retlw 4
	retlw 8
	retlw 16
	retlw 32
	retlw 64
	retlw 128)";

void WriteBitTable(LibraryFile& f) { WriteCode(f, kBitTable); }

constexpr RoutineBlock kBitTableBlocks[] = {
    {"c@bt", &LR::NeedConvBit, WriteBitTable},
};

// W holds the target's page bits for STATUS (its address shifted right by 4, ANDed with 96), PP4 its
// low address byte; writing PCL makes the jump.
constexpr std::string_view kComputedJump = R"(v@g movwf {STATUS}
	movfw {PP4}
	movwf {PCL})";

void WriteComputedJump(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, kComputedJump);
}

constexpr RoutineBlock kJumpBlocks[] = {
    {"v@g", &LR::NeedVG, WriteComputedJump},
};

} // namespace

std::span<const RoutineBlock> ComparisonBlocks() { return kComparisonBlocks; }
std::span<const RoutineBlock> BitArrayBlocks() { return kBitArrayBlocks; }
std::span<const RoutineBlock> BitCountBlocks() { return kBitCountBlocks; }
std::span<const RoutineBlock> BitTableBlocks() { return kBitTableBlocks; }
std::span<const RoutineBlock> JumpBlocks() { return kJumpBlocks; }

} // namespace lib12
