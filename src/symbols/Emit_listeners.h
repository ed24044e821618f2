// What symbols/ follows in the code emit writes: the registers an interrupt handler's code changes,
// the library calls it makes, and, for the skip rule, whether the RAM layout is still provisional.
// Emit calls these through c.out.listeners, so that it looks nothing up itself.
#pragma once

struct Compiler;

// Installs the listeners into c.out, at the start of every pass (StartHandlerWorkPass).
void ListenToEmittedCode(Compiler& c);
