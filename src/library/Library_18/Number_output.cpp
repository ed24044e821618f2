// Numbers printed as text: binary, hexadecimal and decimal, unsigned and signed, of bytes, words and
// dwords. Every character leaves through ch@snd, which sends it where the statement's device code
// in BPFH says. send@it is the one digit sender: it counts the positions, suppresses leading zeros
// when no digit count was given, and prints only the last GEN4H positions when one was.
#include "Compiler.h"
#include "library/Digit_prologue.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using libtext::Guarded;
using libtext::WriteDigitPrologue;

bool TimeOutGuards(const LibraryFile18& f) { return f.c.need.NeedSroT; }

void WriteGuarded(LibraryFile18& f, std::string_view text) { WriteCode(f, Guarded(text, TimeOutGuards(f))); }

// A byte entry: the "b" label prints every digit, the "c" label takes the count in GEN4H. The
// signed pair extends the sign into the high byte.
void WriteByteEntry(LibraryFile18& f, std::string_view stem, bool isSigned) {
    const std::string name(stem);
    WriteCode(f, name + "b\n\tclrf {GEN4H}\n" + name + "c\n\tmovwf {PP2}\n\tclrf {PP2H}");
    if (isSigned) WriteCode(f, "\tbtfsc {PP2},7\n\tsetf {PP2H}");
}

// A signed routine prints the sign and makes the value positive, then runs the unsigned one: it
// falls into it, or branches over the unsigned byte entries standing between them.
void WriteSignedEntry(LibraryFile18& f, std::string_view label, std::string_view sign, std::string_view call, bool branch,
                      std::string_view next) {
    WriteGuarded(f, std::string(label) + "\n\t" + std::string(call) + " " + std::string(sign) + "\n\t{guard}");
    if (branch) WriteCode(f, "\tbra " + std::string(next));
}

void WriteSignedBin32(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedOutbin32);
    Request(f, &LibraryRequests::NeedOutSign32);
    WriteSignedEntry(f, "out@sbin32", "out@sign32", "call", false, "");
}

void WriteBin32(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    WriteCode(f, "out@bin32");
    WriteDigitPrologue(f, 32);
    WriteGuarded(f, R"(bin32@lp
	clrw
	rlcf {PP7},f
	rlcf {PP7H},f
	rlcf {PP7HH},f
	rlcf {PP7HHH},f
	skpnc
	movlw 1
	call send@it
	{guard}
	movfw {GEN4}
	skpz
	bra bin32@lp
	return)");
}

void WriteSignedBinByte(LibraryFile18& f) { WriteByteEntry(f, "out@sbin", true); }

void WriteSignedBin(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedOutbin);
    Request(f, &LibraryRequests::NeedOutSign);
    WriteSignedEntry(f, "out@sbin", "out@sign", "rcall", f.c.need.NeedOutBinb, "out@bin");
}

void WriteBinByte(LibraryFile18& f) { WriteByteEntry(f, "out@bin", false); }

void WriteBin(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    WriteCode(f, "out@bin");
    WriteDigitPrologue(f, 16);
    WriteGuarded(f, R"(bin@lp
	clrw
	rlcf {PP2},f
	rlcf {PP2H},f
	skpnc
	movlw 1
	rcall send@it
	{guard}
	tstfsz {GEN4}
	bra bin@lp
	return)");
}

void WriteSignedHex32(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedOuthex32);
    Request(f, &LibraryRequests::NeedOutSign32);
    WriteSignedEntry(f, "out@shex32", "out@sign32", "call", false, "");
}

// The nibbles from the highest; the last one leaves through h@dig.
void WriteHex32(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    Request(f, &LibraryRequests::NeedHexDigit);
    WriteCode(f, "out@hex32");
    WriteDigitPrologue(f, 8);
    WriteGuarded(f, R"(	swapf {PP7HHH},w
	rcall h@dig
	{guard}
	movfw {PP7HHH}
	rcall h@dig
	{guard}
	swapf {PP7HH},w
	rcall h@dig
	{guard}
	movfw {PP7HH}
	rcall h@dig
	{guard}
	swapf {PP7H},w
	rcall h@dig
	{guard}
	movfw {PP7H}
	rcall h@dig
	{guard}
	swapf {PP7},w
	rcall h@dig
	{guard}
	movfw {PP7}
	bra h@dig)");
}

void WriteSignedHexByte(LibraryFile18& f) { WriteByteEntry(f, "out@shex", true); }

void WriteSignedHex(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedOuthex);
    Request(f, &LibraryRequests::NeedOutSign);
    WriteSignedEntry(f, "out@shex", "out@sign", "rcall", f.c.need.NeedOutHexb, "out@hex");
}

void WriteHexByte(LibraryFile18& f) { WriteByteEntry(f, "out@hex", false); }

