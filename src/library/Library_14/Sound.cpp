// SOUND: notes and noise on a pin. One pass of the loop lasts 50 microseconds at every crystal (49
// cycles of its own and a filler the writer works out): a note n of 1 to 127 toggles the pin every
// 128 - n passes, a note of 128 to 255 toggles it at random, a note of 0 keeps it still, and each
// unit of the duration is 240 passes, 12 milliseconds.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"
#include "library/Tone_constants.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// W = duration, PP1 = note, GEN and GENH the pin. Both ways after the half-period count take 8
// cycles, so a toggle does not lengthen its pass.
constexpr std::string_view kNoiseHead = R"(noise movwf {PP1H}
	{bankclear}
	movfw {GEN}
	movwf {FSR}
	comf {GENH},w
	bsf {FSR},7
	andwf {INDF},f
	bcf {FSR},7
	tstf {PP1H}
	skpnz
	goto snd@exit
	movlw 240
	movwf {PP2H}
n@lp movfw {PP1}
	iorlw 128
	movwf {PP2}
n@lp1 movlw 240
	decf {PP2H},f
	skpnz
	movwf {PP2H}
	skpnz
	decf {PP1H},f
	skpnz
	goto snd@exit
)";

constexpr std::string_view kNoiseTail = R"(	call rn@dm
	clrw
	btfsc TVQ#RND,0
	movfw {GENH}
	btfss {PP1},7
	movfw {GENH}
	tstf {PP1}
	skpnz
	clrw
	incfsz {PP2},f
	goto $ + 3
	xorwf {INDF},f
	goto n@lp
	goto $ + 1
	{fill}
	goto n@lp1
snd@exit movfw {GENH}
	bsf {FSR},7
	iorwf {INDF},f
	goto i@nt)";

// The pass's own cycles, rn@dm's call and return among them (it leaves through i@nt2, one cycle
// shorter than i@nt, to keep IRP for a pin above address 255).
constexpr uint32_t kNoiseOwnCycles = 48;

void WriteNoise(LibraryFile14& f) {
    Request(f, &LR::NeedRandom);
    Request(f, &LR::NeedFin);
    const uint32_t pass = libtext::SoundPassCycles(f.c.XtalMHz);
    const uint32_t filler = pass > kNoiseOwnCycles ? pass - kNoiseOwnCycles : 0;
    WriteCode(f, WithPinBanks(f, kNoiseHead) + libtext::CycleFiller(filler, "{PP3}", false, f.c.set.WatchdogEnabled) + std::string(kNoiseTail));
}

constexpr RoutineBlock kSoundBlocks[] = {
    {"noise", &LR::NeedSound, WriteNoise},
};

} // namespace

std::span<const RoutineBlock> SoundBlocks() { return kSoundBlocks; }

} // namespace lib14
