/*
 * Turns the lines of an INI file into a flat list of section, key and value, and fills the
 * compiler settings from it. Names are put in upper case both when stored and when asked for, so a
 * lookup is a plain comparison. ReadBool rests on ReadInteger, and that on Value. ReadDefaultsIni
 * asks for one key after another through small helpers that choose between the file's value and
 * the default; a refused value is reported and the remaining keys are still read.
 */
#include "symbols/Defaults_files.h"

#include <algorithm>
#include <charconv>

#include "Compiler.h"
#include "files/File_names.h"
#include "frontend/Messages.h"
#include "symbols/Operands.h"
#include "symbols/Settings.h"

namespace {

// The result is a view into the caller's text and lives no longer than that. The carriage return
// counts as blank, so lines ending in CR LF read the same as others.
std::string_view Trimmed(std::string_view text) {
    const auto isBlank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only the text is raised to upper case, so the prefix must be given in upper case: "0x1F" matches
// "0X".
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && UpperAscii(text.substr(0, prefix.size())) == prefix;
}

} // namespace

IniFile::IniFile(const std::vector<std::string>& lines) {
    // Keys that stand before the first header are stored under an empty section name.
    std::string section;
    for (const std::string& raw : lines) {
        const std::string_view line = Trimmed(raw);
        // A comment is recognised only at the start of a line. KEY=1 ; note keeps "1 ; note" as
        // its value, which is then no number.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // In "[LCD]" the bracket closes at position 4, so 3 characters are taken from position
            // 1. Without a closing bracket the rest of the line is the name.
            section = UpperAscii(Trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // The first "=" splits the line, so A=B=C gives the key A and the value B=C. The value
        // keeps its case.
        entries_.push_back({section, UpperAscii(Trimmed(line.substr(0, equals))), std::string(Trimmed(line.substr(equals + 1)))});
    }
}

std::optional<IniFile> IniFile::Load(const std::string& path) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return std::nullopt;
    return IniFile(lines);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const std::string s = UpperAscii(section);
    const std::string k = UpperAscii(key);
    // Each entry carries its section name, so a section opened twice in the file acts as one.
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.section == s && e.key == k; });
    if (entry == entries_.end()) return std::nullopt;
    return entry->value;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    // A key with nothing after its "=" is present and gives an empty string, not the fallback.
    return Value(section, key).value_or(std::string(fallback));
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
    const auto text = Value(section, key);
    if (!text) return fallback;
    return ParseIniInteger(*text).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // The fallback travels as 1 or 0 and so survives a missing key and a text that is no number.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

