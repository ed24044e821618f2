// Integer division and multiplication: the decimal-digit pickers dig and dig@32, the 32-bit divide
// l@div/l@mod (written here in a signed form, or included from DIV32_SRC.INC), the 32-by-16 divide
// dv@32 behind DIV32, the 16-bit divide d@vd, and the multiplications al@mul (32 bits), m@py
// (16 by 16 to 32 bits) and mul@8x8 (8 by 8 to 16 bits).
#include "Compiler.h"
#include "files/File_names.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// The value PP0:PP0H is divided by 10 n + 1 times; the last remainder is digit n. d@b takes any
// divisor in W with the count preset in PP3H.
constexpr std::string_view kDigit = R"(dig addlw 1
	movwf {PP3H}
	movlw 10
d@b movwf {PP1}
	clrf {PP1H}
	call d@vd
	decfsz {PP3H},f
	goto $ - 2
	movfw {PP2}
	return)";

// As dig for 32 bits. l@div leaves the remainder where the divisor was, so the divisor is loaded
// again for every division (the jump goes back to the movlw 10).
constexpr std::string_view kDigit32Head = R"(dig@32
	addlw 1
	movwf {GEN3H}
	movlw 10
d@b32 movwf {PP2}
	clrf {PP2H}
	clrf PP2HH
	clrf PP2HHH)";
constexpr std::string_view kDigit32Tail = R"(	decfsz {GEN3H},f
	goto d@b32 - 1
	movfw {PP2}
	return)";

// Signed 32-bit division: operands made positive (PP3 bit 7: negate the quotient, bit 6: negate the
// remainder, which takes the dividend's sign), the divisor shifted up until its top bit is set, then
// one compare-and-subtract per shift back down, the quotient building up in PPZ.
constexpr std::string_view kSignedDivideHead = R"(l@div
l@mod
	clrf {PP3}
	btfss {PP0HHH},7
	goto chk@vis)";

constexpr std::string_view kSignedDivideDividendNegative = R"(	bsf {PP3},6
	bsf {PP3},7
chk@vis movfw {PP2HHH}
	andlw 128
	xorwf {PP3},f
	btfss {PP2HHH},7
	goto do@ldiv)";

constexpr std::string_view kSignedDivideLoop = R"(do@ldiv clrf {PPZ}
	clrf {PPZH}
	clrf {PPZHH}
	clrf {PPZHHH}
	movfw {PP2}
	iorwf {PP2H},w
	iorwf {PP2HH},w
	iorwf {PP2HHH},w
	skpnz
	goto ret@zero
	movlw 192
	andwf {PP3},f
	goto s@lop1
ret@zero clrf {PP0}
	clrf {PP0H}
	clrf {PP0HH}
	clrf {PP0HHH}
	goto i@nt
s@loop clrc
	rlf {PP2},f
	rlf {PP2H},f
	rlf {PP2HH},f
	rlf {PP2HHH},f
	incf {PP3},f
s@lop1 btfss {PP2HHH},7
	goto s@loop
	incf {PP3},f
d@loop clrc
	rlf {PPZ},f
	rlf {PPZH},f
	rlf {PPZHH},f
	rlf {PPZHHH},f
	movfw {PP2HHH}
	subwf {PP0HHH},w
	skpz
	goto tes@ted
	movfw {PP2HH}
	subwf {PP0HH},w
	skpz
	goto tes@ted
	movfw {PP2H}
	subwf {PP0H},w
	skpz
	goto tes@ted
	movfw {PP2}
	subwf {PP0},w
tes@ted skpc
	goto next@one
	bsf {PPZ},0
	movfw {PP2}
	subwf {PP0},f
	movfw {PP2H}
	skpc
	incfsz {PP2H},w
	subwf {PP0H},f
	movfw {PP2HH}
	skpc
	incfsz {PP2HH},w
	subwf {PP0HH},f
	movfw {PP2HHH}
	skpc
	incfsz {PP2HHH},w
	subwf {PP0HHH},f
next@one clrc
	rrf {PP2HHH},f
	rrf {PP2HH},f
	rrf {PP2H},f
	rrf {PP2},f
	decf {PP3},f
	movfw {PP3}
	andlw 63
	skpz
	goto d@loop
	btfss {PP3},6
	goto neg@quot)";

constexpr std::string_view kSignedDivideResults = R"(neg@quot movfw {PP0}
	movwf {PP2}
	movfw {PP0H}
	movwf {PP2H}
	movfw {PP0HH}
	movwf {PP2HH}
	movfw {PP0HHH}
	movwf {PP2HHH}
	movfw {PPZ}
	movwf {PP0}
	movfw {PPZH}
	movwf {PP0H}
	movfw {PPZHH}
	movwf {PP0HH}
	movfw {PPZHHH}
	movwf {PP0HHH}
	btfss {PP3},7
	goto i@nt)";

