// The interrupt and debug declarations of one pass: which handler labels exist, and which calls the
// dispatcher writes in front of statements (the polled software interrupt and the ON DEBUG hook).
#pragma once

#include <string>

// ON_SOFTWARE_INTERRUPT (or ON INTERRUPT): the routine polled before statements while enabled.
struct SoftInterruptState {
    bool declared = false;
    bool enabled = false;
    std::string label; // the poll routine
};

// ON DEBUG: the handler jumped to before statements while enabled (written in pass 4 only).
struct DebugHookState {
    bool enabled = false;
    std::string label;
};

// A 16-bit core interrupt vector's handler.
struct InterruptVector {
    bool declared = false;
    std::string label;
};

struct InterruptState {
    SoftInterruptState SoftInterrupt;
    DebugHookState DebugHook;
    std::string InterruptHandlerLabel; // the hardware handler (12-bit and 14-bit cores)
    InterruptVector HighPriorityVector;
    InterruptVector LowPriorityVector;
};
