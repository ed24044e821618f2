// FREQOUT, DTMFOUT and SOUND: tones on a pin through the library's synthesiser (14-bit and 16-bit cores;
// the dispatcher refuses them on the 12-bit core).
#pragma once

struct Compiler;

// FREQOUT pin, length in ms, frequency [, second frequency], the frequencies in Hz.
void CompileFreqout(Compiler& c);
// DTMFOUT pin, [tone length in ms,] [pause in ms,] [tone, tone ...]: 200 and 50 ms when not given.
void CompileDtmfout(Compiler& c);
// SOUND pin, [note, duration, note, duration ...]: notes 1 to 127 rise in pitch, 128 to 255 are
// noise, 0 is a rest; each unit of a duration is 12 ms.
void CompileSound(Compiler& c);
