// The simulator harness.
//
// A program file in tests/sim/programs/ is BASIC (.bas, comments start with ' or ;) or an assembler fixture
// (.asm, comments start with ;). A comment line whose first word is a lower-case word followed by a colon is a
// directive; an unknown one is an error, so a misspelt expectation never passes unnoticed:
//
//   device: 16F628A          the part the program must have been built for (the listing tells); default: that
//                            part. Parts gpsim lacks run as a twin (16F84A as 16F84). A BASIC program may name
//                            several parts (device: 16F877A 18F452): it is built and run once for each, its one
//                            DEVICE line set to the part.
//   xtal: 20                 the crystal in MHz (decimals allowed); default 4. Sets gpsim's clock, which the
//                            serial receiver's bit time depends on.
//   cycles: 200000           the cycle limit; default 1000000.
//   end: Finish              where the run ends: a label of the listing (any name, @ and # included), "sleep"
//                            (the first Sleep executed: END compiles to a Sleep loop) or "none" (the cycle
//                            limit). Default: sleep for BASIC, none for assembler. A label or sleep end that
//                            is not reached within the cycle limit is a failure.
//   expect: TOTAL = 5050     a variable's value after the run: decimal, -decimal (two's complement), $hex,
//                            0xhex or %binary. Multi-byte variables are read as NAME, NAMEH, NAMEHH, NAMEHHH,
//                            lowest byte first, as far as those symbols exist; TOTAL:2 reads exactly 2 bytes
//                            (TOTAL:1 when an unrelated TOTALH exists). Header names work too (PORTB, TRISB).
//   expect-float: F = -2.5   a FLOAT variable (exponent at F, sign and fraction at FH, FHH, FHHH) must hold the
//   expect-float: F = 0.1 ~ 1e-7    float nearest to the value, or lie within the tolerance after '~'.
//   expect-pin: PORTB.3 = 1  a pin's level after the run (1/0, H/L, high/low); the pin may be written
//                            PORTB.3, portb3 or GPIO.0.
//   serial: portb1 9600 [inverted]   a receiver listening on a pin (hardware TX pins too): pin and baud;
//                            inverted for an idle-low line.
//   expect-serial: "HI\r\n"  the exact bytes received on that pin (C escapes, \xHH, \0). After the end point
//                            the run goes on for 30 bit times so the last byte can leave a UART.
//   expect-pulse: PORTB.3 high 1000 ~ 3   a pulse the pin made, in instruction cycles from the write that
//                            started it to the write that ended it, within the tolerance after '~' (0
//                            without one); repeated for one pin and level, the k-th line is the k-th pulse.
//                            Taken from gpsim's log of writes to the pin's register.
//   expect-high-share: PORTB.3 = 0.25 ~ 0.01   the share of cycles the pin was high between its first
//                            and its last change of level.
//   expect-cycles: 4600000 ~ 50000   the cycle at which the run reached its end, within the tolerance:
//                            how long the program took (sleeps woken by the watchdog, long waits).
//   lcd: EN RS DATA [8]     where a character LCD is wired: the pins of E, RS and the lowest data line
//                            (D4 of a 4-bit bus, D0 of an 8-bit one, with 8 after it). Default: the
//                            compiler's own, PORTB.2 PORTB.3 PORTB.4 on a 4-bit bus.
//   expect-lcd: 2 "TEXT"     the text the LCD shows on a line (1 to 4, of a module of 20 columns) after
//                            the run, up to its trailing blanks: the program's writes to the LCD's ports
//                            are logged and run through a model of the module (Lcd_decoder.h).
//   serial-in: PIN BAUD [inverted] [at CYCLE] [gap BITS] "TEXT"   bytes sent to the program on a pin: from
//                            cycle CYCLE (default 2000) with BITS idle bit times after each byte (default 4).
//   reset: continue          a reset (the watchdog's time-out) starts the program again, as it does a chip,
//                            with RAM as it was and TO or PD telling the cause, and the run goes on; without
//                            it gpsim ends the run at a reset, which is then a failure (the run stopped
//                            before its end).
//   gpsim: LINE              a line of gpsim's own command language, run before the program starts:
//                            modules on the pins (an I2C EEPROM, a one-wire sensor, shift registers, pulse
//                            generators and stimuli); run, quit, step, break and load belong to the harness.
//   with: NAME.inc           a file of the programs folder copied beside the program before it is built,
//                            for its INCLUDE lines; repeated for several files.
//   expect-fail: TEXT        the program is meant to fail: every problem reported must contain one of the
//                            expect-fail texts, and every text must appear in some problem. Proves that the
//                            harness notices a wrong expectation.
//
// A program file must expect something (expect, expect-float, expect-pin, expect-serial, expect-pulse,
// expect-high-share, expect-cycles or expect-lcd).
//
// The run: the program is copied into a fresh temporary folder; BASIC is compiled by the kambrix program,
// assembler by gpasm (-k -w 2 -i -e OFF); a program built a moment ago from the same text and files is
// not built again, its files are copied. Addresses come from the listing's symbol table, never from names
// handed to gpsim (which cannot parse @ or #). gpsim runs a generated script (guards first, `quit` last)
// under a time-out; any ***ERROR in its output is a failure.
#include "SimHarness.h"

#include <regex>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "Baseline_model.h"
#include "Lcd_decoder.h"
#include "Pin_log.h"
#include "TestSupport.h"
#include "files/File_names.h"

namespace fs = std::filesystem;

namespace kxsim {

namespace {

// ---- text helpers ------------------------------------------------------------------------------------

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The first words of the text, as SplitWords gives them, into a fixed array, without a vector for
// each of the many lines of a long log; returns how many there are, N meaning N or more.
template <size_t N>
size_t FirstWords(std::string_view text, std::string_view (&words)[N]) {
    size_t count = 0, i = 0;
    while (i < text.size() && count < N) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words[count++] = text.substr(start, i - start);
    }
    return count;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsHexDigit(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

std::optional<uint64_t> ParseUnsigned(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string Hex(uint64_t value) {
    std::ostringstream s;
    s << std::uppercase << std::hex << value;
    return s.str();
}

// ---- directives --------------------------------------------------------------------------------------

using DirectiveReader = std::string (*)(std::string_view value, SimOptions& options);

std::string ReadDevice(std::string_view value, SimOptions& options) {
    std::istringstream parts{std::string(value)};
    std::string device;
    options.devices.clear();
    while (parts >> device) {
        device = UpperAscii(device);
        if (StartsWith(device, "PIC")) device.erase(0, 3);
        if (device.size() < 3 || !std::all_of(device.begin(), device.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }))
            return "device: a part name such as 16F628A is needed";
        options.devices.push_back(device);
    }
    if (options.devices.empty()) return "device: a part name such as 16F628A is needed";
    options.device = options.devices.front();
    return {};
}

std::string ReadXtal(std::string_view value, SimOptions& options) {
    const std::string text(Trim(value));
    double mhz = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), mhz);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(mhz > 0) || mhz > 100)
        return "xtal: a frequency in MHz above 0 and up to 100 is needed";
    options.xtalMHz = mhz;
    return {};
}

