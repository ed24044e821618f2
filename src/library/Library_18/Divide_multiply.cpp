// Integer division and multiplication: the decimal-digit pickers dig and dig@32, the 32-bit divide
// l@div/l@mod (written here in a signed form, or included from DIV32_SRC.INC), the 32-by-16 divide
// dv@32 behind DIV32, the 16-bit divide d@vd, and the multiplications al@mul (32 bits) and m@py
// (16 by 16 to 32 bits) on the hardware multiplier.
#include "Compiler.h"
#include "files/File_names.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

// The value PP0:PP0H is divided by 10 n + 1 times; the last remainder is digit n. d@b takes any
// divisor in W with the count preset in PP3H.
constexpr std::string_view kDigit = R"(dig addlw 1
	movwf {PP3H}
	movlw 10
d@b movwf {PP1}
	clrf {PP1H}
dig@lp call d@vd
	decfsz {PP3H},f
	bra dig@lp
	movfw {PP2}
	return)";

// As dig for 32 bits. l@div leaves the remainder where the divisor was, so the divisor is loaded
// again for every division: the jump goes back 16 bytes, to the movlw 10.
constexpr std::string_view kDigit32Head = R"(dig@32
	addlw 1
	movwf {GEN3H}
	movlw 10
d@b32 movwf {PP2}
	clrf {PP2H}
	clrf {PP2HH}
	clrf {PP2HHH})";
constexpr std::string_view kDigit32Tail = R"(	decfsz {GEN3H},f
	bra d@b32 - 2
	movfw {PP2}
	return)";

// Two's-complement negation of a 32-bit value: subtract 1, the borrow passing upward by the skips,
// and complement each byte.
std::string NegationOf(std::string_view name) {
    const std::string n(name);
    return "\tclrc\n\tmovlw 255\n\taddwf {" + n + "},f\n\tcomf {" + n + "},f\n\tskpc\n\taddwf {" + n + "H},f\n\tcomf {" + n + "H},f\n\tskpc\n\taddwf {" + n +
           "HH},f\n\tcomf {" + n + "HH},f\n\tskpc\n\taddwf {" + n + "HHH},f\n\tcomf {" + n + "HHH},f\n";
}

// Signed 32-bit division, truncating toward zero, the remainder with the dividend's sign. PP3 bit 7:
// negate the quotient, bit 6: negate the remainder, bits 0 to 5: the shift count. The divisor is
// shifted up until its top bit is set, then one compare-and-subtract per shift back down builds the
// quotient in PPZ. A zero divisor gives 0 and 0.
constexpr std::string_view kSignedDivideHead = R"(l@div
l@mod
	clrf {PP3}
	btfss {PP0HHH},7
	bra chk@vis)";

constexpr std::string_view kSignedDivideDividendNegative = R"(	bsf {PP3},6
	bsf {PP3},7
chk@vis movfw {PP2HHH}
	andlw 128
	xorwf {PP3},f
	btfss {PP2HHH},7
	bra do@ldiv)";

constexpr std::string_view kSignedDivideLoop = R"(do@ldiv clrf {PPZ}
	clrf {PPZH}
	clrf {PPZHH}
	clrf {PPZHHH}
	movfw {PP2}
	iorwf {PP2H},w
	iorwf {PP2HH},w
	iorwf {PP2HHH},w
	bz ret@zero
	movlw 192
	andwf {PP3},f
	bra s@lop1
ret@zero clrf {PP0}
	clrf {PP0H}
	clrf {PP0HH}
	clrf {PP0HHH}
	bra exit@ldiv
s@loop clrc
	rlcf {PP2},f
	rlcf {PP2H},f
	rlcf {PP2HH},f
	rlcf {PP2HHH},f
	incf {PP3},f
s@lop1 btfss {PP2HHH},7
	bra s@loop
	incf {PP3},f
d@loop clrc
	rlcf {PPZ},f
	rlcf {PPZH},f
	rlcf {PPZHH},f
	rlcf {PPZHHH},f
	movfw {PP2HHH}
	subwf {PP0HHH},w
	bnz tes@ted
	movfw {PP2HH}
	subwf {PP0HH},w
	bnz tes@ted
	movfw {PP2H}
	subwf {PP0H},w
	bnz tes@ted
	movfw {PP2}
	subwf {PP0},w
tes@ted
	bnc next@one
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
next@one
	clrc
	rrcf {PP2HHH},f
	rrcf {PP2HH},f
	rrcf {PP2H},f
	rrcf {PP2},f
	decf {PP3},f
	movfw {PP3}
	andlw 63
	bnz d@loop
	btfss {PP3},6
	goto neg@quot)";

