// Bit reversal (r@bs32, r@bs), absolute value (abs@w32, ab@s, abs@w), negation (n@gt32, n@gt, i@pp0),
// MAX and MIN (max@b ... max@min), the square roots (sq@r, sqr@w, sqr@32) and the shifts by a count in W
// (ll@sll, ll@slr, l@sh, r@sh). The work variables lie in the access bank, so no routine selects a
// bank.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

// W counts the bits: adding 255 leaves the carry set while the count was not 0. Each pass rotates the
// value's lowest bit out to the right and into the result from the right. The carry is cleared before
// the value turns, so that a count beyond the value's width brings in zeros, not the count's carry.
constexpr std::string_view kReverse32 = R"(r@bs32 clrf {PP0}
	clrf {PP0H}
	clrf {PP0HH}
	clrf {PP0HHH}
	bra rv32@f
rv32@lp bcf {STATUS},0
	rrcf {PP2HHH},f
	rrcf {PP2HH},f
	rrcf {PP2H},f
	rrcf {PP2},f
	rlcf {PP0},f
	rlcf {PP0H},f
	rlcf {PP0HH},f
	rlcf {PP0HHH},f
rv32@f addlw 255
	bc rv32@lp
	movfw {PP0}
	goto i@nt)";

constexpr std::string_view kReverse = R"(r@bs clrf {PP1}
	clrf {PP1H}
	bra rv@f
rv@lp bcf {STATUS},0
	rrcf {PP0H},f
	rrcf {PP0},f
	rlcf {PP1},f
	rlcf {PP1H},f
rv@f addlw 255
	bc rv@lp
	movff {PP1H},{PP0H}
	movfw {PP1}
	movwf {PP0}
	goto i@nt)";

constexpr std::string_view kAbs32 = R"(abs@w32 movwf {PP0}
abs@p32 btfsc {PP0HHH},7
	rcall n@gt32
	movfw {PP0}
	goto i@nt)";

// A byte is widened with its sign, so that the word routine leaves its magnitude with a high byte
// of 0.
constexpr std::string_view kAbsByte = R"(ab@s movwf {PP0}
	clrf {PP0H}
	btfsc {PP0},7
	setf {PP0H}
	bra abs@p)";

constexpr std::string_view kAbsWord = R"(abs@w movwf {PP0}
abs@p btfsc {PP0H},7
	rcall n@gt
	movfw {PP0}
	goto i@nt)";

// The complement plus one; on this core Incf sets the carry when a byte wraps to 0.
constexpr std::string_view kNegate32 = R"(n@gt32 comf {PP0},f
	comf {PP0H},f
	comf {PP0HH},f
	comf {PP0HHH},f
	incf {PP0},f
	skpnc
	incf {PP0H},f
	skpnc
	incf {PP0HH},f
	skpnc
	incf {PP0HHH},f
	return)";

constexpr std::string_view kNegate = R"(n@gt comf {PP0},f
	comf {PP0H},f)";

constexpr std::string_view kIncrementPp0 = R"(i@pp0 incf {PP0},f
	skpnz
	incf {PP0H},f
	return)";

constexpr std::string_view kMaxByte = "max@b clrf {PP0H}";
constexpr std::string_view kMaxWord = "max@w clrf {PP1H}";
constexpr std::string_view kMax = "ma@x call t@lt";
constexpr std::string_view kMinByte = "min@b clrf {PP0H}";
constexpr std::string_view kMinWord = "min@w clrf {PP1H}";
constexpr std::string_view kMin = "mi@n call t@gt";

// The comparison leaves the right value in PP1:PP1H and Z clear when it must replace the left one.
constexpr std::string_view kMaxMin = R"(max@min bz mx@x
	movff {PP1H},{PP0H}
	movff {PP1},{PP0}
mx@x movfw {PP0}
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
sq@lp setc
	rlcf {PP1},f
	rlcf {PP1H},f
	rlcf {PP0},f
	rlcf {PP0H},f
	rlcf {PP2},f
	rlcf {PP2H},f
	rlcf {PP0},f
	rlcf {PP0H},f
	rlcf {PP2},f
	rlcf {PP2H},f
	movfw {PP1}
	subwf {PP2},w
	movfw {PP1H}
	skpc
	incfsz {PP1H},w
	subwf {PP2H},w
	bnc sq@e
	movwf {PP2H}
	movfw {PP1}
	subwf {PP2},f
	incf {PP1},f
	skpnz
	incf {PP1H},f
	bra sq@i
