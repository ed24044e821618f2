// Bit reversal (r@bs32, r@bs), absolute value (abs@w32, ab@s, abs@w), negation (n@gt32, n@gt, i@pp0),
// DCD (dc@d), NCD (nc@d, ncd@w), MAX and MIN (max@b ... max@min), the square root (sq@r, sqr@w) and the
// shifts by a count in W (ll@sll, ll@slr, l@sh, r@sh).
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// W counts the bits: adding 255 leaves the carry set while the count was not 0. Each pass rotates the
// value's lowest bit out to the right and into the result from the right. The carry is cleared before
// the value turns, so that a count beyond the value's width brings in zeros, not the count's carry.
constexpr std::string_view kReverse32 = R"(r@bs32 clrf {PP0}
	clrf {PP0H}
	clrf {PP0HH}
	clrf {PP0HHH}
	goto $ + 10
	clrc
	rrf {PP2HHH},f
	rrf {PP2HH},f
	rrf {PP2H},f
	rrf {PP2},f
	rlf {PP0},f
	rlf {PP0H},f
	rlf {PP0HH},f
	rlf {PP0HHH},f
	addlw 255
	skpnc
	goto $ - 11
	movfw {PP0}
	goto i@nt)";

constexpr std::string_view kReverse = R"(r@bs clrf {PP1}
	clrf {PP1H}
	goto $ + 6
	clrc
	rrf {PP0H},f
	rrf {PP0},f
	rlf {PP1},f
	rlf {PP1H},f
	addlw 255
	skpnc
	goto $ - 7
	movfw {PP1H}
	movwf {PP0H}
	movfw {PP1}
	movwf {PP0}
	goto i@nt)";

constexpr std::string_view kAbs32 = R"(abs@w32 movwf {PP0}
abs@p32 btfsc {PP0HHH},7
	call n@gt32
	movfw {PP0}
	goto i@nt)";

// A byte is widened with its sign, so that the word routine leaves its magnitude with a high byte
// of 0.
constexpr std::string_view kAbsByte = R"(ab@s movwf {PP0}
	clrf {PP0H}
	btfsc {PP0},7
	decf {PP0H},f
	goto abs@p)";

constexpr std::string_view kAbsWord = R"(abs@w movwf {PP0}
abs@p btfsc {PP0H},7
	call n@gt
	movfw {PP0}
	goto i@nt)";

// The complement plus one; Incf sets only Z here, so the zero of each byte carries into the next.
constexpr std::string_view kNegate32 = R"(n@gt32 comf {PP0},f
	comf {PP0H},f
	comf {PP0HH},f
	comf {PP0HHH},f
	incf {PP0},f
	skpnz
	incf {PP0H},f
	skpnz
	incf {PP0HH},f
	skpnz
	incf {PP0HHH},f
	return)";

constexpr std::string_view kNegate = R"(n@gt comf {PP0},f
	comf {PP0H},f)";

constexpr std::string_view kIncrementPp0 = R"(i@pp0 incf {PP0},f
	skpnz
	incf {PP0H},f
	return)";

// The mask of the bit number's low three bits goes to the low byte for 0 to 7, the high byte for 8
// to 15; from 16 on the bit has left the word and the result is 0.
constexpr std::string_view kDcd = R"(dc@d movwf {PP4}
	clrf {PP0}
	clrf {PP0H}
	andlw 240
	skpz
	goto dcd@out
	call c@bt
	btfss {PP4},3
	movwf {PP0}
	btfsc {PP4},3
	movwf {PP0H}
dcd@out movfw {PP0}
	goto i@nt)";

constexpr std::string_view kNcdByte = "nc@d clrf {PP0H}";

// W counts down from 17 while the value moves left, taking in the carry of the count's decrement,
// until a 1 leaves the top: W is then the position of the highest set bit, 0 for a zero value.
constexpr std::string_view kNcdWord = R"(ncd@w movwf {PP0}
ncd@p movlw 17
	addlw (256 -1)
	rlf {PP0},f
	rlf {PP0H},f
	skpc
	goto $ - 4
	movwf {PP0}
	goto i@nt)";

constexpr std::string_view kMaxByte = "max@b clrf {PP0H}";
constexpr std::string_view kMaxWord = "max@w clrf {PP1H}";
constexpr std::string_view kMax = "ma@x call t@lt";
constexpr std::string_view kMinByte = "min@b clrf {PP0H}";
constexpr std::string_view kMinWord = "min@w clrf {PP1H}";
constexpr std::string_view kMin = "mi@n call t@gt";

