// SOUND: notes and noise on a pin. One pass of the loop lasts 50 microseconds at every crystal (47
// cycles of its own and a filler the writer works out): a note n of 1 to 127 toggles the pin every
// 128 - n passes, a note of 128 to 255 toggles it at random, a note of 0 keeps it still, and each
// unit of the duration is 240 passes, 12 milliseconds. The noise takes bit 0 of RANDOM's state.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"
#include "library/Tone_constants.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

// W = duration, PP1 = note, GEN and GENH the pin, made an output through its TRIS shadow by o@bi,
// which leaves FSR on the port. Both ways after the half-period count take 8 cycles, so a toggle
// does not lengthen its pass.
constexpr std::string_view kNoiseHead = R"(noise movwf {PP1H}
	movfw {GEN}
	movwf {FSR}
	comf {GENH},w
	call o@bi
	movf {PP1H},f
	btfsc {STATUS},2
	goto i@nt
	movlw 240
	movwf {PP2H}
n@lp movfw {PP1}
	iorlw 128
	movwf {PP2}
n@lp1 movlw 240
	decf {PP2H},f
	btfsc {STATUS},2
	movwf {PP2H}
	btfsc {STATUS},2
	decf {PP1H},f
	btfsc {STATUS},2
	goto i@nt
)";

constexpr std::string_view kNoiseTail = R"(	call rn@dm
	clrw
	btfsc {TVQ#RND},0
	movfw {GENH}
	btfss {PP1},7
	movfw {GENH}
	movf {PP1},f
	btfsc {STATUS},2
	clrw
	incfsz {PP2},f
	goto $ + 3
	xorwf {INDF},f
	goto n@lp
	goto $ + 1
	{fill}
	goto n@lp1)";

constexpr uint32_t kNoiseOwnCycles = 47;

void WriteNoise(LibraryFile& f) {
    Request(f, &LR::NeedRandom);
    Request(f, &LR::NeedOBi);
    Request(f, &LR::NeedFin);
    const uint32_t pass = libtext::SoundPassCycles(f.c.XtalMHz);
    const uint32_t filler = pass > kNoiseOwnCycles ? pass - kNoiseOwnCycles : 0;
    WriteCode(f, std::string(kNoiseHead) + libtext::CycleFiller(filler, "{PP3}", false, f.c.set.WatchdogEnabled) + std::string(kNoiseTail));
}

constexpr RoutineBlock kSoundBlocks[] = {
    {"noise", &LR::NeedSound, WriteNoise},
};

} // namespace

std::span<const RoutineBlock> SoundBlocks() { return kSoundBlocks; }

} // namespace lib12
