// Compiler settings: one field per DECLARE option word or defaults-file key, with its default.
// Every field except XtalMHz goes back to its default at the start of each pass.
#pragma once

#include <cstdint>
#include <string>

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
};

struct Compiler;
// Puts every setting back to its default; XtalMHz is not a per-pass setting and is left alone.
void ResetSettings(Compiler& c);
