// Compiler settings: one field per DECLARE option word or defaults-file key, with its default.
// Every field except XtalMHz goes back to its default at the start of each pass.
#pragma once

#include <cstdint>
#include <string>

// The hardware serial port's register values and line settings (HSERIAL_...).
struct HserialValues {
    uint32_t Spbrg = 32;
    uint32_t Txsta = 32;
    uint32_t Rcsta = 144;
    uint32_t Baud = 2400;
    bool Parity = false; // true: even parity
    bool Clear = true;
};

// GLCD_EXTERNAL_PRINT: the routine's file name stays between passes; only Found is cleared.
struct ExternalPrintRoutine {
    std::string Name;
    bool Found = false; // NAME.INC exists in the INC folder
};

// Options that may be given once and whose presence the library writer must know.
struct OnceGuards {
    bool HserialSpbrg = false;
    bool HserialParity = false;
    bool Hserial2Spbrg = false;
    bool Hserial2Parity = false;
    bool HbusBitrate = false;
};

// STAMP_COMPATIBLE_SIN, _COS, _SQR: true for the 8-bit integer routine, false for floating point.
struct StampCompatibleFunctions {
    bool Sin = true;
    bool Cos = true;
    bool Sqr = true;
};

struct Settings {
    bool WarningsEnabled = true;
    bool RemindersEnabled = true;
    bool RemarksEnabled = true;
    bool LabelBankResets = false;
    bool WatchdogEnabled = true;
    bool BootloaderEnabled = true;
    bool BootloaderLowMemory = false;
    bool OptimiseBitTest = false;
    bool FsrContextSave = true; // interrupt entry saves FSR as well
    uint8_t BankSelectSwitch = 0; // 1: the 14-bit shared RAM (0x70-0x7F and mirrors) needs no bank
    bool DebugReq = false;
    bool PllReq = false;
    bool ShowSystemVariables = false;
    bool LibraryCore = true;
    bool IcdEnabled = false;
    bool SignedDwordTerms = false;
    uint32_t LcdType = 0; // 0 alphanumeric, 1 graphic
    uint32_t HbusBitrate = 0; // from the crystal at each pass start (ResetSettings)
    HserialValues HserialSettings;
    HserialValues Hserial2Settings;
    ExternalPrintRoutine GlcdExternalPrint;
    OnceGuards DeclareOnceGuards;
    bool ByteMath = false;        // BYTE_MATH: the intermediate values of an expression into a BYTE are bytes
    StampCompatibleFunctions StampCompatibleTrig;
};

struct Compiler;
// Puts every setting back to its default; XtalMHz is not a per-pass setting and is left alone.
void ResetSettings(Compiler& c);
