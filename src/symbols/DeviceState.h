// What the compiler knows about the chosen PIC device: read from its device file (P<DEVICE>.INF)
// in passes 1 and 2; DECLARE options and bank-top reservations may change values afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

// The core family of the device, by the width its device file gives: the 12-bit (baseline) and
// 14-bit (mid-range) cores, and Bits18 for the 16-bit core of the 18 series. Each value is that
// number, so CoreBits() reads as the device file wrote it; None until a device file is read. A
// number outside the three (DECLARE CORE 7) is kept as given, as the byte setting always was.
enum class Core : uint8_t { None = 0, Bits12 = 12, Bits14 = 14, Bits18 = 18 };

struct BankRange {
    uint32_t start = 0;
    uint32_t end = 0; // inclusive
};

struct Device {
    std::string DeviceName;     // as DEVICE named it, upper case ("16F877A")
    std::string DeviceNameCopy;
    bool DeviceLoaded = false;           // a DEVICE statement (or the default) chose the device
    bool DeviceStatementMissing = true;  // the program has no DEVICE statement
    // Where the DEVICE statement that named DeviceName stands (line counted from 1), for the
    // message when the device has no device file.
    uint32_t DeviceStatementLine = 0;
    std::string DeviceStatementFile;

    // DeviceParameters: line positions of the device file.
    Core core = Core::None;
    int CoreBits() const { return static_cast<int>(core); } // 12, 14 or 18 (16-bit core)
    uint32_t AvailableRam = 0;
    uint32_t ProgramMemorySize = 0;
    uint32_t CodePageCount = 0;
    uint32_t RamBankLimit = 0;
    uint32_t PortLayout = 0;
    uint32_t OnboardAdc = 0;
    uint32_t AdcResolution = 0;
    uint32_t EepromSize = 0;
    std::array<BankRange, 16> BankRamRanges{};
    // Bank-0 RAM that every selectable bank reaches at the same offset (12- and 14-bit cores);
    // start 0 when there is none.
    BankRange SharedRam{0x70, 0x7F};
    uint32_t RamBankCount = 0;
    // The banks the part's bank bits select, also those the compiler leaves unused: on the 16F59 FSR
    // bit 7 selects banks 4 to 7, which an address written into FSR may leave set (12- and 14-bit).
    uint32_t ChipRamBanks = 0;
    uint32_t OnboardUart = 0;
    uint32_t OnboardUsb = 0;
    uint32_t FlashCapable = 0;
    uint32_t MsspType = 0;
    uint32_t EepromDataAddress = 8448;
    uint32_t OnboardOscillator = 0;
    uint32_t RamEnd = 0;
    uint32_t AccessBankStart = 0;
    uint32_t AccessBankEnd = 0;
    uint8_t LfsrAllowed = 0;

    // The registers of the port of pins 0 to 7, of pins 8 to 15, and their direction registers;
    // rewritten from PortLayout each time the registers are entered, kept between runs.
    std::array<std::string, 4> PortNameSlots{"PORTB", "PORTA", "TRISB", "TRISA"};

    // The names the device's assembler include defines beside its registers (bit names, fuse
    // names, macros): a program name spelled like one would be a second definition for the
    // assembler.
    std::set<std::string, std::less<>> AssemblerNames;
    // Each fuse name of the device -> the configuration word its setting belongs to ("_CONFIG2").
    std::map<std::string, std::string, std::less<>> FuseWords;
    // The device's register names, from its file: names the device owns, as the names above.
    std::set<std::string, std::less<>> RegisterNames;
    // The assembler's own words on this core (its directives and instructions), from the device file.
    std::set<std::string, std::less<>> AssemblerWords;
    // Those of them the assembler reads as the core's instructions (MOVWF, SKPZ ...).
    std::set<std::string, std::less<>> AssemblerInstructions;
    // The bits the device's include names in its registers: "INTCON.T0IF" -> 2.
    std::map<std::string, uint8_t, std::less<>> RegisterBits;

    bool HasPortA = false;
    bool HasPortB = false;
    bool HasPortC = false;
};