sq@e movlw 1
	subwf {PP1},f
	skpc
	subwf {PP1H},f
sq@i decfsz {PP3},f
	bra sq@lp
	rrcf {PP1H},w
	rrcf {PP1},w
	goto i@nt)";

// Sixteen passes of the restoring square root: each brings the value's top two bits into the
// remainder PP2 to PP2HH, doubles the root PP1:PP1H and tries the odd number 2 root + 1 (in PP3,
// PP3H, PP4H) against the remainder; when it fits it is taken off and the root's new bit is 1.
// The decision comes from the full 19-bit difference, so no root bit is lost to a borrow in a
// lower byte.
constexpr std::string_view kSqr32 = R"(sqr@32 movwf {PP0}
sqr@32l clrf {PP1}
	clrf {PP1H}
	clrf {PP2}
	clrf {PP2H}
	clrf PP2HH
	movlw 16
	movwf {PP4}
sq32@lp rlcf {PP0},f
	rlcf {PP0H},f
	rlcf PP0HH,f
	rlcf PP0HHH,f
	rlcf {PP2},f
	rlcf {PP2H},f
	rlcf PP2HH,f
	rlcf {PP0},f
	rlcf {PP0H},f
	rlcf PP0HH,f
	rlcf PP0HHH,f
	rlcf {PP2},f
	rlcf {PP2H},f
	rlcf PP2HH,f
	bcf {STATUS},0
	rlcf {PP1},f
	rlcf {PP1H},f
	bsf {STATUS},0
	rlcf {PP1},w
	movwf {PP3}
	rlcf {PP1H},w
	movwf {PP3H}
	clrf {PP4H}
	rlcf {PP4H},f
	movfw {PP3}
	subwf {PP2},f
	movfw {PP3H}
	subwfb {PP2H},f
	movfw {PP4H}
	subwfb PP2HH,f
	bc sq32@in
	movfw {PP3}
	addwf {PP2},f
	movfw {PP3H}
	addwfc {PP2H},f
	movfw {PP4H}
	addwfc PP2HH,f
	bra sq32@nx
sq32@in bsf {PP1},0
sq32@nx decfsz {PP4},f
	bra sq32@lp
	movfw {PP1}
	goto i@nt)";

// The count is tested for 0 before every pass: it is raised by one, then lowered ahead of each test.
constexpr std::string_view kShift32Head = R"(	movwf {PP4}
	incf {PP4},f
{loop} decf {PP4},f
	btfsc {STATUS},2
	goto i@nt
	bcf {STATUS},0
)";

constexpr std::string_view kRotateLeft32 = "\trlcf {PP2},f\n\trlcf {PP2H},f\n\trlcf {PP2HH},f\n\trlcf {PP2HHH},f\n";
constexpr std::string_view kRotateRight32 = "\trrcf {PP2HHH},f\n\trrcf {PP2HH},f\n\trrcf {PP2H},f\n\trrcf {PP2},f\n";

// The entries stand after the loop bodies: W counts down by adding 255, the carry set while it was
// not 0.
constexpr std::string_view kLeftShift = R"(sh@lp bcf {STATUS},0
	rlcf {PP0},f
	rlcf {PP0H},f
l@sh addlw 255
	bc sh@lp
	movfw {PP0}
	goto i@nt)";

constexpr std::string_view kRightShift = R"(sr@lp bcf {STATUS},0
	rrcf {PP0H},f
	rrcf {PP0},f
r@sh addlw 255
	bc sr@lp
	movfw {PP0}
	goto i@nt)";

void WriteExiting(LibraryFile18& f, std::string_view text) {
    Request(f, &LR::NeedFin);
    WriteCode(f, text);
}

void WriteReverse32(LibraryFile18& f) { WriteExiting(f, kReverse32); }
void WriteReverse(LibraryFile18& f) { WriteExiting(f, kReverse); }

void WriteAbs32(LibraryFile18& f) {
    Request(f, &LR::NeedNegate32);
    WriteExiting(f, kAbs32);
}

void WriteAbsByte(LibraryFile18& f) {
    Request(f, &LR::NeedAbsW);
    WriteCode(f, kAbsByte);
}

void WriteAbsWord(LibraryFile18& f) {
    Request(f, &LR::NeedNegate);
    WriteExiting(f, kAbsWord);
}

void WriteNegate32(LibraryFile18& f) { WriteCode(f, kNegate32); }

// n@gt falls into i@pp0.
void WriteNegate(LibraryFile18& f) {
    Request(f, &LR::NeedIPp0);
    WriteCode(f, kNegate);
}

