// Compiler settings: one field per DECLARE option word or defaults-file key, with its default.
// ResetSettings puts every field back at the start of each pass. Not here: the crystal (c.XtalMHz,
// which the driver resets before passes 1 and 2 only) and the device parameters that options such
// as CORE or BANK0_START change (c.device, read from the device file in passes 1 and 2).
#pragma once

#include <cstdint>
#include <string>

// The hardware serial ports' register values and line settings (HSERIAL_... and HSERIAL2_...).
struct HserialValues {
    uint32_t Spbrg = 32;
    uint32_t Txsta = 32;
    uint32_t Rcsta = 144;
    uint32_t Baud = 2400;
    bool Parity = false; // true: even parity
    bool Clear = true;
};

// USB_DESCRIPTOR, USB_CLASS_FILE, USB_SHOW_ENUM, USB_COUNT_ERRORS. The file names stay between
// passes; only the given flags are cleared.
struct UsbOptions {
    std::string DescriptorFile;
    bool DescriptorGiven = false;
    std::string ClassFile;
    bool ClassFileGiven = false;
    bool ShowEnumeration = false;
    bool CountErrors = false;
};

// GLCD_EXTERNAL_PRINT: the routine's name stays between passes; only Found is cleared.
struct ExternalPrintRoutine {
    std::string Name;
    bool Found = false; // NAME.INC exists in the INC folder
};

// STAMP_COMPATIBLE_SIN, _COS, _SQR: true for the 8-bit integer routine, false for floating point.
// The defaults depend on the core (ResetSettings).
struct StampCompatibleFunctions {
    bool Sin = true;
    bool Cos = true;
    bool Sqr = true;
};

struct CcpPinSettings {
    std::string Ccp1Port = "PORTB";
    uint32_t Ccp1Pin = 2;
    std::string Ccp2Port = "PORTC";
    uint32_t Ccp2Pin = 1;
};

// One flag per option that may be given only once per pass: set when the option has been applied,
// so a repetition is refused (WATCHDOG, BOOTLOADER, ICD and PIC_PAGES are applied again with a
// warning). The library writers read some of them to know whether an option was declared.
struct OnceGuards {
    bool MaxMacroParams = false;
    bool StampCompatibleSin = false;
    bool StampCompatibleCos = false;
    bool StampCompatibleSqr = false;
    bool SignedDwordTerms = false;
    bool DebugReq = false;
    bool UsbShowEnum = false;
    bool UsbCountErrors = false;
    bool XinTranslate = false;
    bool XoutTranslate = false;
    bool FsrContextSave = false;
    bool BankSelectSwitch = false;
    bool Bank0Start = false;
    bool Bank0End = false;
    bool Bank1Start = false;
    bool Bank1End = false;
    bool Bank2Start = false;
    bool Bank2End = false;
    bool Bank3Start = false;
    bool Bank3End = false;
    bool PicPages = false;
    bool RamBanks = false;
    bool AvailableRam = false;
    bool Core = false;
    bool OnboardAdc = false;
    bool AdcResolution = false;
    bool EepromSize = false;
    bool ActualBanks = false;
    bool OnboardUart = false;
    bool OnboardUsb = false;
    bool FlashCapable = false;
    bool MsspType = false;
    bool Watchdog = false;
    bool LibraryCore = false;
    bool Bootloader = false;
    bool Icd = false;
    bool Xtal = false;
    bool PllReq = false;
    bool RsoutPin = false;
    bool RsinPin = false;
    bool SerialBaud = false;
    bool RsoutMode = false;
    bool RsinMode = false;
    bool RsoutPace = false;
    bool RsinTimeout = false;
    bool SerialData = false;
    bool SerialParity = false;
    bool SdaPin = false;
    bool SclPin = false;
    bool BusDelayms = false;
    bool SlowBus = false;
    bool InternalBus = false;
    bool BusScl = false;
    bool HbusBitrate = false;
    bool LcdDtPin = false;
    bool LcdRsPin = false;
    bool LcdEnPin = false;
    bool LcdDtPort = false;
    bool LcdRwPin = false;
    bool LcdCs1Pin = false;
    bool LcdCs2Pin = false;
    bool LcdInterface = false;
    bool LcdLines = false;
    bool LcdType = false;
    bool InternalFont = false;
    bool FontAddr = false;
    bool GlcdCsInvert = false;
    bool GlcdStrobeDelay = false;
    bool GlcdExternalPrint = false;
    bool KeypadPort = false;
    bool ButtonDelay = false;
    bool ShiftDelayus = false;
    bool AdinTad = false;
    bool AdinStime = false; // ADIN_STIME and ADIN_DELAY
    bool AdinRes = false;
    bool PulsinMaximum = false;
    bool HserialParity = false;
    bool HserialSpbrg = false;
    bool HserialTxsta = false;
    bool HserialRcsta = false;
    bool HserialBaud = false;
    bool HserialClear = false;
    bool Hserial2Parity = false;
    bool Hserial2Spbrg = false;
    bool Hserial2Txsta = false;
    bool Hserial2Rcsta = false;
    bool Hserial2Baud = false;
    bool Hserial2Clear = false;
    bool Ccp1Pin = false;
    bool Ccp2Pin = false;
};

