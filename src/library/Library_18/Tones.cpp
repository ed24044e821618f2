// FREQOUT and DTMFOUT: one or two sine tones on a pin, made by a software synthesiser. Two 16-bit
// phase accumulators advance once per sample, their top bytes index the sine table, the two
// offset sines are averaged and a first-order sigma-delta step turns the average into the pin's
// pulse stream. The sample loop takes exactly 100 instruction cycles on every path (each call of
// sin 21 cycles with its rcall), so the sample rate, the phase step of a frequency and the samples
// of a millisecond are worked out from the crystal, whatever it is.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"
#include "library/Tone_constants.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

constexpr std::string_view kOneTone = R"(fr@out1 clrf {PP7}
	clrf {PP7H}
	bra fr@outc)";

// A length of 0 plays nothing. Each frequency in PP0:PP0H becomes its phase step through fr@scl.
constexpr std::string_view kFreqoutHead = R"(fr@out movwf {PP2}
fr@outc movfw {GEN2}
	iorwf {GEN2H},w
	bz fr@end
	movff {PP2},{PP0}
	movff {PP2H},{PP0H}
	rcall fr@scl
	movff {PP0},{PP2}
	movff {PP0H},{PP2H}
	movff {PP7},{PP0}
	movff {PP7H},{PP0H}
	rcall fr@scl
	movff {PP0},{PP7}
	movff {PP0H},{PP7H}
	comf {GEN2},w
	movwf {PP1}
	comf {GEN2H},w
	movwf {PP1H}
	incf {PP1},f
	skpnz
	incf {PP1H},f
	movlw {perms}
	movwf {PP4H}
	clrf {PP5}
	clrf {PP5H}
	clrf {PP6}
	clrf {PP6H}
	clrf {PP4}
	movff GENL,{FSR0H}
	movfw {GEN}
	addlw 18
	movwf {FSR0L}
	comf {GENH},w
	andwf {INDF0},f
fre@lp bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	bra $ + 2
	{fill}
	movfw {PP2}
	addwf {PP5},f
	movfw {PP2H}
	addwfc {PP5H},f
	movfw {PP7}
	addwf {PP6},f
	movfw {PP7H}
	addwfc {PP6H},f
	movfw {PP5H}
	rcall sin
	addlw 128
	movwf {PP0H}
	movfw {PP6H}
	rcall sin
	addlw 128
	addwf {PP0H},f
	rrcf {PP0H},w
	addwf {PP4},f
	movff {GEN},{FSR0L}
	movfw {INDF0}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	movwf {INDF0}
	decf {PP4H},w
	skpnz
	movlw {perms}
	movwf {PP4H}
	skpnz
	incf {PP1},f
	skpnz
	incfsz {PP1H},f
	bra fre@lp
fr@end goto i@nt)";

// PP0:PP0H := PP0:PP0H x {s2}{s1}{s0} / 65536 from the six byte products, the lowest byte of the
// product left out but for its carry.
constexpr std::string_view kScale = R"(fr@scl clrf {PP4}
	clrf {PP5}
	clrf {PP5H}
	movfw {PP0}
	mullw {s0}
	movfw {PRODH}
	addwf {PP4},f
	movlw 0
	addwfc {PP5},f
	addwfc {PP5H},f
	movfw {PP0}
	mullw {s1}
	movfw {PRODL}
	addwf {PP4},f
	movfw {PRODH}
	addwfc {PP5},f
	movlw 0
	addwfc {PP5H},f
	movfw {PP0}
	mullw {s2}
	movfw {PRODL}
	addwf {PP5},f
	movfw {PRODH}
	addwfc {PP5H},f
	movfw {PP0H}
	mullw {s0}
	movfw {PRODL}
	addwf {PP4},f
	movfw {PRODH}
	addwfc {PP5},f
	movlw 0
	addwfc {PP5H},f
	movfw {PP0H}
	mullw {s1}
	movfw {PRODL}
	addwf {PP5},f
	movfw {PRODH}
	addwfc {PP5H},f
	movfw {PP0H}
	mullw {s2}
	movfw {PRODL}
	addwf {PP5H},f
	movff {PP5},{PP0}
	movff {PP5H},{PP0H}
	return)";

// W = tone 0 to 15 (its low four bits). The code byte of a tone holds in its low nibble the offset
// of its low-group frequency, high byte first, in its high nibble that of its high-group frequency.
constexpr std::string_view kDtmf = R"(dtmf@o andlw 15
	rcall dt@rd
	movwf {PP0}
	andlw 15
	addlw 16
	rcall dt@rd
	movwf {PP7H}
	movfw {PP0}
	andlw 15
	addlw 17
	rcall dt@rd
	movwf {PP7}
	swapf {PP0},w
	andlw 15
	addlw 16
	rcall dt@rd
	movwf {PP2H}
	swapf {PP0},w
	andlw 15
	addlw 17
	rcall dt@rd
	rcall fr@out
	movfw {GEN4H}
	movwf {PP1H}
	movfw {GEN4}
	goto dly@w
dt@rd addlw low dtf@tbl
	movwf {TBLPTRL}
	movlw high dtf@tbl
	btfsc {STATUS},0
	addlw 1
	movwf {TBLPTRH}
	movlw upper dtf@tbl
	movwf {TBLPTRU}
	tblrd *
	movfw {TABLAT}
	return)";

