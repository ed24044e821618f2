// DEC and SDEC of DWORD values as text, with and without digit counts and prefixes, through HSEROUT,
// RSOUT and STR$ on the 14- and 16-bit cores, against the text worked out here by plain arithmetic on
// the 32-bit value: the digits of the value (of its magnitude after a minus sign for SDEC), the last n
// of them padded with zeros for a count n. And the time one STR$(DEC D) takes, read from Timer1 in
// the program, for values from 0 to the largest: the printer makes the digits in one pass over the
// value, well inside a watchdog period, where one division per digit position took 70000 cycles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SimHarness.h"

namespace {

struct DecimalRow {
    std::string_view modifier; // DEC, SDEC, IDEC, ISDEC, each with an optional count
    uint32_t value;            // the DWORD's 32 bits
};

constexpr uint32_t kMinusOne = 0xFFFFFFFFu;

constexpr DecimalRow kRows[] = {
    {"DEC", 0},           {"DEC", 9},          {"DEC", 10},         {"DEC", 99},          {"DEC", 100},
    {"DEC", 65535},       {"DEC", 65536},      {"DEC", 999999999},  {"DEC", 1000000000},  {"DEC", 1234567890},
    {"DEC", 2147483648u}, {"DEC", 4000000000u}, {"DEC", kMinusOne}, {"DEC5", 7},          {"DEC5", 65536},
    {"DEC5", kMinusOne},  {"DEC1", 0},         {"DEC1", kMinusOne}, {"DEC2", 100},        {"DEC10", 7},
    {"DEC10", kMinusOne}, {"SDEC", 0},         {"SDEC", 9},         {"SDEC", kMinusOne},  {"SDEC", 2147483648u},
    {"SDEC", 2147483647}, {"SDEC", 0u - 10u},  {"SDEC5", 0u - 123456u}, {"SDEC10", 0u - 7u}, {"IDEC", 65536},
    {"ISDEC", 2147483648u}, {"ISDEC3", 0u - 5u},
};

// The text of one item: "#" for the I forms, "-" for a negative SDEC, then the decimal digits of the
// magnitude, or its last n digits padded with zeros for a count n. With signed dword terms a DWORD
// holds a signed value, and DEC prints it as SDEC does.
std::string Expected(const DecimalRow& row, bool signedTerms) {
    std::string_view modifier = row.modifier;
    std::string text;
    if (modifier.starts_with("I")) {
        text = "#";
        modifier.remove_prefix(1);
    }
    uint64_t magnitude = row.value;
    const bool isSigned = modifier.starts_with("S");
    if (isSigned) modifier.remove_prefix(1);
    if (isSigned || signedTerms) {
        if (row.value >= 0x80000000u) {
            text += "-";
            magnitude = (uint64_t{1} << 32) - row.value;
        }
    }
    modifier.remove_prefix(3); // DEC
    std::string digits = std::to_string(magnitude);
    if (modifier.empty()) return text + digits;
    const size_t count = std::stoul(std::string(modifier));
    if (digits.size() > count) digits = digits.substr(digits.size() - count);
    return text + std::string(count - digits.size(), '0') + digits;
}

std::string ExpectedText(bool signedTerms) {
    std::string text;
    for (const DecimalRow& row : kRows) text += Expected(row, signedTerms) + "|";
    return text;
}

std::string Head(const std::string& device, bool signedTerms = false) {
    const std::string fuses = device.starts_with("18") ? "@ CONFIG OSC = XT, WDT = OFF, LVP = OFF\n" : "CONFIG XT_OSC, WDT_OFF\n";
    return "DEVICE " + device + "\nXTAL 4\n" + fuses + (signedTerms ? "DECLARE SIGNED_DWORD_TERMS ON\n" : "") +
           "DECLARE HSERIAL_BAUD 19200\nDECLARE RSOUT_PIN PORTB.0\nDECLARE RSOUT_MODE TRUE\nDECLARE SERIAL_BAUD 9600\n"
           "DIM D AS DWORD\nDIM S[16] AS BYTE\nTRISC.6 = 0\nPORTB.0 = 1\nTRISB.0 = 0\n";
}

// One sender of the text: the statement around each item, and where the characters come out.
struct Sender {
    std::string_view name;
    std::string_view open, close; // around "modifier D"
    std::string_view pin;
    int baud;
};

constexpr Sender kSenders[] = {
    {"HSEROUT", "HSEROUT [", ", \"|\"]", "portc6", 19200},
    {"RSOUT", "RSOUT ", ", \"|\"", "portb0", 9600},
    // STR$ writes the text and its terminating zero into S; HSEROUT's STR sends it up to the zero.
    {"STR$", "STRN S = STR$(", ")\nHSEROUT [STR S, \"|\"]", "portc6", 19200},
};

std::string SenderProgram(const std::string& device, const Sender& sender, bool signedTerms) {
    std::string text = Head(device, signedTerms);
    for (const DecimalRow& row : kRows)
        text += "D = " + std::to_string(row.value) + "\n" + std::string(sender.open) + std::string(row.modifier) + " D" + std::string(sender.close) + "\n";
    return text + "FINISH:\nGOTO FINISH\n";
}

struct Case {
    std::string device;
    Sender sender;
    bool signedTerms;
};

void PrintTo(const Case& k, std::ostream* os) { *os << k.device << " " << k.sender.name << (k.signedTerms ? " signed terms" : ""); }

class DwordDecimalText : public testing::TestWithParam<Case> {};

TEST_P(DwordDecimalText, IsTheValuesDigits) {
    const Case& k = GetParam();
    kxsim::SimOptions options;
    options.device = k.device;
    options.end = "FINISH";
    options.cycleLimit = 3'000'000;
    options.serial = kxsim::SerialReceiver{std::string(k.sender.pin), k.sender.baud, false};
    const kxsim::SimOutcome run = kxsim::RunSimProgram(SenderProgram(k.device, k.sender, k.signedTerms), options, "DWORDDEC.BAS");
    ASSERT_TRUE(run.Passed() && run.reachedEnd) << run.Diagnosis();
    EXPECT_EQ(run.serial, ExpectedText(k.signedTerms));
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char* device : {"16F877A", "18F452"}) {
        for (const Sender& sender : kSenders) cases.push_back({device, sender, false});
        cases.push_back({device, kSenders[0], true});
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = "P" + info.param.device + "_" + std::string(info.param.sender.name) + (info.param.signedTerms ? "_signed_terms" : "");
    for (char& ch : name)
        if (ch == '$') ch = 'D';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Senders, DwordDecimalText, testing::ValuesIn(Cases()), CaseName);

// The values timed, the slowest forms among them: all ten digits, the sign, nothing but zeros.
constexpr uint32_t kTimedValues[] = {0, 9, 65536, 999999999, 2147483648u, 4000000000u, kMinusOne};

// Each STR$ between Timer1 started and stopped, counting instruction cycles (prescaler 1:1); T0 the
// timer's start and stop alone.
std::string TimedProgram(const std::string& device) {
    std::string text = Head(device) + "DIM T0 AS WORD\n";
    for (size_t k = 0; k < std::size(kTimedValues); ++k) text += "DIM TD" + std::to_string(k) + " AS WORD\nDIM TS" + std::to_string(k) + " AS WORD\n";
    const auto timed = [](const std::string& name, const std::string& code) {
        return "TMR1H = 0\nTMR1L = 0\nT1CON = 1\n" + code + "T1CON = 0\n" + name + ".LOWBYTE = TMR1L\n" + name + ".HIGHBYTE = TMR1H\n";
    };
    text += timed("T0", "");
    for (size_t k = 0; k < std::size(kTimedValues); ++k) {
        text += "D = " + std::to_string(kTimedValues[k]) + "\n";
        text += timed("TD" + std::to_string(k), "STRN S = STR$(DEC D)\n");
        text += timed("TS" + std::to_string(k), "STRN S = STR$(SDEC D)\n");
    }
    return text + "FINISH:\nGOTO FINISH\n";
}

class DwordDecimalTime : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cores, DwordDecimalTime, testing::Values("16F877A", "18F452"));