std::string ReadCycles(std::string_view value, SimOptions& options) {
    const auto cycles = ParseUnsigned(Trim(value), 10);
    if (!cycles || *cycles == 0 || *cycles > 10'000'000'000ULL) return "cycles: a cycle count from 1 to 10000000000 is needed";
    options.cycleLimit = *cycles;
    return {};
}

std::string ReadEnd(std::string_view value, SimOptions& options) {
    const auto words = SplitWords(value);
    if (words.size() != 1) return "end: one label, sleep or none is needed";
    options.end = std::string(words[0]);
    return {};
}

// NAME or NAME:N before an '='; the value after it.
std::string ReadExpect(std::string_view value, SimOptions& options) {
    const size_t eq = value.find('=');
    if (eq == std::string_view::npos) return "expect: NAME = VALUE is needed";
    std::string_view name = Trim(value.substr(0, eq));
    const std::string_view number = Trim(value.substr(eq + 1));
    ValueExpectation e;
    const size_t colon = name.find(':');
    if (colon != std::string_view::npos) {
        const auto bytes = ParseUnsigned(Trim(name.substr(colon + 1)), 10);
        if (!bytes || *bytes < 1 || *bytes > 4) return "expect: the width after ':' must be 1 to 4 bytes";
        e.variable.bytes = static_cast<int>(*bytes);
        name = Trim(name.substr(0, colon));
    }
    if (name.empty() || SplitWords(name).size() != 1) return "expect: one variable name is needed before '='";
    const auto parsed = ParseSimNumber(number);
    if (!parsed) return "expect: '" + std::string(number) + "' is not a number (decimal, $hex, 0xhex or %binary)";
    e.variable.name = UpperAscii(name);
    e.value = *parsed;
    e.hex = StartsWith(number, "$") || StartsWith(number, "0x") || StartsWith(number, "0X");
    e.written = std::string(number);
    options.expect.push_back(e);
    return {};
}

std::optional<double> ParseDecimal(std::string_view text) {
    text = Trim(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// NAME = VALUE, or NAME = VALUE ~ TOLERANCE.
std::string ReadExpectFloat(std::string_view value, SimOptions& options) {
    const size_t eq = value.find('=');
    if (eq == std::string_view::npos) return "expect-float: NAME = VALUE [~ TOLERANCE] is needed";
    const std::string_view name = Trim(value.substr(0, eq));
    if (name.empty() || SplitWords(name).size() != 1) return "expect-float: one variable name is needed before '='";
    const std::string_view rest = value.substr(eq + 1);
    const size_t tilde = rest.find('~');
    const auto number = ParseDecimal(rest.substr(0, tilde));
    if (!number) return "expect-float: '" + std::string(Trim(rest.substr(0, tilde))) + "' is not a decimal number";
    const auto tolerance = tilde == std::string_view::npos ? std::optional<double>(0) : ParseDecimal(rest.substr(tilde + 1));
    if (!tolerance || *tolerance < 0 || (tilde != std::string_view::npos && *tolerance == 0))
        return "expect-float: the tolerance after '~' must be a number above 0";
    options.expectFloats.push_back({UpperAscii(name), *number, *tolerance, std::string(Trim(rest))});
    return {};
}

std::optional<int> ParseLevel(std::string_view text) {
    const std::string level = LowerAscii(Trim(text));
    if (level == "1" || level == "h" || level == "high") return 1;
    if (level == "0" || level == "l" || level == "low") return 0;
    return std::nullopt;
}

std::string ReadExpectPin(std::string_view value, SimOptions& options) {
    const size_t eq = value.find('=');
    if (eq == std::string_view::npos) return "expect-pin: PIN = LEVEL is needed";
    const std::string_view written = Trim(value.substr(0, eq));
    const auto pin = GpsimPinName(written);
    if (!pin) return "expect-pin: '" + std::string(written) + "' is not a pin (PORTB.3, portb3, GPIO.0)";
    const auto level = ParseLevel(value.substr(eq + 1));
    if (!level) return "expect-pin: the level must be 1, 0, H, L, high or low";
    options.expectPins.push_back({*pin, std::string(written), *level});
    return {};
}

// VALUE or VALUE ~ TOLERANCE.
std::optional<std::pair<double, double>> ParseToleranced(std::string_view text) {
    const size_t tilde = text.find('~');
    const auto value = ParseDecimal(text.substr(0, tilde));
    const auto tolerance = tilde == std::string_view::npos ? std::optional<double>(0) : ParseDecimal(text.substr(tilde + 1));
    if (!value || !tolerance || *tolerance < 0) return std::nullopt;
    return std::pair{*value, *tolerance};
}

std::string ReadExpectPulse(std::string_view value, SimOptions& options) {
    const auto words = SplitWords(value);
    if (words.size() < 3) return "expect-pulse: PIN LEVEL CYCLES [~ TOLERANCE] is needed";
    const auto pin = GpsimPinName(words[0]);
    if (!pin) return "expect-pulse: '" + std::string(words[0]) + "' is not a pin (PORTB.3, portb3, GPIO.0)";
    const auto level = ParseLevel(words[1]);
    if (!level) return "expect-pulse: the level must be 1, 0, H, L, high or low";
    const auto rest = static_cast<size_t>(words[2].data() - value.data());
    const auto width = ParseToleranced(value.substr(rest));
    if (!width || width->first <= 0) return "expect-pulse: a width in cycles above 0, with an optional '~ TOLERANCE', is needed";
    options.expectPulses.push_back({*pin, std::string(words[0]), *level, width->first, width->second});
    return {};
}

std::string ReadExpectHighShare(std::string_view value, SimOptions& options) {
    const size_t eq = value.find('=');
    if (eq == std::string_view::npos) return "expect-high-share: PIN = SHARE ~ TOLERANCE is needed";
    const std::string_view written = Trim(value.substr(0, eq));
    const auto pin = GpsimPinName(written);
    if (!pin) return "expect-high-share: '" + std::string(written) + "' is not a pin (PORTB.3, portb3, GPIO.0)";
    const auto share = ParseToleranced(value.substr(eq + 1));
    if (!share || share->first < 0 || share->first > 1 || share->second <= 0)
        return "expect-high-share: a share from 0 to 1 and a tolerance above 0 after '~' are needed";
    options.expectHighShares.push_back({*pin, std::string(written), share->first, share->second});
    return {};
}

std::string ReadExpectCycles(std::string_view value, SimOptions& options) {
    const auto cycles = ParseToleranced(value);
    if (!cycles || cycles->first <= 0) return "expect-cycles: CYCLES [~ TOLERANCE] is needed";
    const double low = std::max(0.0, cycles->first - cycles->second);
    options.expectCycles = std::pair{static_cast<uint64_t>(std::ceil(low)), static_cast<uint64_t>(cycles->first + cycles->second)};
    return {};
}

std::string ReadSerial(std::string_view value, SimOptions& options) {
    const auto words = SplitWords(value);
    const bool inverted = words.size() == 3 && LowerAscii(words[2]) == "inverted";
    if (words.size() != 2 && !inverted) return "serial: PIN BAUD [inverted] is needed";
    const auto pin = GpsimPinName(words[0]);
    if (!pin) return "serial: '" + std::string(words[0]) + "' is not a pin";
    const auto baud = ParseUnsigned(words[1], 10);
    if (!baud || *baud < 50 || *baud > 2'000'000) return "serial: the baud rate must be 50 to 2000000";
    options.serial = SerialReceiver{*pin, static_cast<int>(*baud), inverted};
    return {};
}

std::string ReadSerialIn(std::string_view value, SimOptions& options) {
    const size_t quote = value.find('"');
    if (quote == std::string_view::npos) return "serial-in: PIN BAUD [inverted] [at CYCLE] [gap BITS] \"TEXT\" is needed";
    const auto bytes = ParseQuotedBytes(Trim(value.substr(quote)));
    if (!bytes) return "serial-in: the text must be double-quoted with C escapes";
    const auto words = SplitWords(value.substr(0, quote));
    if (words.size() < 2) return "serial-in: PIN BAUD [inverted] [at CYCLE] [gap BITS] \"TEXT\" is needed";
    SerialSender sender;
    const auto pin = GpsimPinName(words[0]);
    if (!pin) return "serial-in: '" + std::string(words[0]) + "' is not a pin";
    sender.pin = *pin;
    const auto baud = ParseUnsigned(words[1], 10);
    if (!baud || *baud < 50 || *baud > 2'000'000) return "serial-in: the baud rate must be 50 to 2000000";
    sender.baud = static_cast<int>(*baud);
    for (size_t k = 2; k < words.size(); ++k) {
        const std::string word = LowerAscii(words[k]);
        if (word == "inverted") {
            sender.inverted = true;
            continue;
        }
        if ((word != "at" && word != "gap") || k + 1 == words.size()) return "serial-in: unknown word '" + std::string(words[k]) + "'";
        const auto number = ParseUnsigned(words[++k], 10);
        if (!number) return "serial-in: '" + std::string(words[k]) + "' is not a number";
        if (word == "at") sender.startCycle = *number;
        else sender.gapBits = static_cast<int>(*number);
    }
    sender.bytes = *bytes;
    options.serialIn = sender;
    return {};
}

std::string ReadExpectSerial(std::string_view value, SimOptions& options) {
    const auto bytes = ParseQuotedBytes(Trim(value));
    if (!bytes) return "expect-serial: a double-quoted text with C escapes is needed";
    options.expectSerial = *bytes;
    return {};
}

std::string ReadLcd(std::string_view value, SimOptions& options) {
    const auto words = SplitWords(value);
    const bool eight = words.size() == 4 && words[3] == "8";
    if (words.size() != 3 && !(words.size() == 4 && (eight || words[3] == "4"))) return "lcd: EN RS DATA [4|8] pins are needed";
    std::string pins[3];
    for (size_t k = 0; k < 3; ++k) {
        const auto pin = GpsimPinName(words[k]);
        if (!pin || !PinRegisterBit(*pin)) return "lcd: '" + std::string(words[k]) + "' is not a pin (PORTB.3, portb3, GPIO.0)";
        pins[k] = *pin;
    }
    options.lcd = LcdPins{pins[0], pins[1], pins[2], eight};
    return {};
}

std::string ReadExpectLcd(std::string_view value, SimOptions& options) {
    const auto words = SplitWords(value);
    const size_t quote = value.find('"');
    const auto line = words.empty() ? std::nullopt : ParseUnsigned(words[0], 10);
    if (!line || *line < 1 || *line > 4 || quote == std::string_view::npos) return "expect-lcd: LINE \"TEXT\" is needed, the line 1 to 4";
    const auto text = ParseQuotedBytes(Trim(value.substr(quote)));
    if (!text) return "expect-lcd: the text must be double-quoted with C escapes";
    if (text->size() > 20) return "expect-lcd: a line holds 20 characters";
    options.expectLcd.push_back({static_cast<int>(*line), *text});
    return {};
}

std::string ReadExpectFail(std::string_view value, SimOptions& options) {
    const std::string_view text = Trim(value);
    if (text.empty()) return "expect-fail: the text of the expected problem is needed";
    options.expectFail.emplace_back(text);
    return {};
}

std::string ReadGpsimLine(std::string_view value, SimOptions& options) {
    const std::string_view text = Trim(value);
    if (text.empty()) return "gpsim: a line of gpsim's command language is needed";
    // The harness owns the run: a line that ran, stopped or left gpsim would end it early.
    const std::string first(SplitWords(text).front());
    if (first == "run" || first == "quit" || first == "step" || first == "break" || first == "load")
        return "gpsim: '" + first + "' belongs to the harness; give modules, nodes, attachments and stimuli only";
    options.gpsimLines.emplace_back(text);
    return {};
}

std::string ReadReset(std::string_view value, SimOptions& options) {
    if (Trim(value) != "continue") return "reset: continue is the only form";
    options.continueAfterReset = true;
    return {};
}

std::string ReadWith(std::string_view value, SimOptions& options) {
    const std::string name(Trim(value));
    if (name.empty() || name.find('/') != std::string::npos) return "with: the name of a file in the programs folder is needed";
    options.withFiles.push_back(name);
    return {};
}

struct Directive {
    std::string_view name;
    bool repeatable;
    DirectiveReader read;
};

constexpr Directive kDirectives[] = {
    {"device", false, ReadDevice},        {"xtal", false, ReadXtal},
    {"cycles", false, ReadCycles},        {"end", false, ReadEnd},
    {"expect", true, ReadExpect},         {"expect-float", true, ReadExpectFloat},
    {"expect-pin", true, ReadExpectPin},
    {"serial", false, ReadSerial},        {"expect-serial", false, ReadExpectSerial},
    {"serial-in", false, ReadSerialIn},
    {"expect-fail", true, ReadExpectFail},
    {"expect-pulse", true, ReadExpectPulse},  {"expect-high-share", true, ReadExpectHighShare},
    {"gpsim", true, ReadGpsimLine},           {"expect-cycles", false, ReadExpectCycles},
    {"with", true, ReadWith},                 {"reset", false, ReadReset},
    {"lcd", false, ReadLcd},                  {"expect-lcd", true, ReadExpectLcd},
};

const Directive* FindDirective(std::string_view name) {
    for (const auto& d : kDirectives)
        if (d.name == name) return &d;
    return nullptr;
}

// The directive word and its value when the line is a directive comment.
std::optional<std::pair<std::string_view, std::string_view>> SplitDirective(std::string_view line, SourceKind kind) {
    line = Trim(line);
    // BASIC takes both ' and ; as the start of a comment; assembler only ;.
    const bool comment = !line.empty() && (line.front() == ';' || (kind == SourceKind::Basic && line.front() == '\''));
    if (!comment) return std::nullopt;
    line = Trim(line.substr(1));
    size_t i = 0;
    while (i < line.size() && ((line[i] >= 'a' && line[i] <= 'z') || (i > 0 && line[i] == '-'))) ++i;
    if (i == 0 || i >= line.size() || line[i] != ':') return std::nullopt;
    return std::pair{line.substr(0, i), line.substr(i + 1)};
}

// ---- the build ---------------------------------------------------------------------------------------

std::string ReadFileText(const std::string& path) {
    std::vector<std::string> lines;
    ReadTextLines(path, lines);
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

void AddProblem(SimOutcome& outcome, const std::string& text) { outcome.problems.push_back(outcome.name + ": " + text); }

// Both builds leave PROG.cod (for gpsim) and PROG.lst (for the harness) in the folder.
// A BASIC program compiles in this process, through the driver's own entry, as the compiler tests do:
// started as a program of its own, the sanitized compiler spent several times a short compilation on
// its start and on the leak check at its exit. The command line is tested by the driver tests.
bool BasicBuildMade(const kxtest::TempDir& dir, const kxtest::CompileOutcome& build, SimOutcome& outcome) {
    outcome.buildOutput = build.ResultText();
    for (const auto& line : build.report) outcome.buildOutput += "\n" + line;
    if (build.exitStatus != 0 || !dir.Exists("PROG.HEX") || !dir.Exists("PROG.cod") || !dir.Exists("PROG.lst")) {
        AddProblem(outcome, "the compilation failed (exit status " + std::to_string(build.exitStatus) + "): " + std::string(Trim(build.ResultText())));
        return false;
    }
    return true;
}

bool BuildBasic(const kxtest::TempDir& dir, const std::string& text, SimOutcome& outcome) {
    return BasicBuildMade(dir, kxtest::CompileText(dir, text), outcome);
}

bool BuildAssembler(const kxtest::TempDir& dir, const std::string& text, SimOutcome& outcome) {
    dir.Write("PROG.asm", text);
    const auto run = kxtest::RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "PROG.asm"}, dir.path(), 60);
    outcome.buildOutput = run.out + run.err;
    if (run.exitStatus != 0 || !dir.Exists("PROG.hex") || !dir.Exists("PROG.cod") || !dir.Exists("PROG.lst")) {
        AddProblem(outcome, "gpasm failed (exit status " + std::to_string(run.exitStatus) + "): " + std::string(Trim(run.out + run.err)));
        return false;
    }
    return true;
}

// ---- the gpsim script --------------------------------------------------------------------------------

// Parts gpsim does not know, run as the twin it does know.
struct ProcessorTwin {
    std::string_view device;
    std::string_view processor;
};
constexpr ProcessorTwin kProcessorTwins[] = {{"16F84A", "p16f84"}};

std::string GpsimProcessor(const std::string& device) {
    for (const auto& twin : kProcessorTwins)
        if (device == twin.device) return std::string(twin.processor);
    return "p" + LowerAscii(device);
}

// A variable resolved to the addresses of its bytes, lowest first.
struct ResolvedRead {
    std::string key; // NAME, or NAME:N for a width given
    std::vector<uint64_t> addresses;
};

std::string ReadKey(const VariableRead& read) {
    return UpperAscii(read.name) + (read.bytes == 0 ? "" : ":" + std::to_string(read.bytes));
}

constexpr std::string_view kHighSuffixes[] = {"", "H", "HH", "HHH"};

std::optional<ResolvedRead> ResolveRead(const VariableRead& read, const Listing& listing, SimOutcome& outcome) {
    const std::string name = UpperAscii(read.name);
    // The compiler writes a one-letter variable as _X: the bare letter may be a register bit of the
    // device (P, Z, C ...), which would be read in its place.
    const std::string symbol = name.size() == 1 ? "_" + name : name;
    ResolvedRead resolved{ReadKey(read), {}};
    const int wanted = read.bytes == 0 ? 4 : read.bytes;
    for (int b = 0; b < wanted; ++b) {
        const auto it = listing.symbols.find(symbol + std::string(kHighSuffixes[b]));
        if (it == listing.symbols.end()) {
            if (b == 0) {
                AddProblem(outcome, "no variable " + name + " in the listing");
                return std::nullopt;
            }
            if (read.bytes == 0) break;
            AddProblem(outcome, "no symbol " + name + std::string(kHighSuffixes[b]) + " for byte " + std::to_string(b + 1) + " of " + name);
            return std::nullopt;
        }
        resolved.addresses.push_back(it->second);
    }
    return resolved;
}

// The addresses the run stops at; nullopt when the end point cannot be found.
std::optional<std::vector<uint64_t>> ResolveEnd(const std::string& end, const Listing& listing, SimOutcome& outcome) {
    const std::string lower = LowerAscii(end);
    if (lower == "none") return std::vector<uint64_t>{};
    if (lower == "sleep") {
        if (listing.sleepAddresses.empty()) {
            AddProblem(outcome, "the listed code has no Sleep instruction to end at (no END?); say 'end: none' or name a label");
            return std::nullopt;
        }
        return listing.sleepAddresses;
    }
    const auto it = listing.symbols.find(UpperAscii(end));
    if (it == listing.symbols.end()) {
        AddProblem(outcome, "no end label " + end + " in the listing");
        return std::nullopt;
    }
    return std::vector<uint64_t>{it->second};
}

uint64_t FrequencyHz(double xtalMHz) { return static_cast<uint64_t>(std::llround(xtalMHz * 1e6)); }

// The cycles a UART needs to finish a byte in its shift register and one waiting behind it, with margin.
uint64_t SerialTailCycles(const SimOptions& options) {
    const double cyclesPerBit = FrequencyHz(options.xtalMHz) / 4.0 / options.serial->baud;
    return static_cast<uint64_t>(std::ceil(30 * cyclesPerBit)) + 100;
}

std::vector<std::string> SerialReceiverLines(const SerialReceiver& serial) {
    std::vector<std::string> lines = {"module library libgpsim_modules", "module load usart U1",
                                      "U1.rxbaud = " + std::to_string(serial.baud), "U1.console = true", "U1.hex = true"};
    if (serial.inverted)
        lines.insert(lines.end(), {"module load not N1", "node nPin", "attach nPin " + serial.pin + " N1.in0", "node nSer",
                                   "attach nSer N1.out U1.RXPIN"});
    else
        lines.insert(lines.end(), {"node nSer", "attach nSer " + serial.pin + " U1.RXPIN"});
    return lines;
}

constexpr std::string_view kPinLogFile = "pins.log";

// The registers of the pins whose pulses are checked and those whose writes a test decodes, each once;
// one log holds them all.
std::vector<std::string> LoggedRegisters(const SimOptions& options) {
    std::vector<std::string> regs;
    auto add = [&](const std::string& pin) {
        const auto reg = PinRegisterBit(pin);
        if (reg && std::find(regs.begin(), regs.end(), reg->first) == regs.end()) regs.push_back(reg->first);
    };
    for (const auto& p : options.expectPulses) add(p.pin);
    for (const auto& h : options.expectHighShares) add(h.pin);
    if (!options.expectLcd.empty())
        for (const std::string& pin : {options.lcd.en, options.lcd.rs, options.lcd.data}) add(pin);
    for (const auto& reg : options.logWrites)
        if (std::find(regs.begin(), regs.end(), reg) == regs.end()) regs.push_back(reg);
    return regs;
}

// A file stimulus loses the level of its first line, so the stream starts with two lines that set the
// idle level before the first byte.
std::vector<std::string> SerialSenderLines(const SerialSender& sender) {
    return {"module library libgpsim_modules", "module load FileStimulus F1", "node nRx", "attach nRx F1.pin " + sender.pin,
            "F1.file = \"rx.txt\""};
}

std::vector<std::string> GpsimScript(const std::string& processor, const SimOptions& options, const std::vector<uint64_t>& endAddresses,
                                     const std::vector<ResolvedRead>& reads) {
    // Guards first: a line gpsim cannot parse may swallow the line after it.
    std::vector<std::string> script = {"processor " + processor, "load PROG.cod", "frequency " + std::to_string(FrequencyHz(options.xtalMHz)),
                                       "break c " + std::to_string(options.cycleLimit)};
    for (const uint64_t address : endAddresses) script.push_back("break e 0x" + Hex(address));
    if (options.continueAfterReset) script.push_back(processor + ".BreakOnReset = false");
    if (options.serial) {
        const auto receiver = SerialReceiverLines(*options.serial);
        script.insert(script.end(), receiver.begin(), receiver.end());
    }
    if (options.serialIn) {
        const auto sender = SerialSenderLines(*options.serialIn);
        script.insert(script.end(), sender.begin(), sender.end());
    }
    script.insert(script.end(), options.gpsimLines.begin(), options.gpsimLines.end());
    const auto logged = LoggedRegisters(options);
    if (!logged.empty()) {
        script.push_back("log on " + std::string(kPinLogFile));
        for (const auto& reg : logged) script.push_back("log w " + reg);
    }
    script.push_back("run");
    if (!logged.empty()) script.push_back("log off");
    script.push_back("cycles");
    for (const auto& read : reads)
        for (const uint64_t address : read.addresses) script.push_back("ramData[0x" + Hex(address) + "]");
    if (!options.expectPins.empty()) script.push_back("processor pins");
    script.insert(script.end(), options.gpsimAfterRun.begin(), options.gpsimAfterRun.end());
    if (options.serial) {
        // Breakpoint 0 is the cycle break; the end breakpoints follow in order.
        for (size_t b = 1; b <= endAddresses.size(); ++b) script.push_back("clear " + std::to_string(b));
        script.push_back("step " + std::to_string(SerialTailCycles(options)));
    }
    script.push_back("quit");
    return script;
}

// ---- the LCD -----------------------------------------------------------------------------------------

// The module's display after the program's writes to its ports, line by line, against what is expected.
void CheckLcd(const SimOptions& options, SimOutcome& outcome) {
    if (options.expectLcd.empty()) return;
    const auto en = PinRegisterBit(options.lcd.en), rs = PinRegisterBit(options.lcd.rs), data = PinRegisterBit(options.lcd.data);
    if (!en || !rs || !data) return AddProblem(outcome, "lcd: the LCD's pins are no port pins");
    const Hd44780Wiring wiring{en->first, en->second, rs->first, rs->second, data->first, data->second, !options.lcd.eightBit};
    const Hd44780Screen screen = DecodeHd44780(outcome.writes, wiring);
    if (screen.transfers.empty()) return AddProblem(outcome, "the LCD received nothing on " + options.lcd.en + ", " + options.lcd.rs + ", " + options.lcd.data);
    for (const auto& e : options.expectLcd) {
        std::string seen = screen.Line(e.line - 1, 20);
        seen.erase(seen.find_last_not_of(' ') + 1);
        if (seen != e.text) AddProblem(outcome, "expected LCD line " + std::to_string(e.line) + " " + QuoteBytes(e.text) + ", got " + QuoteBytes(seen));
    }
}

// ---- reading gpsim's output --------------------------------------------------------------------------

// Takes the <XX> bytes the receiver printed out of the text.
std::string TakeSerialBytes(std::string& text) {
    std::string bytes, rest;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<' && i + 3 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2]) && text[i + 3] == '>') {
            bytes.push_back(static_cast<char>(*ParseUnsigned(std::string_view(text).substr(i + 1, 2), 16)));
            i += 4;
        } else {
            rest.push_back(text[i++]);
        }
    }
    text = rest;
    return bytes;
}

