// Numbers printed as text: binary, hexadecimal and decimal, unsigned and signed, of bytes, words and
// dwords. Every character leaves through ch@snd, which sends it where the statement's device code
// in BPFH says. send@it is the one digit sender: it counts the positions, suppresses leading zeros
// when no digit count was given, and prints only the last GEN4H positions when one was.
#include "Compiler.h"
#include "library/Digit_prologue.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

using libtext::Guarded;
using libtext::WriteDigitPrologue;

bool TimeOutGuards(const LibraryFile14& f) { return f.c.need.NeedSroT; }

void WriteGuarded(LibraryFile14& f, std::string_view text) { WriteCode(f, Guarded(text, TimeOutGuards(f))); }

// A byte entry: the "b" label prints every digit, the "c" label takes the count in GEN4H. The
// signed pair extends the sign into the high byte.
void WriteByteEntry(LibraryFile14& f, std::string_view stem, bool isSigned) {
    const std::string name(stem);
    WriteCode(f, name + "b\n\tclrf {GEN4H}\n" + name + "c\n\tmovwf {PP2}\n\tclrf {PP2H}");
    if (isSigned) WriteCode(f, "\tbtfsc {PP2},7\n\tdecf {PP2H}");
}

// A signed routine prints the sign and makes the value positive, then runs the unsigned one.
void WriteSignedEntry(LibraryFile14& f, std::string_view label, std::string_view sign, std::string_view next) {
    WriteGuarded(f, std::string(label) + "\n\tcall " + std::string(sign) + "\n\t{guard}");
    if (!next.empty()) WriteCode(f, "\tgoto " + std::string(next));
}

void WriteSignedBin32(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOutbin32);
    Request(f, &LibraryRequests::NeedOutSign32);
    WriteSignedEntry(f, "out@sbin32", "out@sign32", "");
}

void WriteBin32(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    WriteCode(f, "out@bin32");
    WriteDigitPrologue(f, 32);
    WriteGuarded(f, R"(bin32@lp clrw
	rlf {PP7},f
	rlf {PP7H},f
	rlf PP7HH,f
	rlf PP7HHH,f
	skpnc
	movlw 1
	call send@it
	{guard}
	movfw {GEN4}
	skpz
	goto bin32@lp
	return)");
}

void WriteSignedBinByte(LibraryFile14& f) { WriteByteEntry(f, "out@sbin", true); }

void WriteSignedBin(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOutbin);
    Request(f, &LibraryRequests::NeedOutSign);
    WriteSignedEntry(f, "out@sbin", "out@sign", "out@bin");
}

void WriteBinByte(LibraryFile14& f) { WriteByteEntry(f, "out@bin", false); }

void WriteBin(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    WriteCode(f, "out@bin");
    WriteDigitPrologue(f, 16);
    WriteGuarded(f, R"(bin@lp clrw
	rlf {PP2},f
	rlf {PP2H},f
	skpnc
	movlw 1
	call send@it
	{guard}
	movfw {GEN4}
	skpz
	goto bin@lp
	return)");
}

void WriteSignedHex32(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOuthex32);
    Request(f, &LibraryRequests::NeedOutSign32);
    WriteSignedEntry(f, "out@shex32", "out@sign32", "");
}

// The nibbles from the highest; the last one leaves through h@dig.
void WriteHex32(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    Request(f, &LibraryRequests::NeedHexDigit);
    WriteCode(f, "out@hex32");
    WriteDigitPrologue(f, 8);
    WriteGuarded(f, R"(	swapf PP7HHH,w
	call h@dig
	{guard}
	movfw PP7HHH
	call h@dig
	{guard}
	swapf PP7HH,w
	call h@dig
	{guard}
	movfw PP7HH
	call h@dig
	{guard}
	swapf {PP7H},w
	call h@dig
	{guard}
	movfw {PP7H}
	call h@dig
	{guard}
	swapf {PP7},w
	call h@dig
	{guard}
	movfw {PP7}
	goto h@dig)");
}

void WriteSignedHexByte(LibraryFile14& f) { WriteByteEntry(f, "out@shex", true); }

void WriteSignedHex(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOuthex);
    Request(f, &LibraryRequests::NeedOutSign);
    WriteSignedEntry(f, "out@shex", "out@sign", "out@hex");
}

void WriteHexByte(LibraryFile14& f) { WriteByteEntry(f, "out@hex", false); }

// The last nibble runs on into h@dig.
void WriteHex(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    Request(f, &LibraryRequests::NeedHexDigit);
    WriteCode(f, "out@hex");
    WriteDigitPrologue(f, 4);
    WriteGuarded(f, R"(	swapf {PP2H},w
	call h@dig
	{guard}
	movfw {PP2H}
	call h@dig
	{guard}
	swapf {PP2},w
	call h@dig
	{guard}
	movfw {PP2})");
}

