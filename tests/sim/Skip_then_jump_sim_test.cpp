// A skip the program writes itself (DECFSZ, BTFSC, SKPZ ...) passes over exactly one instruction, and
// the GOTO or CALL on the next line must be that one instruction. On a part of several code pages a
// jump or call is a page selection and the transfer: the page bits go ahead of the skip, so the skip
// still passes over the transfer alone, whichever page the target lies on. Every skip mnemonic, with
// GOTO and with CALL, to a target on the same page and on another, on the 12-bit, 14-bit and PIC18
// cores, runs in the simulator: the loop must end after its third pass, and the routine must run on
// every pass but the one whose skip is taken. A jump forward to another page is taken as well.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SimHarness.h"

namespace {

// A skip and how it is made to skip on the third pass only. FLG holds `skipValue` on that pass and the
// other value of 0 and 1 on the others; `prelude` sets the flag the skip reads from FLG.
struct SkipForm {
    const char* skip;
    const char* prelude;
    int skipValue;
    bool counting; // DECFSZ, INCFSZ: CNT counts the passes and ends the loop itself
};

constexpr SkipForm kSkipForms[] = {
    {"BTFSC FLG, 0", "", 0, false},
    {"BTFSS FLG, 0", "", 1, false},
    {"BTFSC STATUS, Z", "MOVF FLG, W", 1, false},
    {"BTFSS STATUS, Z", "MOVF FLG, W", 0, false},
    {"SKPZ", "MOVF FLG, W", 0, false},
    {"SKPNZ", "MOVF FLG, W", 1, false},
    {"SKPC", "RRF FLG, W", 1, false},
    {"SKPNC", "RRF FLG, W", 0, false},
    {"SKPDC", "MOVLW 15\nADDWF FLG, W", 1, false},
    {"SKPNDC", "MOVLW 15\nADDWF FLG, W", 0, false},
    {"DECFSZ CNT, F", "", 0, true},
    {"INCFSZ CNT, F", "", 0, true},
};

// The PIC18's own skips.
constexpr SkipForm kSkipForms18[] = {
    {"TSTFSZ FLG", "", 0, false},
    {"CPFSEQ FLG", "MOVLW 1", 1, false},
};

struct SkipCase {
    const char* device;
    SkipForm form;
    bool call;       // CALL a routine instead of jumping back
    const char* far; // the ORG of another code page for the target, or nullptr for the same page
    bool forward = false; // GOTO to a label further on, on the other page, that jumps back
};

void PrintTo(const SkipCase& t, std::ostream* os) {
    *os << t.device << " " << t.form.skip << (t.call ? " then CALL" : " then GOTO") << (t.far ? " to another page" : " on its page")
        << (t.forward ? ", forward" : "");
}

// The loop counts its passes in R. With GOTO it jumps back while the skip is not taken, so it ends on
// the third pass (R = 3); with CALL it runs five passes and calls SUB1 on all but the third (K = 4).
std::string SkipProgram(const SkipCase& t) {
    const SkipForm& f = t.form;
    const std::string other = std::to_string(1 - f.skipValue);
    std::string text = "DEVICE " + std::string(t.device) + "\nDIM R AS BYTE, K AS BYTE, CNT AS BYTE, FLG AS BYTE, DONE1 AS BYTE\n";
    text += "R = 0 : K = 0 : DONE1 = 0\n";
    // DECFSZ skips when CNT reaches 0, INCFSZ when it passes 255: on the third pass either way.
    text += std::string("CNT = ") + (std::string(f.skip).rfind("INCFSZ", 0) == 0 ? "253" : "3") + "\n";
    const std::string head = "LOOP1:\nR = R + 1\n";
    std::string tail = "FLG = " + other + "\nIF R = 3 THEN FLG = " + std::to_string(f.skipValue) + "\n";
    if (t.call && f.counting) tail += "IF R > 3 THEN CNT = 9\n"; // past the third pass the count never ends the loop
    if (*f.prelude) tail += std::string(f.prelude) + "\n";
    tail += std::string(f.skip) + "\n";
    if (t.call) tail += "CALL SUB1\nIF R < 5 THEN GOTO LOOP1\n";
    else tail += "GOTO LOOP1\n";
    tail += "DONE1 = 1\nFIN: GOTO FIN\n";
    const std::string routine = "SUB1:\nINCF K, F\nRETLW 0\n";
    if (!t.far) return text + head + tail + routine;
    // The target on page 0, the skip on another page (GOTO); the routine on another page (CALL).
    if (t.call) return text + head + tail + "ORG " + t.far + "\n" + routine;
    // The skip on page 0 passes over a jump forward to the other page, which jumps back.
    if (t.forward) {
        std::string forwardTail = tail;
        forwardTail.replace(forwardTail.find("GOTO LOOP1"), 10, "GOTO FARL");
        return text + head + forwardTail + routine + "ORG " + t.far + "\nFARL:\nGOTO LOOP1\n";
    }
    return text + head + "GOTO PART2\nORG " + std::string(t.far) + "\nPART2:\n" + tail + routine;
}

class SkipThenJump : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipThenJump, TheSkipPassesOverTheWholeTransfer) {
    const SkipCase& t = GetParam();
    kxsim::SimOptions options;
    options.device = t.device;
    options.end = "FIN";
    options.cycleLimit = 20000;
    options.expect = {kxsim::Expect("DONE1", 1, 1)};
    if (t.call) options.expect.push_back(kxsim::Expect("K", 1, 4));
    else options.expect.push_back(kxsim::Expect("R", 1, 3));
    const auto outcome = kxsim::RunSimProgram(SkipProgram(t), options, std::string(t.device) + "_skip.bas");
    EXPECT_TRUE(outcome.Passed()) << SkipProgram(t) << outcome.Diagnosis();
}

// 16F877A: four pages of 2048 words; 16F628A: one page; 16F505: two pages of 512 words; 12F508: one
// page; 16F57: four pages of 512 words (in the 12-bit core model); 18F452: no pages.
std::vector<SkipCase> SkipCases() {
    struct Part {
        const char* device;
        const char* far;
    };
    const Part parts[] = {{"16F877A", "$800"}, {"16F628A", nullptr}, {"16F505", "$200"}, {"12F508", nullptr}, {"16F57", "$600"}, {"18F452", "$1000"}};
    std::vector<SkipCase> cases;
    for (const Part& p : parts) {
        const bool core18 = std::string(p.device) == "18F452";
        auto add = [&](const SkipForm& form) {
            for (const bool call : {false, true}) {
                cases.push_back({p.device, form, call, nullptr});
                if (p.far) cases.push_back({p.device, form, call, p.far});
                if (p.far && !call) cases.push_back({p.device, form, false, p.far, true});
            }
        };
        for (const SkipForm& form : kSkipForms) add(form);
        if (core18)
            for (const SkipForm& form : kSkipForms18) add(form);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySkip, SkipThenJump, ::testing::ValuesIn(SkipCases()));

} // namespace