std::string_view WithoutPrompts(std::string_view line) {
    while (StartsWith(line, "**gpsim> ")) line.remove_prefix(9);
    return line;
}

// "p16f628a.ramData[$21] = $ba"
std::optional<std::pair<uint64_t, uint64_t>> ParseRamAnswer(std::string_view line) {
    const size_t open = line.find("ramData[$");
    const size_t close = line.find("] = $");
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
    const auto address = ParseUnsigned(line.substr(open + 9, close - open - 9), 16);
    const auto value = ParseUnsigned(Trim(line.substr(close + 5)), 16);
    if (!address || !value) return std::nullopt;
    return std::pair{*address, *value};
}

// "709 = 0x000002C5", the answer to `cycles`.
std::optional<uint64_t> ParseCyclesAnswer(std::string_view line) {
    const size_t eq = line.find(" = 0x");
    if (eq == std::string_view::npos) return std::nullopt;
    const auto decimal = ParseUnsigned(line.substr(0, eq), 10);
    const auto hex = ParseUnsigned(Trim(line.substr(eq + 5)), 16);
    if (!decimal || !hex || *decimal != *hex) return std::nullopt;
    return decimal;
}

// "H | 9| portb3      portb4 |10| L": both pins of a row of `processor pins`. A side without a name (a supply
// pin) leaves its column blank, so a name counts only when it touches its side's single space.
void ParsePinRow(std::string_view line, std::map<std::string, int>& pins) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t bar = line.find('|', start);
        parts.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (parts.size() != 5) return;
    const std::string_view leftLevel = Trim(parts[0]), rightLevel = Trim(parts[4]), middle = parts[2];
    const bool levels = (leftLevel == "H" || leftLevel == "L") && (rightLevel == "H" || rightLevel == "L");
    if (!levels || middle.size() < 3 || !ParseUnsigned(Trim(parts[1]), 10) || !ParseUnsigned(Trim(parts[3]), 10)) return;
    const auto words = SplitWords(middle);
    if (words.empty()) return;
    if (!IsBlank(middle[1])) pins[LowerAscii(words.front())] = leftLevel == "H";
    if (!IsBlank(middle[middle.size() - 2])) pins[LowerAscii(words.back())] = rightLevel == "H";
}