TEST_P(DwordDecimalTime, StaysWithinSixThousandCycles) {
    kxsim::SimOptions options;
    options.device = GetParam();
    options.end = "FINISH";
    options.cycleLimit = 2'000'000;
    options.reads.push_back({"T0", 2});
    for (size_t k = 0; k < std::size(kTimedValues); ++k) {
        options.reads.push_back({"TD" + std::to_string(k), 2});
        options.reads.push_back({"TS" + std::to_string(k), 2});
    }
    const kxsim::SimOutcome run = kxsim::RunSimProgram(TimedProgram(GetParam()), options, "DWORDTIME.BAS");
    ASSERT_TRUE(run.Passed() && run.reachedEnd) << run.Diagnosis();
    const uint64_t frame = run.Value("T0:2").value_or(0);
    for (size_t k = 0; k < std::size(kTimedValues); ++k) {
        for (const char* form : {"TD", "TS"}) {
            const auto ticks = run.Value(form + std::to_string(k) + ":2");
            ASSERT_TRUE(ticks) << form << k << " was not read";
            // Timer1 started: a count of 0 would say the statement was never timed.
            EXPECT_GT(*ticks, frame) << form << " of " << kTimedValues[k];
            EXPECT_LE(*ticks - frame, 6000u) << (form == std::string("TD") ? "STR$(DEC D)" : "STR$(SDEC D)") << " with D = " << kTimedValues[k]
                                             << " on the " << GetParam();
            testing::Test::RecordProperty(std::string(form) + "_" + std::to_string(kTimedValues[k]), static_cast<int>(*ticks - frame));
        }
    }
}

} // namespace
