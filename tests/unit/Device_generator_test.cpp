// The device files that the build generates from gputils' data: their facts, read back through the
// compiler's own reader, and their assembler includes, each assembled by gpasm.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "TestSupport.h"
#include "driver/Assembler_spelling.h"
#include "driver/Device_files.h"

extern char** environ;

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

std::string GeneratedIncFolder() { return BuildDir() + "INC/"; }

// A compiler that has read the generated device file of one device and entered its registers.
struct GeneratedDevice {
    Compiler c;
    bool loaded = false;
    explicit GeneratedDevice(const std::string& name) {
        c.paths.IncFolder = GeneratedIncFolder();
        c.device.DeviceName = name;
        loaded = LoadDeviceInfo(c);
        if (loaded) RegisterHardwareRegisters(c);
    }
    const Device& d() const { return c.device; }
    std::optional<uint32_t> Value(const std::string& name) const {
        for (const auto& row : c.symbols.rows)
            if (row.Name == name) return row.Value;
        return std::nullopt;
    }
    bool Bank(size_t k, uint32_t start, uint32_t end) const {
        return c.device.BankRamRanges[k].start == start && c.device.BankRamRanges[k].end == end;
    }
};

TEST(GeneratedDevices, The16F84AHas1024WordsRamFrom0x0CTo0x4FAnd64EepromBytes) {
    GeneratedDevice g("16F84A");
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.d().CoreBits(), 14);
    EXPECT_EQ(g.d().ProgramMemorySize, 1024u);
    EXPECT_EQ(g.d().CodePageCount, 1u);
    EXPECT_TRUE(g.Bank(0, 0x0C, 0x4F));
    EXPECT_TRUE(g.Bank(1, 0, 0));
    EXPECT_EQ(g.d().RamBankCount, 1u);
    EXPECT_EQ(g.d().AvailableRam, 0x4Fu - 0x0C + 1);
    EXPECT_EQ(g.d().RamBankLimit, 1u); // TRISB and OPTION_REG lie in bank 1
    EXPECT_EQ(g.d().EepromSize, 64u);
    EXPECT_EQ(g.d().EepromDataAddress, 0x2100u);
    EXPECT_EQ(g.d().PortLayout, 2u);
    EXPECT_EQ(g.Value("TRISB"), 0x86u);
}

TEST(GeneratedDevices, The16F877AHasFourPagesAndFourBanks) {
    GeneratedDevice g("16F877A");
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.d().ProgramMemorySize, 8192u);
    EXPECT_EQ(g.d().CodePageCount, 4u);
    EXPECT_EQ(g.d().RamBankLimit, 3u);
    EXPECT_EQ(g.d().RamBankCount, 4u);
    // Bank 0 runs on into the RAM shared by all banks (0x70-0x7F).
    EXPECT_TRUE(g.Bank(0, 0x20, 0x7F));
    EXPECT_TRUE(g.Bank(1, 0xA0, 0xEF));
    EXPECT_TRUE(g.Bank(2, 0x110, 0x16F));
    EXPECT_TRUE(g.Bank(3, 0x190, 0x1EF));
    EXPECT_EQ(g.d().AvailableRam, 368u);
    EXPECT_EQ(g.d().EepromSize, 256u);
    EXPECT_EQ(g.d().OnboardAdc, 1u);
    EXPECT_EQ(g.d().AdcResolution, 10u);
    EXPECT_EQ(g.d().OnboardUart, 1u);
    EXPECT_EQ(g.d().MsspType, 2u);
    EXPECT_EQ(g.d().FlashCapable, 1u);
    EXPECT_EQ(g.d().OnboardOscillator, 0u);
    EXPECT_EQ(g.d().PortLayout, 5u);
}

