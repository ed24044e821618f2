// A Sleep stops the oscillator, and with it the USART's baud-rate clock: a byte still in TXREG or in
// the transmit shift register when the Sleep runs never leaves the chip. HSEROUT returns as soon as
// its last byte is in TXREG, so END, SLEEP and NAP wait until the shift register is empty (TXSTA's
// TRMT) before their Sleep. gpsim goes on shifting in sleep, so the run stops at the first Sleep the
// program executes and reads TXSTA there: TRMT must be set, and every byte must have arrived.
#include <gtest/gtest.h>

#include <string>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

struct SleepAfterSend {
    const char* device;
    const char* statement; // the statement that sleeps after the HSEROUT
    // DECLARE WATCHDOG ON: the wait clears the watchdog. SLEEP with a count sleeps only then (without
    // the watchdog nothing would wake the part, and the count makes no code).
    bool watchdog;
    bool second = false; // HSEROUT2 on the second USART (TX2 on RG1, TXSTA2)
};

std::string SleepAfterSendName(const testing::TestParamInfo<SleepAfterSend>& info) {
    std::string name = std::string("PIC") + info.param.device + "_";
    for (const char ch : std::string(info.param.statement)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name + (info.param.watchdog ? "_Watchdog" : "") + (info.param.second ? "_Second" : "");
}

std::string SendThenSleep(const SleepAfterSend& run) {
    std::string text = std::string("DEVICE ") + run.device + "\nDECLARE XTAL 4\n";
    text += run.second ? "DECLARE HSERIAL2_BAUD 9600\n" : "DECLARE HSERIAL_BAUD 9600\n";
    if (run.watchdog) text += "DECLARE WATCHDOG ON\n";
    text += run.second ? "TRISG.1 = 0\nHSEROUT2 [\"HELLO\"]\n" : "TRISC.6 = 0\nHSEROUT [\"HELLO\"]\n";
    return text + run.statement + "\n";
}

class UsartBeforeSleep : public testing::TestWithParam<SleepAfterSend> {};

INSTANTIATE_TEST_SUITE_P(
    Statements, UsartBeforeSleep,
    testing::Values(SleepAfterSend{"16F877A", "END", false}, SleepAfterSend{"16F877A", "END", true},
                    SleepAfterSend{"16F877A", "SLEEP", false}, SleepAfterSend{"16F877A", "SLEEP 1", true}, SleepAfterSend{"16F877A", "NAP 0", false},
                    SleepAfterSend{"16F877A", "NAP 0", true}, SleepAfterSend{"18F452", "END", false},
                    SleepAfterSend{"18F452", "END", true}, SleepAfterSend{"18F452", "SLEEP", false},
                    SleepAfterSend{"18F452", "SLEEP 1", true},
                    SleepAfterSend{"18F452", "NAP 0", false}, SleepAfterSend{"18F452", "NAP 0", true},
                    SleepAfterSend{"18F6520", "END", false, true}, SleepAfterSend{"18F6520", "SLEEP 1", true, true},
                    SleepAfterSend{"18F6520", "NAP 0", false, true}),
    SleepAfterSendName);

TEST_P(UsartBeforeSleep, TheLastByteHasLeftWhenTheSleepRuns) {
    kxsim::SimOptions options;
    options.device = GetParam().device;
    options.end = "sleep";
    const std::string txsta = GetParam().second ? "TXSTA2" : "TXSTA";
    options.serial = kxsim::SerialReceiver{GetParam().second ? "portg1" : "portc6", 9600, false};
    options.expectSerial = "HELLO";
    options.reads = {{txsta, 1}};
    const auto outcome = kxsim::RunSimProgram(SendThenSleep(GetParam()), options, "SENDSLP.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    const auto status = outcome.Value(txsta + ":1");
    ASSERT_TRUE(status.has_value()) << outcome.Diagnosis();
    EXPECT_EQ(*status & 2, 2u) << "TRMT clear at the Sleep: the shift register still held a byte (" << txsta << " = " << *status << ")";
}

// A program that never sends with the USART pays nothing: END and SLEEP stay a bare Sleep, and NAP's
// routine tests no TXSTA bit.
TEST(UsartBeforeSleep, NoWaitWithoutUsartOutput) {
    for (const char* device : {"16F877A", "18F452"}) {
        kxtest::TempDir dir;
        const auto outcome = kxtest::CompileText(dir, std::string("DEVICE ") + device + "\nDIM B AS BYTE\nHRSIN B\nSLEEP\nNAP 0\nEND\n");
        ASSERT_TRUE(outcome.succeeded) << outcome.ResultText();
        EXPECT_FALSE(outcome.AsmContains("hs@idl")) << device;
        const auto txsta = outcome.values.find("TXSTA");
        ASSERT_NE(txsta, outcome.values.end()) << device;
        const std::string test = "btfss " + std::to_string(txsta->second) + ",";
        for (const std::string& line : outcome.library) {
            EXPECT_EQ(line.find("hs@idl"), std::string::npos) << device << ": " << line;
            EXPECT_EQ(line.find(test), std::string::npos) << device << ": " << line;
        }
    }
}

} // namespace
