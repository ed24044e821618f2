// Defaults files: the INI reader's rules, SET_DEFAULTS with full and partial files, the names it
// refuses, and the example file the compiler ships.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DeclarationRun.h"
#include "OptionRun.h"
#include "TestSupport.h"
#include "symbols/Defaults_files.h"

using namespace kxtest;

namespace {

// Joins both halves of a pin setting into one text, so a single comparison checks port and bit
// together and a failure prints both: port PORTC with pin 4 gives "PORTC.4".
std::string PortPin(const std::string& port, uint32_t pin) { return port + "." + std::to_string(pin); }

TEST(IniFile, NumbersAreDecimalOrHexadecimalWithinThirtyTwoBits) {
    struct NumberCase {
        const char* text;
        std::optional<int32_t> value;
    };
    // Hexadecimal takes any 32-bit pattern and decimal only the signed range. $FFFFFFFF is
    // therefore read as -1, while 2147483648, one above the largest int32_t, is refused, and so is
    // $100000000, which needs 33 bits. Hexadecimal must carry $ or 0x: a bare 1F is no number.
    // Blanks around the number are dropped, but a blank after the sign, or a prefix with no
    // digits, makes the text invalid.
    for (const NumberCase& n : {NumberCase{"12", 12}, NumberCase{"-5", -5}, NumberCase{"+7", 7}, NumberCase{" 42 ", 42},
                                NumberCase{"$1F", 31}, NumberCase{"0x1F", 31}, NumberCase{"0X1f", 31}, NumberCase{"$FFFFFFFF", -1},
                                NumberCase{"2147483647", 2147483647}, NumberCase{"2147483648", std::nullopt}, NumberCase{"$100000000", std::nullopt},
                                NumberCase{"1F", std::nullopt}, NumberCase{"12abc", std::nullopt}, NumberCase{"ON", std::nullopt},
                                NumberCase{"", std::nullopt}, NumberCase{"$", std::nullopt}, NumberCase{"0x", std::nullopt},
                                NumberCase{"- 5", std::nullopt}}) {
        // The optional is compared as a whole, so text that is no number has to come back as
        // nullopt and cannot pass as 0. The readers need that difference to know when to use their
        // default.
        EXPECT_EQ(ParseIniInteger(n.text), n.value) << "'" << n.text << "'";
    }
}

TEST(IniFile, SectionsAndKeysMatchWithoutCaseAndTheFirstKeyCounts) {
    // The lines carry the irregular spellings on purpose: blanks around a key, its equals sign and
    // its value, blanks inside the section brackets, and XTAL given twice with different values,
    // so that 20 rather than 8 proves the first one was kept.
    const IniFile ini({"; a comment", "[General]", "  Xtal = 20  ", "xtal=8", "# another comment", "NoEquals", "[ lcd ]",
                       "LCD_DTPORT=portd", "EMPTY=", "[SERIAL]", "RSOUT_PIN=2"});
    EXPECT_EQ(ini.ReadInteger("GENERAL", "XTAL", 4), 20);
    EXPECT_EQ(ini.ReadString("LCD", "lcd_dtport", "PORTB"), "portd");
    // A key with nothing after the equals sign is present, so its empty text is returned. Only an
    // absent key, as in the next check, gives the caller's default.
    EXPECT_EQ(ini.ReadString("LCD", "EMPTY", "PORTB"), "");
    EXPECT_EQ(ini.ReadString("LCD", "ABSENT", "PORTB"), "PORTB");
    EXPECT_EQ(ini.ReadInteger("LCD", "XTAL", 4), 4) << "a key of another section";
    EXPECT_EQ(ini.ReadInteger("SERIAL", "RSOUT_PIN", 0), 2);
    // A line without an equals sign defines no key at all, not a key with an empty value.
    EXPECT_FALSE(ini.Value("GENERAL", "NOEQUALS"));
}

TEST(IniFile, SwitchesAreNumbers) {
    const IniFile ini({"[GENERAL]", "A=2", "B=0", "C=ON", "D=TRUE", "E=-1"});
    // Any number but zero is true, so 2 and -1 both switch on. For A, B and E the default passed
    // in is the opposite of the expected result, which shows that the answer came from the file.
    EXPECT_TRUE(ini.ReadBool("GENERAL", "A", false));
    EXPECT_FALSE(ini.ReadBool("GENERAL", "B", true));
    EXPECT_FALSE(ini.ReadBool("GENERAL", "C", false)) << "a word is no number: the default";
    // Paired with the check on C: a word leaves the default standing whichever way it points, so
    // ON does not switch on and TRUE is true here only because the default is.
    EXPECT_TRUE(ini.ReadBool("GENERAL", "D", true));
    EXPECT_TRUE(ini.ReadBool("GENERAL", "E", false));
    EXPECT_TRUE(ini.ReadBool("GENERAL", "MISSING", true));
}

// A compiler whose defaults folder is a folder of the test's own.
struct DefaultsRun {
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // compiler is pointed at it and outlives the run that reads from it.
    TempDir folder;
    OptionRun run;
    // The folder has to be set before Run, because SET_DEFAULTS looks for its file while the lines
    // are being executed. Tests write their files into the folder between construction and Run.
    explicit DefaultsRun(int core = 18) : run(core) { run.c.paths.DefaultsFolder = folder.path(); }
    Compiler& c() { return run.c; }
};

// Wherever another test here shows a setting's default, the value in this text differs from it:
// XTAL is 20 against 4, SDA is PORTC.4 against PORTA.0, HBUS_BITRATE is 49 against 9. A key that
// was skipped would therefore be noticed. Keep that difference when changing a value. The numbers
// also mix decimal, $ and 0x notation.
constexpr const char* kFullFile = R"([GENERAL]
XTAL=20
BOOTLOADER_REQ=0
DISPLAY_PARAMS=0
REMARKS_REQ=0
WATCHDOG=1
[I2C]
SDA_PORT=PORTC
SDA_PIN=4
SCL_PORT=PORTC
SCL_PIN=3
[LCD]
LCD_DTPORT=PORTD
LCD_DTPIN=0
LCD_RSPORT=PORTE
LCD_RSPIN=1
LCD_ENPORT=PORTE
LCD_ENPIN=2
LCD_INTERFACE=8
LCD_LINES=4
LCD_TYPE=1
LCD_RWPORT=PORTA
LCD_RWPIN=3
LCD_CS1PORT=PORTA
LCD_CS1PIN=4
LCD_CS2PORT=PORTA
LCD_CS2PIN=5
INTERNAL_FONT=1
GLCD_INVERT_CS_REQ=1
[SERIAL]
RSOUT_MODE=0
RSIN_MODE=0
RSOUT_PACE=3
RSIN_TIMEOUT=500
SERIAL_BAUD=19200
RSOUT_PORT=PORTC
RSOUT_PIN=6
RSIN_PORT=PORTC
RSIN_PIN=7
HSER_SPBRG=129
HSER_TXSTA=$24
HSER_RCSTA=0x90
HSER_BAUD=9600
HSER2_SPBRG=64
HSER2_TXSTA=36
HSER2_RCSTA=128
HSER2_BAUD=19200
[KEYPAD]
KEYPAD_PORT=PORTD
[HI2C]
HBUS_BITRATE=49
)";

