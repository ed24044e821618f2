// The two interrupt handlers of a PIC18 with priorities, each with CONTEXT SAVE and CONTEXT RESTORE:
// a high-priority interrupt may arrive while the low-priority handler runs, so the bytes the two
// handlers save W, STATUS, BSR and FSR0 into must be different bytes, and each handler must restore
// every register from the byte it saved it in. Read from the code over every 16-bit part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

namespace interrupt_priority_save_test {

namespace fs = std::filesystem;

const char* const kProgram = R"(DIM A AS BYTE, B AS WORD
ON_INTERRUPT GOTO HIGHISR
ON_LOW_INTERRUPT GOTO LOWISR
GOTO MAIN
HIGHISR:
CONTEXT SAVE
A = A + 1
CONTEXT RESTORE
LOWISR:
CONTEXT SAVE
B = B + 1
CONTEXT RESTORE
MAIN:
A = 0
FIN: GOTO FIN
)";

std::vector<std::string> Pic18Devices() {
    std::vector<std::string> devices;
    for (const auto& entry : fs::directory_iterator(kxtest::BuildDir() + "INC")) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 5 && file[0] == 'P' && file.ends_with(".INF") && kxtest::ReadLines(entry.path().string()).front() == "CORE = 18")
            devices.push_back(file.substr(1, file.size() - 5));
    }
    std::sort(devices.begin(), devices.end());
    return devices;
}

// Register -> the save byte's address: what a handler's CONTEXT SAVE wrote where, or what its
// CONTEXT RESTORE read from where.
struct Handler {
    std::map<std::string, uint32_t> saved;
    std::map<std::string, uint32_t> restored;
};

std::vector<std::string> Operands(const std::string& line) {
    std::vector<std::string> parts;
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) return parts;
    std::string rest = line.substr(blank + 1);
    for (size_t comma; (comma = rest.find(',')) != std::string::npos; rest = rest.substr(comma + 1)) parts.push_back(rest.substr(0, comma));
    parts.push_back(rest);
    return parts;
}

// The moves between the handler's label and its Retfie: Movff REG,SAVE and Movwf SAVE save, Movff
// SAVE,REG and Movf SAVE,W restore.
std::string ReadHandler(const kxtest::CompileOutcome& out, const std::string& label, Handler& h) {
    static const std::set<std::string> kRegisters = {"STATUS", "BSR", "FSR0L", "FSR0H", "WREG"};
    const auto address = [&](const std::string& name) -> std::optional<uint32_t> {
        const auto it = out.values.find(name);
        if (it == out.values.end()) return std::nullopt;
        return it->second;
    };
    bool inside = false;
    for (const std::string& line : out.asmText) {
        if (line == label) inside = true;
        if (!inside) continue;
        if (line == "\tRetfie" || line.rfind("\tRetfie", 0) == 0) return "";
        const std::vector<std::string> ops = Operands(line);
        if (line.rfind("\tMovff ", 0) == 0 && ops.size() == 2) {
            if (kRegisters.contains(ops[0]) && address(ops[1])) h.saved[ops[0]] = *address(ops[1]);
            if (kRegisters.contains(ops[1]) && address(ops[0])) h.restored[ops[1]] = *address(ops[0]);
        } else if (line.rfind("\tMovwf ", 0) == 0 && ops.size() == 1 && address(ops[0])) {
            h.saved["WREG"] = *address(ops[0]);
        } else if (line.rfind("\tMovf ", 0) == 0 && ops.size() == 2 && ops[1] == "W" && address(ops[0])) {
            h.restored["WREG"] = *address(ops[0]);
        }
    }
    return label + " has no Retfie\n";
}

// The handlers are read from the compiler's text and symbols alone: the assembler is not started on
// the three hundred parts (the device sweep assembles a program on each).
std::string HandlerFaults(const std::string& device) {
    kxtest::TempDir dir;
    const kxtest::CompileOutcome out = kxtest::CompileText(dir, "DEVICE " + device + "\n" + kProgram, kxtest::StopBeforeAssembler());
    if (!out.succeeded) return device + ":\n" + out.ResultText() + "\n";
    Handler high, low;
    std::string faults = ReadHandler(out, "HIGHISR", high) + ReadHandler(out, "LOWISR", low);
    for (const Handler* h : {&high, &low}) {
        const std::string name = h == &high ? "high" : "low";
        for (const char* reg : {"STATUS", "BSR", "WREG", "FSR0L", "FSR0H"}) {
            if (!h->saved.contains(reg)) faults += name + " handler saves no " + reg + "\n";
            else if (!h->restored.contains(reg) || h->restored.at(reg) != h->saved.at(reg))
                faults += name + " handler restores " + reg + " from another byte than it saved it in\n";
        }
    }
    std::set<uint32_t> highBytes;
    for (const auto& [reg, at] : high.saved) highBytes.insert(at);
    for (const auto& [reg, at] : low.saved)
        if (highBytes.contains(at)) faults += "both handlers save into byte " + std::to_string(at) + " (low: " + reg + ")\n";
    return faults.empty() ? "" : device + ":\n" + faults;
}

TEST(InterruptPriorities, TheTwoHandlersSaveIntoTheirOwnBytes) {
    const std::vector<std::string> devices = Pic18Devices();
    ASSERT_GT(devices.size(), 100u);
    std::mutex lock;
    std::string faults;
    kxtest::RunInParallel(devices.size(), [&](size_t k) {
        const std::string found = HandlerFaults(devices[k]);
        std::lock_guard<std::mutex> guard(lock);
        faults += found;
    });
    EXPECT_EQ(faults, "");
}

} // namespace interrupt_priority_save_test
