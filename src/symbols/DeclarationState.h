// State of the declaration statements that lives for one pass: what the interrupt declarations
// record for the statement head scanner and the dispatcher (the handler labels, and which calls the
// dispatcher writes in front of statements).
#pragma once

#include <string>

struct InterruptVector {
    bool declared = false;
    std::string label;
};

// The polled (software) interrupt: the dispatcher calls `label` before statements while enabled.
struct SoftInterruptState {
    bool declared = false;
    bool enabled = false;
    std::string label;
};

// ON DEBUG: the dispatcher writes the debug hook before statements while enabled (pass 4 only).
struct DebugHookState {
    bool enabled = false;
    std::string label;
};

struct DeclarationState {
    std::string InterruptHandlerLabel;  // the hardware handler (12-bit and 14-bit cores)
    InterruptVector HighPriorityVector; // 16-bit core
    InterruptVector LowPriorityVector;
    SoftInterruptState soft;
    DebugHookState debug;
};
