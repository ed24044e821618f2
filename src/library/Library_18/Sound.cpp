// SOUND: notes and noise on a pin. One pass of the loop lasts 50 microseconds at every crystal (49
// cycles of its own and a filler the writer works out): a note n of 1 to 127 toggles the pin every
// 128 - n passes, a note of 128 to 255 toggles it at random, a note of 0 keeps it still, and each
// unit of the duration is 240 passes, 12 milliseconds.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"
#include "library/Tone_constants.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

// W = duration, PP1 = note, GEN, GENL and GENH the pin; its TRIS register lies 18 above the port.
// Both ways after the half-period count take 8 cycles, so a toggle does not lengthen its pass.
constexpr std::string_view kNoiseHead = R"(noise movwf {PP1H}
	movff GENL,{FSR0H}
	movfw {GEN}
	addlw 18
	movwf {FSR0L}
	comf {GENH},w
	andwf {INDF0},f
	movff {GEN},{FSR0L}
	movf {PP1H},f
	bz snd@exit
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
	bra snd@exit
)";

constexpr std::string_view kNoiseTail = R"(	rcall rn@dm
	movlw 0
	btfsc TVQ#RND,0
	movfw {GENH}
	btfss {PP1},7
	movfw {GENH}
	movf {PP1},f
	skpnz
	movlw 0
	incfsz {PP2},f
	bra $ + 6
	xorwf {INDF0},f
	bra n@lp
	bra $ + 2
	{fill}
	bra n@lp1
snd@exit movfw {GEN}
	addlw 18
	movwf {FSR0L}
	movfw {GENH}
	iorwf {INDF0},f
	goto i@nt)";

constexpr uint32_t kNoiseOwnCycles = 49;

void WriteNoise(LibraryFile18& f) {
    Request(f, &LR::NeedRandom);
    Request(f, &LR::NeedFin);
    const uint32_t pass = libtext::SoundPassCycles(f.c.XtalMHz);
    const uint32_t filler = pass > kNoiseOwnCycles ? pass - kNoiseOwnCycles : 0;
    WriteCode(f, std::string(kNoiseHead) + libtext::CycleFiller(filler, "{PP3}", true, f.c.set.WatchdogEnabled) + std::string(kNoiseTail));
}

constexpr RoutineBlock kSoundBlocks[] = {
    {"noise", &LR::NeedSound, WriteNoise},
};

} // namespace

std::span<const RoutineBlock> SoundBlocks() { return kSoundBlocks; }

} // namespace lib18