// The bank-0 RAM that every bank reaches at the same offset, from the linker scripts' shared blocks.
TEST(GeneratedDevices, SharedRamIsWhatEveryBankOfThePartReaches) {
    struct SharedCase {
        const char* device;
        uint32_t start, end; // 0, 0: none
    };
    const SharedCase cases[] = {
        {"16F877A", 0x70, 0x7F}, {"16F628A", 0x70, 0x7F}, {"16F873A", 0x70, 0x7F}, {"16F72", 0x40, 0x7F},
        {"16F73", 0, 0},         {"16C74A", 0, 0},        {"16C62A", 0, 0},        {"16F84A", 0x0C, 0x4F},
    };
    for (const SharedCase& t : cases) {
        GeneratedDevice g(t.device);
        ASSERT_TRUE(g.loaded) << t.device;
        EXPECT_EQ(g.d().SharedRam.start, t.start) << t.device;
        EXPECT_EQ(g.d().SharedRam.end, t.end) << t.device;
    }
}

TEST(GeneratedDevices, The18F452HasAnAccessBankOf0x00To0x7F) {
    GeneratedDevice g("18F452");
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.d().CoreBits(), 18);
    EXPECT_EQ(g.d().ProgramMemorySize, 32768u); // bytes
    EXPECT_EQ(g.d().AccessBankStart, 0u);
    EXPECT_EQ(g.d().AccessBankEnd, 0x7Fu);
    EXPECT_EQ(g.d().RamBankCount, 6u);
    for (uint32_t k = 0; k < 6; ++k) EXPECT_TRUE(g.Bank(k, 0x100 * k, 0x100 * k + 0xFF)) << k;
    EXPECT_EQ(g.d().RamEnd, 0x5FFu);
    EXPECT_EQ(g.d().AvailableRam, 1536u);
    EXPECT_EQ(g.d().LfsrAllowed, 1);
    EXPECT_EQ(g.d().EepromSize, 256u);
    EXPECT_EQ(g.d().EepromDataAddress, 0xF00000u);
    EXPECT_EQ(g.d().OnboardUsb, 0u);
    // The rest of the access bank is the special-function registers from 0xF80 up.
    EXPECT_EQ(g.Value("PORTA"), 0xF80u);
    EXPECT_EQ(g.Value("WREG"), 0xFE8u);
    for (const auto& row : g.c.symbols.rows)
        if (row.Kind == 1 && row.Type == TypeByte && row.Value != 0) {
            EXPECT_GE(row.Value, 0xF80u) << row.Name;
        }
}

TEST(GeneratedDevices, The18F4550SplitsItsAccessBankAt0x60) {
    GeneratedDevice g("18F4550");
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.d().AccessBankStart, 0u);
    EXPECT_EQ(g.d().AccessBankEnd, 0x5Fu);
    EXPECT_EQ(g.d().OnboardUsb, 1u);
    EXPECT_EQ(g.d().RamBankCount, 8u);
    EXPECT_EQ(g.Value("UCON"), 0xF6Du);
}

TEST(GeneratedDevices, The12C508IsAOnePageGpioPart) {
    GeneratedDevice g("12C508");
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.d().CoreBits(), 12);
    EXPECT_EQ(g.d().ProgramMemorySize, 512u);
    EXPECT_EQ(g.d().CodePageCount, 1u);
    EXPECT_EQ(g.d().RamBankLimit, 0u);
    EXPECT_TRUE(g.Bank(0, 0x07, 0x1F));
    EXPECT_EQ(g.d().PortLayout, 1u);
    EXPECT_EQ(g.d().OnboardOscillator, 1u);
    EXPECT_EQ(g.Value("GPIO"), 6u);
    // The compiler treats the one port as port B ("Tris PORTB").
    EXPECT_EQ(g.Value("PORTB"), 6u);
}

TEST(GeneratedDevices, The12F509HasTwoPagesAndTwoBanks) {
    GeneratedDevice g("12F509");
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.d().CoreBits(), 12);
    EXPECT_EQ(g.d().ProgramMemorySize, 1024u);
    EXPECT_EQ(g.d().CodePageCount, 2u);
    EXPECT_EQ(g.d().RamBankLimit, 1u);
    EXPECT_EQ(g.d().RamBankCount, 2u);
    EXPECT_TRUE(g.Bank(0, 0x07, 0x1F)); // shared 0x07-0x0F and bank 0's own 0x10-0x1F
    EXPECT_TRUE(g.Bank(1, 0x30, 0x3F));
    EXPECT_EQ(g.d().AvailableRam, 25u + 16u);
}