// The last nibble runs on into h@dig.
void WriteHex(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    Request(f, &LibraryRequests::NeedHexDigit);
    WriteCode(f, "out@hex");
    WriteDigitPrologue(f, 4);
    WriteGuarded(f, R"(	swapf {PP2H},w
	rcall h@dig
	{guard}
	movfw {PP2H}
	rcall h@dig
	{guard}
	swapf {PP2},w
	rcall h@dig
	{guard}
	movfw {PP2})");
}

// 10 to 15 become 17 to 22, which send@it's "0" offset turns into A to F.
void WriteHexDigit(LibraryFile18& f) {
    WriteCode(f, R"(h@dig andlw 15
	addlw 246
	skpnc
	addlw 7
	addlw 10
	bra send@it)");
}

void WriteSignedDecByte(LibraryFile18& f) { WriteByteEntry(f, "out@sdec", true); }

void WriteSignedDec(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedOutdec);
    Request(f, &LibraryRequests::NeedOutSign);
    WriteSignedEntry(f, "out@sdec", "out@sign", "rcall", f.c.need.NeedOutDecb, "out@dec");
}

void WriteDecByte(LibraryFile18& f) { WriteByteEntry(f, "out@dec", false); }

// Each digit is the quotient by its power of ten (d@dig); the remainder is the value for the next
// position. d@dig runs on into send@it.
void WriteDec(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedDivide);
    Request(f, &LibraryRequests::NeedSendIt);
    WriteCode(f, "out@dec");
    WriteDigitPrologue(f, 5);
    WriteGuarded(f, R"(	movlw 39
	movwf {PP1H}
	movlw 16
	rcall d@dig
	{guard}
	movlw 3
	movwf {PP1H}
	movlw 232
	rcall d@dig
	{guard}
	clrf {PP1H}
	movlw 100
	rcall d@dig
	{guard}
	clrf {PP1H}
	movlw 10
	rcall d@dig
	{guard}
	movfw {PP2}
	bra send@it
d@dig movwf {PP1}
	movff {PP2H},{PP0H}
	movff {PP2},{PP0}
	call d@vd
	movfw {PP0})");
}

// Under the time-out protocol a digit that is not printed counts as sent: the carry is set before
// the suppressed-zero return (the count return already leaves it set).
void WriteSendIt(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, R"(send@it movwf {PP0}
	dcfsnz {GEN4},f
	bcf {BPF},3
	movfw {GEN4H}
	bz $ + 8
	subwf {GEN4},w
	skpnc
	return
	movfw {PP0}
	skpz
	bcf {BPF},3)");
    if (TimeOutGuards(f)) WriteCode(f, "\tsetc");
    WriteCode(f, R"(	btfsc {BPF},3
	return
	addlw '0'
	goto ch@snd)");
    libtext::WriteSharedDigitPrologue(f);
}

// A positive value prints no sign; under the time-out protocol that counts as sent.
void WriteSign(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    if (TimeOutGuards(f)) WriteCode(f, "out@sign setc\n\tbtfss {PP2H},7");
    else WriteCode(f, "out@sign btfss {PP2H},7");
    WriteCode(f, R"(	return
	comf {PP2},f
	comf {PP2H},f
	infsnz {PP2},f
	incf {PP2H},f
	movlw '-'
	goto ch@snd)");
}

