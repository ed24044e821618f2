// The general-purpose RAM the device-file generator derives from gputils' data: copies of other
// banks and unimplemented addresses are no RAM of their own, so variables placed there would
// overwrite others. Made-up headers and linker scripts pin down each rule; the generated files of
// real parts show the outcome.
#include <gtest/gtest.h>

#include <cstdio>

#include "Device_facts.h"
#include "Gputils_data.h"
#include "TestSupport.h"
#include "driver/Device_files.h"

using namespace kxtest;

namespace {

// A 4-bank 14-bit part with ports A to C; its memory comes from the given script lines and
// "__BADRAM" lines.
DeviceSources Sources14(const std::vector<std::string>& script, const std::vector<std::string>& badRam = {}) {
    std::vector<std::string> header = {";----- Register Files -----", "PORTA EQU H'0005'", "PORTB EQU H'0006'",
                                       "PORTC EQU H'0007'", "TRISA EQU H'0085'", "TRISB EQU H'0086'", "TRISC EQU H'0087'",
                                       "       __MAXRAM  H'01FF'"};
    header.insert(header.end(), badRam.begin(), badRam.end());
    DeviceSources s;
    s.name = "TEST";
    s.core = 14;
    s.summary = {{"Bank Number", "4"}, {"Program Size", "4096 words"}, {"Page Number", "2"}};
    s.header = ParseDeviceHeader(header);
    s.headerFile = "ptest.inc";
    s.memory = ParseLinkerScript(script);
    return s;
}

DeviceFacts Derive(const DeviceSources& s) {
    std::string problem;
    auto facts = DeriveDeviceFacts(s, problem);
    if (!facts) ADD_FAILURE() << problem;
    return facts.value_or(DeviceFacts{});
}

std::string HexText(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "$%X", value);
    return text;
}

std::string Banks(const DeviceFacts& f) {
    std::string text;
    for (const auto& bank : f.banks) {
        if (!text.empty()) text += " ";
        text += bank ? HexText(bank->start) + "-" + HexText(bank->end) : "none";
    }
    return text;
}

// How gputils describes a part whose banks 2 and 3 only reach banks 0 and 1 again: its own
// bank lines claim them, while Microchip's original lines, kept as comments, give them as copies.
const std::vector<std::string> kMirroringScript = {
    "DATABANK   NAME=sfr0       START=0x0               END=0x1F           PROTECTED",
    "DATABANK   NAME=gpr0       START=0x20              END=0x6F",
    "DATABANK   NAME=gpr1       START=0xA0              END=0xEF",
    "DATABANK   NAME=gpr2       START=0x110             END=0x16F",
    "DATABANK   NAME=gpr3       START=0x190             END=0x1EF",
    "////SHAREBANK  NAME=gpr0       START=0x20            END=0x7F           ",
    "////SHAREBANK  NAME=gpr0       START=0x120           END=0x17F          PROTECTED",
    "////SHAREBANK  NAME=gpr1       START=0xA0            END=0xFF           ",
    "////SHAREBANK  NAME=gpr1       START=0x1A0           END=0x1FF          PROTECTED",
    "SHAREBANK  NAME=gprnobnk   START=0x70            END=0x7F",
    "SHAREBANK  NAME=gprnobnk   START=0xF0            END=0xFF           PROTECTED",
    "SHAREBANK  NAME=gprnobnk   START=0x170           END=0x17F          PROTECTED",
    "SHAREBANK  NAME=gprnobnk   START=0x1F0           END=0x1FF          PROTECTED",
};