TEST(GeneratedDevices, The12F675IsAFourteenBitPart) {
    GeneratedDevice g("12F675");
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.d().CoreBits(), 14);
    EXPECT_EQ(g.d().PortLayout, 1u);
    EXPECT_EQ(g.d().OnboardAdc, 1u);
    EXPECT_EQ(g.d().EepromSize, 128u);
    EXPECT_EQ(g.d().OnboardOscillator, 1u);
    EXPECT_TRUE(g.Bank(0, 0x20, 0x5F));
    // GPIO plays port B: GetTrisRegisterOfPort maps GPIO to TRISB.
    EXPECT_EQ(g.Value("PORTB"), g.Value("GPIO"));
    EXPECT_EQ(g.Value("TRISB"), g.Value("TRISIO"));
    EXPECT_EQ(g.Value("TRISLO"), 0x85u);
}

// On the 12-bit core the direction and option registers are RAM shadows placed by the compiler,
// TRISB first in bank 0, then PP4, TRISA, TRISC, OPTION_REG. A lookup must find the shadow, not
// a hardware address the core does not have.
TEST(GeneratedDevices, TwelveBitDirectionRegistersAreTheCompilersShadows) {
    struct Case {
        std::string device;
        uint32_t bank0Start;
        std::vector<std::pair<std::string, uint32_t>> slots;
    };
    const std::vector<Case> cases = {
        {"12C508", 0x07, {{"TRISIO", 0x07}}},
        {"16F54", 0x07, {{"TRISB", 0x07}, {"TRISA", 0x09}}},
        {"16F57", 0x08, {{"TRISB", 0x08}, {"TRISC", 0x0B}}},
    };
    for (const auto& [device, bank0Start, slots] : cases) {
        GeneratedDevice g(device);
        ASSERT_TRUE(g.loaded) << device;
        EXPECT_EQ(g.d().BankRamRanges[0].start, bank0Start) << device;
        for (const auto& [name, address] : slots) EXPECT_EQ(g.Value(name), address) << device << " " << name;
        // The other shadows are not in the device file, so the lookup reaches the compiler's rows.
        for (const char* name : {"TRISA", "TRISB", "TRISC", "OPTION_REG"}) {
            const bool slot = std::any_of(slots.begin(), slots.end(), [&](const auto& s) { return s.first == name; });
            if (!slot) {
                EXPECT_FALSE(g.Value(name)) << device << " " << name;
            }
        }
        EXPECT_EQ(g.Value("TRISLO"), slots[0].second) << device;
    }
}

TEST(GeneratedDevices, PartsWithoutPortBTreatTheirMainPortAsPortB) {
    GeneratedDevice g("16F676"); // ports A and C
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.d().PortLayout, 3u);
    EXPECT_EQ(g.Value("PORTB"), g.Value("PORTC"));
    EXPECT_EQ(g.Value("TRISB"), g.Value("TRISC"));
}

TEST(GeneratedDevices, FuseNamesAreListedWithAndWithoutTheirUnderscore) {
    GeneratedDevice g("16F84");
    ASSERT_TRUE(g.loaded);
    EXPECT_EQ(g.Value("_XT_OSC"), 0x3FFDu);
    EXPECT_EQ(g.Value("XT_OSC"), 0x3FFDu);
    EXPECT_EQ(g.Value("_WDT_OFF"), 0x3FFBu);
    EXPECT_EQ(g.Value("WDT_OFF"), 0x3FFBu);
    GeneratedDevice pic18("18F452");
    EXPECT_FALSE(pic18.Value("_WDT_OFF_2H")); // CONFIG is refused on the 16-bit core
}

