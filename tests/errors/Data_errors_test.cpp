// DATA, READ and RESTORE programs that must fail, with the message each must give, and the table
// forms that must build.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain
};

const char* const kHead = "DEVICE 16F877A\nDIM B AS BYTE\nM1 MACRO\nENDM\nL: B = 1\n";

const ErrorCase kDataCases[] = {
    {"READ B\nDATA 1\n", "There is NO data to READ"},
    {"B = READ\nDATA 1\n", "There is NO data to READ"},
    {"RESTORE\nDATA 1\n", "There is NO data to RESTORE"},
    {"DATA 1\nB = 1\nDATA 2\n", "DATA statements must follow each other: other statements already closed the DATA table"},
    {"DATA BIT 1\n", "Cannot force a BIT length for a value"},
    {"DATA \"abc\n", "'DATA' Character String End Quote Missing"},
    {"DATA FLOAT L\n", "Cannot force a LABEL's address as a FLOAT value"},
    {"DATA 1 2\n", "Comma missing, or command terminated incorrectly"},
    {"DATA 1, , 2\n", "Variable or Value is Missing"},
    {"DATA 1\nREAD L\n", "L is an unsupported variable type/value at this position"},
    {"DATA 1\nREAD\n", "Variable or Value is Missing"},
    {"DATA 1\nREAD M1\n", "Cannot use macro call M1 at this position"},
    {"DATA 1\nB = READ L\n", "LABEL names not supported as variable with READ. Use LREAD instead"},
    {"DATA 1\nB = READ L + 1\n", "LABEL names not supported as part of expression in READ. Use LREAD instead"},
    {"DATA 1\nRESTORE M1\n", "Cannot use macro call M1 at this position"},
    // A label's address is no place in the table: the reader would jump that far past its start.
    {"DATA 1\nRESTORE L\n", "LABEL names not supported as variable with RESTORE. Use LREAD instead"},
    {"DATA 1\nRESTORE L + 1\n", "LABEL names not supported as part of expression in RESTORE. Use LREAD instead"},
    {"DATA 1\nRESTORE (L)\n", "LABEL names not supported as part of expression in RESTORE. Use LREAD instead"},
};

TEST(DataErrors, EachMistakeIsReportedWithItsMessage) {
    for (const ErrorCase& k : kDataCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kHead) + k.source);
        EXPECT_FALSE(out.succeeded) << k.source;
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.source << "\n" << out.ResultText();
    }
}

TEST(DataErrors, TheTwelveBitCoreHasNoDataTable) {
    for (const char* source : {"DATA 1\n", "READ B\n", "RESTORE\n"}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 12F509\nDIM B AS BYTE\n") + source);
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find("not supported with 12-bit core devices"), std::string::npos) << out.ResultText();
    }
}

// A label forced to FLOAT is refused in the words of the table's form: Retlw lines (DATA and LDATA on
// the 14-bit core) or byte texts (every table on the 16-bit core, EDATA on every core).
TEST(DataErrors, ALabelForcedToFloatIsRefusedInTheWordsOfItsTable) {
    struct Case {
        const char* device;
        const char* statement;
        const char* message;
    };
    const char* const retlw = "Cannot force a LABEL's address as a FLOAT value";
    const char* const bytes = "Cannot force a FLOAT value to a labels's address";
    for (const Case& k : {Case{"16F877A", "DATA", retlw}, Case{"16F877A", "LDATA", retlw}, Case{"16F877A", "EDATA", bytes},
                          Case{"18F452", "DATA", bytes}, Case{"18F452", "LDATA", bytes}, Case{"18F452", "CDATA", bytes},
                          Case{"18F452", "EDATA", bytes}}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE ") + k.device + "\nDIM B AS BYTE\nL: B = 1\n" + k.statement + " FLOAT L\n");
        EXPECT_FALSE(out.succeeded) << k.device << " " << k.statement;
        EXPECT_NE(out.ResultText().find(std::string(k.message) + "! ***"), std::string::npos) << k.device << " " << k.statement << "\n" << out.ResultText();
    }
}

// The jump over the table needs its end label also when the DATA statements end the program, and a
// label line or comment between DATA statements does not close the table.
TEST(DataErrors, TablesThatEndTheProgramOrHoldLabelsBuild) {
    for (const char* device : {"16F877A", "18F452"}) {
        for (const char* body : {"B = 1\nDATA 1, 2\nDATA 3\n", "DATA 1\n' a comment\nSECOND:\nDATA 2\nREAD B\n"}) {
            TempDir dir;
            const auto out = CompileText(dir, std::string("DEVICE ") + device + "\nDIM B AS BYTE\n" + body);
            EXPECT_TRUE(out.succeeded) << device << "\n" << body << out.ResultText();
        }
    }
}

} // namespace