TEST(SetDefaults, AFullFileSetsEverySetting) {
    DefaultsRun d;
    d.folder.Write("FULL.INI", kFullFile);
    // The statement gives the name without its extension; FULL leads to FULL.INI.
    d.run.Run({"SET_DEFAULTS FULL"});
    EXPECT_TRUE(d.run.c.msg.ErrorMemo.empty());
    const Settings& s = d.c().set;
    // The crystal is held by the compiler itself and not in Settings like the other values, so it
    // is checked apart.
    EXPECT_EQ(d.c().XtalMHz, 20);
    EXPECT_FALSE(s.BootloaderEnabled || s.DisplayParams || s.RemarksEnabled);
    EXPECT_TRUE(s.WatchdogEnabled);
    EXPECT_EQ(PortPin(s.SdaPort, s.SdaPin), "PORTC.4");
    EXPECT_EQ(PortPin(s.SclPort, s.SclPin), "PORTC.3");
    EXPECT_EQ(PortPin(s.LcdDtPort, s.LcdDtPin), "PORTD.0");
    EXPECT_EQ(PortPin(s.LcdRsPort, s.LcdRsPin), "PORTE.1");
    EXPECT_EQ(PortPin(s.LcdEnPort, s.LcdEnPin), "PORTE.2");
    EXPECT_EQ(s.LcdInterface, 8u);
    EXPECT_EQ(s.LcdLines, 4u);
    EXPECT_EQ(s.LcdType, 1u);
    EXPECT_EQ(PortPin(s.LcdRwPort, s.LcdRwPin), "PORTA.3");
    EXPECT_EQ(PortPin(s.LcdCs1Port, s.LcdCs1Pin), "PORTA.4");
    EXPECT_EQ(PortPin(s.LcdCs2Port, s.LcdCs2Pin), "PORTA.5");
    EXPECT_TRUE(s.InternalFont && s.GlcdCsInvert);
    EXPECT_EQ(s.RsoutMode, 0u);
    EXPECT_EQ(s.RsinMode, 0u);
    EXPECT_EQ(s.RsoutPace, 3u);
    EXPECT_EQ(s.RsinTimeout, 500u);
    EXPECT_EQ(s.SerialBaud, 19200u);
    EXPECT_EQ(PortPin(s.RsoutPort, s.RsoutPin), "PORTC.6");
    EXPECT_EQ(PortPin(s.RsinPort, s.RsinPin), "PORTC.7");
    EXPECT_EQ(s.KeypadPort, "PORTD");
    EXPECT_EQ(s.HserialSettings.Spbrg, 129u);
    // The file writes this one as $24, which is 2 * 16 + 4 = 36, and the next as 0x90, which is 9
    // * 16 = 144. The second port's TXSTA is written as decimal 36 and must give the same number
    // as $24.
    EXPECT_EQ(s.HserialSettings.Txsta, 36u);
    EXPECT_EQ(s.HserialSettings.Rcsta, 144u);
    EXPECT_EQ(s.HserialSettings.Baud, 9600u);
    EXPECT_EQ(s.Hserial2Settings.Spbrg, 64u);
    EXPECT_EQ(s.Hserial2Settings.Txsta, 36u);
    EXPECT_EQ(s.Hserial2Settings.Rcsta, 128u);
    EXPECT_EQ(s.Hserial2Settings.Baud, 19200u);
    EXPECT_EQ(s.HbusBitrate, 49u);
}

