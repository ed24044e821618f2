// FREQOUT, DTMFOUT, SOUND and SOUND2: tones on pins through the library's synthesiser (14-bit and 16-bit cores;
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
// SOUND2 pin, pin, [f1\f2\length, ...]: a square wave of f1 Hz on the first pin and of f2 Hz on
// the second, together for length ms (14-bit and 16-bit cores).
void CompileSound2(Compiler& c);