namespace {

// The bytes of an Intel HEX file by address.
std::map<uint32_t, uint8_t> ReadHexImage(const std::string& text) {
    std::map<uint32_t, uint8_t> image;
    uint32_t upper = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 11 || line[0] != ':') continue;
        const auto byteAt = [&](size_t k) { return static_cast<uint8_t>(std::stoul(line.substr(1 + 2 * k, 2), nullptr, 16)); };
        const uint32_t count = byteAt(0);
        const uint32_t address = (static_cast<uint32_t>(byteAt(1)) << 8) | byteAt(2);
        const uint8_t type = byteAt(3);
        if (type == 4) upper = ((static_cast<uint32_t>(byteAt(4)) << 8) | byteAt(5)) << 16;
        if (type != 0) continue;
        for (uint32_t k = 0; k < count; ++k) image[upper + address + k] = byteAt(4 + k);
    }
    return image;
}

// EDATA bytes, numbers of each size and string characters in order, land in the EEPROM part of the
// image at the device's EEPROM data address (one byte per program word on the 14-bit core, packed
// on the 16-bit core); a named EDATA is the offset of its first byte.
TEST(Edata, BytesLandInTheEepromImageInOrder) {
    struct Device {
        const char* name;
        uint32_t eeprom; // byte address in the HEX image
        uint32_t stride;
    };
    for (const Device& d : {Device{"16F877A", 0x2100 * 2, 2}, Device{"18F452", 0xF00000, 1}}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE ") + d.name +
                                              "\nDIM B AS BYTE\nEDATA 1, 300, \"A\\\", WORD 2\nSECOND EDATA 9\nB = SECOND\n");
        ASSERT_TRUE(out.succeeded) << d.name << "\n" << out.ResultText();
        const auto image = ReadHexImage(dir.Read("PROG.HEX"));
        const uint8_t expected[] = {1, 44, 1, 65, 92, 2, 0, 9};
        for (uint32_t k = 0; k < std::size(expected); ++k) {
            const auto found = image.find(d.eeprom + d.stride * k);
            ASSERT_NE(found, image.end()) << d.name << " EEPROM byte " << k;
            EXPECT_EQ(found->second, expected[k]) << d.name << " EEPROM byte " << k;
        }
        EXPECT_TRUE(out.AsmContains("Movlw 7")) << d.name << ": SECOND is the offset 7";
    }
}

TEST(Edata, MistakesAreReported) {
    const std::pair<const char*, const char*> cases[] = {
        {"DEVICE 16F84\nEDATA BIT 1\n", "Cannot force a BIT length for a value"},
        {"DEVICE 16F84\nEDATA \"AB\n", "'EDATA' Character String End Quote Missing"},
        {"DEVICE 16F876\nLDATA 1, \"AB\n", "'LDATA' Character String End Quote Missing"},
        {"DEVICE 16F877A\nCDATA 16384\n", "Value does not fit a 14-bit word: CDATA values on a 14-bit core device are 0 to 16383"},
        {"DEVICE 16F877A\nCDATA 1073741824\n", "Value does not fit a 14-bit word: CDATA values on a 14-bit core device are 0 to 16383"},
        {"DEVICE 16F877A\nCDATA BYTE 5\n", "Forcing a BYTE is not supported with CDATA on a 14-bit core device. Use LDATA instead, or switch to a 16-bit core device"},
        {"DEVICE 16F877A\nCDATA 1.5 * 2\n", "Floating point is not supported with CDATA on a 14-bit core device. Use LDATA instead, or switch to a 16-bit core device"},
    };
    for (const auto& [source, message] : cases) {
        TempDir dir;
        const auto out = CompileText(dir, source);
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find(message), std::string::npos) << source << "\n" << out.ResultText();
    }
}

// 16F84 has 64 bytes of EEPROM: the excess is named in bytes.
TEST(Edata, AnOverfullEepromIsWarned) {
    TempDir dir;
    const std::string bytes64 = "EDATA \"" + std::string(60, 'a') + "\", 1, 2, 3, 4\n";
    const auto out = CompileText(dir, "DEVICE 16F84\n" + bytes64 + "EDATA 5\nEDATA 6, 7\n");
    EXPECT_NE(out.ResultText().find("EDATA has exceeded eeprom capacity on this device by 1 Byte!"), std::string::npos) << out.ResultText();
    EXPECT_NE(out.ResultText().find("EDATA has exceeded eeprom capacity on this device by 3 Bytes!"), std::string::npos) << out.ResultText();
}

} // namespace
