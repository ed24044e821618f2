// A small program (WORD arithmetic, IF, FOR, DELAYMS, HIGH) compiles and assembles on every device the
// INC folder describes. A device may refuse it only for want of RAM or of program memory, and the
// devices that do are exactly the ones named here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Too little RAM or program memory for the program's variables, work bytes and routines.
const std::set<std::string> kTooSmall = {"10F200", "10F204", "10F220"};

// The devices are swept in groups, so that the test shards share the work.
constexpr size_t kGroups = 8;

// What a device too small for the program may say.
constexpr std::string_view kShortageTexts[] = {"Not enough user RAM", "Too Many Variables", "Too many SYSTEM variables",
                                               "The Library has exceeded", "exceeds the memory"};

std::vector<std::string> DeviceNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kxtest::BuildDir() + "INC")) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 5 && file[0] == 'P' && file.ends_with(".INF")) names.push_back(file.substr(1, file.size() - 5));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Program(const std::string& device) {
    return "DEVICE " + device +
           "\nDIM A AS WORD, B AS WORD, I AS BYTE\n"
           "A = 1000\n"
           "FOR I = 1 TO 3\n"
           "B = A + I * 300\n"
           "NEXT\n"
           "IF B > 1000 THEN HIGH PORTB.0\n"
           "DELAYMS 10\n"
           "END\n";
}

bool SaysShortage(const kxtest::CompileOutcome& outcome) {
    const std::string text = outcome.ResultText();
    return std::any_of(std::begin(kShortageTexts), std::end(kShortageTexts), [&](std::string_view t) { return text.find(t) != std::string::npos; });
}

class DeviceSweep : public testing::TestWithParam<size_t> {};

TEST_P(DeviceSweep, ASmallProgramBuildsOnEveryDeviceWithRoomForIt) {
    const std::vector<std::string> all = DeviceNames();
    ASSERT_GT(all.size(), 400u);
    std::vector<std::string> devices;
    for (size_t k = GetParam(); k < all.size(); k += kGroups) devices.push_back(all[k]);
    std::set<std::string> expectedSmall;
    for (const std::string& device : devices)
        if (kTooSmall.contains(device)) expectedSmall.insert(device);
    std::mutex lock;
    std::string failures;
    std::set<std::string> tooSmall;
    kxtest::RunInParallel(devices.size(), [&](size_t k) {
        kxtest::TempDir dir;
        const kxtest::CompileOutcome outcome = kxtest::CompileText(dir, Program(devices[k]));
        if (outcome.succeeded) return;
        std::lock_guard<std::mutex> guard(lock);
        if (SaysShortage(outcome)) tooSmall.insert(devices[k]);
        else failures += devices[k] + ":\n" + outcome.ResultText() + "\n";
    });
    EXPECT_EQ(failures, "");
    std::string listed;
    for (const std::string& device : tooSmall) listed += "\"" + device + "\", ";
    EXPECT_EQ(tooSmall, expectedSmall) << "too small: " << listed;
}

INSTANTIATE_TEST_SUITE_P(Groups, DeviceSweep, testing::Range<size_t>(0, kGroups));

} // namespace