// A float as text: the sign, the integer part through out@dec32, the point and the decimals, each
// the integer part of ten times the remaining fraction (cut, not rounded). The 24-bit mantissa
// (its leading 1 restored) is shifted right by 150 - exponent into the integer part and the
// fraction; a value of 2^23 or more has no fraction and its integer part is the mantissa shifted
// left instead. From 2^32 on the integer part no longer fits the 32-bit printer, which then shows
// its largest value, 4294967295. The fraction is kept in 56 bits (TVQ_AARG and three bytes of
// TVQ_BARG), which hold every bit of any value from 2^-33 on: the printed digits are those of the
// value held, even when it lies just above a decimal step (0.001 is held as 0.00100000005), and a
// smaller value prints zeros at every count of decimals. Each step forms ten times the fraction in
// PP7 and PP0 and keeps it before its digit goes out, which may run any character sender. The carry
// is set on return: every character went out.
void WriteFloat(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedChSnd);
    Request(f, &LibraryRequests::NeedOutdec32);
    WriteGuarded(f, R"(out@float movwf _AEXP
	btfss {PP7H},7
	bra fl@pos
	movlw 45
	call ch@snd
	{guard}
fl@pos clrf TVQ_AARG
	clrf TVQ_AARGH
	clrf TVQ_AARGHH
	clrf TVQ_AARGHHH
	clrf TVQ_BARGH
	clrf TVQ_BARGHH
	clrf TVQ_BARGHHH
	bsf {PP7H},7
	movlw 150
	subwf {PP7},w
	skpc
	bra fl@rt
	movwf _BEXP
	clrf {PP7}
	movlw 9
	subwf _BEXP,w
	skpnc
	bra fl@big
	movf _BEXP,f
	skpnz
	bra fl@int
fl@lt clrc
	rlcf {PP7HHH},f
	rlcf {PP7HH},f
	rlcf {PP7H},f
	rlcf {PP7},f
	decfsz _BEXP,f
	bra fl@lt
	bra fl@int
fl@big movlw 255
	movwf {PP7}
	movwf {PP7H}
	movwf {PP7HH}
	movwf {PP7HHH}
	bra fl@int
fl@rt movlw 106
	addwf {PP7},f
fl@sh clrc
	rrcf {PP7H},f
	rrcf {PP7HH},f
	rrcf {PP7HHH},f
	rrcf TVQ_AARGHHH,f
	rrcf TVQ_AARGHH,f
	rrcf TVQ_AARGH,f
	rrcf TVQ_AARG,f
	rrcf TVQ_BARGHHH,f
	rrcf TVQ_BARGHH,f
	rrcf TVQ_BARGH,f
	incfsz {PP7},f
	bra fl@sh
fl@int movfw {PP7HHH}
	subwf {PP7},w
	addwf {PP7HHH},f
	subwf {PP7},f
	movfw {PP7HH}
	subwf {PP7H},w
	addwf {PP7HH},f
	subwf {PP7H},f
	clrf {GEN4H}
	rcall out@dec32
	{guard}
	movlw 46
	call ch@snd
	{guard}
fl@out clrf _BEXP
	clrc
	rlcf TVQ_BARGH,w
	movwf {PP0}
	rlcf TVQ_BARGHH,w
	movwf {PP0H}
	rlcf TVQ_BARGHHH,w
	movwf {PP0HH}
	rlcf TVQ_AARG,w
	movwf {PP7HHH}
	rlcf TVQ_AARGH,w
	movwf {PP7HH}
	rlcf TVQ_AARGHH,w
	movwf {PP7H}
	rlcf TVQ_AARGHHH,w
	movwf {PP7}
	rlcf _BEXP,f
	clrc
	rlcf {PP0},f
	rlcf {PP0H},f
	rlcf {PP0HH},f
	rlcf {PP7HHH},f
	rlcf {PP7HH},f
	rlcf {PP7H},f
	rlcf {PP7},f
	rlcf _BEXP,f
	movfw TVQ_BARGH
	addwf {PP0},f
	movfw TVQ_BARGHH
	skpnc
	incfsz TVQ_BARGHH,w
	addwf {PP0H},f
	movfw TVQ_BARGHHH
	skpnc
	incfsz TVQ_BARGHHH,w
	addwf {PP0HH},f
	movfw TVQ_AARG
	skpnc
	incfsz TVQ_AARG,w
	addwf {PP7HHH},f
	movfw TVQ_AARGH
	skpnc
	incfsz TVQ_AARGH,w
	addwf {PP7HH},f
	movfw TVQ_AARGHH
	skpnc
	incfsz TVQ_AARGHH,w
	addwf {PP7H},f
	movfw TVQ_AARGHHH
	skpnc
	incfsz TVQ_AARGHHH,w
	addwf {PP7},f
	skpnc
	incfsz _BEXP,f
	clrc
	rlcf {PP0},f
	rlcf {PP0H},f
	rlcf {PP0HH},f
	rlcf {PP7HHH},f
	rlcf {PP7HH},f
	rlcf {PP7H},f
	rlcf {PP7},f
	rlcf _BEXP,f
	movfw {PP0}
	movwf TVQ_BARGH
	movfw {PP0H}
	movwf TVQ_BARGHH
	movfw {PP0HH}
	movwf TVQ_BARGHHH
	movfw {PP7HHH}
	movwf TVQ_AARG
	movfw {PP7HH}
	movwf TVQ_AARGH
	movfw {PP7H}
	movwf TVQ_AARGHH
	movfw {PP7}
	movwf TVQ_AARGHHH
	movfw _BEXP
	addlw 48
	call ch@snd
	{guard}
	decfsz _AEXP,f
	bra fl@out
	setc
	goto i@nt)");
}

void WriteSignedDec32(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedOutdec32);
    Request(f, &LibraryRequests::NeedOutSign32);
    WriteSignedEntry(f, "out@sdec32", "out@sign32", "rcall", false, "");
}