struct GpsimReport {
    bool started = false;
    bool hitBreakpoint = false;
    bool hitCycleLimit = false;
    std::string stopLine; // the first line after "running..."
    std::optional<uint64_t> cycles;
    std::map<uint64_t, uint64_t> ram;
    std::map<std::string, int> pins;
    std::string serial;
    std::vector<std::string> errors;
};

GpsimReport ReadGpsimOutput(std::string text) {
    GpsimReport report;
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end()); // gpsim ends each ramData answer with a NUL
    const size_t running = text.find("running...");
    if (running != std::string::npos) {
        std::string after = text.substr(running);
        report.serial = TakeSerialBytes(after);
        text = text.substr(0, running) + after;
    }
    const auto lines = SplitLines(text);
    bool runOver = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = WithoutPrompts(lines[i]);
        if (line.find("***ERROR") != std::string_view::npos)
            report.errors.push_back(std::string(Trim(line)) + (i + 1 < lines.size() ? " " + std::string(Trim(lines[i + 1])) : ""));
        if (line.find("Unable to find processor") != std::string_view::npos || line.find("is not a valid processor") != std::string_view::npos)
            report.errors.emplace_back(Trim(line));
        if (!report.started) {
            if (StartsWith(line, "running...")) report.started = true;
            continue;
        }
        // What stopped the run is told before the next prompt, sometimes after remarks of gpsim's own.
        runOver = runOver || lines[i].find("**gpsim>") != std::string::npos;
        if (!runOver && !report.hitBreakpoint && !report.hitCycleLimit) {
            report.hitBreakpoint = StartsWith(line, "Hit a Breakpoint!");
            report.hitCycleLimit = StartsWith(line, "cycle break:");
            if (report.stopLine.empty() || report.hitBreakpoint || report.hitCycleLimit) report.stopLine = std::string(Trim(line));
        }
        if (const auto ram = ParseRamAnswer(line)) report.ram[ram->first] = ram->second;
        if (!report.cycles)
            if (const auto cycles = ParseCyclesAnswer(line)) report.cycles = cycles;
        ParsePinRow(line, report.pins);
    }
    return report;
}

