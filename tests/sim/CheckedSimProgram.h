// Simulator programs that check themselves: cases written through the emitters for a real device,
// each followed by checks that XOR a byte with its expected value and OR the difference into DIFF;
// after each case its number goes into LASTPASS:LASTPASSH while DIFF is still 0. The last case is a
// canary that must fail, which proves the checks can see a difference. The cases are split into
// programs of at most `budget` instructions, each run in gpsim to the label FINISH; a failure names
// the first case that failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Compiler.h"

namespace kxtest {

struct SimDevice {
    std::string device;
    std::string config;     // __CONFIG (CONFIG on the 16-bit core) text
    uint32_t work;          // DIFF, LASTPASS, LASTPASSH from here, in RAM that needs bank 0 or none
    uint64_t budget;        // instructions per program
    int codePages = 0;      // 0: the device's own count; otherwise the count the emitters assume
};

class CheckedSimProgram {
public:
    explicit CheckedSimProgram(const SimDevice& d);

    bool ok() const { return ok_; }
    Compiler& c() { return c_; }
    const SimDevice& device() const { return d_; }

    // A byte of the program's own at a fixed address (its name as given).
    void Place(const std::string& name, uint32_t address, uint8_t kind = 2);
    // The RAM bank of a placed name (its address without the offset within a bank).
    uint32_t Bank(const std::string& name);
    // Selects the bank of a placed name that neither `a` nor `b` lies in, if there is one, so that
    // code which leaves out a bank selection it needs reads or writes the wrong byte.
    void Disturb(const std::vector<std::string>& candidates, const std::string& a, const std::string& b);

    void Begin(const std::string& what);
    // The `bytes` bytes of var (var, varH, varHH, varHHH) against the value, lowest first.
    void Check(const std::string& var, int bytes, uint32_t expected);
    void End();
    // Assembler text appended after the end loop of every program (routines the cases call).
    void AddTail(const std::string& text) { tail_ += text; }

    // Runs every program; returns one message per failure (empty when all passed).
    std::vector<std::string> Run();

private:
    struct CaseMark {
        size_t line;
        uint64_t instructions;
        std::string what;
    };
    SimDevice d_;
    Compiler c_;
    bool ok_ = false;
    std::vector<CaseMark> cases_;
    std::string tail_;
};

// The name of byte k (0 to 3) of a multi-byte variable: var, varH, varHH, varHHH.
std::string BytePart(const std::string& var, int k);

} // namespace kxtest
