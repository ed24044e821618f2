// CONFIG on the parts with two configuration words: every part of the INC folder whose header has a
// second word gets a CONFIG line with two fuses of each word, and the words in the .HEX must be the
// AND of each word's own fuses, as gputils' header lists them under the word's "Options" section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

namespace config_words_test {

namespace fs = std::filesystem;

struct Fuse {
    std::string name;
    uint32_t value = 0;
};

// One configuration word of a header: its address and its options, in the header's order.
struct ConfigWord {
    uint32_t address = 0;
    std::vector<Fuse> options;
};

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::optional<std::string> HeaderPath(const std::string& device) {
    for (const char* folder : {"/usr/share/gputils/header/", "/usr/local/share/gputils/header/"}) {
        const std::string path = folder + ("p" + Lower(device) + ".inc");
        if (fs::exists(path)) return path;
    }
    return std::nullopt;
}

std::optional<uint32_t> HexQuoted(const std::string& text) {
    if (text.size() < 4 || (text[0] != 'H' && text[0] != 'h') || text[1] != '\'') return std::nullopt;
    return static_cast<uint32_t>(std::stoul(text.substr(2, text.find('\'', 2) - 2), nullptr, 16));
}

// The words of a header: "_CONFIGn EQU H'addr'" gives each address, and the EQU lines under
// ";----- CONFIGn Options" its options, up to the next ";-----" line.
std::map<std::string, ConfigWord> HeaderWords(const std::string& path) {
    std::map<std::string, ConfigWord> words;
    std::string section;
    for (const std::string& line : kxtest::ReadLines(path)) {
        std::istringstream in(line);
        std::string first, second, third;
        in >> first >> second >> third;
        if (first == ";-----") {
            section = third == "Options" ? "_" + second : "";
            continue;
        }
        if (second != "EQU" || first.empty() || first[0] == ';') continue;
        const auto value = HexQuoted(third);
        if (!value) continue;
        if (first.rfind("_CONFIG", 0) == 0 && first.find('_', 1) == std::string::npos) words[first].address = *value;
        else if (!section.empty()) words[section].options.push_back({first, *value});
    }
    return words;
}

// The 14-bit words of a HEX image by word address.
std::map<uint32_t, uint32_t> HexWords(const std::vector<std::string>& lines) {
    std::map<uint32_t, uint32_t> bytes;
    uint32_t upper = 0;
    for (const std::string& line : lines) {
        if (line.size() < 11 || line[0] != ':') continue;
        const auto byte = [&](size_t k) { return static_cast<uint32_t>(std::stoul(line.substr(1 + 2 * k, 2), nullptr, 16)); };
        const uint32_t count = byte(0), address = byte(1) << 8 | byte(2), type = byte(3);
        if (type == 4) upper = (byte(4) << 8 | byte(5)) << 16;
        if (type != 0) continue;
        for (uint32_t k = 0; k < count; ++k) bytes[upper + address + k] = byte(4 + k);
    }
    std::map<uint32_t, uint32_t> words;
    for (const auto& [address, value] : bytes)
        if (address % 2 == 0) words[address / 2] = value | (bytes.contains(address + 1) ? bytes[address + 1] << 8 : 0);
    return words;
}

std::vector<std::string> DevicesWithTwoWords() {
    std::vector<std::string> devices;
    for (const auto& entry : fs::directory_iterator(kxtest::BuildDir() + "INC")) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= 5 || file[0] != 'P' || !file.ends_with(".INF")) continue;
        for (const std::string& line : kxtest::ReadLines(entry.path().string()))
            if (line.rfind("_CONFIG2 = ", 0) == 0) devices.push_back(file.substr(1, file.size() - 5));
    }
    std::sort(devices.begin(), devices.end());
    return devices;
}