// The comparison leaves the right value in PP1:PP1H and Z clear when it must replace the left one.
constexpr std::string_view kMaxMin = R"(max@min skpnz
	goto $ + 5
	movfw {PP1H}
	movwf {PP0H}
	movfw {PP1}
	movwf {PP0}
	movfw {PP0}
	return)";

constexpr std::string_view kSqrByte = "sq@r clrf {PP0H}";

constexpr std::string_view kSqrHead = R"(sqr@w movwf {PP0}
sqr@p clrf {PP1}
	clrf {PP1H}
	clrf {PP2}
	clrf {PP2H})";

// Eight passes, each bringing two bits of the value into the remainder PP2:PP2H and a trial 1 into
// PP1:PP1H (twice the root so far); the trial value is kept when the remainder covers it.
constexpr std::string_view kSqrLoop = R"(	movlw 8
	movwf {PP3}
	setc
	rlf {PP1},f
	rlf {PP1H},f
	rlf {PP0},f
	rlf {PP0H},f
	rlf {PP2},f
	rlf {PP2H},f
	rlf {PP0},f
	rlf {PP0H},f
	rlf {PP2},f
	rlf {PP2H},f
	movfw {PP1}
	subwf {PP2},w
	movfw {PP1H}
	skpc
	incfsz {PP1H},w
	subwf {PP2H},w
	skpc
	goto $ + 8
	movwf {PP2H}
	movfw {PP1}
	subwf {PP2},f
	incf {PP1},f
	skpnz
	incf {PP1H},f
	goto $ + 5
	movlw 1
	subwf {PP1},f
	skpc
	subwf {PP1H},f
	decfsz {PP3},f
	goto $ - 31
	rrf {PP1H},w
	rrf {PP1},w
	goto i@nt)";

// The count is tested for 0 before every pass (Incf then Decf sets Z from it); the jump back lands
// on the Decf.
constexpr std::string_view kShift32Test = R"(	movwf {PP4}
	incf {PP4},f
	decf {PP4},f
	btfsc {STATUS},2
	goto i@nt
	clrc
)";

constexpr std::string_view kRotateLeft32 = "\trlf {PP2},f\n\trlf {PP2H},f\n\trlf {PP2HH},f\n\trlf {PP2HHH},f\n";
constexpr std::string_view kRotateRight32 = "\trrf {PP2HHH},f\n\trrf {PP2HH},f\n\trrf {PP2H},f\n\trrf {PP2},f\n";

// The entry stands after the loop body: W counts down by adding 255, the carry set while it was not 0.
constexpr std::string_view kLeftShift = R"(	clrc
	rlf {PP0},f
	rlf {PP0H},f
l@sh addlw 255
	skpnc
	goto $ - 5
	movfw {PP0}
	goto i@nt)";

constexpr std::string_view kRightShift = R"(	clrc
	rrf {PP0H},f
	rrf {PP0},f
r@sh addlw 255
	skpnc
	goto $ - 5
	movfw {PP0}
	goto i@nt)";

void WriteExiting(LibraryFile14& f, std::string_view text) {
    Request(f, &LR::NeedFin);
    WriteCode(f, text);
}

void WriteReverse32(LibraryFile14& f) { WriteExiting(f, kReverse32); }
void WriteReverse(LibraryFile14& f) { WriteExiting(f, kReverse); }

void WriteAbs32(LibraryFile14& f) {
    Request(f, &LR::NeedNegate32);
    WriteExiting(f, kAbs32);
}

void WriteAbsByte(LibraryFile14& f) {
    Request(f, &LR::NeedAbsW);
    WriteCode(f, kAbsByte);
}

void WriteAbsWord(LibraryFile14& f) {
    Request(f, &LR::NeedNegate);
    WriteExiting(f, kAbsWord);
}

void WriteNegate32(LibraryFile14& f) { WriteCode(f, kNegate32); }

// n@gt falls into i@pp0.
void WriteNegate(LibraryFile14& f) {
    Request(f, &LR::NeedIPp0);
    WriteCode(f, kNegate);
}

void WriteIncrementPp0(LibraryFile14& f) { WriteCode(f, kIncrementPp0); }

void WriteDcd(LibraryFile14& f) { WriteExiting(f, kDcd); }

