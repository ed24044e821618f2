// FREQOUT and DTMFOUT: one or two sine tones on a pin, made by a software synthesiser. Two 16-bit
// phase accumulators advance once per sample, their top bytes index the sine table, the two
// offset sines are averaged and a first-order sigma-delta step turns the average into the pin's
// pulse stream. The sample loop takes exactly 100 instruction cycles on every path (each call of
// sin 18 cycles with its call), so the sample rate, the phase step of a frequency and the samples
// of a millisecond are worked out from the crystal, whatever it is.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"
#include "library/Tone_constants.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

constexpr std::string_view kOneTone = R"(fr@out1 clrf {PP7}
	clrf {PP7H}
	goto fr@outc)";

// A length of 0 plays nothing. Each frequency in PP0:PP0H becomes its phase step through fr@scl.
// FSR stays on the port for the whole tone; sin does not use it.
constexpr std::string_view kFreqoutHead = R"(fr@out movwf {PP2}
fr@outc movfw {GEN2}
	iorwf {GEN2H},w
	btfsc {STATUS},2
	goto i@nt
	movfw {PP2}
	movwf {PP0}
	movfw {PP2H}
	movwf {PP0H}
	call fr@scl
	movfw {PP0}
	movwf {PP2}
	movfw {PP0H}
	movwf {PP2H}
	movfw {PP7}
	movwf {PP0}
	movfw {PP7H}
	movwf {PP0H}
	call fr@scl
	movfw {PP0}
	movwf {PP7}
	movfw {PP0H}
	movwf {PP7H}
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
	{bankclear}
	movfw {GEN}
	movwf {FSR}
	bsf {FSR},7
	comf {GENH},w
	andwf {INDF},f
	bcf {FSR},7
fr@lp goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	goto $ + 1
	{fill}
	movfw {PP2}
	addwf {PP5},f
	skpnc
	incf {PP5H},f
	movfw {PP2H}
	addwf {PP5H},f
	movfw {PP7}
	addwf {PP6},f
	skpnc
	incf {PP6H},f
	movfw {PP7H}
	addwf {PP6H},f
	movfw {PP5H}
	call sin
	addlw 128
	movwf {PP0H}
	movfw {PP6H}
	call sin
	addlw 128
	addwf {PP0H},f
	rrf {PP0H},w
	addwf {PP4},f
	movfw {INDF}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	movwf {INDF}
	decf {PP4H},w
	skpnz
	movlw {perms}
	movwf {PP4H}
	skpnz
	incf {PP1},f
	skpnz
	incfsz {PP1H},f
	goto fr@lp
	goto i@nt)";

// PP0:PP0H := PP0:PP0H x {s2}{s1}{s0} / 65536 by shifts and adds: each bit of the frequency, lowest
// first, adds the scale into the top of the product, which then moves one place right; the bits
// that leave its bottom are dropped. PP1, PP1H and PP6H hold the scale, PP4 to PP6 the product.
constexpr std::string_view kScale = R"(fr@scl movlw {s0}
	movwf {PP1}
	movlw {s1}
	movwf {PP1H}
	movlw {s2}
	movwf {PP6H}
	clrf {PP4}
	clrf {PP5}
	clrf {PP5H}
	clrf {PP6}
	movlw 16
	movwf {PP4H}
fs@lp rrf {PP0H},f
	rrf {PP0},f
	btfss {STATUS},0
	goto fs@sh
	movfw {PP1}
	addwf {PP4},f
	movfw {PP1H}
	skpnc
	incfsz {PP1H},w
	addwf {PP5},f
	movfw {PP6H}
	skpnc
	incfsz {PP6H},w
	addwf {PP5H},f
	skpnc
	incf {PP6},f
fs@sh bcf {STATUS},0
	rrf {PP6},f
	rrf {PP5H},f
	rrf {PP5},f
	rrf {PP4},f
	decfsz {PP4H},f
	goto fs@lp
	movfw {PP4}
	movwf {PP0}
	movfw {PP5}
	movwf {PP0H}
	return)";

// W = tone 0 to 15 (its low four bits). The code byte of a tone holds in its low nibble the offset
// of its low-group frequency, high byte first, in its high nibble that of its high-group frequency.
// dt@rd jumps into the table with the whole address, so the table may cross a 256-word boundary.
constexpr std::string_view kDtmf = R"(dtmf@o andlw 15
	call dt@rd
	movwf {PP0}
	andlw 15
	addlw 16
	call dt@rd
	movwf {PP7H}
	movfw {PP0}
	andlw 15
	addlw 17
	call dt@rd
	movwf {PP7}
	swapf {PP0},w
	andlw 15
	addlw 16
	call dt@rd
	movwf {PP2H}
	swapf {PP0},w
	andlw 15
	addlw 17
	call dt@rd
	call fr@out
	movfw {GEN4H}
	movwf {PP1H}
	movfw {GEN4}
	goto dly@w
dt@rd addlw low dtf@tbl
	movwf {PP0H}
	movlw high dtf@tbl
	skpnc
	addlw 1
	movwf {PCLATH}
	movfw {PP0H}
	movwf {PCL})";