TEST(GeneratedDevices, NoDeviceFileHoldsAValueThatReadsAsMinusOne) {
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(GeneratedIncFolder())) {
        if (entry.path().extension() != ".INF") continue;
        ++files;
        for (const auto& line : ReadLines(entry.path().string())) {
            const auto eq = line.find(" = ");
            if (eq == std::string::npos) continue;
            const std::string value = line.substr(eq + 3);
            const uint32_t number = value[0] == '$' ? std::stoul(value.substr(1), nullptr, 16) : std::stoul(value);
            EXPECT_NE(number, 65535u) << entry.path() << ": " << line;
        }
    }
    EXPECT_GT(files, 400u);
}

struct Assembly {
    std::string device;
    int core = 0;
    std::string tvm;
    uint32_t ramBanks = 0;
    bool typedMoves = false; // invoke every typed-move macro too
};

// Every typed-move macro of the 14- and 16-bit includes, invoked as the typed-move statements
// write them, with the RETURN_ forms for every integer destination kind.
std::string TypedMoveInvocations(int core) {
    std::string text = "ram_bank = 0\nT@B EQU 0x20\nT@W EQU 0x22\nT@D EQU 0x24\nT@F EQU 0x28\n";
    for (const char* line :
         {"num_wreg 5", "num_byte 300,T@B", "num_word 1000,T@W", "num_bit 1,T@B,3", "byte_wreg T@B", "byte_byte T@B,T@B",
          "byte_word T@B,T@W", "byte_bit T@B,T@B,2", "word_wreg T@W", "word_byte T@W,T@B", "word_word T@W,T@W", "word_bit T@W,T@B,1",
          "bit_wreg T@B,0", "bit_byte T@B,0,T@B", "bit_word T@B,0,T@W", "bit_bit T@B,0,T@B,7", "wreg_byte T@B", "wreg_word T@W",
          "wreg_bit T@B,4", "num_dword 100000,T@D", "byte_dword T@B,T@D", "word_dword T@W,T@D", "bit_dword T@B,1,T@D",
          "wreg_dword T@D", "dword_wreg T@D", "dword_byte T@D,T@B", "dword_word T@D,T@W", "dword_dword T@D,T@D",
          "dword_bit T@D,T@B,5", "float_float T@F,T@F"})
        text += "\t" + std::string(line) + "\n";
    for (int type = 1; type <= 4; ++type) {
        text += " Variable RETURN_TYPE=" + std::to_string(type) + ",RETURN_VAR=T@D,RETURN_BITNUM=3\n";
        text += "\treturn_wreg\n\treturn_bit T@B,1\n\treturn_byte T@B\n\treturn_word T@W\n\treturn_dword T@D\n";
    }
    if (core != 18) return text;
    // The library's conversion routines stand ahead of the program's code, as in the library file.
    text += "TVQ_AARG EQU 0x30\nTVQ_AARGH EQU 0x31\nTVQ_AARGHH EQU 0x32\nTVQ_AARGHHH EQU 0x33\n";
    text += "FLO@0832U\treturn\nFLO@1632U\treturn\nFLO@3232S\treturn\nINT@3232\treturn\n";
    for (const char* line : {"num_float -1234,T@F", "byte_float T@B,T@F", "word_float T@W,T@F", "dword_float T@D,T@F",
                             "bit_float T@B,1,T@F", "wreg_float T@F", "float_wreg T@F", "float_byte T@F,T@B", "float_word T@F,T@W",
                             "float_dword T@F,T@D", "float_bit T@F,T@B,6"})
        text += "\t" + std::string(line) + "\n";
    for (int type = 1; type <= 5; ++type) {
        text += " Variable RETURN_TYPE=" + std::to_string(type) + ",RETURN_VAR=T@F,RETURN_BITNUM=3\n";
        text += "\treturn_float T@F\n\treturn_byte T@B\n";
    }
    return text;
}

// The upper-case twins the include gives the header's names that have lower-case letters.
std::vector<std::string> UpperCaseTwins(const std::string& tvm) {
    std::vector<std::string> twins;
    const std::vector<std::string> lines = ReadLines(tvm);
    // A twin is the name an ifndef asks for and the next line equates; the macros' own ifndef
    // guards equate nothing.
    for (size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k].starts_with("\tifndef ") && lines[k + 1].starts_with(lines[k].substr(8) + "\tEQU\t")) twins.push_back(lines[k].substr(8));
    return twins;
}