TEST(DeviceRamFacts, CommentedOriginalSharedBlocksAreReadAndMarked) {
    const auto regions = ParseLinkerScript({
        "////SHAREBANK  NAME=gpr0       START=0x120           END=0x17F          PROTECTED",
        "////CODEPAGE   NAME=page0      START=0x0               END=0x7FF",
        "////DATABANK   NAME=gprs     START=0xC      END=0x2F",
        "//// Begin: Added in gputils",
        "DATABANK   NAME=gpr2       START=0x110             END=0x16F",
    });
    ASSERT_EQ(regions.size(), 2u); // the other commented directives are no memory description
    EXPECT_EQ(regions[0].directive, "SHAREBANK");
    EXPECT_EQ(regions[0].start, 0x120u);
    EXPECT_EQ(regions[0].end, 0x17Fu);
    EXPECT_TRUE(regions[0].isProtected);
    EXPECT_TRUE(regions[0].isOriginal);
    EXPECT_EQ(regions[1].start, 0x110u);
    EXPECT_FALSE(regions[1].isOriginal);
}

TEST(DeviceRamFacts, UnimplementedAddressListsAreRead) {
    const auto header = ParseDeviceHeader({"       __BADRAM  H'0110'-H'011F'", "\t__BADRAM H'0105' ; one address",
                                           "       __BADRAM  H'0008', H'0010'-H'0012',H'0F83'"});
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {0x110, 0x11F}, {0x105, 0x105}, {0x08, 0x08}, {0x10, 0x12}, {0xF83, 0xF83}};
    EXPECT_EQ(header.badRam, expected);
}

struct RamCase {
    const char* what;
    std::vector<std::string> script;
    std::vector<std::string> badRam;
    const char* banks;
    uint32_t availableRam;
};

TEST(DeviceRamFacts, CopiesAndUnimplementedAddressesAreNoRam) {
    const RamCase cases[] = {
        {"banks 2 and 3 copy banks 0 and 1; bank 1 keeps its top 16 bytes, which the original lines give as its own",
         kMirroringScript,
         {"__BADRAM H'0110'-H'011F'", "__BADRAM H'0190'-H'019F'"},
         "$20-$7F $A0-$FF",
         192},
        {"a protected copy of the shared block is taken out of a bank that claims it",
         {"DATABANK NAME=gpr0 START=0x20 END=0x6F", "DATABANK NAME=gpr1 START=0xA0 END=0xFF",
          "SHAREBANK NAME=gprnobnk START=0x70 END=0x7F", "SHAREBANK NAME=gprnobnk START=0xF0 END=0xFF PROTECTED"},
         {},
         "$20-$7F $A0-$EF",
         0x60 + 0x50},
        {"unimplemented addresses split a bank; the larger block is kept",
         {"DATABANK NAME=gpr0 START=0x20 END=0x7F", "DATABANK NAME=gpr1 START=0xA0 END=0xEF"},
         {"__BADRAM H'0030'-H'003F'"},
         "$40-$7F $A0-$EF",
         0x40 + 0x50},
        {"four banks of their own stay four banks",
         {"DATABANK NAME=gpr0 START=0x20 END=0x6F", "DATABANK NAME=gpr1 START=0xA0 END=0xEF",
          "DATABANK NAME=gpr2 START=0x110 END=0x16F", "DATABANK NAME=gpr3 START=0x190 END=0x1EF",
          "SHAREBANK NAME=gprnobnk START=0x70 END=0x7F", "SHAREBANK NAME=gprnobnk START=0xF0 END=0xFF PROTECTED",
          "SHAREBANK NAME=gprnobnk START=0x170 END=0x17F PROTECTED", "SHAREBANK NAME=gprnobnk START=0x1F0 END=0x1FF PROTECTED"},
         {"__BADRAM H'0105'"},
         "$20-$7F $A0-$EF $110-$16F $190-$1EF",
         368},
    };
    for (const RamCase& t : cases) {
        const DeviceFacts f = Derive(Sources14(t.script, t.badRam));
        EXPECT_EQ(Banks(f), t.banks) << t.what;
        EXPECT_EQ(f.availableRam, t.availableRam) << t.what;
        // The special-function registers of every bank stay reachable.
        EXPECT_EQ(f.bankLimit, 3u) << t.what;
    }
}

