// The 12-bit library's routines must lie in the first 256 words, where a CALL reaches (and a computed
// jump, which clears PC bit 8); the code that only GOTOs reach stands behind them from J@code on and
// may lie past word 255, inside the 512 words of page 0 that a GOTO reaches. A program whose routines
// outgrow the 256 words is refused.
//
// Every 12-bit program of the tests, the examples and the reference compiles, its routines end by
// word 256, its jumped code by word 512, and every CALL of its listing lands in the first 256 words
// of its page. Programs whose library stood a few words under the limit before the bus routines
// learned to stop on a missing acknowledge still compile, with no more words in reach of a CALL than
// their whole library took then. And the bus programs run in gpsim with their jumped code lying past
// word 255, so that a label reached the wrong way (a CALL, or a GOTO from the wrong page) shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Language_document.h"
#include "Listing_size.h"
#include "SimHarness.h"
#include "TestSupport.h"

namespace library12fit {

constexpr const char* kLibraryRefusal = "The Library has exceeded the first 256";

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return text;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first DEVICE line's part, upper case.
std::string DeviceOf(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string upper = Upper(line);
        if (upper.rfind("DEVICE ", 0) != 0) continue;
        std::string part = upper.substr(7);
        while (!part.empty() && (part.back() == '\r' || part.back() == ' ')) part.pop_back();
        return part;
    }
    return "";
}

// The 12-bit parts the programs name: the 12C5xx, 12F5xx, 16C5x and 16F5x families.
bool Is12Bit(const std::string& part) {
    for (const char* prefix : {"12C5", "12F5", "16C5", "16F5", "16CR5"})
        if (part.rfind(prefix, 0) == 0) return part.size() <= 6 || part.find('A') == std::string::npos || part.rfind("16F5", 0) == 0;
    return false;
}

// A program to compile, and where it comes from.
struct NamedProgram {
    std::string name;
    std::string text;
};

// Every 12-bit program of tests/sim/programs (once for each 12-bit part a program names), of
// examples/, and every example of the reference whose fence names a 12-bit part.
std::vector<NamedProgram> TwelveBitPrograms() {
    std::vector<NamedProgram> programs;
    for (const std::string& path : kxsim::FindSimPrograms()) {
        if (path.size() < 4 || path.substr(path.size() - 4) != ".bas") continue;
        const std::string text = FileText(kxsim::SimProgramsDir() + path);
        const kxsim::ParsedDirectives directives = kxsim::ParseDirectives(text, kxsim::SourceKind::Basic);
        std::vector<std::string> parts = directives.options.devices;
        if (parts.empty()) parts.push_back(DeviceOf(text));
        for (const std::string& part : parts) {
            if (!Is12Bit(Upper(part))) continue;
            const auto forPart = kxsim::ProgramForDevice(text, part);
            programs.push_back({path + " on the " + part, forPart ? *forPart : text});
        }
    }
    const std::string examples = kxtest::TestsDir() + "../examples/";
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        const std::string text = FileText(entry.path().string());
        if (Is12Bit(DeviceOf(text))) programs.push_back({"examples/" + entry.path().filename().string(), text});
    }
    const std::vector<kxdoc::Block> blocks = kxdoc::FencedBlocks(kxdoc::DocumentText());
    const kxdoc::Block* prelude = kxdoc::Tagged(blocks, "prelude");
    const kxdoc::Block* epilogue = kxdoc::Tagged(blocks, "epilogue");
    for (const kxdoc::Block& block : blocks) {
        if (block.kind != "basic" || &block == prelude || &block == epilogue || !prelude || !epilogue) continue;
        if (!Is12Bit(Upper(kxdoc::FenceDevice(block)))) continue;
        programs.push_back({"docs/LANGUAGE.md line " + std::to_string(block.line), kxdoc::ExampleProgram(block, *prelude, *epilogue)});
    }
    return programs;
}