// A few lines that use what the generated code relies on from the include, per core family, each
// name in the spelling the compiler writes it (gpasm runs case-sensitive).
std::string ProgramUsing(const Assembly& a) {
    std::string text = "\tLIST P=" + a.device + "\n\t#include \"" + a.tvm + "\"\nL\tComf@W STATUS\n";
    if (a.core == 12) text += "\tTris PORTB\n";
    if (a.core == 14) text += "\tMovf PORTB,W\n\tMovwf TRISB\n";
    if (a.core == 18)
        text += "\tmovfw STATUS\n\trlf PORTB,F\n\trrf PORTB,W\n\tF@Call L\n\tF@Jump L\n\tchk@slf L\n\tBtfsc STATUS,2\n\tGo@to L\n"
                "\tG@oto L\n";
    for (const std::string& twin : UpperCaseTwins(a.tvm)) text += "\tMovlw low (" + twin + ")\n";
    if (a.typedMoves) text += TypedMoveInvocations(a.core);
    return text + "\tEND\n";
}

// gpasm on one file, its messages into a file beside it; posix_spawn keeps hundreds of runs cheap
// from a large test process. The exit status, or -1 when gpasm could not be run.
int Assemble(const std::string& source, const std::string& messages, bool ignoreCase) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args = {"gpasm", "-k", "-w", "2", "-e", "OFF", source};
    if (ignoreCase) args.insert(args.begin() + 1, "-i");
    std::vector<char*> raw;
    for (auto& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(GeneratedDevices, EveryDeviceIncludeAssembles) {
    std::vector<Assembly> work;
    for (const auto& entry : fs::directory_iterator(GeneratedIncFolder())) {
        if (entry.path().extension() != ".tvm") continue;
        const std::string stem = entry.path().stem().string();
        const std::string device = stem == "RF509AF" || stem == "RF509AG" ? stem : stem.substr(1);
        GeneratedDevice g(device);
        ASSERT_TRUE(g.loaded) << device;
        work.push_back({device, g.d().CoreBits(), entry.path().string(), g.d().RamBankCount});
    }
    ASSERT_GT(work.size(), 400u);
    // The typed-move macros are the same text on every device of a core; their bank selection
    // differs by the number of RAM banks. One device of each core and bank count invokes them all.
    std::sort(work.begin(), work.end(), [](const Assembly& a, const Assembly& b) { return a.device < b.device; });
    std::set<std::pair<int, uint32_t>> covered;
    for (Assembly& a : work) a.typedMoves = a.core != 12 && covered.insert({a.core, a.ramBanks}).second;
    EXPECT_GE(covered.size(), 6u);

    TempDir dir;
    std::mutex lock;
    std::vector<std::string> failures;
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < std::max(2u, std::thread::hardware_concurrency()); ++w) {
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < work.size();) {
                const Assembly& a = work[i];
                // Case-sensitive, as the compiler runs gpasm, with the names written as the include
                // defines them, as the compiler writes them; and ignoring case, as it runs a program
                // that includes assembler files of its own.
                for (const bool ignoreCase : {false, true}) {
                    std::vector<std::string> text{ProgramUsing(a)};
                    AssemblerSpellings spellings;
                    spellings.DefineNamesOf(ReadLines(a.tvm));
                    if (!ignoreCase) spellings.Respell(text);
                    const std::string source = dir.Write(a.device + (ignoreCase ? "-i.ASM" : ".ASM"), text[0]);
                    const std::string out = a.device + (ignoreCase ? ".out-i" : ".out");
                    if (Assemble(source, dir.path() + out, ignoreCase) == 0) continue;
                    std::lock_guard<std::mutex> guard(lock);
                    failures.push_back(a.device + (ignoreCase ? " (-i): " : ": ") + dir.Read(out));
                }
            }
        });
    }
    for (auto& t : pool) t.join();
    std::sort(failures.begin(), failures.end());
    for (const auto& failure : failures) ADD_FAILURE() << failure;
}

} // namespace