// Every key the file leaves out goes back to its default, whatever a DECLARE before it set.
TEST(SetDefaults, APartialFileSetsTheOtherKeysToTheirDefaults) {
    DefaultsRun d;
    d.folder.Write("PART.INI", "[GENERAL]\nXTAL=20\n");
    // The order of the lines is the test. The four settings before SET_DEFAULTS get values other
    // than their defaults, so finding the defaults afterwards shows that the file reset them, and
    // RSOUT_PACE comes after it to show that the later line wins. The equals sign before the file
    // name is optional.
    d.run.Run({"LCD_DTPORT PORTD", "SERIAL_BAUD 19200", "HBUS_BITRATE 3", "WATCHDOG ON", "SET_DEFAULTS = PART", "RSOUT_PACE 7"});
    const Settings& s = d.c().set;
    EXPECT_EQ(d.c().XtalMHz, 20);
    EXPECT_EQ(s.LcdDtPort, "PORTB");
    EXPECT_EQ(s.SerialBaud, 9600u);
    EXPECT_EQ(s.HbusBitrate, 9u);
    EXPECT_FALSE(s.WatchdogEnabled);
    EXPECT_EQ(PortPin(s.SdaPort, s.SdaPin), "PORTA.0");
    EXPECT_EQ(s.HserialSettings.Spbrg, 32u);
    EXPECT_EQ(s.RsoutPace, 7u) << "a DECLARE after the file replaces its value";
}