// What is wrong with the HEX of one device, or nothing. Each word gets its first and its last option
// that clears a bit; the second word's are written without their "_", as programs may.
std::string WordFaults(const std::string& device) {
    const auto header = HeaderPath(device);
    if (!header) return device + ": no gputils header\n";
    const std::map<std::string, ConfigWord> words = HeaderWords(*header);
    if (words.size() < 2) return device + ": fewer than two words in the header\n";
    std::vector<std::string> items;
    std::map<uint32_t, uint32_t> expected;
    bool second = false;
    for (const auto& [name, word] : words) {
        std::vector<Fuse> clearing;
        for (const Fuse& fuse : word.options)
            if (fuse.value != 0x3FFF) clearing.push_back(fuse);
        // The low-voltage parts share a header whose second word offers only its erased value.
        if (clearing.empty()) continue;
        uint32_t value = 0x3FFF;
        for (const Fuse* fuse : {&clearing.front(), &clearing.back()}) {
            items.push_back(second ? fuse->name.substr(1) : fuse->name);
            value &= fuse->value;
        }
        expected[word.address] = value;
        second = true;
    }
    std::string program = "DEVICE " + device + "\nCONFIG ";
    for (size_t k = 0; k < items.size(); ++k) program += (k ? ", " : "") + items[k];
    program += "\nDIM B AS BYTE\nB = 1\nEND\n";
    kxtest::TempDir dir;
    const kxtest::CompileOutcome outcome = kxtest::CompileText(dir, program);
    if (!outcome.succeeded) return device + ":\n" + program + outcome.ResultText() + "\n";
    std::map<uint32_t, uint32_t> hex = HexWords(kxtest::ReadLines(dir.path() + "/PROG.HEX"));
    std::string faults;
    for (const auto& [address, value] : expected) {
        const uint32_t found = hex.contains(address) ? hex[address] : 0x3FFF;
        if (found != value) {
            std::ostringstream line;
            line << device << ": word " << std::hex << address << " is " << found << ", not " << value << " (" << program << ")\n";
            faults += line.str();
        }
    }
    return faults;
}

TEST(ConfigWords, EachFuseReachesItsOwnWordInTheHex) {
    const std::vector<std::string> devices = DevicesWithTwoWords();
    ASSERT_GE(devices.size(), 21u);
    std::mutex lock;
    std::string faults;
    kxtest::RunInParallel(devices.size(), [&](size_t k) {
        const std::string found = WordFaults(devices[k]);
        std::lock_guard<std::mutex> guard(lock);
        faults += found;
    });
    EXPECT_EQ(faults, "");
}

// Every fuse the header names with a leading "_" is taken with it and without it (INTOSCIO as much as
// XT_OSC), and sets its own word in the .HEX to the header's value: each is written both ways in one
// CONFIG line, which ANDs them into that value.
std::string BareFuseFaults(const std::string& device) {
    const auto header = HeaderPath(device);
    if (!header) return device + ": no gputils header\n";
    std::string faults;
    size_t fuses = 0;
    for (const auto& [name, word] : HeaderWords(*header)) {
        for (const Fuse& fuse : word.options) {
            if (fuse.name.size() < 2 || fuse.name[0] != '_') continue;
            ++fuses;
            const std::string program = "DEVICE " + device + "\nCONFIG " + fuse.name + ", " + fuse.name.substr(1) + "\nDIM B AS BYTE\nB = 1\nEND\n";
            kxtest::TempDir dir;
            const kxtest::CompileOutcome outcome = kxtest::CompileText(dir, program);
            if (!outcome.succeeded) {
                faults += device + ":\n" + program + outcome.ResultText() + "\n";
                continue;
            }
            std::map<uint32_t, uint32_t> hex = HexWords(kxtest::ReadLines(dir.path() + "/PROG.HEX"));
            if (!hex.contains(word.address) || hex[word.address] != fuse.value) {
                std::ostringstream line;
                line << device << ": " << fuse.name << " leaves word " << std::hex << word.address << " at "
                     << (hex.contains(word.address) ? hex[word.address] : 0) << ", not " << fuse.value << "\n";
                faults += line.str();
            }
        }
    }
    if (fuses == 0) faults += device + ": no fuse read from the header\n";
    return faults;
}

TEST(ConfigWords, EveryFuseIsTakenWithAndWithoutItsUnderscore) {
    const std::vector<std::string> devices = {"12F683", "16F690", "16F684", "16F886", "16F88", "12F509", "16F628A", "16F877A"};
    std::mutex lock;
    std::string faults;
    kxtest::RunInParallel(devices.size(), [&](size_t k) {
        const std::string found = BareFuseFaults(devices[k]);
        std::lock_guard<std::mutex> guard(lock);
        faults += found;
    });
    EXPECT_EQ(faults, "");
}

} // namespace config_words_test