// 32 by 16 bits: dv@32 takes an 8-bit divisor in W, dv@32w its high byte in PP1H as well, dv@32p
// the divisor in PP1:PP1H. The dividend arrives as m@py leaves a product (high word PP0:PP0H, low
// word PP2:PP2H); the words are exchanged through PP3 for d@vd2. dv@32 falls into dv@32w.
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
// remainder. One test of that bit decides whether the divisor is added back, so the 17-bit case needs
// no path of its own. A divisor of 0 gives the quotient 65535 and the dividend as the remainder.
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
	movfw {PP0}
	goto i@nt)";

// 32 by 32 to 64 bits by shift and add: the multiplier PP0..PP0HHH moves out to the right while the
// product's low bits move in from the top; after 33 rotations PP0..PP0HHH holds the low long word and
// PPZ..PPZHHH the high one.
constexpr std::string_view kLongMultiplyUnsigned = R"(al@mul clrf PPZ
	clrf PPZH
	clrf PPZHH
	clrf PPZHHH
	movlw 33
	movwf {PP3}
mul32@1 rrf PP0HHH,f
	rrf PP0HH,f
	rrf {PP0H},f
	rrf {PP0},f
	decf {PP3},f
	skpnz
	goto i@nt2
	skpc
	goto mul32@2
	movfw {PP2}
	addwf PPZ,f
	movfw {PP2H}
	skpnc
	incfsz {PP2H},w
	addwf PPZH,f
	movfw PP2HH
	skpnc
	incfsz PP2HH,w
	addwf PPZHH,f
	movfw PP2HHH
	skpnc
	incfsz PP2HHH,w
	addwf PPZHHH,f
mul32@2 rrf PPZHHH,f
	rrf PPZHH,f
	rrf PPZH,f
	rrf PPZ,f
	goto mul32@1)";

// The low 32 bits of the product, the same for signed and unsigned operands: the multiplier copy in
// PPZ is shifted out to the right, the multiplicand PP2 up to the left, and the loop ends as soon as
// no multiplier bit is left.
constexpr std::string_view kLongMultiplySigned = R"(al@mul
	movfw {PP0}
	movwf {PPZ}
	movfw {PP0H}
	movwf {PPZH}
	movfw {PP0HH}
	movwf {PPZHH}
	movfw {PP0HHH}
	movwf {PPZHHH}
	clrf {PP0HH}
	clrf {PP0HHH}
	clrf {PP0}
	clrf {PP0H}
m@loopm clrc
	rrf {PPZHHH},f
	rrf {PPZHH},f
	rrf {PPZH},f
	rrf {PPZ},f
	skpc
	goto m@lop1
	movfw {PP2}
	addwf {PP0},f
	movfw {PP2H}
	skpnc
	incfsz {PP2H},w
	addwf {PP0H},f
	movfw {PP2HH}
	skpnc
	incfsz {PP2HH},w
	addwf {PP0HH},f
	movfw {PP2HHH}
	skpnc
	incfsz {PP2HHH},w
	addwf {PP0HHH},f
m@lop1 movfw {PPZ}
	iorwf {PPZH},w
	iorwf {PPZHH},w
	iorwf {PPZHHH},w
	skpnz
	goto i@nt2
	clrc
	rlf {PP2},f
	rlf {PP2H},f
	rlf {PP2HH},f
	rlf {PP2HHH},f
	goto m@loopm)";

// 16 by 16 bits, 16 steps of shift and add: PP3:PP3H times PP1:PP1H, the product's high word in
// PP0:PP0H and its low word in PP2:PP2H.
constexpr std::string_view kMultiply16 = R"(m@py movlw 16
	movwf {PP6H}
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
	decfsz {PP6H},f
	goto $ - 15
	movfw {PP2}
	goto i@nt)";

// W times PP6 into PP6H:PP6 in 8 steps of shift and add, W kept; the carry each rotation takes in
// at first leaves PP6 at the eighth. It selects no bank: the graphic LCD's routines call it with
// bank 0 selected, as the compiler's calls do.
constexpr std::string_view kMultiply8 = R"(mul@8x8 clrf {PP6H}
	clrf {PP0}
	bsf {PP0},3
	rrf {PP6},f
mpy@lp1 skpnc
	addwf {PP6H},f
	rrf {PP6H},f
	rrf {PP6},f
	decfsz {PP0},f
	goto mpy@lp1
	return)";

// Two's complement of the four bytes X..XHHH as the complement of the value less one; the carry of
// each byte's decrement decides whether the next byte is decremented too.
std::string NegationOf(std::string_view x) {
    const std::string v(x);
    std::string text = "\tclrc\n\tmovlw 255\n";
    for (const std::string_view part : {"", "H", "HH", "HHH"}) {
        if (!part.empty()) text += "\tskpc\n";
        text += "\taddwf {" + v + std::string(part) + "},f\n\tcomf {" + v + std::string(part) + "},f\n";
    }
    return text;
}