// The generated files of real parts, read back through the compiler's own reader.
struct GeneratedRam {
    const char* device;
    uint32_t bank1End, bank2Start, bank2End, bank3Start, bank3End;
    uint32_t ramBanks, availableRam;
};

TEST(DeviceRamFacts, GeneratedFilesGiveOnlyDistinctRam) {
    const GeneratedRam cases[] = {
        // Banks 2 and 3 of these parts read and write banks 0 and 1.
        {"16F873", 0xFF, 0, 0, 0, 0, 2, 192},
        {"16F873A", 0xFF, 0, 0, 0, 0, 2, 192},
        {"16F874", 0xFF, 0, 0, 0, 0, 2, 192},
        {"16F874A", 0xFF, 0, 0, 0, 0, 2, 192},
        // Four banks of RAM, with 0x70-0x7F shared by all of them.
        {"16F877A", 0xEF, 0x110, 0x16F, 0x190, 0x1EF, 4, 368},
        {"16F876A", 0xEF, 0x110, 0x16F, 0x190, 0x1EF, 4, 368},
    };
    for (const GeneratedRam& t : cases) {
        Compiler c;
        c.paths.IncFolder = BuildDir() + "INC/";
        c.device.DeviceName = t.device;
        ASSERT_TRUE(LoadDeviceInfo(c)) << t.device;
        const Device& d = c.device;
        EXPECT_EQ(d.BankRamRanges[0].start, 0x20u) << t.device;
        EXPECT_EQ(d.BankRamRanges[0].end, 0x7Fu) << t.device;
        EXPECT_EQ(d.BankRamRanges[1].start, 0xA0u) << t.device;
        EXPECT_EQ(d.BankRamRanges[1].end, t.bank1End) << t.device;
        EXPECT_EQ(d.BankRamRanges[2].start, t.bank2Start) << t.device;
        EXPECT_EQ(d.BankRamRanges[2].end, t.bank2End) << t.device;
        EXPECT_EQ(d.BankRamRanges[3].start, t.bank3Start) << t.device;
        EXPECT_EQ(d.BankRamRanges[3].end, t.bank3End) << t.device;
        EXPECT_EQ(d.RamBankCount, t.ramBanks) << t.device;
        EXPECT_EQ(d.AvailableRam, t.availableRam) << t.device;
        // EECON1 and EEDATA lie in banks 3 and 2, so bank switching still reaches them.
        EXPECT_EQ(d.RamBankLimit, 3u) << t.device;
    }
}

// The 12-bit parts: their general-purpose RAM, the banks the compiler places variables in, and the
// banks their FSR bits select. The 16F59's FSR bit 7 selects banks 4 to 7, which the variables
// leave unused: code that writes an address into FSR must leave that bit clear again.
TEST(DeviceRamFacts, TwelveBitPartsGiveTheirRamAndTheirBankBits) {
    struct Part {
        const char* device;
        uint32_t availableRam;
        uint32_t ramBanks;
        uint32_t chipBanks;
    };
    const Part parts[] = {
        {"12F508", 25, 1, 1}, {"12F509", 41, 2, 2}, {"16F505", 72, 4, 4}, {"16F57", 72, 4, 4}, {"16F59", 70, 4, 8}, {"16F877A", 368, 4, 4},
    };
    for (const Part& t : parts) {
        Compiler c;
        c.paths.IncFolder = BuildDir() + "INC/";
        c.device.DeviceName = t.device;
        ASSERT_TRUE(LoadDeviceInfo(c)) << t.device;
        EXPECT_EQ(c.device.AvailableRam, t.availableRam) << t.device;
        EXPECT_EQ(c.device.RamBankCount, t.ramBanks) << t.device;
        EXPECT_EQ(c.device.ChipRamBanks, t.chipBanks) << t.device;
    }
}

} // namespace