// 10 to 15 become 17 to 22, which send@it's "0" offset turns into A to F. The decimal routines
// stand between it and send@it when they are written.
void WriteHexDigit(LibraryFile14& f) {
    WriteCode(f, R"(h@dig andlw 15
	addlw 246
	skpnc
	addlw 7
	addlw 10)");
    const LibraryRequests& n = f.c.need;
    if (n.NeedOutsdec || n.NeedOutDecb || n.NeedOutdec) WriteCode(f, "\tgoto send@it");
}

void WriteSignedDecByte(LibraryFile14& f) { WriteByteEntry(f, "out@sdec", true); }

void WriteSignedDec(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOutdec);
    Request(f, &LibraryRequests::NeedOutSign);
    WriteSignedEntry(f, "out@sdec", "out@sign", "out@dec");
}

void WriteDecByte(LibraryFile14& f) { WriteByteEntry(f, "out@dec", false); }

// Each digit is the quotient by its power of ten (d@dig); the remainder is the value for the next
// position. d@dig runs on into send@it.
void WriteDec(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedDivide);
    Request(f, &LibraryRequests::NeedSendIt);
    WriteCode(f, "out@dec");
    WriteDigitPrologue(f, 5);
    WriteGuarded(f, R"(	movlw 39
	movwf {PP1H}
	movlw 16
	call d@dig
	{guard}
	movlw 3
	movwf {PP1H}
	movlw 232
	call d@dig
	{guard}
	clrf {PP1H}
	movlw 100
	call d@dig
	{guard}
	clrf {PP1H}
	movlw 10
	call d@dig
	{guard}
	movfw {PP2}
	goto send@it
d@dig movwf {PP1}
	movfw {PP2H}
	movwf {PP0H}
	movfw {PP2}
	movwf {PP0}
	call d@vd
	movfw {PP0})");
}