// A listing line's source text: what follows the line number, without its comment.
std::string ListingSource(const std::string& line) {
    // Address and opcode fill the first 22 columns, then the five-digit line number and a blank.
    if (line.size() < 28 || !std::all_of(line.begin() + 22, line.begin() + 27, [](unsigned char ch) { return std::isdigit(ch); }) || line[27] != ' ')
        return "";
    std::string source = line.substr(28);
    if (const size_t comment = source.find(';'); comment != std::string::npos) source.erase(comment);
    return source;
}

// The target of a line's CALL (the core's instruction or the program's paged f@call), or nothing.
std::optional<std::string> CallTarget(const std::string& source) {
    std::istringstream words(source);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    // A word in the first column is a label.
    const size_t first = !source.empty() && source[0] != ' ' && source[0] != '\t' ? 1 : 0;
    if (tokens.size() < first + 2) return std::nullopt;
    const std::string mnemonic = Upper(tokens[first]);
    if (mnemonic != "CALL" && mnemonic != "F@CALL") return std::nullopt;
    return Upper(tokens[first + 1]);
}

// What the listing of a compiled 12-bit program shows of its library's place.
struct LibraryPlace {
    uint64_t routinesEnd = 0; // J@code: the words of the routines
    uint64_t jumpedEnd = 0;   // Start@: the end of the code only jumped to
    std::vector<std::string> callsPastReach;
    std::string problem;
};

LibraryPlace PlaceOf(const std::string& listingPath) {
    LibraryPlace place;
    const std::vector<std::string> lines = kxtest::ReadLines(listingPath);
    const kxsim::Listing listing = kxsim::ReadListing(lines);
    const auto routinesEnd = listing.symbols.find("J@CODE");
    const auto start = listing.symbols.find("START@");
    if (routinesEnd == listing.symbols.end() || start == listing.symbols.end()) {
        place.problem = "no J@code or Start@ in the listing";
        return place;
    }
    place.routinesEnd = routinesEnd->second;
    place.jumpedEnd = start->second;
    for (const std::string& line : lines) {
        const auto target = CallTarget(ListingSource(line));
        if (!target) continue;
        const auto symbol = listing.symbols.find(*target);
        if (symbol != listing.symbols.end() && (symbol->second & 256) != 0) place.callsPastReach.push_back(line);
    }
    return place;
}

TEST(Library12Fit, EveryTwelveBitProgramKeepsItsRoutinesInTheFirst256Words) {
    int checked = 0;
    uint64_t largest = 0;
    for (const NamedProgram& program : TwelveBitPrograms()) {
        kxtest::TempDir dir;
        const auto out = kxtest::CompileText(dir, program.text);
        EXPECT_EQ(out.ResultText().find(kLibraryRefusal), std::string::npos) << program.name << "\n" << out.ResultText();
        if (out.exitStatus != 0) continue; // a program meant to be refused for another reason
        const LibraryPlace place = PlaceOf(dir.path() + "PROG.lst");
        ASSERT_EQ(place.problem, "") << program.name;
        EXPECT_LE(place.routinesEnd, 256u) << program.name;
        EXPECT_LE(place.jumpedEnd, 512u) << program.name;
        for (const std::string& line : place.callsPastReach) ADD_FAILURE() << program.name << ": a CALL past word 255: " << line;
        largest = std::max(largest, place.routinesEnd);
        ++checked;
    }
    EXPECT_GT(checked, 40);
    // The programs must reach far enough into the 256 words for the check to mean something.
    EXPECT_GT(largest, 200u);
}

// A program of the loop below, with its statements and declarations, and the words its whole library
// took before the bus routines learned to stop on a missing acknowledge (gpasm's Start@ then).
struct EdgeProgram {
    const char* name;
    const char* device;
    const char* declares;
    const char* statements;
    uint32_t wordsBefore;
};