TEST(SetDefaults, KeyValueRules) {
    struct KeyCase {
        int core;
        const char* file;
        // A plain function pointer, so the lambdas in the table may capture nothing. Each returns
        // text, which lets rows about ports, numbers and switches share one comparison.
        std::string (*read)(const Compiler&);
        std::string value;
    };
    // The two I2C rows name only a pin, so the ports they read are the core's own defaults: PORTB
    // for core 12 and PORTA for core 14. HSER_SPBRG=1F lacks a prefix and falls back to 32.
    // INTERNAL_FONT=256 must be on, which fails if the number is cut to a byte before it is
    // tested, as 256 would become 0. Port names end up in upper case although the reader returns
    // them as written.
    const KeyCase cases[] = {
        {12, "[I2C]\nSDA_PIN=2\n", [](const Compiler& c) { return c.set.SdaPort + "," + c.set.SclPort; }, "PORTB,PORTB"},
        {14, "[I2C]\nSDA_PIN=2\n", [](const Compiler& c) { return c.set.SdaPort + "," + c.set.SclPort; }, "PORTA,PORTA"},
        {14, "[SERIAL]\nHSER_SPBRG=0X1F\n", [](const Compiler& c) { return std::to_string(c.set.HserialSettings.Spbrg); }, "31"},
        {14, "[SERIAL]\nHSER_SPBRG=$1F\n", [](const Compiler& c) { return std::to_string(c.set.HserialSettings.Spbrg); }, "31"},
        {14, "[SERIAL]\nHSER_SPBRG=1F\n", [](const Compiler& c) { return std::to_string(c.set.HserialSettings.Spbrg); }, "32"},
        {14, "[GENERAL]\nWATCHDOG=ON\n", [](const Compiler& c) { return std::to_string(c.set.WatchdogEnabled); }, "0"},
        {14, "[GENERAL]\nWATCHDOG=2\n", [](const Compiler& c) { return std::to_string(c.set.WatchdogEnabled); }, "1"},
        {14, "[LCD]\nINTERNAL_FONT=256\n", [](const Compiler& c) { return std::to_string(c.set.InternalFont); }, "1"},
        {14, "[lcd]\nlcd_dtport=portd\n", [](const Compiler& c) { return c.set.LcdDtPort; }, "PORTD"},
        {14, "[SERIAL]\nrsout_port=PortC\nRSOUT_PIN=7\n", [](const Compiler& c) { return PortPin(c.set.RsoutPort, c.set.RsoutPin); }, "PORTC.7"},
    };
    for (const KeyCase& k : cases) {
        // A fresh compiler and folder for every row, so no setting or file of one row can reach
        // the next.
        DefaultsRun d(k.core);
        d.folder.Write("BOARD.INI", k.file);
        d.run.Run({"SET_DEFAULTS BOARD"});
        EXPECT_EQ(k.read(d.c()), k.value) << k.file;
        // This holds for the rows with 1F and ON as well: an unreadable number or switch falls
        // back silently, unlike an unreadable pin, which is reported.
        EXPECT_TRUE(d.run.c.msg.ErrorMemo.empty()) << k.file;
    }
}