// The codes of tones 0 to 15, then the eight frequencies 697, 770, 852, 941, 1209, 1336, 1477 and
// 1633 Hz, high byte first; one retlw each.
constexpr std::string_view kDtmfTable[] = {"dtf@tbl\tdt 166,128,160,192,130,162,194,132", "\tdt 164,196,134,198,224,226,228,230",
                                           "\tdt 2,185,3,2,3,84,3,173", "\tdt 4,185,5,56,5,197,6,97"};

// SOUND2: two square waves, each pin toggled on the carry of its own phase accumulator, for PP0:PP0H
// milliseconds. A frequency F is doubled (two toggles a period) and made a phase step; the sample
// loop takes 100 cycles like FREQOUT's, 68 of them the writer's filler (62 where pins carry IRP's
// lines). The pins stay outputs.
constexpr std::string_view kSound2Head = R"(snd@2 movfw {PP0}
	iorwf {PP0H},w
	btfsc {STATUS},2
	goto i@nt
	comf {PP0},w
	movwf {PP3}
	comf {PP0H},w
	movwf {PP3H}
	incf {PP3},f
	skpnz
	incf {PP3H},f
	movfw {PP1}
	movwf {PP0}
	movfw {PP1H}
	movwf {PP0H}
	bcf {STATUS},0
	rlf {PP0},f
	rlf {PP0H},f
	call fr@scl
	movfw {PP0}
	movwf {PP7}
	movfw {PP0H}
	movwf {PP7H}
	movfw {PP2}
	movwf {PP0}
	movfw {PP2H}
	movwf {PP0H}
	bcf {STATUS},0
	rlf {PP0},f
	rlf {PP0H},f
	call fr@scl
	movfw {PP0}
	movwf {PP2}
	movfw {PP0H}
	movwf {PP2H}
	movfw {PP7}
	movwf {PP1}
	movfw {PP7H}
	movwf {PP1H}
	movlw {perms}
	movwf {PP4H}
	clrf {PP5}
	clrf {PP5H}
	clrf {PP6}
	clrf {PP6H}
	movfw {GEN}
	movwf {FSR}
	{bankclear}
	bsf {FSR},7
	comf {GENH},w
	andwf {INDF},f
	movfw {GEN2}
	movwf {FSR}
	{bank2}
	bsf {FSR},7
	comf {GEN2H},w
	andwf {INDF},f
s2@lp
)";

// Each skip pair takes the same cycles both ways; the carry of a phase addition survives the pin's
// loads (and IRP's, for a pin above address 255) and decides its toggle.
constexpr std::string_view kSound2Loop = R"(	movfw {PP1}
	addwf {PP5},f
	movfw {PP1H}
	skpnc
	incfsz {PP1H},w
	addwf {PP5H},f
	movfw {GEN}
	movwf {FSR}
	{bank}
	movfw {GENH}
	skpnc
	xorwf {INDF},f
	movfw {PP2}
	addwf {PP6},f
	movfw {PP2H}
	skpnc
	incfsz {PP2H},w
	addwf {PP6H},f
	movfw {GEN2}
	movwf {FSR}
	{bank2}
	movfw {GEN2H}
	skpnc
	xorwf {INDF},f
	decf {PP4H},w
	skpnz
	movlw {perms}
	movwf {PP4H}
	skpnz
	incf {PP3},f
	skpnz
	incfsz {PP3H},f
	goto s2@lp
	goto i@nt)";

// The loop's own cycles without the lines that set IRP for each pin.
constexpr uint32_t kSound2OwnCycles = 32;

void WriteSound2(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedToneScale);
    const std::string perms = std::to_string(libtext::ToneConstantsFor(f.c.XtalMHz).samplesPerMs);
    const uint32_t own = kSound2OwnCycles + 2 * PinBankCycles(f);
    const std::string filler = libtext::CycleFiller(libtext::kToneLoopCycles - own, "{PP7}", false, f.c.set.WatchdogEnabled);
    WriteCode(f, WithPinBanks(f, std::string(kSound2Head) + filler + std::string(kSound2Loop)), {{"perms", perms}});
}

void WriteFreqout(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    const libtext::ToneConstants k = libtext::ToneConstantsFor(f.c.XtalMHz);
    Request(f, &LR::NeedToneScale);
    if (f.c.need.NeedFreqoutOneTone) WriteCode(f, kOneTone);
    WriteCode(f, WithPinBanks(f, kFreqoutHead), {{"perms", std::to_string(k.samplesPerMs)}});
}

void WriteToneScale(LibraryFile14& f) {
    const libtext::ToneConstants k = libtext::ToneConstantsFor(f.c.XtalMHz);
    WriteCode(f, kScale, {{"s0", k.ScaleByte(0)}, {"s1", k.ScaleByte(1)}, {"s2", k.ScaleByte(2)}});
}

void WriteDtmfout(LibraryFile14& f) {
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

} // namespace lib14