constexpr EdgeProgram kEdgePrograms[] = {
    {"BusoutDecBusinModRcin", "16F505", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\nDECLARE WATCHDOG ON\nDECLARE BUS_SCL ON\n",
     "BUSOUT $A0, K, [DEC V]\nBUSIN $A1, K, [V, T]\nV = T // 7\nRCIN PORTB.4, 1, T\n", 256},
    {"BusinBusoutDecLookupShoutInternal", "16F505", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\nDECLARE WATCHDOG ON\nDECLARE INTERNAL_BUS ON\n",
     "BUSIN $A1, K, [V, T]\nBUSOUT $A0, K, [DEC V]\nV = LOOKUP K, [1, 2, 3, 5, 8, 13]\nSHOUT PORTC.2, PORTC.3, MSBFIRST, [V]\n", 256},
    {"BusoutBusinShoutRcin", "16C57", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\n",
     "BUSOUT $A0, K + 8, [V]\nBUSIN $A1, K, [V, T]\nSHOUT PORTC.2, PORTC.3, MSBFIRST, [V]\nRCIN PORTB.4, 1, T\n", 256},
    {"BusoutBusinCounterDigGosub", "12F509", "DECLARE SDA_PIN GPIO.0\nDECLARE SCL_PIN GPIO.1\nDECLARE WATCHDOG ON\nDECLARE BUS_SCL ON\n",
     "BUSOUT $A0, K + 8, [V]\nBUSIN $A1, K, [V]\nCOUNTER GPIO.2, 10, T\nV = DIG T, 2\nGOSUB SUBR\n", 256},
    {"BusoutCounterPwmDelay", "16F505", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\nDECLARE BUS_SCL ON\n",
     "BUSOUT $A0, K + 8, [V]\nCOUNTER PORTB.4, 10, T\nPWM PORTB.4, 100, 10\nDELAYMS T\n", 255},
    {"BusinDelayButtonMultiplyRandom", "16C57", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\n",
     "BUSIN $A1, K, [V, T]\nDELAYUS T\nBUTTON PORTB.4, 0, 255, 0, V, 1, LBL\nT = T * V\nRANDOM T\n", 255},
    {"BusoutDecShin", "12F509", "DECLARE SDA_PIN GPIO.0\nDECLARE SCL_PIN GPIO.1\n", "BUSOUT $A0, K, [DEC V]\nSHIN GPIO.4, GPIO.5, MSBPRE, [V]\n", 254},
    {"RawBusBusoutDecNap", "16F505", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\n",
     "BSTART\nBUSOUT $A0\nBUSOUT K\nBSTOP\nBSTART\nBUSOUT $A1\nV = BUSIN\nBUSACK\nBSTOP\nBUSOUT $A0, K, [DEC V]\nNAP 1\n", 254},
    {"BusinCounterDelay", "16C57", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\n", "BUSIN $A1, K, [V]\nCOUNTER PORTB.4, 10, T\nDELAYMS T\n", 254},
    {"BusinBusoutDivideLookupWordArrayRsin", "16C57",
     "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\nDIM WA[6] AS WORD\nDECLARE RSIN_PIN PORTC.1\nDECLARE SERIAL_BAUD 9600\n",
     "BUSIN $A1, K, [V]\nBUSOUT $A0, K + 8, [V]\nT = T / V\nV = LOOKUP K, [1, 2, 3, 5, 8, 13]\nWA[K] = T\nT = WA[K]\nV = RSIN\n", 253},
    {"BusinLookupMinMaxShin", "12F509", "DECLARE SDA_PIN GPIO.0\nDECLARE SCL_PIN GPIO.1\n",
     "BUSIN $A1, K, [V, T]\nV = LOOKUP K, [1, 2, 3, 5, 8, 13]\nV = V MIN 9\nT = T MAX 100\nSHIN GPIO.4, GPIO.5, MSBPRE, [V]\n", 253},
    {"BusinBusoutGosubButtonWordArray", "16F505", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\nDIM WA[6] AS WORD\n",
     "BUSIN $A1, K, [V, T]\nBUSOUT $A0, K + 8, [V]\nBUSIN $A1, K, [V]\nGOSUB SUBR\nBUTTON PORTB.4, 0, 255, 0, V, 1, LBL\nWA[K] = T\nT = WA[K]\n", 251},
    {"BusoutDecOwoutByteArray", "12F509", "DECLARE SDA_PIN GPIO.0\nDECLARE SCL_PIN GPIO.1\nDECLARE WATCHDOG ON\nDECLARE BUS_SCL ON\nDIM A[8] AS BYTE\n",
     "BUSOUT $A0, K, [DEC V]\nOWOUT GPIO.2, 1, [V]\nA[K] = V\nV = A[K + 1]\n", 251},
    {"BusoutRawBusByteArrayPinsRandomSleep", "16C57", "DECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\nDECLARE BUS_SCL ON\nDIM A[8] AS BYTE\n",
     "BUSOUT $A0, K + 8, [V]\nBSTART\nBUSOUT $A0\nBUSOUT K\nBSTOP\nBSTART\nBUSOUT $A1\nV = BUSIN\nBUSACK\nBSTOP\nA[K] = V\nV = A[K + 1]\nHIGH PORTB.4\nLOW PORTB.4\nRANDOM T\n"
     "SLEEP 1\n",
     251},
};

void PrintTo(const EdgeProgram& p, std::ostream* os) { *os << p.name << " on the " << p.device; }

std::string EdgeProgramText(const EdgeProgram& p) {
    return "DEVICE " + std::string(p.device) + "\nXTAL 4\n" + p.declares + "DIM K AS BYTE, V AS BYTE, T AS WORD\nFOR K = 0 TO 5\n" + p.statements +
           "NEXT\nLBL:\nEND\nSUBR:\nV = V + 1\nRETURN\n";
}

class Library12Edge : public testing::TestWithParam<EdgeProgram> {};

TEST_P(Library12Edge, ALibraryThatFittedBeforeStillFits) {
    const EdgeProgram& p = GetParam();
    kxtest::TempDir dir;
    const auto out = kxtest::CompileText(dir, EdgeProgramText(p));
    ASSERT_EQ(out.exitStatus, 0) << EdgeProgramText(p) << out.ResultText();
    const LibraryPlace place = PlaceOf(dir.path() + "PROG.lst");
    ASSERT_EQ(place.problem, "");
    EXPECT_LE(place.routinesEnd, p.wordsBefore) << EdgeProgramText(p);
    for (const std::string& line : place.callsPastReach) ADD_FAILURE() << "a CALL past word 255: " << line;
}

INSTANTIATE_TEST_SUITE_P(BusAtTheEdge, Library12Edge, testing::ValuesIn(kEdgePrograms), [](const auto& info) { return std::string(info.param.name); });

TEST(Library12Fit, BusDecimalAndArithmeticStillFit) {
    const std::string program = R"(DEVICE 16F505
XTAL 4
DECLARE RSOUT_PIN PORTC.0
DECLARE SERIAL_BAUD 9600
DECLARE SDA_PIN PORTB.0
DECLARE SCL_PIN PORTB.1
DIM K AS BYTE, V AS BYTE, T AS WORD
T = 0
FOR K = 0 TO 7
    V = K * 3
    T = T + V
    RSOUT DEC3 V, 13
    BUSOUT $A0, K + 8, [V]
NEXT
T = T / 3
END
)";
    kxtest::TempDir dir;
    const auto out = kxtest::CompileText(dir, program);
    EXPECT_EQ(out.exitStatus, 0) << out.ResultText();
    EXPECT_EQ(out.ResultText().find(kLibraryRefusal), std::string::npos) << out.ResultText();
    // Its whole library took 247 words before the bus routines learned to stop on a missing acknowledge.
    const LibraryPlace place = PlaceOf(dir.path() + "PROG.lst");
    ASSERT_EQ(place.problem, "");
    EXPECT_LE(place.routinesEnd, 247u);
}