// Four divisions by 100 split the value into five pairs of digits, the lowest pair first: each
// division shifts the dword left through the remainder PPZ 32 times, taking 50 off the remainder
// before the shift that doubles it, so that the quotient bit enters the dword as the dividend's bit
// leaves it. The remainders move up the bytes PPZ to PPZHHH, so that the highest pair (at most 42)
// stays in PP7 and the others stand below it in print order. Each pair is then split into its two
// digits by counting tens, and every digit goes through send@it, which counts the ten positions
// down to the end, suppresses the leading zeros and keeps the last GEN4H positions of a count. One pass over the value, where a division per digit position
// (fifty-five of them for ten digits) took some 50000 cycles and held a watchdog off for as long;
// the buffer lies in bytes no character sender touches.
void WriteDec32(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, "out@dec32");
    WriteDigitPrologue(f, 10);
    WriteGuarded(f, R"(	movlw 4
	movwf {PP0H}
o@d32dv movff {PPZHH},{PPZHHH}
	movff {PPZH},{PPZHH}
	movff {PPZ},{PPZH}
	clrf {PPZ}
	movlw 32
	movwf {PP0}
o@d32bt movlw 50
	subwf {PPZ},w
	skpnc
	movwf {PPZ}
	rlcf {PP7},f
	rlcf {PP7H},f
	rlcf {PP7HH},f
	rlcf {PP7HHH},f
	rlcf {PPZ},f
	decfsz {PP0},f
	bra o@d32bt
	decfsz {PP0H},f
	bra o@d32dv
o@d32pr clrf {PP7H}
	movlw 10
o@d32t incf {PP7H},f
	subwf {PP7},f
	bc o@d32t
	addwf {PP7},f
	decf {PP7H},w
	call send@it
	{guard}
	movfw {PP7}
	call send@it
	{guard}
	movff {PPZ},{PP7}
	movff {PPZH},{PPZ}
	movff {PPZHH},{PPZH}
	movff {PPZHHH},{PPZHH}
	movf {GEN4},f
	skpz
	bra o@d32pr
	goto i@nt)");
}

void WriteSign32(LibraryFile18& f) {
    WriteCode(f, TimeOutGuards(f) ? "out@sign32\n\tsetc" : "out@sign32");
    WriteCode(f, R"(	btfss {PP7HHH},7
	return
	comf {PP7},f
	comf {PP7H},f
	comf {PP7HH},f
	comf {PP7HHH},f
	incf {PP7},f
	btfsc {STATUS},Z
	incf {PP7H},f
	btfsc {STATUS},Z
	incf {PP7HH},f
	btfsc {STATUS},Z
	incf {PP7HHH},f
	movlw 45
	goto ch@snd)");
}

// The float and dword decimal printers come first: each asks for the blocks it runs (out@dec32,
// send@it, out@sign32) before they are written.
constexpr RoutineBlock kNumberOutputBlocks[] = {
    {"out@float", &LibraryRequests::NeedFpDisplay, WriteFloat},
    {"out@sdec32", &LibraryRequests::NeedOutsdec32, WriteSignedDec32},
    {"out@dec32", &LibraryRequests::NeedOutdec32, WriteDec32},
    {"out@sbin32", &LibraryRequests::NeedOutsbin32, WriteSignedBin32},
    {"out@bin32", &LibraryRequests::NeedOutbin32, WriteBin32},
    {"out@sbinb", &LibraryRequests::NeedOutSbinb, WriteSignedBinByte},
    {"out@sbin", &LibraryRequests::NeedOutsbin, WriteSignedBin},
    {"out@binb", &LibraryRequests::NeedOutBinb, WriteBinByte},
    {"out@bin", &LibraryRequests::NeedOutbin, WriteBin},
    {"out@shex32", &LibraryRequests::NeedOutshex32, WriteSignedHex32},
    {"out@hex32", &LibraryRequests::NeedOuthex32, WriteHex32},
    {"out@shexb", &LibraryRequests::NeedOutShexb, WriteSignedHexByte},
    {"out@shex", &LibraryRequests::NeedOutshex, WriteSignedHex},
    {"out@hexb", &LibraryRequests::NeedOutHexb, WriteHexByte},
    {"out@hex", &LibraryRequests::NeedOuthex, WriteHex},
    {"h@dig", &LibraryRequests::NeedHexDigit, WriteHexDigit},
    {"out@sdecb", &LibraryRequests::NeedOutSdecb, WriteSignedDecByte},
    {"out@sdec", &LibraryRequests::NeedOutsdec, WriteSignedDec},
    {"out@decb", &LibraryRequests::NeedOutDecb, WriteDecByte},
    {"out@dec", &LibraryRequests::NeedOutdec, WriteDec},
    {"send@it", &LibraryRequests::NeedSendIt, WriteSendIt},
    {"out@sign", &LibraryRequests::NeedOutSign, WriteSign},
    {"out@sign32", &LibraryRequests::NeedOutSign32, WriteSign32},
};

} // namespace

std::span<const RoutineBlock> NumberOutputBlocks() { return kNumberOutputBlocks; }

} // namespace lib18
