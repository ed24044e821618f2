// Absolute value (ab@s, abs@w), MAX and MIN (max@b ... max@min), the square root (sq@r, sqr@w), bit
// reversal (r@bs), the shifts by a count in W (l@sh, r@sh) and negation (n@gt, i@pp0). Every routine
// returns with W = 0 on this core: results are in PP0:PP0H.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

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
	retlw 0)";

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
	movwf {PP0}
	goto i@nt)";

// The counter starts one above the bit count and is decremented before each pass. The carry is
// cleared before the value turns, so that a count beyond 16 brings in zeros.
constexpr std::string_view kReverse = R"(r@bs movwf {PP4}
	incf {PP4},f
	clrf {PP1}
	clrf {PP1H}
	goto $ + 6
	clrc
	rrf {PP0H},f
	rrf {PP0},f
	rlf {PP1},f
	rlf {PP1H},f
	decfsz {PP4},f
	goto $ - 6
	movfw {PP1H}
	movwf {PP0H}
	movfw {PP1}
	movwf {PP0}
	goto i@nt)";

constexpr std::string_view kLeftShift = R"(l@sh movwf {PP2}
	incf {PP2},f
	goto $ + 4
	clrc
	rlf {PP0},f
	rlf {PP0H},f
	decfsz {PP2},f
	goto $ - 4
	goto i@nt)";

constexpr std::string_view kRightShift = R"(r@sh movwf {PP2}
	incf {PP2},f
	goto $ + 4
	clrc
	rrf {PP0H},f
	rrf {PP0},f
	decfsz {PP2},f
	goto $ - 4
	goto i@nt)";

constexpr std::string_view kNegate = R"(n@gt comf {PP0},f
	comf {PP0H},f)";

constexpr std::string_view kIncrementPp0 = R"(i@pp0 incf {PP0},f
	skpnz
	incf {PP0H},f
	retlw 0)";

void WriteExiting(LibraryFile& f, std::string_view text) {
    Request(f, &LR::NeedFin);
    WriteCode(f, text);
}

void WriteAbsByte(LibraryFile& f) {
    Request(f, &LR::NeedAbsW);
    WriteCode(f, kAbsByte);
}

void WriteAbsWord(LibraryFile& f) {
    Request(f, &LR::NeedNegate);
    WriteExiting(f, kAbsWord);
}

void WriteMaxByte(LibraryFile& f) {
    Request(f, &LR::NeedMaxW);
    WriteCode(f, kMaxByte);
}

void WriteMaxWord(LibraryFile& f) {
    Request(f, &LR::NeedMax);
    WriteCode(f, kMaxWord);
}

// ma@x falls into max@min unless the MIN entries stand between them.
void WriteMax(LibraryFile& f) {
    LibraryRequests& need = f.c.need;
    Request(f, &LR::NeedMaxMin);
    WriteCode(f, kMax);
    if (!need.NeedMinB && !need.NeedMinW && !need.NeedMin) return;
    need.NeedMaxMinJoin = true;
    WriteCode(f, "\tgoto max@min");
}

void WriteMinByte(LibraryFile& f) {
    Request(f, &LR::NeedMinW);
    WriteCode(f, kMinByte);
}

void WriteMinWord(LibraryFile& f) {
    Request(f, &LR::NeedMin);
    WriteCode(f, kMinWord);
}

void WriteMin(LibraryFile& f) {
    Request(f, &LR::NeedMaxMin);
    WriteCode(f, kMin);
}

void WriteMaxMin(LibraryFile& f) { WriteCode(f, kMaxMin); }

void WriteSqrByte(LibraryFile& f) {
    Request(f, &LR::NeedSqrl);
    WriteCode(f, kSqrByte);
}

void WriteSqrWord(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, kSqrHead);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, kSqrLoop);
}

void WriteReverse(LibraryFile& f) { WriteExiting(f, kReverse); }
void WriteLeftShift(LibraryFile& f) { WriteExiting(f, kLeftShift); }
void WriteRightShift(LibraryFile& f) { WriteExiting(f, kRightShift); }

// n@gt falls into i@pp0.
void WriteNegate(LibraryFile& f) {
    Request(f, &LR::NeedIPp0);
    WriteCode(f, kNegate);
}

void WriteIncrementPp0(LibraryFile& f) { WriteCode(f, kIncrementPp0); }

constexpr RoutineBlock kAbsBlocks[] = {
    {"ab@s", &LR::NeedAbs, WriteAbsByte},
    {"abs@w", &LR::NeedAbsW, WriteAbsWord},
};

constexpr RoutineBlock kMaxMinSqrBlocks[] = {
    {"max@b", &LR::NeedMaxB, WriteMaxByte}, {"max@w", &LR::NeedMaxW, WriteMaxWord}, {"ma@x", &LR::NeedMax, WriteMax},
    {"min@b", &LR::NeedMinB, WriteMinByte}, {"min@w", &LR::NeedMinW, WriteMinWord}, {"mi@n", &LR::NeedMin, WriteMin},
    {"max@min", &LR::NeedMaxMin, WriteMaxMin}, {"sq@r", &LR::NeedSqR, WriteSqrByte},  {"sqr@w", &LR::NeedSqrl, WriteSqrWord},
};

constexpr RoutineBlock kReverseShiftBlocks[] = {
    {"r@bs", &LR::NeedReverse, WriteReverse},       {"l@sh", &LR::NeedLeftshift, WriteLeftShift},
    {"r@sh", &LR::NeedRightshift, WriteRightShift}, {"n@gt", &LR::NeedNegate, WriteNegate},
    {"i@pp0", &LR::NeedIPp0, WriteIncrementPp0},
};

} // namespace

std::span<const RoutineBlock> AbsBlocks() { return kAbsBlocks; }
std::span<const RoutineBlock> MaxMinSqrBlocks() { return kMaxMinSqrBlocks; }
std::span<const RoutineBlock> ReverseShiftBlocks() { return kReverseShiftBlocks; }

} // namespace lib12
