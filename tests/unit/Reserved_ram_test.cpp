// Variables around the bytes the compiler keeps for itself (the interrupt context-save bytes, the
// USB work bytes): on every device that has them, arrays and multi-byte variables are declared in a
// run that fills the RAM around them, shifted byte by byte by a pad in front, and the layout is read
// back. No byte of a variable may be a reserved byte; on the 16-bit core, which reaches elements as
// FSR0 = the array's address + the offset and steps through a variable's bytes, every variable's
// bytes must also follow each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "DeclarationRun.h"
#include "LineFixture.h"
#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace reserved_ram_test {

namespace fs = std::filesystem;

struct DeviceLine {
    std::string device;
    int core = 0;
    int ram = 0;   // AVAILABLE_RAM
    int bank0 = 0; // bytes of RAM bank 0
};

// A decimal or "$" hexadecimal value of the device file.
int InfNumber(const std::string& text, const std::string& label) {
    const size_t at = text.find("\n" + label + " = ");
    if (at == std::string::npos) return 0;
    const std::string value = text.substr(at + label.size() + 4);
    return value[0] == '$' ? std::stoi(value.substr(1), nullptr, 16) : std::stoi(value);
}

// The parts that keep bytes out of the program's RAM: on the 14-bit core every part once it has an
// interrupt handler, on the 16-bit core the parts with USB, always.
std::vector<DeviceLine> DevicesWithReservedBytes() {
    std::vector<DeviceLine> devices;
    for (const auto& entry : fs::directory_iterator(BuildDir() + "INC")) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= 5 || file[0] != 'P' || !file.ends_with(".INF")) continue;
        std::string text = "\n";
        for (const std::string& line : ReadLines(entry.path().string())) text += line + "\n";
        const bool usb = InfNumber(text, "ONBOARD_USB") == 1;
        const int core = InfNumber(text, "CORE");
        if (core == 14 || (core == 18 && usb)) devices.push_back({file.substr(1, file.size() - 5), core, InfNumber(text, "AVAILABLE_RAM"),
                                                             InfNumber(text, "BANK0_END") - InfNumber(text, "BANK0_START") + 1});
    }
    std::sort(devices.begin(), devices.end(), [](const DeviceLine& a, const DeviceLine& b) { return a.device < b.device; });
    return devices;
}

// One declared variable and the names of its bytes, lowest first.
struct Declared {
    std::string name;
    std::vector<std::string> bytes;
};

// BYTE[5], WORD[3] and DWORD variables in turn, `bytes` bytes of them after `pad` bytes.
std::vector<Declared> Variables(int bytes, std::vector<std::string>& lines) {
    std::vector<Declared> declared;
    int used = 0;
    for (int k = 0; used < bytes; ++k) {
        const std::string name = "V" + std::to_string(k);
        Declared d{name, {}};
        switch (k % 3) {
        case 0:
            lines.push_back("DIM " + name + "[5] AS BYTE");
            for (int i = 0; i < 5; ++i) d.bytes.push_back(name + "#" + std::to_string(i));
            used += 5;
            break;
        case 1:
            lines.push_back("DIM " + name + "[3] AS WORD");
            for (int i = 0; i < 3; ++i) {
                d.bytes.push_back(name + "#" + std::to_string(i));
                d.bytes.push_back(name + "#" + std::to_string(i) + "H");
            }
            used += 6;
            break;
        default:
            lines.push_back("DIM " + name + " AS DWORD");
            d.bytes = {name, name + "H", name + "HH", name + "HHH"};
            used += 4;
            break;
        }
        declared.push_back(std::move(d));
    }
    return declared;
}

// What is wrong with one layout, or nothing; `checked` counts the layouts that compiled.
std::string LayoutFaults(const DeviceLine& dev, int pad, int& checked) {
    Compiler c;
    std::vector<std::string> lines = {"DEVICE " + dev.device};
    if (dev.core == 14) lines.push_back("ON_INTERRUPT GOTO ISR");
    if (pad > 0) lines.push_back("DIM PAD[" + std::to_string(pad) + "] AS BYTE");
    // Past the reserved bytes at the top of bank 0 wherever the work bytes end, as far as the RAM
    // holds them with the work bytes.
    const int fill = std::min(dev.bank0 + 12, dev.ram - 40);
    const std::vector<Declared> declared = Variables(fill, lines);
    RunDeclarations(c, {lines, {"ISR"}});
    // A device whose RAM ends at its reserved bytes has no room for the fill: the layout is refused.
    if (!ErrorTexts(c).empty()) return "";
    ++checked;
    std::set<uint32_t> reserved;
    for (const SymbolRow& row : c.symbols.rows)
        if (row.Kind == KindContextSave || row.Kind == KindUsbBuffer) reserved.insert(row.Value);
    if (reserved.empty()) return dev.device + ": no reserved bytes\n";
    std::string faults;
    for (const Declared& d : declared) {
        for (size_t i = 0; i < d.bytes.size(); ++i) {
            const SymbolRow* row = FindRow(c, d.bytes[i]);
            if (!row) {
                faults += dev.device + " pad " + std::to_string(pad) + ": " + d.bytes[i] + " missing\n";
                break;
            }
            if (reserved.contains(row->Value))
                faults += dev.device + " pad " + std::to_string(pad) + ": " + d.bytes[i] + " on reserved byte " + std::to_string(row->Value) + "\n";
            const SymbolRow* first = FindRow(c, d.bytes[0]);
            if (dev.core == 18 && row->Value != first->Value + i)
                faults += dev.device + " pad " + std::to_string(pad) + ": " + d.bytes[i] + " at " + std::to_string(row->Value) + ", not " +
                          std::to_string(first->Value + i) + "\n";
        }
    }
    return faults;
}

class ReservedBytes : public ::testing::TestWithParam<int> {};

// The sweep is split by core, so that the shards share the work.
TEST_P(ReservedBytes, NoVariableRunsOverThem) {
    std::vector<DeviceLine> devices;
    for (const DeviceLine& d : DevicesWithReservedBytes())
        if (d.core == GetParam()) devices.push_back(d);
    ASSERT_FALSE(devices.empty());
    std::mutex lock;
    std::string faults;
    // Six pads one byte apart put each kind of variable on every byte next to the reserved ones.
    RunInParallel(devices.size(), [&](size_t k) {
        std::string found;
        int checked = 0;
        for (int pad = 0; pad < 6 && found.empty(); ++pad) found += LayoutFaults(devices[k], pad, checked);
        if (checked == 0) found += devices[k].device + ": no layout compiled\n";
        std::lock_guard<std::mutex> guard(lock);
        faults += found;
    });
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Cores, ReservedBytes, ::testing::Values(14, 18));

} // namespace reserved_ram_test
