// Statements that take a port or a pin take every port the part has, on every part: the ports H
// and J of the 80-pin PIC18 parts in each statement that takes a pin, and the 12-bit parts' weak
// pull-ups and analogue pins, each part as its data sheet gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace {

namespace fs = std::filesystem;

struct PinStatement {
    const char* what;
    std::string lines; // after the DEVICE line and the DIMs
    const char* tris;  // a direction register the code must write, or nullptr
};

// Every statement that takes a pin, with a pin of port H or J of the 18F8722.
const std::vector<PinStatement>& PinStatements() {
    static const std::vector<PinStatement> statements = {
        {"HIGH", "HIGH PORTH.0", "TRISH"},
        {"LOW", "LOW PORTJ.1", "TRISJ"},
        {"TOGGLE", "TOGGLE PORTJ.3", "TRISJ"},
        {"INPUT", "INPUT PORTH.4", "TRISH"},
        {"OUTPUT", "OUTPUT PORTH.2", "TRISH"},
        {"INPUT of a whole port", "INPUT PORTJ", "TRISJ"},
        {"OUTPUT of a whole port", "OUTPUT PORTH", "TRISH"},
        {"HIGH of a whole port", "HIGH PORTJ", "TRISJ"},
        {"a pin alias", "SYMBOL LED = PORTH.5\nHIGH LED\nLOW LED\nTOGGLE LED", "TRISH"},
        {"PULSOUT", "PULSOUT PORTH.1, 100", nullptr},
        {"PULSIN", "PULSIN PORTJ.2, 1, W", nullptr},
        {"RCIN", "RCIN PORTJ.2, 1, W", nullptr},
        {"POT", "POT PORTH.3, 255, B", nullptr},
        {"COUNTER", "COUNTER PORTJ.4, 10, W", nullptr},
        {"BUTTON", "BUTTON PORTH.6, 0, 10, 3, B, 1, PRESSED\nPRESSED:", nullptr},
        {"PWM", "PWM PORTH.7, 127, 10", nullptr},
        {"SERVO", "SERVO PORTJ.5, 1500", nullptr},
        {"SOUND", "SOUND PORTJ.6, [100, 10]", nullptr},
        {"FREQOUT", "FREQOUT PORTH.0, 10, 1000", nullptr},
        {"DTMFOUT", "DTMFOUT PORTJ.7, [1, 2]", nullptr},
        {"SEROUT", "SEROUT PORTJ.0, 84, [\"A\"]", nullptr},
        {"SERIN", "SERIN PORTJ.1, 84, [B]", nullptr},
        {"SHOUT and SHIN", "SHOUT PORTH.0, PORTH.1, 0, [B]\nSHIN PORTJ.0, PORTJ.1, 0, [B]", nullptr},
        {"OWRITE and OREAD", "OWRITE PORTH.2, 1, [$CC]\nOREAD PORTJ.2, 0, [B]", nullptr},
        {"SOUND2", "SOUND2 PORTH.3, PORTJ.3, [1000\\1500\\5]", nullptr},
        {"XOUT and XIN", "XOUT PORTH.4, PORTJ.4, [0\\1]\nXIN PORTJ.5, PORTH.5, 2, NONE, [W]\nNONE:", nullptr},
        {"RSOUT and RSIN on declared pins", "DECLARE RSOUT_PIN PORTJ.0\nDECLARE RSIN_PIN PORTH.1\nRSOUT \"A\"\nB = RSIN", nullptr},
        {"PRINT on a declared LCD port", "DECLARE LCD_DTPORT PORTH\nDECLARE LCD_RSPIN PORTJ.0\nDECLARE LCD_ENPIN PORTJ.1\nPRINT \"A\"", nullptr},
        {"BUSOUT on declared pins", "DECLARE SDA_PIN PORTH.0\nDECLARE SCL_PIN PORTH.1\nBUSOUT $A0, 0, [B]", nullptr},
    };
    return statements;
}