constexpr std::string_view kSignedDivideResults = R"(neg@quot
	movff {PP0},{PP2}
	movff {PP0H},{PP2H}
	movff {PP0HH},{PP2HH}
	movff {PP0HHH},{PP2HHH}
	movff {PPZ},{PP0}
	movff {PPZH},{PP0H}
	movff {PPZHH},{PP0HH}
	movff {PPZHHH},{PP0HHH}
	btfss {PP3},7
	bra exit@ldiv)";

constexpr std::string_view kSignedDivideExit = R"(exit@ldiv
	goto i@nt)";

// 32 by 16 bits: dv@32 takes an 8-bit divisor in W, dv@32w its high byte in PP1H as well, dv@32p
// the divisor in PP1:PP1H. The dividend arrives as m@py leaves a product (high word PP0:PP0H, low
// word PP2:PP2H); the words are exchanged through PP3 and d@vd2 divides with the high word as the
// starting remainder. dv@32 falls into dv@32w.
constexpr std::string_view kDivide32By8 = R"(dv@32 clrf {PP1H})";

constexpr std::string_view kDivide32By16 = R"(dv@32w movwf {PP1}
dv@32p movff {PP0},{PP3}
	movff {PP2},{PP0}
	movff {PP3},{PP2}
	movff {PP0H},{PP3}
	movff {PP2H},{PP0H}
	movff {PP3},{PP2H}
	bra d@vd2)";

// Restoring division, 16 steps: each moves the dividend's top bit into the remainder PP2:PP2H and
// subtracts the divisor PP1:PP1H; the quotient shifts in PP0:PP0H behind the dividend. From d@vd2 the
// remainder starts as the high word of a 32-bit dividend and reaches 17 bits when the divisor is
// above 32768: the bit shifted out of PP2H goes into the new quotient bit, since then the divisor
// fits whatever the subtraction says, and the subtraction's low 16 bits are the new remainder. One
// test of that bit decides whether the divisor is added back. A divisor of 0 gives the quotient 65535
// and the dividend as the remainder.
constexpr std::string_view kDivide16 = R"(d@vd clrf {PP2H}
	clrf {PP2}
d@vd2 movlw 16
	movwf {PP3}
dv@lp rlcf {PP0H},w
	rlcf {PP2},f
	rlcf {PP2H},f
	rlcf {PP0},f
	rlcf {PP0H},f
	movfw {PP1}
	subwf {PP2},f
	movfw {PP1H}
	subwfb {PP2H},f
	skpnc
	bsf {PP0},0
	btfsc {PP0},0
	bra d@k
	movfw {PP1}
	addwf {PP2},f
	movfw {PP1H}
	addwfc {PP2H},f
d@k decfsz {PP3},f
	bra dv@lp
	movfw {PP0}
	goto i@nt)";

// 32 by 32 to 64 bits by shift and add: the multiplier PP0..PP0HHH moves out to the right while the
// product's low bits move in from the top; the 33rd decrement ends it, PP0..PP0HHH holding the low
// long word and PPZ..PPZHHH the high one.
constexpr std::string_view kLongMultiplyUnsigned = R"(al@mul clrf {PPZ}
	clrf {PPZH}
	clrf {PPZHH}
	clrf {PPZHHH}
	movlw 33
	movwf {PP3}
mul32@1 rrcf {PP0HHH},f
	rrcf {PP0HH},f
	rrcf {PP0H},f
	rrcf {PP0},f
	dcfsnz {PP3},f
	goto i@nt
	bnc mul32@2
	movfw {PP2}
	addwf {PPZ},f
	movfw {PP2H}
	skpnc
	incfsz {PP2H},w
	addwf {PPZH},f
	movfw {PP2HH}
	skpnc
	incfsz {PP2HH},w
	addwf {PPZHH},f
	movfw {PP2HHH}
	skpnc
	incfsz {PP2HHH},w
	addwf {PPZHHH},f
mul32@2 rrcf {PPZHHH},f
	rrcf {PPZHH},f
	rrcf {PPZH},f
	rrcf {PPZ},f
	bra mul32@1)";

// The low 32 bits of the product on the hardware multiplier, the same for signed and unsigned
// operands: the first factor is copied to PPZ and each partial product of byte i of PPZ and byte j
// of PP2 is added at byte i + j, the carries that stay within 32 bits passed on.
constexpr std::string_view kLongMultiplySignedHead = R"(al@mul movff {PP0},{PPZ}
	movff {PP0H},{PPZH}
	movff {PP0HH},{PPZHH}
	movff {PP0HHH},{PPZHHH}
	clrf {PP0HH}
	clrf {PP0HHH}
	movfw {PPZ}
	mulwf {PP2}
	movff PRODL ,{PP0}
	movff PRODH ,{PP0H})";

const char* const kBytes[] = {"", "H", "HH", "HHH"};

std::string PartialProduct(int i, int j) {
    return "\tmovfw {PPZ" + std::string(kBytes[i]) + "}\n\tmulwf {PP2" + kBytes[j] + "}\n";
}