// Under the time-out protocol a digit that is not printed counts as sent: the carry is set before
// the suppressed-zero return (the count return already leaves it set).
void WriteSendIt(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, R"(send@it movwf {PP0}
	decf {GEN4},f
	skpnz
	bcf {BPF},3
	movfw {GEN4H}
	skpnz
	goto $ + 4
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
void WriteSign(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    if (TimeOutGuards(f)) WriteCode(f, "out@sign setc\n\tbtfss {PP2H},7");
    else WriteCode(f, "out@sign btfss {PP2H},7");
    WriteCode(f, R"(	return
	movfw {PP2}
	iorwf {PP2H},w
	skpnz
	return
	comf {PP2},f
	comf {PP2H},f
	incf {PP2},f
	skpnz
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
// smaller value prints zeros at every count of decimals. Each step copies the fraction into PP0 and
// PP7 and adds that copy to it nine times: the carries out of the top byte count the digit, and ten
// times the fraction stays behind in TVQ_AARG and TVQ_BARG, which no character sender touches (a
// sender may run over PP0 and PP7 when the digit goes out). Adding in a loop keeps the step in 50
// words, where shifts and adds written out take 80 of page 0's. The carry is set on return: every
// character went out.
void WriteFloat(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedChSnd);
    Request(f, &LibraryRequests::NeedOutdec32);
    WriteGuarded(f, R"(out@float movwf _AEXP
	btfss {PP7H},7
	goto fl@pos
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
	goto fl@rt
	movwf _BEXP
	clrf {PP7}
	movlw 9
	subwf _BEXP,w
	skpnc
	goto fl@big
	movf _BEXP,f
	skpnz
	goto fl@int
fl@lt clrc
	rlf PP7HHH,f
	rlf PP7HH,f
	rlf {PP7H},f
	rlf {PP7},f
	decfsz _BEXP,f
	goto fl@lt
	goto fl@int
fl@big movlw 255
	movwf {PP7}
	movwf {PP7H}
	movwf PP7HH
	movwf PP7HHH
	goto fl@int
fl@rt movlw 106
	addwf {PP7},f
fl@sh clrc
	rrf {PP7H},f
	rrf PP7HH,f
	rrf PP7HHH,f
	rrf TVQ_AARGHHH,f
	rrf TVQ_AARGHH,f
	rrf TVQ_AARGH,f
	rrf TVQ_AARG,f
	rrf TVQ_BARGHHH,f
	rrf TVQ_BARGHH,f
	rrf TVQ_BARGH,f
	incfsz {PP7},f
	goto fl@sh
fl@int movfw PP7HHH
	subwf {PP7},w
	addwf PP7HHH,f
	subwf {PP7},f
	movfw PP7HH
	subwf {PP7H},w
	addwf PP7HH,f
	subwf {PP7H},f
	clrf {GEN4H}
	call out@dec32
	{guard}
	movlw 46
	call ch@snd
	{guard}
fl@out movfw TVQ_BARGH
	movwf {PP0}
	movfw TVQ_BARGHH
	movwf {PP0H}
	movfw TVQ_BARGHHH
	movwf {PP0HH}
	movfw TVQ_AARG
	movwf PP7HHH
	movfw TVQ_AARGH
	movwf PP7HH
	movfw TVQ_AARGHH
	movwf {PP7H}
	movfw TVQ_AARGHHH
	movwf {PP7}
	clrf _BEXP
	movlw 9
	movwf TVQ_BARG
fl@ten movfw {PP0}
	addwf TVQ_BARGH,f
	movfw {PP0H}
	skpnc
	incfsz {PP0H},w
	addwf TVQ_BARGHH,f
	movfw {PP0HH}
	skpnc
	incfsz {PP0HH},w
	addwf TVQ_BARGHHH,f
	movfw PP7HHH
	skpnc
	incfsz PP7HHH,w
	addwf TVQ_AARG,f
	movfw PP7HH
	skpnc
	incfsz PP7HH,w
	addwf TVQ_AARGH,f
	movfw {PP7H}
	skpnc
	incfsz {PP7H},w
	addwf TVQ_AARGHH,f
	movfw {PP7}
	skpnc
	incfsz {PP7},w
	addwf TVQ_AARGHHH,f
	skpnc
	incf _BEXP,f
	decfsz TVQ_BARG,f
	goto fl@ten
	movfw _BEXP
	addlw 48
	call ch@snd
	{guard}
	decfsz _AEXP,f
	goto fl@out
	setc
	goto i@nt)");
}

void WriteSignedDec32(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedOutdec32);
    Request(f, &LibraryRequests::NeedOutSign32);
    WriteSignedEntry(f, "out@sdec32", "out@sign32", "");
}

// Four divisions by 100 split the value into five pairs of digits, the lowest pair first: each
// division shifts the dword left through the remainder PPZ 32 times, taking 50 off the remainder
// before the shift that doubles it, so that the quotient bit enters the dword as the dividend's bit
// leaves it. The remainders move up the bytes PPZ to PPZHHH, so that the highest pair (at most 42)
// stays in PP7 and the others stand below it in print order. Each pair is then split into its two
// digits by counting tens, and every digit goes through send@it, which counts the ten positions
// down to the end, suppresses the leading zeros and keeps the last GEN4H positions of a count. One pass over the value, where a division per digit position
// (fifty-five of them for ten digits) took some 70000 cycles and held a watchdog off for as long;
// the buffer lies in bytes no character sender touches.
void WriteDec32(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSendIt);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, "out@dec32");
    WriteDigitPrologue(f, 10);
    WriteGuarded(f, R"(	movlw 4
	movwf {PP0H}
o@d32dv movfw {PPZHH}
	movwf {PPZHHH}
	movfw {PPZH}
	movwf {PPZHH}
	movfw {PPZ}
	movwf {PPZH}
	clrf {PPZ}
	movlw 32
	movwf {PP0}
o@d32bt movlw 50
	subwf {PPZ},w
	skpnc
	movwf {PPZ}
	rlf {PP7},f
	rlf {PP7H},f
	rlf {PP7HH},f
	rlf {PP7HHH},f
	rlf {PPZ},f
	decfsz {PP0},f
	goto o@d32bt
	decfsz {PP0H},f
	goto o@d32dv
o@d32pr clrf {PP7H}
	movlw 10
o@d32t incf {PP7H},f
	subwf {PP7},f
	skpnc
	goto o@d32t
	addwf {PP7},f
	decf {PP7H},w
	call send@it
	{guard}
	movfw {PP7}
	call send@it
	{guard}
	movfw {PPZ}
	movwf {PP7}
	movfw {PPZH}
	movwf {PPZ}
	movfw {PPZHH}
	movwf {PPZH}
	movfw {PPZHHH}
	movwf {PPZHH}
	movf {GEN4},f
	skpz
	goto o@d32pr
	goto i@nt)");
}

void WriteSign32(LibraryFile14& f) {
    WriteCode(f, TimeOutGuards(f) ? "out@sign32\n\tsetc" : "out@sign32");
    WriteCode(f, R"(	btfss PP7HHH,7
	return
	comf {PP7},f
	comf {PP7H},f
	comf PP7HH,f
	comf PP7HHH,f
	incf {PP7},f
	btfsc {STATUS},Z
	incf {PP7H},f
	btfsc {STATUS},Z
	incf PP7HH,F
	btfsc {STATUS},Z
	incf PP7HHH,F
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

} // namespace lib14