TEST(PortsOfEightyPinParts, EveryPinStatementTakesThePortsHAndJ) {
    std::mutex lock;
    std::string failures;
    const auto& statements = PinStatements();
    RunInParallel(statements.size(), [&](size_t k) {
        const PinStatement& s = statements[k];
        TempDir dir;
        const CompileOutcome out = CompileText(dir, "DEVICE 18F8722\nDIM B AS BYTE\nDIM W AS WORD\n" + s.lines + "\nEND\n");
        std::string fault;
        if (!out.succeeded) fault = out.ResultText();
        else if (s.tris && !out.AsmContains(s.tris)) fault = std::string("no write to ") + s.tris;
        if (fault.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += std::string(s.what) + ": " + fault + "\n";
    });
    EXPECT_EQ(failures, "");
}

// PORTF and PORTG of the 16F946 lie in RAM bank 3, their direction registers not 128 bytes above
// them: the statements the compiler writes in place (HIGH, SERVO ...) drive them, and every statement
// whose library routine takes the pin, or a declared pin of theirs, is refused at its line instead of
// writing another register.
TEST(PortsOfEightyPinParts, ThePortsOfThe16F946OutsideBankZero) {
    std::mutex lock;
    std::string failures;
    const auto& statements = PinStatements();
    RunInParallel(statements.size(), [&](size_t k) {
        const PinStatement& s = statements[k];
        std::string lines = s.lines;
        for (size_t at = 0; (at = lines.find("PORT", at)) != std::string::npos; at += 4) {
            if (lines[at + 4] == 'H') lines[at + 4] = 'F';
            if (lines[at + 4] == 'J') lines[at + 4] = 'G';
        }
        TempDir dir;
        const CompileOutcome out = CompileText(dir, "DEVICE 16F946\nDIM B AS BYTE\nDIM W AS WORD\n" + lines + "\nEND\n");
        const bool inPlace = s.tris != nullptr || std::string(s.what) == "SERVO";
        std::string fault;
        if (inPlace && !out.succeeded) fault = "refused: " + out.ResultText();
        if (!inPlace) {
            const std::string text = out.ResultText();
            const bool named = text.find("Error at Line [4]") != std::string::npos &&
                               (text.find("is not 128 bytes above it on the 16F946") != std::string::npos ||
                                text.find("lies in RAM bank 3 of the 16F946") != std::string::npos);
            if (out.exitStatus != 1 || !named) fault = "not refused at its line: " + text;
        }
        if (fault.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += std::string(s.what) + ": " + fault + "\n";
    });
    EXPECT_EQ(failures, "");
}

// A register that is no port is still refused where a port is declared, and so is a port the part
// lacks.
TEST(PortsOfEightyPinParts, ARegisterThatIsNoPortIsRefused) {
    struct Refusal {
        const char* program;
        const char* line;
    };
    for (const Refusal& r : {Refusal{"DEVICE 18F8722\nDECLARE LCD_DTPORT ADCON1\nEND\n", "Error at Line [2]\tIn file [PROG.BAS]\t\t*** Unknown port Definition! ***"},
                             Refusal{"DEVICE 18F452\nDECLARE LCD_DTPORT PORTH\nEND\n", "Error at Line [2]\tIn file [PROG.BAS]\t\t*** Invalid Port for this device! ***"}}) {
        TempDir dir;
        const CompileOutcome out = CompileText(dir, r.program);
        EXPECT_EQ(out.exitStatus, 1) << r.program;
        EXPECT_TRUE(out.HasResultLine(r.line)) << out.ResultText();
    }
}

std::vector<std::string> TwelveBitDevices() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(BuildDir() + "INC")) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= 5 || file[0] != 'P' || !file.ends_with(".INF")) continue;
        const std::vector<std::string> lines = ReadLines(entry.path().string());
        if (!lines.empty() && lines[0] == "CORE = 12") names.push_back(file.substr(1, file.size() - 5));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The 12-bit parts without weak pull-ups: the 18- and 28-pin parts of the first baseline family.
const std::set<std::string> kNoPullups = {"16C54",   "16C54A",  "16C54C",  "16C55",   "16C55A",  "16C56",   "16C56A",
                                          "16C57",   "16C57C",  "16C58A",  "16C58B",  "16CR54",  "16CR54A", "16CR54C",
                                          "16CR56A", "16CR57A", "16CR57B", "16CR57C", "16CR58A", "16CR58B", "16F54",
                                          "16F57",   "16F59",   "16HV540", "MCV18A",  "MCV28A"};
// The 12-bit parts with a converter or a comparator on their pins.
const std::set<std::string> kAnalogue = {"10F204", "10F206", "10F220", "10F222", "12F510", "16F506", "16F526", "MCV08A", "MCV14A"};

constexpr const char* kNoPullupWarning = "No internal pullup resistors on this device";
constexpr const char* kNoAnalogueWarning = "No analogue ports on this device";

bool Says(const CompileOutcome& out, const char* text) { return out.ResultText().find(text) != std::string::npos; }

TEST(TwelveBitParts, PullupsAndAllDigitalAsEachPartHasThem) {
    const std::vector<std::string> devices = TwelveBitDevices();
    ASSERT_GT(devices.size(), 40u);
    std::mutex lock;
    std::string failures;
    RunInParallel(devices.size(), [&](size_t k) {
        const std::string& device = devices[k];
        TempDir dir;
        const CompileOutcome out = CompileText(dir, "DEVICE " + device + "\nALL_DIGITAL = TRUE\nPORTB_PULLUPS = ON\nALL_DIGITAL OFF\nPORTB_PULLUPS = OFF\nEND\n");
        std::string fault;
        if (!out.succeeded) fault = "refused: " + out.ResultText();
        else if (Says(out, kNoPullupWarning) != kNoPullups.contains(device)) fault = "pull-ups wrong";
        else if (Says(out, kNoAnalogueWarning) == kAnalogue.contains(device)) fault = "analogue pins wrong";
        if (fault.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += device + ": " + fault + "\n";
    });
    EXPECT_EQ(failures, "");
}

} // namespace