// ---- checks ------------------------------------------------------------------------------------------

uint64_t WidthMask(size_t bytes) { return bytes >= 8 ? ~0ULL : (1ULL << (8 * bytes)) - 1; }

std::string ShowValue(const ValueExpectation& e, uint64_t seen, size_t bytes) {
    if (e.hex) return "$" + Hex(seen);
    const uint64_t sign = 1ULL << (8 * bytes - 1);
    if (e.value < 0 && (seen & sign)) return "-" + std::to_string((~seen & WidthMask(bytes)) + 1);
    return std::to_string(seen);
}

void CheckValue(const ValueExpectation& e, uint64_t seen, size_t bytes, SimOutcome& outcome) {
    const int64_t low = -static_cast<int64_t>(1ULL << (8 * bytes - 1));
    if (e.value < low || (e.value > 0 && static_cast<uint64_t>(e.value) > WidthMask(bytes))) {
        AddProblem(outcome, "expected " + e.variable.name + " = " + e.written + ", which does not fit in " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes"));
        return;
    }
    const uint64_t expected = static_cast<uint64_t>(e.value) & WidthMask(bytes);
    if (seen != expected) AddProblem(outcome, "expected " + e.variable.name + " = " + e.written + ", got " + ShowValue(e, seen, bytes));
}

void CheckRun(const SimOptions& options, const std::string& end, const GpsimReport& report, SimOutcome& outcome) {
    const bool endWanted = LowerAscii(end) != "none";
    const std::string endName = LowerAscii(end) == "sleep" ? "a Sleep (END)" : end;
    if (endWanted && report.hitCycleLimit)
        AddProblem(outcome, "did not reach " + endName + " within " + std::to_string(options.cycleLimit) + " cycles");
    else if (!report.hitBreakpoint && !report.hitCycleLimit)
        AddProblem(outcome, "the run stopped before " + (endWanted ? endName : "the cycle limit") + ": " + report.stopLine);
    if (options.expectCycles && report.hitBreakpoint) {
        const auto [low, high] = *options.expectCycles;
        const uint64_t seen = report.cycles.value_or(0);
        if (seen < low || seen > high)
            AddProblem(outcome, "expected the end between cycles " + std::to_string(low) + " and " + std::to_string(high) + ", reached it at " + std::to_string(seen));
    }
    for (const auto& pin : options.expectPins) {
        const auto it = report.pins.find(pin.pin);
        if (it == report.pins.end())
            AddProblem(outcome, "gpsim shows no pin " + pin.pin + " on " + outcome.device);
        else if (it->second != pin.level)
            AddProblem(outcome, "expected pin " + pin.written + " = " + std::to_string(pin.level) + ", got " + std::to_string(it->second));
    }
    if (options.expectSerial && *options.expectSerial != report.serial)
        AddProblem(outcome, "expected serial " + QuoteBytes(*options.expectSerial) + ", got " + QuoteBytes(report.serial) +
                                (report.serial.empty() ? " (nothing received)" : ""));
}

void CheckValues(const SimOptions& options, const std::vector<ResolvedRead>& reads, SimOutcome& outcome) {
    for (const auto& e : options.expect) {
        const std::string key = ReadKey(e.variable);
        const auto read = std::find_if(reads.begin(), reads.end(), [&](const ResolvedRead& r) { return r.key == key; });
        const auto value = outcome.values.find(key);
        if (value != outcome.values.end() && read != reads.end()) CheckValue(e, value->second, read->addresses.size(), outcome);
    }
}

// Shortest text that reads back as the same double, so a report shows what was stored.
std::string ShowDecimal(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

void CheckFloats(const SimOptions& options, SimOutcome& outcome) {
    for (const auto& f : options.expectFloats) {
        const auto raw = outcome.values.find(f.name + ":4");
        if (raw == outcome.values.end()) continue;
        const double seen = DecodeFloat(static_cast<uint32_t>(raw->second));
        const bool near = f.tolerance > 0 ? std::fabs(seen - f.value) <= f.tolerance : seen == static_cast<double>(static_cast<float>(f.value));
        if (!near) AddProblem(outcome, "expected " + f.name + " = " + f.written + ", got " + ShowDecimal(seen));
    }
}

PinLevels LevelsOf(const std::vector<std::string>& log, const std::string& pin) {
    const auto reg = PinRegisterBit(pin);
    return reg ? ReadPinLevels(log, reg->first, reg->second) : PinLevels{};
}

std::string ShowWidths(const std::vector<uint64_t>& widths) {
    std::string text;
    for (const uint64_t w : widths) text += (text.empty() ? "" : ", ") + std::to_string(w);
    return text.empty() ? "none" : text;
}

// gpsim writes a '?' for a digit of a value whose pins no one drives (a node joining only inputs), and
// such a record cannot be read: say so, rather than report the pin's pulses as missing.
void CheckLogReadable(const std::vector<std::string>& log, const std::string& pin, SimOutcome& outcome) {
    const auto reg = PinRegisterBit(pin);
    if (!reg) return;
    const std::string target = " to " + reg->first + "(";
    for (const std::string& line : log)
        if (line.find("Wrote: ") != std::string::npos && line.find(target) != std::string::npos && line.find('?') != std::string::npos)
            return AddProblem(outcome, "the log of " + reg->first + " holds undriven pins ('?'), which hide its writes: keep nodes of " +
                                           "inputs off the logged port");
}

void CheckPinLog(const SimOptions& options, const std::vector<std::string>& log, SimOutcome& outcome) {
    std::set<std::string> pins;
    for (const auto& p : options.expectPulses) pins.insert(p.pin);
    for (const auto& h : options.expectHighShares) pins.insert(h.pin);
    std::set<std::string> registers;
    for (const std::string& pin : pins)
        if (const auto reg = PinRegisterBit(pin); reg && registers.insert(reg->first).second) CheckLogReadable(log, pin, outcome);
    std::map<std::pair<std::string, int>, size_t> taken; // pulses already matched, per pin and level
    for (const auto& p : options.expectPulses) {
        const auto widths = PulseWidths(LevelsOf(log, p.pin), p.level);
        const size_t k = taken[{p.pin, p.level}]++;
        const std::string what = (p.level ? "high" : "low") + std::string(" pulse ") + std::to_string(k + 1) + " on " + p.written;
        if (k >= widths.size())
            AddProblem(outcome, "expected " + what + " of " + ShowDecimal(p.cycles) + " cycles; the pulses seen: " + ShowWidths(widths));
        else if (std::fabs(static_cast<double>(widths[k]) - p.cycles) > p.tolerance)
            AddProblem(outcome, "expected " + what + " of " + ShowDecimal(p.cycles) + " cycles, got " + std::to_string(widths[k]));
    }
    for (const auto& h : options.expectHighShares) {
        const auto share = HighShare(LevelsOf(log, h.pin));
        if (!share) AddProblem(outcome, "expected " + h.written + " high for a share of " + ShowDecimal(h.share) + ", but it changed level less than twice");
        else if (std::fabs(*share - h.share) > h.tolerance)
            AddProblem(outcome, "expected " + h.written + " high for a share of " + ShowDecimal(h.share) + ", got " + ShowDecimal(*share));
    }
}

void ApplyExpectFail(const SimOptions& options, SimOutcome& outcome) {
    std::vector<bool> seen(options.expectFail.size(), false);
    for (const auto& problem : outcome.problems) {
        bool excused = false;
        for (size_t i = 0; i < options.expectFail.size(); ++i)
            if (problem.find(options.expectFail[i]) != std::string::npos) excused = seen[i] = true;
        if (!excused) outcome.failures.push_back(problem);
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) outcome.failures.push_back(outcome.name + ": expected a problem reporting '" + options.expectFail[i] + "', but none was reported");
}

// ---- the run -----------------------------------------------------------------------------------------

// gpsim's write log: a record line "0x<cycle> <processor> ..." and, for each write it made, a line
// "  Wrote: 0x<value> to <reg>(0x<address>) was 0x<old>". Stopping the log repeats the last record.
std::vector<RegisterWrite> ReadWriteLog(const std::vector<std::string>& lines) {
    std::vector<RegisterWrite> writes;
    uint64_t cycle = 0;
    std::string_view words[7];
    for (const std::string& line : lines) {
        const std::string_view text = Trim(line);
        if (StartsWith(text, "0x")) {
            FirstWords(text, words);
            cycle = ParseUnsigned(words[0].substr(2), 16).value_or(cycle);
            continue;
        }
        if (!StartsWith(text, "Wrote:")) continue;
        // Wrote: 0xVV to reg(0xAA) was 0xOO
        if (FirstWords(text, words) != 6 || !StartsWith(words[1], "0x") || !StartsWith(words[5], "0x")) continue;
        RegisterWrite write;
        write.cycle = cycle;
        write.value = static_cast<uint32_t>(ParseUnsigned(words[1].substr(2), 16).value_or(0));
        write.was = static_cast<uint32_t>(ParseUnsigned(words[5].substr(2), 16).value_or(0));
        write.reg = LowerAscii(words[3].substr(0, words[3].find('(')));
        const bool repeated = !writes.empty() && writes.back().cycle == write.cycle && writes.back().reg == write.reg &&
                              writes.back().value == write.value && writes.back().was == write.was;
        if (!repeated) writes.push_back(write);
    }
    return writes;
}

void ReadValues(const std::vector<ResolvedRead>& reads, const GpsimReport& report, SimOutcome& outcome) {
    for (const auto& read : reads) {
        uint64_t value = 0;
        bool complete = true;
        for (size_t b = 0; b < read.addresses.size(); ++b) {
            const auto it = report.ram.find(read.addresses[b]);
            if (it == report.ram.end()) complete = false;
            else value |= it->second << (8 * b);
        }
        if (complete) outcome.values[read.key] = value;
        else AddProblem(outcome, "gpsim gave no value for " + read.key);
    }
}

// Runs the script; nullopt when gpsim never started the program.
std::optional<GpsimReport> RunGpsim(const kxtest::TempDir& dir, const std::vector<std::string>& script, const SimOptions& options,
                                    SimOutcome& outcome) {
    WriteTextLines(dir.path() + "run.stc", script);
    if (options.serialIn) WriteTextLines(dir.path() + "rx.txt", SerialSenderStimulus(*options.serialIn, options.xtalMHz));
    const int timeLimit = 60 + static_cast<int>(options.cycleLimit / 10'000'000);
    const auto run = kxtest::RunProcess({"gpsim", "-i", "-c", "run.stc"}, dir.path(), timeLimit);
    outcome.simulatorOutput = run.out + run.err;
    GpsimReport report = ReadGpsimOutput(outcome.simulatorOutput);
    for (const auto& error : report.errors) AddProblem(outcome, "gpsim: " + error);
    if (run.exitStatus == -2) AddProblem(outcome, "gpsim did not finish within " + std::to_string(timeLimit) + " seconds of processor time");
    else if (run.exitStatus != 0) AddProblem(outcome, "gpsim ended with exit status " + std::to_string(run.exitStatus));
    if (!report.started) {
        AddProblem(outcome, "gpsim did not run the program");
        return std::nullopt;
    }
    outcome.ran = report.errors.empty() && run.exitStatus == 0;
    outcome.reachedEnd = report.hitBreakpoint;
    outcome.cycles = report.cycles.value_or(0);
    outcome.pins = report.pins;
    outcome.serial = report.serial;
    return report;
}

// A part gpsim lacks, run in the baseline core model: RAM and the end point only.
std::optional<GpsimReport> RunModel(const kxtest::TempDir& dir, const BaselinePart& part, const SimOptions& options,
                                    const std::vector<uint64_t>& endAddresses, SimOutcome& outcome) {
    const bool wantsPins = !options.expectPins.empty() || options.expectSerial || options.serial || options.serialIn ||
                           !options.expectPulses.empty() || !options.expectHighShares.empty() || !options.logWrites.empty() ||
                           !options.expectLcd.empty() || !options.gpsimLines.empty() || !options.gpsimAfterRun.empty() ||
                           options.continueAfterReset;
    if (wantsPins) {
        AddProblem(outcome, "the " + outcome.device + " runs in the core model, which has no pins, serial lines, watchdog or gpsim commands");
        return std::nullopt;
    }
    // kambrix renames gpasm's PROG.hex to PROG.HEX; an assembler fixture keeps gpasm's name.
    const auto program = ReadHexWords(dir.path() + (dir.Exists("PROG.HEX") ? "PROG.HEX" : "PROG.hex"), part.programWords);
    if (!program) {
        AddProblem(outcome, "the HEX file cannot be read");
        return std::nullopt;
    }
    const BaselineRun run = RunBaselineModel(part, *program, endAddresses, options.cycleLimit);
    outcome.simulatorOutput = "core model: " + (run.hitEnd ? std::string("reached the end") : run.hitCycleLimit ? "cycle limit" : run.stopReason);
    GpsimReport report;
    report.started = true;
    report.hitBreakpoint = run.hitEnd;
    report.hitCycleLimit = run.hitCycleLimit;
    report.stopLine = run.stopReason;
    report.cycles = run.cycles;
    report.ram = run.ram;
    outcome.ran = true;
    outcome.reachedEnd = run.hitEnd;
    outcome.cycles = run.cycles;
    return report;
}

void Simulate(const kxtest::TempDir& dir, const SimOptions& options, const std::string& end, SimOutcome& outcome) {
    const Listing listing = ReadListing(kxtest::ReadLines(dir.path() + "PROG.lst"));
    outcome.device = options.device.empty() ? listing.device : options.device;
    if (outcome.device.empty()) {
        AddProblem(outcome, "the device is unknown: say 'device: ...'");
        return;
    }
    if (!listing.device.empty() && listing.device != outcome.device) {
        AddProblem(outcome, "the program was built for " + listing.device + ", not for " + outcome.device);
        return;
    }
    const auto endAddresses = ResolveEnd(end, listing, outcome);
    std::vector<ResolvedRead> reads;
    std::vector<VariableRead> wanted = options.reads;
    for (const auto& e : options.expect) wanted.push_back(e.variable);
    for (const auto& f : options.expectFloats) wanted.push_back({f.name, 4});
    for (const auto& read : wanted)
        if (auto resolved = ResolveRead(read, listing, outcome)) reads.push_back(*resolved);
    if (!endAddresses) return;

    const auto part = BaselinePartOf(outcome.device);
    if (options.coreModel && !part) {
        AddProblem(outcome, "the core model does not run the " + outcome.device);
        return;
    }
    const auto report = part && (options.coreModel || !part->gpsimRunsIt)
                            ? RunModel(dir, *part, options, *endAddresses, outcome)
                            : RunGpsim(dir, GpsimScript(GpsimProcessor(outcome.device), options, *endAddresses, reads), options, outcome);
    if (!report) return;
    // The log of a display's writes runs to hundreds of thousands of lines: it is read once, and only
    // when something reads it.
    const bool pinChecks = !options.expectPulses.empty() || !options.expectHighShares.empty();
    const bool writesWanted = !options.logWrites.empty() || !options.expectLcd.empty();
    const bool logWritten = dir.Exists(std::string(kPinLogFile));
    const std::vector<std::string> log =
        (pinChecks || writesWanted) && logWritten ? kxtest::ReadLines(dir.path() + std::string(kPinLogFile)) : std::vector<std::string>{};
    if (writesWanted) {
        if (logWritten) outcome.writes = ReadWriteLog(log);
        else AddProblem(outcome, "gpsim wrote no log of the register writes");
    }
    ReadValues(reads, *report, outcome);
    CheckValues(options, reads, outcome);
    CheckFloats(options, outcome);
    CheckRun(options, end, *report, outcome);
    CheckLcd(options, outcome);
    if (pinChecks) CheckPinLog(options, log, outcome);
}

// The files the program includes, from the programs folder into the run's folder.
bool CopyWithFiles(const kxtest::TempDir& dir, const SimOptions& options, SimOutcome& outcome) {
    for (const std::string& name : options.withFiles) {
        const std::string path = SimProgramsDir() + name;
        if (!fs::is_regular_file(path)) {
            AddProblem(outcome, "with: no file " + name + " in the programs folder");
            return false;
        }
        dir.Write(name, ReadFileText(path));
    }
    return true;
}

// Checks that run one program several times (under other stimuli, to other ends) share its build: the
// sanitized compiler costs more than most runs. The last few builds are kept, each under everything it
// read (the kind, the text, the files copied beside it), and a kept build's folder is copied into the
// run's own folder, where the run writes its script and logs.
struct KeptBuild {
    std::string key;
    std::unique_ptr<kxtest::TempDir> folder;
    std::string buildOutput;
};

constexpr size_t kKeptBuilds = 8;

std::deque<KeptBuild>& KeptBuilds() {
    static std::deque<KeptBuild> kept;
    return kept;
}

std::string BuildKey(const std::string& text, SourceKind kind, const SimOptions& options) {
    std::string key = std::string(kind == SourceKind::Basic ? "bas" : "asm") + '\0' + text;
    for (const std::string& name : options.withFiles) key += '\0' + name + '\0' + ReadFileText(SimProgramsDir() + name);
    return key;
}

void CopyFolder(const std::string& from, const std::string& to) {
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy(entry.path(), fs::path(to) / entry.path().filename(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Tables of runs may go on several threads at once: the kept builds are looked up and added under a lock,
// and the compiler itself runs outside it.
std::mutex& KeptBuildsLock() {
    static std::mutex lock;
    return lock;
}

void KeepBuild(const std::string& key, const kxtest::TempDir& dir, const std::string& buildOutput) {
    auto folder = std::make_unique<kxtest::TempDir>();
    CopyFolder(dir.path(), folder->path());
    const std::lock_guard<std::mutex> hold(KeptBuildsLock());
    auto& kept = KeptBuilds();
    kept.push_back({key, std::move(folder), buildOutput});
    if (kept.size() > kKeptBuilds) kept.pop_front();
}

bool Build(const kxtest::TempDir& dir, const std::string& text, SourceKind kind, const SimOptions& options, SimOutcome& outcome) {
    if (!CopyWithFiles(dir, options, outcome)) return false;
    const std::string key = BuildKey(text, kind, options);
    auto& kept = KeptBuilds();
    {
        const std::lock_guard<std::mutex> hold(KeptBuildsLock());
        const auto hit = std::find_if(kept.begin(), kept.end(), [&](const KeptBuild& k) { return k.key == key; });
        if (hit != kept.end()) {
            CopyFolder(hit->folder->path(), dir.path());
            outcome.buildOutput = hit->buildOutput;
            return true;
        }
    }
    if (!(kind == SourceKind::Basic ? BuildBasic(dir, text, outcome) : BuildAssembler(dir, text, outcome))) return false;
    KeepBuild(key, dir, outcome.buildOutput);
    return true;
}

SimOutcome RunSim(const std::string& text, SourceKind kind, const SimOptions& options, const std::string& name) {
    SimOutcome outcome;
    outcome.name = name;
    kxtest::TempDir dir;
    outcome.built = Build(dir, text, kind, options, outcome);
    if (outcome.built) {
        const std::string end = !options.end.empty() ? options.end : kind == SourceKind::Basic ? "sleep" : "none";
        Simulate(dir, options, end, outcome);
    }
    ApplyExpectFail(options, outcome);
    return outcome;
}

} // namespace

std::vector<std::string> SerialSenderStimulus(const SerialSender& sender, double xtalMHz) {
    const double cyclesPerBit = FrequencyHz(xtalMHz) / 4.0 / sender.baud;
    const auto level = [&](bool mark) { return std::string((mark != sender.inverted) ? "5.0" : "0.0"); };
    std::vector<std::string> lines = {"1 " + level(false), "2 " + level(true)};
    double t = static_cast<double>(sender.startCycle);
    for (const char ch : sender.bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        for (int k = 0; k < 10; ++k) {
            const bool mark = k == 0 ? false : k == 9 ? true : ((byte >> (k - 1)) & 1) != 0;
            lines.push_back(std::to_string(std::llround(t + k * cyclesPerBit)) + " " + level(mark));
        }
        t += (10 + sender.gapBits) * cyclesPerBit;
    }
    return lines;
}

// ---- public parsers ----------------------------------------------------------------------------------

std::optional<int64_t> ParseSimNumber(std::string_view text) {
    text = Trim(text);
    std::optional<uint64_t> magnitude;
    bool negative = false;
    if (StartsWith(text, "$")) magnitude = ParseUnsigned(text.substr(1), 16);
    else if (StartsWith(text, "0x") || StartsWith(text, "0X")) magnitude = ParseUnsigned(text.substr(2), 16);
    else if (StartsWith(text, "%")) magnitude = ParseUnsigned(text.substr(1), 2);
    else {
        negative = StartsWith(text, "-");
        const std::string_view digits = negative ? text.substr(1) : text;
        if (!digits.empty() && std::isdigit(static_cast<unsigned char>(digits.front()))) magnitude = ParseUnsigned(digits, 10);
    }
    // Values are at most four bytes wide; anything past 32 bits is a typing error.
    if (!magnitude || *magnitude > 0xFFFFFFFFULL) return std::nullopt;
    return negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
}

std::optional<std::string> ParseQuotedBytes(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') return std::nullopt;
        if (text[i] != '\\') {
            bytes.push_back(text[i]);
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
        case 'r': bytes.push_back('\r'); break;
        case 'n': bytes.push_back('\n'); break;
        case 't': bytes.push_back('\t'); break;
        case '0': bytes.push_back('\0'); break;
        case '\\': bytes.push_back('\\'); break;
        case '"': bytes.push_back('"'); break;
        case 'x': {
            const auto value = i + 2 < text.size() ? ParseUnsigned(text.substr(i + 1, 2), 16) : std::nullopt;
            if (!value) return std::nullopt;
            bytes.push_back(static_cast<char>(*value));
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return bytes;
}

std::string QuoteBytes(std::string_view bytes) {
    std::string text = "\"";
    for (const char ch : bytes) {
        switch (ch) {
        case '\r': text += "\\r"; break;
        case '\n': text += "\\n"; break;
        case '\t': text += "\\t"; break;
        case '\\': text += "\\\\"; break;
        case '"': text += "\\\""; break;
        default:
            if (ch >= 0x20 && ch < 0x7F) text.push_back(ch);
            else text += "\\x" + std::string(static_cast<unsigned char>(ch) < 0x10 ? "0" : "") + Hex(static_cast<unsigned char>(ch));
        }
    }
    return text + "\"";
}

std::optional<std::string> GpsimPinName(std::string_view text) {
    std::string pin = LowerAscii(Trim(text));
    const size_t dot = pin.find('.');
    if (dot != std::string::npos) pin.erase(dot, 1);
    size_t letters = 0;
    while (letters < pin.size() && pin[letters] >= 'a' && pin[letters] <= 'z') ++letters;
    const bool knownPort = (letters == 5 && StartsWith(pin, "port")) || (letters == 4 && StartsWith(pin, "gpio"));
    if (!knownPort || pin.size() != letters + 1 || pin.back() < '0' || pin.back() > '7') return std::nullopt;
    return pin;
}

double DecodeFloat(uint32_t bytes) {
    const int exponent = static_cast<int>(bytes & 0xFF);
    if (exponent == 0) return 0;
    const uint32_t fraction = ((bytes >> 8) & 0x7F) << 16 | ((bytes >> 16) & 0xFF) << 8 | (bytes >> 24);
    const double magnitude = std::ldexp(1.0 + fraction / 8388608.0, exponent - 127);
    return (bytes & 0x8000) ? -magnitude : magnitude;
}

std::string ApplyDirectiveLine(std::string_view line, SourceKind kind, SimOptions& options) {
    const auto directive = SplitDirective(line, kind);
    if (!directive) return {};
    const Directive* d = FindDirective(directive->first);
    if (!d) return "unknown directive '" + std::string(directive->first) + "'";
    return d->read(directive->second, options);
}

ParsedDirectives ParseDirectives(const std::string& text, SourceKind kind) {
    ParsedDirectives parsed;
    std::map<std::string_view, int> uses;
    const auto lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        const auto directive = SplitDirective(lines[i], kind);
        const Directive* d = directive ? FindDirective(directive->first) : nullptr;
        if (d && !d->repeatable && uses[d->name]++ > 0) {
            parsed.errors.push_back(where + "a second '" + std::string(d->name) + "' directive");
            continue;
        }
        const std::string error = ApplyDirectiveLine(lines[i], kind, parsed.options);
        if (!error.empty()) parsed.errors.push_back(where + error);
    }
    if (parsed.options.expectSerial && !parsed.options.serial) parsed.errors.push_back("expect-serial needs a 'serial: PIN BAUD' directive");
    return parsed;
}

Listing ReadListing(const std::vector<std::string>& lines) {
    Listing listing;
    bool inSymbols = false;
    for (const auto& line : lines) {
        if (line.find("SYMBOL TABLE") != std::string::npos) inSymbols = true;
        if (line.find("MEMORY USAGE MAP") != std::string::npos) inSymbols = false;
        const auto words = SplitWords(line);
        if (inSymbols) {
            if (words.size() != 2) continue;
            if (const auto value = ParseUnsigned(words[1], 16)) {
                const std::string name = UpperAscii(words[0]);
                listing.symbols[name] = *value;
                // gpasm defines __16F628A (and so on) for the part it assembled for.
                if (name.size() > 3 && StartsWith(name, "__") && std::isdigit(static_cast<unsigned char>(name[2])) && *value == 1)
                    listing.device = name.substr(2);
            }
            continue;
        }
        // A code line: address, one or two instruction words, the five-digit line number, then the source.
        if (words.size() < 4 || words[0].size() < 4 || words[0].size() > 6 || !ParseUnsigned(words[0], 16)) continue;
        size_t w = 1;
        while (w < words.size() && words[w].size() == 4 && ParseUnsigned(words[w], 16)) ++w;
        if (w == 1 || w >= words.size() || words[w].size() != 5 || !ParseUnsigned(words[w], 10)) continue;
        const size_t sourceStart = static_cast<size_t>(words[w].data() - line.data()) + 6;
        if (sourceStart > line.size()) continue;
        const std::string_view source(line.data() + sourceStart, line.size() - sourceStart);
        const auto sourceWords = SplitWords(source);
        const size_t mnemonic = !source.empty() && !IsBlank(source.front()) ? 1 : 0; // a label stands in column 1
        if (mnemonic < sourceWords.size() && UpperAscii(sourceWords[mnemonic]) == "SLEEP")
            listing.sleepAddresses.push_back(*ParseUnsigned(words[0], 16));
    }
    return listing;
}

std::optional<uint64_t> SimOutcome::Value(std::string_view name) const {
    const auto it = values.find(UpperAscii(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::string SimOutcome::Diagnosis() const {
    std::string text;
    for (const auto& f : failures) text += f + "\n";
    text += "--- build output ---\n" + buildOutput + "\n--- gpsim output ---\n" + simulatorOutput;
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

kxtest::CompileOutcome CompileForSim(const kxtest::TempDir& dir, const std::string& basicText) {
    kxtest::CompileOutcome build = kxtest::CompileText(dir, basicText);
    SimOutcome made;
    if (BasicBuildMade(dir, build, made)) KeepBuild(BuildKey(basicText, SourceKind::Basic, SimOptions{}), dir, made.buildOutput);
    return build;
}

SimOutcome RunSimProgram(const std::string& basicText, const SimOptions& options, const std::string& name) {
    return RunSim(basicText, SourceKind::Basic, options, name);
}

SimOutcome RunSimAssembler(const std::string& asmText, const SimOptions& options, const std::string& name) {
    return RunSim(asmText, SourceKind::Assembler, options, name);
}

std::optional<std::string> ProgramForDevice(const std::string& basicText, const std::string& device) {
    static const std::regex kDeviceLine(R"(^([ \t]*DEVICE[ \t]*=?[ \t]*)[A-Za-z0-9]+)", std::regex::icase | std::regex::multiline);
    const std::sregex_iterator first(basicText.begin(), basicText.end(), kDeviceLine);
    if (std::distance(first, std::sregex_iterator()) != 1) return std::nullopt;
    const std::smatch& line = *first;
    return line.prefix().str() + line[1].str() + device + line.suffix().str();
}

namespace {

// A program that names several parts runs once for each; the problems of every run are kept, each under
// the program's name and the part, and the rest of the outcome is the first failing run's (the last run's
// when all pass).
SimOutcome RunForEachDevice(const std::string& text, const SimOptions& options, const std::string& name) {
    SimOutcome shown;
    std::vector<std::string> problems;
    std::vector<std::string> failures;
    for (const std::string& device : options.devices) {
        SimOptions one = options;
        one.device = device;
        SimOutcome outcome = RunSim(*ProgramForDevice(text, device), SourceKind::Basic, one, name + " [" + device + "]");
        problems.insert(problems.end(), outcome.problems.begin(), outcome.problems.end());
        failures.insert(failures.end(), outcome.failures.begin(), outcome.failures.end());
        if (shown.failures.empty()) shown = std::move(outcome);
    }
    shown.problems = std::move(problems);
    shown.failures = std::move(failures);
    return shown;
}

} // namespace

SimOutcome RunSimSource(const std::string& text, SourceKind kind, const std::string& name) {
    auto parsed = ParseDirectives(text, kind);
    const SimOptions& options = parsed.options;
    if (options.expect.empty() && options.expectFloats.empty() && options.expectPins.empty() && !options.expectSerial &&
        options.expectPulses.empty() && options.expectHighShares.empty() && !options.expectCycles && options.expectLcd.empty())
        parsed.errors.push_back("nothing to check: add an expect, expect-float, expect-pin, expect-serial, expect-pulse, "
                                "expect-high-share, expect-cycles or expect-lcd directive");
    const bool several = options.devices.size() > 1;
    if (several && kind != SourceKind::Basic) parsed.errors.push_back("device: an assembler program names its one part itself");
    if (several && kind == SourceKind::Basic && !ProgramForDevice(text, options.device))
        parsed.errors.push_back("device: a program for several parts needs one DEVICE line for the harness to set");
    if (parsed.errors.empty()) return several ? RunForEachDevice(text, options, name) : RunSim(text, kind, options, name);
    SimOutcome outcome;
    outcome.name = name;
    for (const auto& error : parsed.errors) outcome.failures.push_back(name + ": " + error);
    return outcome;
}

SimOutcome RunSimFile(const std::string& path) {
    const std::string name = FileNamePart(path);
    const std::string extension = LowerAscii(fs::path(path).extension().string());
    if (extension != ".bas" && extension != ".asm") {
        SimOutcome outcome;
        outcome.name = name;
        outcome.failures.push_back(name + ": not a .bas or .asm program");
        return outcome;
    }
    return RunSimSource(ReadFileText(path), extension == ".bas" ? SourceKind::Basic : SourceKind::Assembler, name);
}

std::string SimProgramsDir() { return kxtest::TestsDir() + "sim/programs/"; }

std::vector<std::string> FindSimPrograms() {
    std::vector<std::string> programs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(SimProgramsDir(), ec)) {
        const std::string extension = LowerAscii(entry.path().extension().string());
        if (entry.is_regular_file() && (extension == ".bas" || extension == ".asm")) programs.push_back(entry.path().filename().string());
    }
    std::sort(programs.begin(), programs.end());
    return programs;
}

} // namespace kxsim