// The refusal still counts exactly the words of the routines past word 256: the same routines with
// more of them, until the count passes the limit, are refused by exactly the words gpasm would place
// past it.
TEST(Library12Fit, TheRefusalCountsTheRoutinesWordsPastTheLimit) {
    const std::string head = "DEVICE 16C57\nXTAL 4\nDECLARE SDA_PIN PORTB.0\nDECLARE SCL_PIN PORTB.1\nDIM K AS BYTE, V AS BYTE, T AS WORD\n"
                             "BUSIN $A1, K, [V, T]\nBUSOUT $A0, K, [DEC V]\n";
    const std::string extra[] = {"T = T * V\n", "T = T / V\n", "RANDOM T\n", "V = SQR T\n"};
    std::string program = head;
    bool refused = false;
    uint64_t lastFitting = 0;
    for (const std::string& statement : extra) {
        program += statement;
        kxtest::TempDir dir;
        const auto out = kxtest::CompileText(dir, program + "END\n");
        const std::string result = out.ResultText();
        const std::string words = "exceeded the first 256 bytes of memory by ";
        const size_t at = result.find(words);
        if (at == std::string::npos) {
            ASSERT_EQ(out.exitStatus, 0) << program << result;
            const LibraryPlace place = PlaceOf(dir.path() + "PROG.lst");
            ASSERT_EQ(place.problem, "");
            EXPECT_LE(place.routinesEnd, 256u);
            lastFitting = place.routinesEnd;
            continue;
        }
        refused = true;
        // The count the message gives against the routines' words that the writer placed.
        const uint64_t over = std::stoull(result.substr(at + words.size()));
        std::string library;
        for (const std::string& line : out.library) library += line + "\n";
        const kxsim::ListingSize size = kxsim::AssembleAlone(library + "\tend\n");
        ASSERT_EQ(size.problem, "") << library;
        EXPECT_EQ(size.jumpedCodeAddress, 256 + over) << program;
        EXPECT_GT(size.jumpedCodeAddress, lastFitting);
        break;
    }
    EXPECT_TRUE(refused) << "the statements never outgrew the 256 words: " << program;
    EXPECT_GT(lastFitting, 0u) << "the first statements did not fit";
}