std::string SignedLongMultiply() {
    std::string text(kLongMultiplySignedHead);
    text += "\n";
    // Bytes 1 and 2; the second sum can carry into byte 3.
    for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 0}})
        text += PartialProduct(i, j) + "\tmovfw PRODL\n\taddwf {PP0H},f\n\tmovfw PRODH\n\taddwfc {PP0HH},f\n";
    text += "\tskpnc\n\tincf {PP0HHH},f\n";
    for (const auto& [i, j] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 0}})
        text += PartialProduct(i, j) + "\tmovfw PRODL\n\taddwf {PP0HH},f\n\tmovfw PRODH\n\taddwfc {PP0HHH},f\n";
    for (const auto& [i, j] : {std::pair{0, 3}, std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 0}})
        text += PartialProduct(i, j) + "\tmovfw PRODL\n\taddwf {PP0HHH},f\n";
    return text + "\tgoto i@nt";
}

// 16 by 16 to 32 bits on the hardware multiplier: the low and high partial products stored, the two
// cross products added into the middle bytes with the carry rippled into the top byte.
constexpr std::string_view kMultiply16 = R"(m@py movfw {PP1}
	mulwf {PP3}
	movff PRODH,{PP2H}
	movff PRODL,{PP2}
	movfw {PP1H}
	mulwf {PP3H}
	movff PRODH,{PP0H}
	movff PRODL,{PP0}
	movfw {PP1}
	mulwf {PP3H}
	movfw PRODL
	addwf {PP2H},f
	movfw PRODH
	addwfc {PP0},f
	clrf {WREG}
	addwfc {PP0H},f
	movfw {PP1H}
	mulwf {PP3}
	movfw PRODL
	addwf {PP2H},f
	movfw PRODH
	addwfc {PP0},f
	clrf {WREG}
	addwfc {PP0H},f
	movfw {PP2}
	goto i@nt)";

std::string SignedLongDivide() {
    return std::string(kSignedDivideHead) + "\n" + NegationOf("PP0") + std::string(kSignedDivideDividendNegative) + "\n" + NegationOf("PP2") +
           std::string(kSignedDivideLoop) + "\n" + NegationOf("PP0") + std::string(kSignedDivideResults) + "\n" + NegationOf("PP0") +
           std::string(kSignedDivideExit);
}

void WriteDigit(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedDivide);
    WriteCode(f, kDigit);
}

void WriteDigit32(LibraryFile18& f) {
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
    {"i@nt", &LibraryRequests::NeedFin},          {"i@nt3", &LibraryRequests::NeedFin},         {"i@ntr", &LibraryRequests::NeedFin},
    {"d@vd", &LibraryRequests::NeedDivide},       {"d@vd2", &LibraryRequests::NeedDivide},
    {"al@mul", &LibraryRequests::NeedLongMultiply}, {"m@py", &LibraryRequests::NeedMultiply},
};

// The include's bytes and the routines it calls are read from the file itself, so the count and the
// requests stay right when the file changes.
void WriteIncludedLongDivide(LibraryFile18& f) {
    Compiler& c = f.c;
    constexpr std::string_view kFile = "DIV32_SRC.INC";
    const auto path = FindFileNoCase(c.paths.IncFolder, kFile);
    std::vector<std::string> lines;
    if (!path || !ReadTextLines(*path, lines)) {
        InternalError(f, std::string(kFile) + " cannot be read from the INC folder");
        return;
    }
    const libtext::IncludeFacts facts = libtext::ReadIncludeFacts(f.core, lines);
    if (!facts.error.empty()) InternalError(f, std::string(kFile) + ": " + facts.error);
    for (const std::string& target : facts.outsideTargets) {
        const LibraryLabel* callee = nullptr;
        for (const LibraryLabel& known : kIncludeCallees)
            if (known.label == target) callee = &known;
        if (callee) Request(f, callee->flag);
        else InternalError(f, std::string(kFile) + " calls " + target + ", which the library does not provide");
    }
    WriteLine(f, IncludeLine(c, kFile));
    f.CodeSize += facts.size;
}

void WriteLongDivide(LibraryFile18& f) {
    if (!f.c.set.SignedDwordTerms) return WriteIncludedLongDivide(f);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, SignedLongDivide());
}

void WriteDivide32By8(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedDv32w);
    WriteCode(f, kDivide32By8);
}

void WriteDivide32By16(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedDivide);
    WriteCode(f, kDivide32By16);
}

void WriteDivide16(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kDivide16);
}

void WriteLongMultiply(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    if (f.c.set.SignedDwordTerms) WriteCode(f, SignedLongMultiply());
    else WriteCode(f, kLongMultiplyUnsigned);
}

void WriteMultiply16(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kMultiply16);
}

// dv@32 falls into dv@32w.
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
};

} // namespace

std::span<const RoutineBlock> DivideMultiplyBlocks() { return kDivideMultiplyBlocks; }

} // namespace lib18