void WriteNcdByte(LibraryFile14& f) {
    Request(f, &LR::NeedNcdW);
    WriteCode(f, kNcdByte);
}

void WriteNcdWord(LibraryFile14& f) { WriteExiting(f, kNcdWord); }

void WriteMaxByte(LibraryFile14& f) {
    Request(f, &LR::NeedMaxW);
    WriteCode(f, kMaxByte);
}

void WriteMaxWord(LibraryFile14& f) {
    Request(f, &LR::NeedMax);
    WriteCode(f, kMaxWord);
}

// ma@x falls into max@min unless the MIN entries stand between them.
void WriteMax(LibraryFile14& f) {
    LibraryRequests& need = f.c.need;
    Request(f, &LR::NeedMaxMin);
    WriteCode(f, kMax);
    if (!need.NeedMinB && !need.NeedMinW && !need.NeedMin) return;
    need.NeedMaxMinJoin = true;
    WriteCode(f, "\tgoto max@min");
}

void WriteMinByte(LibraryFile14& f) {
    Request(f, &LR::NeedMinW);
    WriteCode(f, kMinByte);
}

void WriteMinWord(LibraryFile14& f) {
    Request(f, &LR::NeedMin);
    WriteCode(f, kMinWord);
}

void WriteMin(LibraryFile14& f) {
    Request(f, &LR::NeedMaxMin);
    WriteCode(f, kMin);
}

void WriteMaxMin(LibraryFile14& f) { WriteCode(f, kMaxMin); }

void WriteSqrByte(LibraryFile14& f) {
    Request(f, &LR::NeedSqrl);
    WriteCode(f, kSqrByte);
}

void WriteSqrWord(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, kSqrHead);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, kSqrLoop);
}

void WriteShift32(LibraryFile14& f, std::string_view label, std::string_view rotations) {
    Request(f, &LR::NeedFin);
    WriteCode(f, label);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, std::string(kShift32Test) + std::string(rotations) + "\tgoto $ - 8");
}

void WriteLeftShift32(LibraryFile14& f) { WriteShift32(f, "ll@sll", kRotateLeft32); }
void WriteRightShift32(LibraryFile14& f) { WriteShift32(f, "ll@slr", kRotateRight32); }
void WriteLeftShift(LibraryFile14& f) { WriteExiting(f, kLeftShift); }
void WriteRightShift(LibraryFile14& f) { WriteExiting(f, kRightShift); }

constexpr RoutineBlock kSignShiftBlocks[] = {
    {"r@bs32", &LR::NeedReverse32, WriteReverse32},
    {"r@bs", &LR::NeedReverse, WriteReverse},
    {"abs@w32", &LR::NeedAbs32, WriteAbs32},
    {"ab@s", &LR::NeedAbs, WriteAbsByte},
    {"abs@w", &LR::NeedAbsW, WriteAbsWord},
    {"n@gt32", &LR::NeedNegate32, WriteNegate32},
    {"n@gt", &LR::NeedNegate, WriteNegate},
    {"i@pp0", &LR::NeedIPp0, WriteIncrementPp0},
    {"dc@d", &LR::NeedDcd, WriteDcd},
    {"nc@d", &LR::NeedNcd, WriteNcdByte},
    {"ncd@w", &LR::NeedNcdW, WriteNcdWord},
    {"max@b", &LR::NeedMaxB, WriteMaxByte},
    {"max@w", &LR::NeedMaxW, WriteMaxWord},
    {"ma@x", &LR::NeedMax, WriteMax},
    {"min@b", &LR::NeedMinB, WriteMinByte},
    {"min@w", &LR::NeedMinW, WriteMinWord},
    {"mi@n", &LR::NeedMin, WriteMin},
    {"max@min", &LR::NeedMaxMin, WriteMaxMin},
    {"sq@r", &LR::NeedSqR, WriteSqrByte},
    {"sqr@w", &LR::NeedSqrl, WriteSqrWord},
    {"ll@sll", &LR::NeedLeftshift32, WriteLeftShift32},
    {"ll@slr", &LR::NeedRightshift32, WriteRightShift32},
    {"l@sh", &LR::NeedLeftshift, WriteLeftShift},
    {"r@sh", &LR::NeedRightshift, WriteRightShift},
};

} // namespace

std::span<const RoutineBlock> SignShiftBlocks() { return kSignShiftBlocks; }

} // namespace lib14