// The bus programs of the tests, run with their jumped code lying from word 256 on: the text the
// compiler wrote, with the unreached words that would stand there in a larger library put before
// J@code. The bus routines' failure paths, the first call of a statement and the stop of a read run
// from there.
class Library12JumpedCode : public testing::TestWithParam<const char*> {};

TEST_P(Library12JumpedCode, RunsPastWord255) {
    const std::string file = GetParam();
    const std::string text = FileText(kxsim::SimProgramsDir() + file);
    kxsim::ParsedDirectives directives = kxsim::ParseDirectives(text, kxsim::SourceKind::Basic);
    ASSERT_TRUE(directives.errors.empty()) << file;
    kxtest::TempDir dir;
    const auto out = kxtest::CompileText(dir, text);
    ASSERT_EQ(out.exitStatus, 0) << out.ResultText();
    const LibraryPlace place = PlaceOf(dir.path() + "PROG.lst");
    ASSERT_EQ(place.problem, "");
    ASSERT_LT(place.routinesEnd, 256u);
    // The library's text in place of its include line, with the padding before J@code.
    std::string library;
    for (const std::string& line : out.library) {
        if (line == "J@code equ $")
            for (uint64_t k = place.routinesEnd; k < 256; ++k) library += "\tnop\n";
        library += line + "\n";
    }
    std::string program;
    for (const std::string& line : out.asmText) program += (line.find("#include \"PROG.TVQ\"") != std::string::npos ? library : line + "\n");
    ASSERT_NE(program.find("J@code equ $"), std::string::npos);
    const kxsim::ListingSize size = kxsim::AssembleAlone(program);
    ASSERT_EQ(size.problem, "");
    ASSERT_EQ(size.jumpedCodeAddress, 256u);
    kxsim::SimOptions options = directives.options;
    if (options.end.empty()) options.end = "sleep";
    const auto outcome = kxsim::RunSimAssembler(program, options, file.substr(0, file.find('.')) + ".asm");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(BusPrograms, Library12JumpedCode,
                         testing::Values("busout_busin_eeprom_12f509.bas", "busout_numbers_eeprom_12f509.bas", "i2c_unacknowledged_statements_12f509.bas",
                                         "i2c_unacknowledged_read_keeps_values_16f505.bas"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

} // namespace library12fit