// The ports and pins of a file are checked as DECLARE checks them: each refusal names its key and
// the file at the SET_DEFAULTS line, and the setting keeps its default.
TEST(SetDefaults, PortsAndPinsAreCheckedAsDeclareChecksThem) {
    struct CheckCase {
        const char* file;
        std::string error;
        std::string (*read)(const Compiler&);
        std::string value;
    };
    const auto rsout = [](const Compiler& c) { return PortPin(c.set.RsoutPort, c.set.RsoutPin); };
    const auto lcd = [](const Compiler& c) { return PortPin(c.set.LcdDtPort, c.set.LcdDtPin); };
    const auto sda = [](const Compiler& c) { return PortPin(c.set.SdaPort, c.set.SdaPin); };
    const auto keypad = [](const Compiler& c) { return c.set.KeypadPort; };
    // Pins run from 0 to 7, so -1 and 8 are the nearest values outside. LCD_DTPIN=2 is a real bit
    // but not the start of a half port; there only the pin falls back, to 4, while PORTC from the
    // same file is kept. A port the device lacks and a name that is no port get different
    // messages. The message quotes the value in the file's own spelling, as porth shows.
    const CheckCase cases[] = {
        {"[SERIAL]\nRSOUT_PIN=-1\n", "Invalid bit number ( RSOUT_PIN=-1 in DEFAULT file BOARD )", rsout, "PORTB.0"},
        {"[LCD]\nLCD_DTPIN=8\n", "Invalid bit number ( LCD_DTPIN=8 in DEFAULT file BOARD )", lcd, "PORTB.4"},
        {"[LCD]\nLCD_DTPORT=PORTC\nLCD_DTPIN=2\n",
         "LCD_DTPIN names bit 2: the LCD's data lines are bits 0 to 3 or 4 to 7 of their port, so name bit 0 or bit 4 ( LCD_DTPIN=2 in DEFAULT file BOARD )",
         lcd, "PORTC.4"},
        {"[LCD]\nLCD_DTPORT=PORTC\nLCD_DTPIN=0\n", "", lcd, "PORTC.0"},
        {"[I2C]\nSDA_PIN=X\n", "Invalid bit number ( SDA_PIN=X in DEFAULT file BOARD )", sda, "PORTA.0"},
        {"[LCD]\nLCD_DTPORT=porth\n", "Invalid Port for this device ( LCD_DTPORT=porth in DEFAULT file BOARD )", lcd, "PORTB.4"},
        {"[KEYPAD]\nKEYPAD_PORT=DATA\n", "Unknown port Definition ( KEYPAD_PORT=DATA in DEFAULT file BOARD )", keypad, "PORTB"},
        {"[I2C]\nSDA_PORT=gpio\n", "Invalid Port for this device ( SDA_PORT=gpio in DEFAULT file BOARD )", sda, "PORTA.0"},
    };
    for (const CheckCase& k : cases) {
        DefaultsRun d;
        d.folder.Write("BOARD.INI", k.file);
        d.run.Run({"SET_DEFAULTS BOARD"});
        // An empty error text stands for no error at all. It has to become an empty list, since a
        // list holding one empty string would never match a run without errors.
        EXPECT_EQ(d.run.Errors(), k.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.error}) << k.file;
        EXPECT_EQ(k.read(d.c()), k.value) << k.file;
    }
}