void WriteIncrementPp0(LibraryFile18& f) { WriteCode(f, kIncrementPp0); }

void WriteMaxByte(LibraryFile18& f) {
    Request(f, &LR::NeedMaxW);
    WriteCode(f, kMaxByte);
}

void WriteMaxWord(LibraryFile18& f) {
    Request(f, &LR::NeedMax);
    WriteCode(f, kMaxWord);
}

// ma@x falls into max@min unless the MIN entries stand between them.
void WriteMax(LibraryFile18& f) {
    LibraryRequests& need = f.c.need;
    Request(f, &LR::NeedMaxMin);
    WriteCode(f, kMax);
    if (!need.NeedMinB && !need.NeedMinW && !need.NeedMin) return;
    need.NeedMaxMinJoin = true;
    WriteCode(f, "\tbra max@min");
}

void WriteMinByte(LibraryFile18& f) {
    Request(f, &LR::NeedMinW);
    WriteCode(f, kMinByte);
}

void WriteMinWord(LibraryFile18& f) {
    Request(f, &LR::NeedMin);
    WriteCode(f, kMinWord);
}

void WriteMin(LibraryFile18& f) {
    Request(f, &LR::NeedMaxMin);
    WriteCode(f, kMin);
}

void WriteMaxMin(LibraryFile18& f) { WriteCode(f, kMaxMin); }

void WriteSqrByte(LibraryFile18& f) {
    Request(f, &LR::NeedSqrl);
    WriteCode(f, kSqrByte);
}

void WriteSqrWord(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, kSqrHead);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, kSqrLoop);
}

void WriteSqr32(LibraryFile18& f) { WriteExiting(f, kSqr32); }

void WriteShift32(LibraryFile18& f, std::string_view label, std::string_view loop, std::string_view rotations) {
    Request(f, &LR::NeedFin);
    WriteCode(f, label);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, std::string(kShift32Head) + std::string(rotations) + "\tbra " + std::string(loop), {{"loop", std::string(loop)}});
}

void WriteLeftShift32(LibraryFile18& f) { WriteShift32(f, "ll@sll", "sll@lp", kRotateLeft32); }
void WriteRightShift32(LibraryFile18& f) { WriteShift32(f, "ll@slr", "slr@lp", kRotateRight32); }
void WriteLeftShift(LibraryFile18& f) { WriteExiting(f, kLeftShift); }
void WriteRightShift(LibraryFile18& f) { WriteExiting(f, kRightShift); }

constexpr RoutineBlock kReverseSignBlocks[] = {
    {"r@bs32", &LR::NeedReverse32, WriteReverse32}, {"r@bs", &LR::NeedReverse, WriteReverse},
    {"abs@w32", &LR::NeedAbs32, WriteAbs32},        {"ab@s", &LR::NeedAbs, WriteAbsByte},
    {"abs@w", &LR::NeedAbsW, WriteAbsWord},         {"n@gt32", &LR::NeedNegate32, WriteNegate32},
    {"n@gt", &LR::NeedNegate, WriteNegate},         {"i@pp0", &LR::NeedIPp0, WriteIncrementPp0},
};

constexpr RoutineBlock kMaxMinShiftBlocks[] = {
    {"max@b", &LR::NeedMaxB, WriteMaxByte},
    {"max@w", &LR::NeedMaxW, WriteMaxWord},
    {"ma@x", &LR::NeedMax, WriteMax},
    {"min@b", &LR::NeedMinB, WriteMinByte},
    {"min@w", &LR::NeedMinW, WriteMinWord},
    {"mi@n", &LR::NeedMin, WriteMin},
    {"max@min", &LR::NeedMaxMin, WriteMaxMin},
    {"sq@r", &LR::NeedSqR, WriteSqrByte},
    {"sqr@w", &LR::NeedSqrl, WriteSqrWord},
    {"sqr@32", &LR::NeedSqr32, WriteSqr32},
    {"ll@sll", &LR::NeedLeftshift32, WriteLeftShift32},
    {"ll@slr", &LR::NeedRightshift32, WriteRightShift32},
    {"l@sh", &LR::NeedLeftshift, WriteLeftShift},
    {"r@sh", &LR::NeedRightshift, WriteRightShift},
};

} // namespace

std::span<const RoutineBlock> ReverseSignBlocks() { return kReverseSignBlocks; }
std::span<const RoutineBlock> MaxMinShiftBlocks() { return kMaxMinShiftBlocks; }

} // namespace lib18
