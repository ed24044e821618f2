// Defaults files: INC/DEFAULTS/<name>.INI, read by SET_DEFAULTS. A file sets a whole group of
// settings at once (crystal, bootloader, watchdog, remarks, the pins of the I2C, LCD, serial and
// keypad commands, the hardware serial registers, the MSSP bit rate); a key missing from the file
// sets its setting to the default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Compiler;

// An INI file: "[SECTION]" headers, then "KEY=VALUE" lines. Section and key names match without
// regard to case; blanks around names and values are ignored; lines starting with ";" or "#" are
// comments; of a key given twice in a section the first counts.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const std::vector<std::string>& lines);
    static std::optional<IniFile> Load(const std::string& path);

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The value as written, or the default when the key is absent.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // A decimal number with an optional sign, or hexadecimal after "$" or "0X" (either case), within
    // 32 bits; anything else gives the default.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    // An integer, true when it is not 0. Words such as ON are no numbers and give the default.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

private:
    struct Entry {
        std::string section; // upper case
        std::string key;     // upper case
        std::string value;
    };
    std::vector<Entry> entries_;
};

// Reads an INI integer by the rules of IniFile::ReadInteger; nullopt when the text is no number.
std::optional<int32_t> ParseIniInteger(std::string_view text);

// Sets every setting that a defaults file holds from the file at path, the default where a key is
// missing. `name` is the file's name as the program wrote it, for messages. A crystal that no
// routine supports is reported and the crystal in force stays; a port the device lacks (a port
// name in any case) and a pin number that is not 0 to 7 are reported as DECLARE reports them, and
// the default stays. The other values are not checked against the limits of the DECLARE options.
void ReadDefaultsIni(Compiler& c, const std::string& path, std::string_view name);