std::string SignedLongDivide() {
    return std::string(kSignedDivideHead) + "\n" + NegationOf("PP0") + std::string(kSignedDivideDividendNegative) + "\n" +
           NegationOf("PP2") + std::string(kSignedDivideLoop) + "\n" + NegationOf("PP0") + std::string(kSignedDivideResults) + "\n" +
           NegationOf("PP0") + "\tgoto i@nt";
}

void WriteDigit(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedDivide);
    WriteCode(f, kDigit);
}

void WriteDigit32(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedLongDivide);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kDigit32Head);
    // The digits are those of an unsigned value (the caller made a signed one its magnitude, and
    // 2^31 stays positive): with signed DWORD terms the unsigned core of l@div is entered with its
    // sign flags cleared.
    WriteCode(f, f.c.set.SignedDwordTerms ? "\tclrf {PP3}\n\tcall do@ldiv" : "\tcall l@div");
    WriteCode(f, kDigit32Tail);
}

// Library routines that the 32-bit divide include may call, and the requests that supply them.
struct LibraryLabel {
    std::string_view label;
    RequestFlag flag;
};
constexpr LibraryLabel kIncludeCallees[] = {
    {"i@nt", &LibraryRequests::NeedFin},          {"i@nt2", &LibraryRequests::NeedFin},
    {"d@vd", &LibraryRequests::NeedDivide},       {"d@vd2", &LibraryRequests::NeedDivide},
    {"al@mul", &LibraryRequests::NeedLongMultiply}, {"m@py", &LibraryRequests::NeedMultiply},
};

// The include's words and the routines it calls are read from the file itself, so the count and the
// requests stay right when the file changes.
void WriteIncludedLongDivide(LibraryFile14& f) {
    Compiler& c = f.c;
    constexpr std::string_view kFile = "DIV32_SRC.INC";
    const auto path = FindFileNoCase(c.paths.IncFolder, kFile);
    std::vector<std::string> lines;
    if (!path || !ReadTextLines(*path, lines)) {
        InternalError(f, std::string(kFile) + " cannot be read from the INC folder");
        return;
    }
    const IncludeFacts facts = ReadIncludeFacts(lines);
    if (!facts.error.empty()) InternalError(f, std::string(kFile) + ": " + facts.error);
    for (const std::string& target : facts.outsideTargets) {
        const LibraryLabel* callee = nullptr;
        for (const LibraryLabel& known : kIncludeCallees)
            if (known.label == target) callee = &known;
        if (callee) Request(f, callee->flag);
        else InternalError(f, std::string(kFile) + " calls " + target + ", which the library does not provide");
    }
    WriteLine(f, IncludeLine(c, kFile));
    f.LibraryWordCount += facts.size;
}

void WriteLongDivide(LibraryFile14& f) {
    if (!f.c.set.SignedDwordTerms) return WriteIncludedLongDivide(f);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, SignedLongDivide());
}

void WriteDivide32By8(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedDv32w);
    WriteCode(f, kDivide32By8);
}

void WriteDivide32By16(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedDivide);
    WriteCode(f, kDivide32By16);
}

void WriteDivide16(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kDivide16);
}

void WriteLongMultiply(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, f.c.set.SignedDwordTerms ? kLongMultiplySigned : kLongMultiplyUnsigned);
}

void WriteMultiply16(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kMultiply16);
}

void WriteMultiply8(LibraryFile14& f) { WriteCode(f, kMultiply8); }

// dv@32 falls into dv@32w, so the two stand together.
constexpr RoutineBlock kDivideMultiplyBlocks[] = {
    {"dig", &LibraryRequests::NeedDig, WriteDigit},
    {"dig@32", &LibraryRequests::NeedDig32, WriteDigit32},
    {"l@div", &LibraryRequests::NeedLongDivide, WriteLongDivide},
    {"dv@32", &LibraryRequests::NeedDiv32, WriteDivide32By8},
    {"dv@32w", &LibraryRequests::NeedDv32w, WriteDivide32By16},
    {"d@vd", &LibraryRequests::NeedDivide, WriteDivide16},
    {"d@vd8", &LibraryRequests::NeedDivide8, libtext::WriteByteDivide},
    {"d@vdb", &LibraryRequests::NeedDivideByByte, libtext::WriteWordByByteDivide},
    {"al@mul", &LibraryRequests::NeedLongMultiply, WriteLongMultiply},
    {"m@py", &LibraryRequests::NeedMultiply, WriteMultiply16},
    {"mul@8x8", &LibraryRequests::NeedMul8x8, WriteMultiply8},
};

} // namespace

std::span<const RoutineBlock> DivideMultiplyBlocks() { return kDivideMultiplyBlocks; }

} // namespace lib14
