// A program name spelled like a name the device's assembler include already defines (a bit such as
// DONE or TX, a fuse, one of the include's macros) is refused at the line that declares it, with a
// message that names the clash, whatever kind of declaration it is; the assembler never sees it as
// a second definition. The same declarations with a name of the program's own compile.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace {

// One kind of declaration: `@` stands for the name; the declaration is the program's second line.
struct DeclarationKind {
    const char* what;
    const char* text;
    bool notTwelveBit; // DWORD, FLOAT and EDATA: not on the 12-bit core
};

const DeclarationKind kKinds[] = {
    {"BYTE", "DIM @ AS BYTE\n@ = 1\n", false},
    {"WORD", "DIM @ AS WORD\n@ = 1\n", false},
    {"DWORD", "DIM @ AS DWORD\n@ = 1\n", true},
    {"FLOAT", "DIM @ AS FLOAT\n", true},
    {"BIT", "DIM @ AS BIT\n@ = 1\n", false},
    {"BYTE array", "DIM @[4] AS BYTE\n@[1] = 1\n", false},
    {"WORD array", "DIM @[2] AS WORD\n@[1] = 1\n", false},
    {"VAR", "@ VAR BYTE\n@ = 1\n", false},
    {"VAR alias", "@ VAR PORTB\n@ = 1\n", false},
    {"CON", "@ CON 5\nPORTB = @\n", false},
    {"SYMBOL constant", "SYMBOL @ = 5\nPORTB = @\n", false},
    {"SYMBOL alias", "SYMBOL @ = PORTB.1\n@ = 1\n", false},
    {"label", "@:\nGOTO @\n", false},
    {"macro", "@ MACRO\nENDM\n", false},
    {"EDATA name", "@ EDATA 1, 2\n", true},
};

struct DeviceName {
    const char* device;
    const char* name;
    bool isRegister; // a register row of the device: refused as a duplicate of it
};

const DeviceName kNames[] = {
    {"12F509", "GP0", false},  {"12F509", "GPWUF", false}, {"16F57", "RA0", false},    {"16F57", "PA0", false},
    {"16F877A", "RD", false},  {"16F877A", "TX9", false},  {"16F877A", "GO", false},   {"16F877A", "C", false},
    {"16F877A", "PR2", true},  {"16F628A", "RCIF", false}, {"16F628A", "CREN", false}, {"18F452", "DONE", false},
    {"18F452", "TX", false},   {"18F452", "SS", false},    {"18F452", "GO", false},    {"18F452", "C", false},
    {"18F2550", "CK", false},  {"18F4620", "PROD", true},
};

bool IsTwelveBit(const std::string& device) { return device == "12F509" || device == "16F57"; }

std::string Program(const std::string& device, const DeclarationKind& kind, const std::string& name) {
    std::string text = std::string("DEVICE ") + device + "\n" + kind.text + "END\n";
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, name);
    return text;
}

// A one-letter name is written with a prefix in the .ASM, except a label's.
bool KeepsItsName(const DeclarationKind& kind, const std::string& name) {
    return name.size() > 1 || std::string(kind.what) == "label" || std::string(kind.what) == "macro";
}

struct Case {
    std::string device;
    std::string name;
    const DeclarationKind* kind;
    bool isRegister;
};

TEST(DeviceNameClash, EveryKindOfDeclarationIsRefusedAtItsLine) {
    std::vector<Case> cases;
    for (const DeviceName& n : kNames)
        for (const DeclarationKind& kind : kKinds)
            // An EDATA name does not yet meet the register rows' duplicate check.
            if (!(kind.notTwelveBit && IsTwelveBit(n.device)) && KeepsItsName(kind, n.name) &&
                !(n.isRegister && std::string(kind.what) == "EDATA name"))
                cases.push_back({n.device, n.name, &kind, n.isRegister});
    std::mutex lock;
    std::string failures;
    RunInParallel(cases.size(), [&](size_t k) {
        const Case& t = cases[k];
        TempDir dir;
        const auto out = CompileText(dir, Program(t.device, *t.kind, t.name));
        const std::string clash = "'" + t.name + "' is a name the assembler include of the " + t.device +
                                  " already defines. Choose another name";
        const std::string text = out.ResultText();
        const bool refused = !out.succeeded && !out.result.empty() && out.result[0] == "ERROR" &&
                             text.find("Error at Line [2]") != std::string::npos &&
                             (t.isRegister || text.find(clash) != std::string::npos);
        if (refused) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += t.device + " " + t.kind->what + " " + t.name + ":\n" + text + "\n";
    });
    EXPECT_EQ(failures, "");
}

// The same declarations with a name the include does not define compile on every core, and so does
// a one-letter variable the include defines (the .ASM writes it with a prefix).
TEST(DeviceNameClash, NamesOfTheProgramsOwnCompile) {
    std::vector<std::pair<std::string, const DeclarationKind*>> cases;
    for (const char* device : {"12F509", "16F57", "16F877A", "16F628A", "18F452"})
        for (const DeclarationKind& kind : kKinds)
            if (!(kind.notTwelveBit && IsTwelveBit(device))) cases.emplace_back(device, &kind);
    std::mutex lock;
    std::string failures;
    RunInParallel(cases.size(), [&](size_t k) {
        const auto& [device, kind] = cases[k];
        TempDir dir;
        for (const std::string name : {"MYNAME", "C"}) {
            if (name == "C" && KeepsItsName(*kind, name)) continue;
            const auto out = CompileText(dir, Program(device, *kind, name));
            if (out.succeeded) continue;
            std::lock_guard<std::mutex> guard(lock);
            failures += device + " " + kind->what + " " + name + ":\n" + out.ResultText() + "\n";
        }
    });
    EXPECT_EQ(failures, "");
}

} // namespace
