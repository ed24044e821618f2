// State of the declaration statements that lives for one pass: what the interrupt declarations
// record for the statement head scanner and the dispatcher (the handler labels, and which calls the
// dispatcher writes in front of statements), BIT packing, the temporaries stack, and what CONFIG
// and SET_OSCCAL record for the library writers.
#pragma once

#include <cstdint>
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
    std::string handler; // the program's label that the poll jumps to
};

// ON DEBUG: the dispatcher writes the debug hook before statements while enabled (pass 4 only).
struct DebugHookState {
    bool enabled = false;
    std::string label;
};

// The pack byte that BIT variables are currently given out of.
struct BitPackCounters {
    uint32_t PackNumber = 0; // k of the pack byte "B#VR" + k
    uint32_t BitsGiven = 0;  // 0 to 8
};

struct ConfigFuses {
    bool used = false;
    // "\t__CONFIG " and the fuses joined by "&"; on a part with several configuration words one
    // such line per word, each naming its word, separated by "\n".
    std::string line;
};

struct OsccalSettings {
    bool used = false;
    uint32_t value = 0; // the calibration value given on the 12-bit core (low byte)
    // Where the library writer puts the calibration code, by program memory size.
    bool for512 = false;
    bool for1024 = false;
    bool for2048 = false;
};

struct DeclarationState {
    std::string InterruptHandlerLabel;  // the hardware handler (12-bit and 14-bit cores)
    InterruptVector HighPriorityVector; // 16-bit core
    InterruptVector LowPriorityVector;
    // The 16-bit core saves nothing at its vectors: set by a handler's CONTEXT SAVE, cleared at each
    // handler's label, so that a CONTEXT RESTORE that nothing saved for can be warned about.
    bool ContextSavedInHandler = false;
    // Set at the low-priority handler's label, cleared at the high-priority one's: the low handler
    // saves into bytes of its own, since a high-priority interrupt may arrive while it runs.
    bool InLowPriorityHandler = false;
    SoftInterruptState soft;
    DebugHookState debug;

    BitPackCounters bitPack;
    uint32_t BitPackAddress = 0;
    uint32_t TempVarDepth = 0;
    std::string TempVarName; // of the last PushTempVariable
    uint32_t HeldVariableCount = 0; // TakeHeldVariable's numbers given out in this pass
    ConfigFuses config;
    bool AssemblerFuseLine = false; // a __CONFIG line of the program's assembler text set the fuses
    OsccalSettings osccal;
};