// The codes of tones 0 to 15, then the eight frequencies 697, 770, 852, 941, 1209, 1336, 1477 and
// 1633 Hz, high byte first.
constexpr std::string_view kDtmfTable[] = {"dtf@tbl\tdb 166,128,160,192,130,162,194,132", "\tdb 164,196,134,198,224,226,228,230",
                                           "\tdb 2,185,3,2,3,84,3,173", "\tdb 4,185,5,56,5,197,6,97"};

// SOUND2: two square waves, each pin toggled on the carry of its own phase accumulator, for PP0:PP0H
// milliseconds. A frequency F is doubled (two toggles a period) and made a phase step; the sample
// loop takes 100 cycles like FREQOUT's, 68 of them the writer's filler. The pins stay outputs. FSR0H
// is loaded for each pin from its own high address byte: a pin may be a bit of a variable in any
// bank, apart from the other.
constexpr std::string_view kSound2Head = R"(snd@2 movfw {PP0}
	iorwf {PP0H},w
	bz s2@end
	comf {PP0},w
	movwf {PP3}
	comf {PP0H},w
	movwf {PP3H}
	incf {PP3},f
	skpnz
	incf {PP3H},f
	movff {PP1},{PP0}
	movff {PP1H},{PP0H}
	bcf {STATUS},0
	rlcf {PP0},f
	rlcf {PP0H},f
	rcall fr@scl
	movff {PP0},{PP1}
	movff {PP0H},{PP1H}
	movff {PP2},{PP0}
	movff {PP2H},{PP0H}
	bcf {STATUS},0
	rlcf {PP0},f
	rlcf {PP0H},f
	rcall fr@scl
	movff {PP0},{PP2}
	movff {PP0H},{PP2H}
	movlw {perms}
	movwf {PP4H}
	clrf {PP5}
	clrf {PP5H}
	clrf {PP6}
	clrf {PP6H}
	movff GENL,{FSR0H}
	movfw {GEN}
	addlw 18
	movwf {FSR0L}
	comf {GENH},w
	andwf {INDF0},f
	movff GEN2L,{FSR0H}
	movfw {GEN2}
	addlw 18
	movwf {FSR0L}
	comf {GEN2H},w
	andwf {INDF0},f
s2@lp
)";

// The carry of a phase addition survives the pin's loads and decides its toggle.
constexpr std::string_view kSound2Loop = R"(	movfw {PP1}
	addwf {PP5},f
	movfw {PP1H}
	addwfc {PP5H},f
	movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	movfw {GENH}
	skpnc
	xorwf {INDF0},f
	movfw {PP2}
	addwf {PP6},f
	movfw {PP2H}
	addwfc {PP6H},f
	movff GEN2L,{FSR0H}
	movff {GEN2},{FSR0L}
	movfw {GEN2H}
	skpnc
	xorwf {INDF0},f
	decf {PP4H},w
	skpnz
	movlw {perms}
	movwf {PP4H}
	skpnz
	incf {PP3},f
	skpnz
	incfsz {PP3H},f
	bra s2@lp
s2@end goto i@nt)";

constexpr uint32_t kSound2OwnCycles = 32;

void WriteSound2(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedToneScale);
    const std::string perms = std::to_string(libtext::ToneConstantsFor(f.c.XtalMHz).samplesPerMs);
    const std::string filler = libtext::CycleFiller(libtext::kToneLoopCycles - kSound2OwnCycles, "{PP7}", true, f.c.set.WatchdogEnabled);
    WriteCode(f, std::string(kSound2Head) + filler + std::string(kSound2Loop), {{"perms", perms}});
}

void WriteFreqout(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    const libtext::ToneConstants k = libtext::ToneConstantsFor(f.c.XtalMHz);
    Request(f, &LR::NeedToneScale);
    if (f.c.need.NeedFreqoutOneTone) WriteCode(f, kOneTone);
    WriteCode(f, kFreqoutHead, {{"perms", std::to_string(k.samplesPerMs)}});
}

void WriteToneScale(LibraryFile18& f) {
    const libtext::ToneConstants k = libtext::ToneConstantsFor(f.c.XtalMHz);
    WriteCode(f, kScale, {{"s0", k.ScaleByte(0)}, {"s1", k.ScaleByte(1)}, {"s2", k.ScaleByte(2)}});
}

// The tables are packed two bytes to a program word.
void WriteDtmfout(LibraryFile18& f) {
    Request(f, &LR::NeedDelayms);
    WriteCode(f, kDtmf);
    for (const std::string_view line : kDtmfTable) WriteLine(f, std::string(line));
    f.CodeSize += 32;
}

constexpr RoutineBlock kToneBlocks[] = {
    {"fr@out", &LR::NeedFreqout, WriteFreqout},
    {"dtmf@o", &LR::NeedDtmfout, WriteDtmfout},
    {"snd@2", &LR::NeedSound2, WriteSound2},
    {"fr@scl", &LR::NeedToneScale, WriteToneScale},
};

} // namespace

std::span<const RoutineBlock> ToneBlocks() { return kToneBlocks; }

} // namespace lib18