// A port written in lower case is the port: the program assembles.
TEST(SetDefaults, APortInLowerCaseAssembles) {
    // This goes through a whole compile instead of a declarations run, because the stored setting
    // alone would not show that the assembler accepts the names. RSOUT and PRINT are in the
    // program so that the serial and LCD settings are put to use.
    CompilerFolder folder("DEFAULTS/LOWER.INI", "[SERIAL]\nRSOUT_PORT=portc\nRSOUT_PIN=6\n[LCD]\nLCD_DTPORT=portd\nLCD_RSPORT=porte\nLCD_ENPORT=porte\n");
    TempDir dir;
    CompileOptions options;
    options.compilerFolder = folder.path();
    const auto out = CompileText(dir, "DEVICE 16F877A\nSET_DEFAULTS LOWER\nRSOUT \"A\"\nPRINT \"B\"\n", options);
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

TEST(SetDefaults, TheFileIsFoundWithoutRegardToCase) {
    DefaultsRun d;
    // Both the name and the extension differ in case from what the statement asks for. On a file
    // system that respects case, opening MYBOARD.INI directly would fail, so the folder has to be
    // searched.
    d.folder.Write("myBoard.ini", "[GENERAL]\nXTAL=8\n");
    d.run.Run({"SET_DEFAULTS MYBOARD"});
    EXPECT_EQ(d.c().XtalMHz, 8);
    EXPECT_TRUE(d.run.c.msg.ErrorMemo.empty());
}

// A crystal in the file that no routine supports is reported; the crystal in force stays.
TEST(SetDefaults, AnUnsupportedCrystalInTheFileIsReported) {
    DefaultsRun d(14);
    // The refused crystal stands first and LCD_LINES after it, so that the later key shows whether
    // reading went on past the error.
    d.folder.Write("BAD.INI", "[GENERAL]\nXTAL=0\n[LCD]\nLCD_LINES=4\n");
    d.run.Run({"SET_DEFAULTS BAD"});
    EXPECT_EQ(d.c().XtalMHz, 4);
    EXPECT_EQ(d.c().set.LcdLines, 4u) << "the rest of the file is read";
    EXPECT_EQ(d.run.Errors(), std::vector<std::string>{"Crystal Frequency not supported ( XTAL=0 in DEFAULT file BAD )"});
}

TEST(SetDefaults, AMissingFileIsAWarningAndTheDefaultsStay) {
    DefaultsRun d;
    // The port is set beforehand to tell two outcomes apart: a file that was read would put
    // LCD_DTPORT back to PORTB, whereas a missing file must change nothing and leave PORTD.
    d.run.Run({"LCD_DTPORT PORTD", "SET_DEFAULTS NOPE"});
    EXPECT_EQ(d.c().set.LcdDtPort, "PORTD");
    EXPECT_TRUE(d.run.Errors().empty());
    EXPECT_EQ(d.run.Warnings(), std::vector<std::string>{"Unrecognised DEFAULT file 'NOPE'. Using Compiler Defaults"});
    // The warning must not raise the error count.
    EXPECT_FALSE(d.run.c.msg.ErrorCount);
}

// The defaults folder is the only place a defaults file comes from.
TEST(SetDefaults, NamesOutsideTheDefaultsFolderAreRefused) {
    struct NameCase {
        const char* line;
        std::string error;
    };
    // A slash or a backslash anywhere in the name is enough for refusal, and the message repeats
    // the name as it was typed. An equals sign with nothing after it counts as a missing name.
    for (const NameCase& n : {NameCase{"SET_DEFAULTS ../ESCAPE", "Invalid DEFAULT file name '../ESCAPE'. Name a file of the INC/DEFAULTS "
                                                                 "folder, without a folder"},
                              NameCase{"SET_DEFAULTS SUB/BOARD", "Invalid DEFAULT file name 'SUB/BOARD'. Name a file of the INC/DEFAULTS "
                                                                 "folder, without a folder"},
                              NameCase{"SET_DEFAULTS ..\\Board", "Invalid DEFAULT file name '..\\Board'. Name a file of the INC/DEFAULTS "
                                                                 "folder, without a folder"},
                              NameCase{"SET_DEFAULTS /etc/x", "Invalid DEFAULT file name '/etc/x'. Name a file of the INC/DEFAULTS "
                                                              "folder, without a folder"},
                              NameCase{"SET_DEFAULTS", "FILE NAME Missing"}, NameCase{"SET_DEFAULTS =", "FILE NAME Missing"}}) {
        TempDir outside;
        DefaultsRun d;
        outside.Write("ESCAPE.INI", "[GENERAL]\nXTAL=20\n");
        // This file really exists below the defaults folder, so SUB/BOARD is refused for its form
        // and not because nothing was found. The crystal staying at 4 confirms that it was not
        // read.
        d.folder.Write("SUB/BOARD.INI", "[GENERAL]\nXTAL=20\n");
        d.run.Run({n.line});
        EXPECT_EQ(d.run.Errors(), std::vector<std::string>{n.error}) << n.line;
        EXPECT_EQ(d.c().XtalMHz, 4) << n.line;
    }
}

// The example file that comes with the compiler, from the build's INC folder.
TEST(SetDefaults, TheShippedExampleFileReads) {
    Compiler c;
    RunDeclarations(c, {{"DEVICE 16F877A", "SET_DEFAULTS BOARD877A"}, {}});
    // The call to front() is evaluated only when the check fails, and then the list has at least
    // one entry, so it never runs on an empty list.
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
    EXPECT_EQ(c.XtalMHz, 20);
    EXPECT_EQ(PortPin(c.set.LcdDtPort, c.set.LcdDtPin), "PORTD.4");
    EXPECT_EQ(c.set.HserialSettings.Spbrg, 129u);
    EXPECT_EQ(c.set.HserialSettings.Txsta, 0x24u);
    EXPECT_FALSE(c.set.BootloaderEnabled);

    TempDir dir;
    // The same file once more through a complete compile, with a program that does nothing beyond
    // declaring a variable.
    const auto out = CompileText(dir, "DEVICE 16F877A\nSET_DEFAULTS BOARD877A\nDIM X AS BYTE\n");
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

} // namespace
