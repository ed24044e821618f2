// The programs of examples/ do what their comments promise. Each is built exactly as a user builds it
// (its own DEVICE, XTAL and CONFIG lines), assembled, and run in gpsim with what it is wired to: a
// terminal on its serial pins, a character LCD decoded from its port writes, a 24LC02 on its I2C
// lines, a voltage on its analog input. gpsim prints "Disabling WDT" when the loaded fuses turn the
// watchdog off, which shows that the example's CONFIG reached the HEX file: on erased fuses the
// watchdog would reset a real part. An example without a check here fails the last test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "Lcd_decoder.h"
#include "SimHarness.h"
#include "TestSupport.h"

namespace {

std::string ExamplesDir() { return kxtest::TestsDir() + "../examples/"; }

std::string ExampleText(const std::string& name) {
    std::ifstream in(ExamplesDir() + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run of the example with the options its wiring needs; the outcome must pass and show the fuses.
kxsim::SimOutcome RunExample(const std::string& name, const kxsim::SimOptions& options) {
    const std::string text = ExampleText(name);
    EXPECT_FALSE(text.empty()) << name << " is missing";
    auto outcome = kxsim::RunSimProgram(text, options, name);
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    EXPECT_NE(outcome.simulatorOutput.find("Disabling WDT"), std::string::npos)
        << name << ": its CONFIG line did not turn the watchdog off in the HEX file\n"
        << outcome.Diagnosis();
    return outcome;
}

kxsim::SimOptions OptionsFor(const std::string& device, uint64_t cycles) {
    kxsim::SimOptions options;
    options.device = device;
    options.end = "none";
    options.cycleLimit = cycles;
    return options;
}

// The voltage source on an analog pin, as a pull-up of low resistance whose voltage is set.
std::vector<std::string> VoltageOn(const std::string& pin, double volts) {
    return {"module library libgpsim_modules", "module load pullup VIN", "VIN.resistance = 100",
            "VIN.voltage = " + std::to_string(volts), "node nVin", "attach nVin " + pin + " VIN.pin"};
}

// BLINK.BAS: RB0 high for half a second, low for half a second, again and again (4 MHz: a million
// instruction cycles a second).
void CheckBlink(const std::string& name) {
    auto options = OptionsFor("16F84", 2'200'000);
    for (int level : {1, 0, 1, 0})
        options.expectPulses.push_back({"portb0", "RB0", level, 500'000, 500});
    RunExample(name, options);
}

// BLINK_SERIAL.BAS: each blink is announced on the inverted 9600-baud line, and the LED stays lit for
// half a second. The two are watched in two runs: the receiver's node on GP0 would hide the writes to
// GPIO from the log the LED's pulses are read from.
void CheckBlinkSerial(const std::string& name) {
    auto text = OptionsFor("12F509", 1'600'000);
    text.serial = kxsim::SerialReceiver{"gpio0", 9600, true};
    text.expectSerial = "BLINK 1\r\nBLINK 2\r\n";
    RunExample(name, text);
    auto led = OptionsFor("12F509", 1'600'000);
    led.expectPulses.push_back({"gpio1", "GP1", 1, 500'000, 500});
    led.expectPulses.push_back({"gpio1", "GP1", 1, 500'000, 500});
    RunExample(name, led);
}

// USART_REPORT.BAS: two numbers typed at the terminal, each answered with its square and the running
// total. The characters come about ten a second, as typed, so that each answer has left before the
// next number arrives.
void CheckUsartReport(const std::string& name) {
    auto options = OptionsFor("16F628A", 1'200'000);
    options.serial = kxsim::SerialReceiver{"portb2", 9600, false};
    kxsim::SerialSender typed;
    typed.pin = "portb1";
    typed.baud = 9600;
    typed.startCycle = 20'000;
    typed.gapBits = 1000;
    typed.bytes = "12\r300\r";
    options.serialIn = typed;
    options.expectSerial = "READY\r\n12 SQUARED = 144, TOTAL = 12\r\n300 SQUARED = 90000, TOTAL = 312\r\n";
    RunExample(name, options);
}

// ADC_REPORT.BAS: 1.4663 V on AN0 reads 300 (5 V / 1023 per step), reported twice in its first
// 0.7 seconds, with the millivolts that */ 1251 makes of it.
void CheckAdcReport(const std::string& name) {
    auto options = OptionsFor("16F877A", 700'000);
    options.gpsimLines = VoltageOn("porta0", 1.4663);
    options.serial = kxsim::SerialReceiver{"portc6", 9600, false};
    options.expectSerial = "AN0 300 = 1466 mV\r\nAN0 300 = 1466 mV\r\n";
    RunExample(name, options);
}

// LCD_COUNTER.BAS: after 0.9 seconds the count shown is 3 (0 at the start, one more every quarter
// second), under the title.
void CheckLcdCounter(const std::string& name) {
    auto options = OptionsFor("16F877A", 900'000);
    options.logWrites = {"portb"};
    const auto outcome = RunExample(name, options);
    const kxsim::Hd44780Wiring wiring{"portb", 2, "portb", 3, "portb", 4, true};
    const kxsim::Hd44780Screen screen = kxsim::DecodeHd44780(outcome.writes, wiring);
    EXPECT_TRUE(screen.fourBit) << name << ": the module was not set to its 4-bit bus";
    EXPECT_EQ(screen.Line(0, 16), "QUARTER SECONDS ");
    EXPECT_EQ(screen.Line(1, 16), "COUNT 3         ");
}

// The bytes of the I2C EEPROM from gpsim's dump of it ("0000:  01 c8 ..." rows).
std::vector<int> EepromBytes(const std::string& dump) {
    std::vector<int> bytes;
    static const std::regex row(R"(^([0-9a-f]{4}):((?:\s+[0-9a-f]{2}){16}))", std::regex::icase);
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        if (std::stoul(m[1].str(), nullptr, 16) != bytes.size()) continue;
        std::istringstream values(m[2].str());
        for (std::string value; values >> value;) bytes.push_back(std::stoi(value, nullptr, 16));
    }
    return bytes;
}

// I2C_LOG.BAS: with 3.9101 V on AN0 (reading 800, upper 8 bits 200) the EEPROM holds records 1 to 8,
// each followed by 200, and the byte after the log keeps what it held; the LED shows the log full.
void CheckI2cLog(const std::string& name) {
    auto options = OptionsFor("16F877A", 1'200'000);
    options.end = "sleep";
    options.gpsimLines = VoltageOn("porta0", 3.9101);
    for (const char* line : {"module load e24xx024 EE", "module load pullup PSDA", "module load pullup PSCL", "node nSDA", "node nSCL",
                             "attach nSDA portc4 EE.SDA PSDA.pin", "attach nSCL portc3 EE.SCL PSCL.pin", "EE.eeData[0x10] = 0x5A"})
        options.gpsimLines.push_back(line);
    options.gpsimAfterRun = {"dump e EE"};
    options.expectPins = {{"portd0", "RD0", 1}};
    const auto outcome = RunExample(name, options);
    std::vector<int> expected;
    for (int record = 1; record <= 8; ++record) expected.insert(expected.end(), {record, 200});
    expected.push_back(0x5A);
    std::vector<int> bytes = EepromBytes(outcome.simulatorOutput);
    ASSERT_GE(bytes.size(), expected.size()) << outcome.Diagnosis();
    bytes.resize(expected.size());
    EXPECT_EQ(bytes, expected);
}

// USB_ECHO.BAS: gpsim models neither the 16C745 nor a USB module, so the example cannot run here; it
// must still compile and assemble into a HEX file with its fuses. (The firmware it uses runs in the
// simulator on a stand-in module in Usb_firmware_sim_test.cpp.)
void CheckUsbEcho(const std::string& name) {
    kxtest::TempDir dir;
    kxtest::CompileOptions options;
    options.fileName = name;
    const auto out = kxtest::CompileText(dir, ExampleText(name), options);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_TRUE(std::filesystem::exists(out.folder + "USB_ECHO.HEX")) << out.ResultText();
    const auto fuses = std::find_if(out.library.begin(), out.library.end(),
                                    [](const std::string& line) { return line.find("__CONFIG") != std::string::npos; });
    ASSERT_NE(fuses, out.library.end()) << "USB_ECHO.BAS writes no fuses";
    EXPECT_NE(fuses->find("WDT_OFF"), std::string::npos) << *fuses;
}

struct ExampleCheck {
    std::string name;
    std::function<void(const std::string&)> check;
};

const std::vector<ExampleCheck>& ExampleChecks() {
    static const std::vector<ExampleCheck> checks = {
        {"BLINK.BAS", CheckBlink},           {"BLINK_SERIAL.BAS", CheckBlinkSerial}, {"USART_REPORT.BAS", CheckUsartReport},
        {"ADC_REPORT.BAS", CheckAdcReport},  {"LCD_COUNTER.BAS", CheckLcdCounter},   {"I2C_LOG.BAS", CheckI2cLog},
        {"USB_ECHO.BAS", CheckUsbEcho},
    };
    return checks;
}

std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    for (const auto& check : ExampleChecks()) names.push_back(check.name);
    return names;
}

class Example : public ::testing::TestWithParam<std::string> {};

TEST_P(Example, DoesWhatItsCommentsSay) {
    for (const auto& check : ExampleChecks())
        if (check.name == GetParam()) check.check(check.name);
}

std::string TestNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, ::testing::ValuesIn(ExampleNames()), TestNameOf);

TEST(Examples, EveryExampleHasACheck) {
    const auto names = ExampleNames();
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir())) {
        const std::string file = entry.path().filename().string();
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
        if (extension != ".BAS") continue;
        ++examples;
        EXPECT_NE(std::find(names.begin(), names.end(), file), names.end())
            << "examples/" << file << " has no check in tests/sim/Examples_sim_test.cpp";
    }
    EXPECT_GT(examples, 0) << "no examples found in " << ExamplesDir();
}

} // namespace