std::optional<int32_t> ParseIniInteger(std::string_view text) {
    text = Trimmed(text);
    std::string_view digits;
    int base = 10;
    if (StartsWithNoCase(text, "$")) {
        digits = text.substr(1);
        base = 16;
    } else if (StartsWithNoCase(text, "0X")) {
        digits = text.substr(2);
        base = 16;
    }
    if (base == 16) {
        // Read unsigned so that all 32 bits can be given: $FFFFFFFF is accepted and becomes -1.
        // The prefix was cut off because from_chars does not take one.
        uint32_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    // from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The whole text must be used up: "12 MHz" stops at the blank and is refused, as is
    // 2147483648, which does not fit.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void ReadDefaultsIni(Compiler& c, const std::string& path, std::string_view name) {
    // A file that cannot be loaded acts as an empty one, so the settings below take their
    // defaults.
    const IniFile ini = IniFile::Load(path).value_or(IniFile{});
    auto& s = c.set;
    // No range is tested here, and a negative number wraps: -1 is stored as 4294967295.
    const auto integer = [&ini](std::string_view section, std::string_view key, int32_t fallback) {
        return static_cast<uint32_t>(ini.ReadInteger(section, key, fallback));
    };
    // The ports and pins the file gives are checked as DECLARE checks them, and a port is named in
    // capitals, as the assembler knows it, however the file writes it. A refused value leaves the
    // default.
    const auto refuse = [&](std::string_view fault, std::string_view key, const std::string& given) {
        ReportError(c, 1, std::string(fault) + " ( " + std::string(key) + "=" + given + " in DEFAULT file " + std::string(name) + " )");
    };
    // Only a port that the file names is checked; the fallback is returned as it stands.
    const auto port = [&](std::string_view section, std::string_view key, std::string_view fallback) {
        const auto given = ini.Value(section, key);
        if (!given) return std::string(fallback);
        std::string upper = UpperAscii(*given);
        if (const std::string fault = PortNameFault(c, upper); !fault.empty()) {
            refuse(fault, key, *given);
            return std::string(fallback);
        }
        return upper;
    };
    const auto pin = [&](std::string_view section, std::string_view key, uint32_t fallback) {
        const auto given = ini.Value(section, key);
        if (!given) return fallback;
        const std::optional<int32_t> number = ParseIniInteger(*given);
        // The range is tested on the signed number, before the conversion to unsigned. $7 is
        // accepted as 7, while 8 and -1 are refused.
        if (!number || *number < 0 || *number > 7) {
            refuse("Invalid bit number", key, *given);
            return fallback;
        }
        return static_cast<uint32_t>(*number);
    };

    // A missing or unreadable value counts as 4 and passes through the same test. That test
    // depends on the core, so the device must be known by now.
    const int32_t xtal = ini.ReadInteger("GENERAL", "XTAL", 4);
    if (IsSupportedXtal(c.device.CoreBits(), xtal))
        c.XtalMHz = xtal;
    else
        ReportError(c, 1, "Crystal Frequency not supported ( XTAL=" + std::to_string(xtal) + " in DEFAULT file " + std::string(name) + " )");
    // These switches need numbers: BOOTLOADER_REQ=OFF is no number and gives the default, true; it
    // takes a 0 to turn it off.
    s.BootloaderEnabled = ini.ReadBool("GENERAL", "BOOTLOADER_REQ", true);
    s.DisplayParams = ini.ReadBool("GENERAL", "DISPLAY_PARAMS", true);
    s.RemarksEnabled = ini.ReadBool("GENERAL", "REMARKS_REQ", true);
    s.WatchdogEnabled = ini.ReadBool("GENERAL", "WATCHDOG", false);

    // Both I2C lines share this default port, which depends on the core, with data on bit 0 and
    // clock on bit 1.
    const std::string i2cPort = c.device.core == Core::Bits12 ? "PORTB" : "PORTA";
    s.SdaPort = port("I2C", "SDA_PORT", i2cPort);
    s.SdaPin = pin("I2C", "SDA_PIN", 0);
    s.SclPort = port("I2C", "SCL_PORT", i2cPort);
    s.SclPin = pin("I2C", "SCL_PIN", 1);

    s.LcdDtPort = port("LCD", "LCD_DTPORT", "PORTB");
    s.LcdDtPin = pin("LCD", "LCD_DTPIN", 4);
    // A second test on top of the 0 to 7 range. A number that pin() refused arrives here as the
    // default 4.
    if (const std::string fault = LcdDataPinFault(s.LcdDtPin); !fault.empty()) {
        refuse(fault, "LCD_DTPIN", std::to_string(s.LcdDtPin));
        s.LcdDtPin = 4;
    }
    s.LcdRsPort = port("LCD", "LCD_RSPORT", "PORTB");
    s.LcdRsPin = pin("LCD", "LCD_RSPIN", 3);
    s.LcdEnPort = port("LCD", "LCD_ENPORT", "PORTB");
    s.LcdEnPin = pin("LCD", "LCD_ENPIN", 2);
    s.LcdInterface = integer("LCD", "LCD_INTERFACE", 4);
    s.LcdLines = integer("LCD", "LCD_LINES", 2);
    s.LcdType = integer("LCD", "LCD_TYPE", 0);
    s.LcdRwPort = port("LCD", "LCD_RWPORT", "PORTE");
    s.LcdRwPin = pin("LCD", "LCD_RWPIN", 0);
    s.LcdCs1Port = port("LCD", "LCD_CS1PORT", "PORTE");
    s.LcdCs1Pin = pin("LCD", "LCD_CS1PIN", 1);
    s.LcdCs2Port = port("LCD", "LCD_CS2PORT", "PORTE");
    s.LcdCs2Pin = pin("LCD", "LCD_CS2PIN", 2);
    s.InternalFont = ini.ReadBool("LCD", "INTERNAL_FONT", false);
    s.GlcdCsInvert = ini.ReadBool("LCD", "GLCD_INVERT_CS_REQ", false);

    s.RsoutMode = integer("SERIAL", "RSOUT_MODE", 1);
    s.RsinMode = integer("SERIAL", "RSIN_MODE", 1);
    s.RsoutPace = integer("SERIAL", "RSOUT_PACE", 0);
    s.RsinTimeout = integer("SERIAL", "RSIN_TIMEOUT", 10000);
    s.SerialBaud = integer("SERIAL", "SERIAL_BAUD", 9600);
    s.RsoutPort = port("SERIAL", "RSOUT_PORT", "PORTB");
    s.RsoutPin = pin("SERIAL", "RSOUT_PIN", 0);
    s.RsinPort = port("SERIAL", "RSIN_PORT", "PORTB");
    s.RsinPin = pin("SERIAL", "RSIN_PIN", 1);

    s.KeypadPort = port("KEYPAD", "KEYPAD_PORT", "PORTB");

    // Register values and baud rates are read independently and none is derived from another: a
    // file with only HSER_BAUD=9600 leaves Spbrg at 32.
    s.HserialSettings.Spbrg = integer("SERIAL", "HSER_SPBRG", 32);
    s.HserialSettings.Txsta = integer("SERIAL", "HSER_TXSTA", 32);
    s.HserialSettings.Rcsta = integer("SERIAL", "HSER_RCSTA", 144);
    s.HserialSettings.Baud = integer("SERIAL", "HSER_BAUD", 2400);
    s.Hserial2Settings.Spbrg = integer("SERIAL", "HSER2_SPBRG", 32);
    s.Hserial2Settings.Txsta = integer("SERIAL", "HSER2_TXSTA", 32);
    s.Hserial2Settings.Rcsta = integer("SERIAL", "HSER2_RCSTA", 144);
    s.Hserial2Settings.Baud = integer("SERIAL", "HSER2_BAUD", 2400);

    // Looked up under HI2C, not under the I2C section that holds the pins; placed there the key
    // would go unseen and the rate would be 9.
    s.HbusBitrate = integer("HI2C", "HBUS_BITRATE", 9);
}