struct Settings {
    // Messages and the assembler text.
    bool WarningsEnabled = true;
    bool RemindersEnabled = true;
    bool RemarksEnabled = true; // source-line markers in the assembler text
    bool DisplayParams = true;  // the Variable lines around macro invocations (MACRO_PARAMS)
    uint8_t MacroParamLimit = 20;
    bool ShowSystemVariables = false;

    // Code generation.
    bool LabelBankResets = false;
    bool OptimiseBitTest = false;
    bool ByteMath = false; // BYTE_MATH: the intermediate values of an expression into a BYTE are bytes
    bool SignedDwordTerms = false;
    bool DebugReq = false;
    bool BankSelectSwitch = false; // 1: the 14-bit RAM at 0x70-0x7F of every bank, where the device shares it, needs no bank
    bool FsrContextSave = true;    // interrupt entry saves FSR as well
    StampCompatibleFunctions StampCompatibleTrig;
    bool XinTranslate = false;
    bool XoutTranslate = false;

    // The device's start-up and memory.
    bool WatchdogEnabled = false;
    bool LibraryCore = true;
    bool BootloaderEnabled = true;
    bool BootloaderLowMemory = false;
    bool IcdEnabled = false;
    bool PllReq = false;
    bool RamReserved = false; // RESERVE_RAM changed AvailableRam in this pass

    // Software serial.
    std::string RsoutPort = "PORTB";
    uint32_t RsoutPin = 0;
    std::string RsinPort = "PORTB";
    uint32_t RsinPin = 1;
    uint32_t SerialBaud = 9600;
    uint32_t RsoutMode = 1; // 0 true, 1 inverted
    uint32_t RsinMode = 1;
    uint32_t RsoutPace = 0;
    uint32_t RsinTimeout = 10000;
    uint32_t SerialData = 0;
    uint32_t SerialParity = 0; // 0 even, 1 odd

    // Software and hardware I2C. The port defaults depend on the core (ResetSettings).
    std::string SdaPort = "PORTA";
    uint32_t SdaPin = 0;
    std::string SclPort = "PORTA";
    uint32_t SclPin = 1;
    bool SlowBus = false;
    bool InternalBus = false;
    bool BusScl = false;
    uint32_t HbusBitrate = 9; // from the crystal at each pass start (ResetSettings)

    // Text and graphic LCDs.
    std::string LcdDtPort = "PORTB";
    uint32_t LcdDtPin = 4;
    std::string LcdRsPort = "PORTB";
    uint32_t LcdRsPin = 3;
    std::string LcdEnPort = "PORTB";
    uint32_t LcdEnPin = 2;
    std::string LcdRwPort = "PORTE";
    uint32_t LcdRwPin = 0;
    std::string LcdCs1Port = "PORTE";
    uint32_t LcdCs1Pin = 1;
    std::string LcdCs2Port = "PORTE";
    uint32_t LcdCs2Pin = 2;
    uint32_t LcdInterface = 4;
    uint32_t LcdLines = 2;
    uint32_t LcdType = 0; // 0 alphanumeric, 1 graphic
    bool InternalFont = false;
    uint32_t FontAddr = 0;
    bool GlcdCsInvert = false;
    uint32_t GlcdStrobeDelay = 0;
    ExternalPrintRoutine GlcdExternalPrint;

    // Keypad, pins and timing commands.
    std::string KeypadPort = "PORTB";
    uint32_t ButtonDelay = 50;
    uint32_t ShiftDelayUs = 0;
    uint32_t AdinTad = 3;
    uint32_t AdinStime = 50;
    uint32_t AdinRes = 0;
    uint32_t PulsinMaximum = 0;
    CcpPinSettings CcpPins;

    // Hardware serial and USB.
    HserialValues HserialSettings;
    HserialValues Hserial2Settings;
    UsbOptions UsbSettings;

    OnceGuards DeclareOnceGuards;
};
