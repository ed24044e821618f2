/*
 * Builds assembler text for the graphic LCD from the compiler's settings and requests. The equates
 * and defines are written straight to the library, while the chip-select and plot texts are
 * returned as strings for the caller to place. Those strings end without a newline, so the caller
 * supplies the line break.
 */
#include "library/Glcd_text.h"

#include <utility>

#include "Compiler.h"

namespace libglcd {

std::string Pin(const std::string& port, uint32_t pin) { return port + "," + std::to_string(pin); }

void WriteGlcdEquates(libtext::LibraryText& f) {
    const Settings& s = f.c.set;
    // LCD_CS_INVERTED comes from the same GlcdCsInvert that SelectLines and BothSelected read, so
    // a print block testing it agrees with the generated select lines.
    const std::pair<std::string_view, std::string> equates[] = {
        {"LCD_DTPORT", s.LcdDtPort},   {"LCD_DTPIN", std::to_string(s.LcdDtPin)},   {"LCD_RSPORT", s.LcdRsPort},
        {"LCD_RSPIN", std::to_string(s.LcdRsPin)}, {"LCD_RWPORT", s.LcdRwPort},     {"LCD_RWPIN", std::to_string(s.LcdRwPin)},
        {"LCD_ENPORT", s.LcdEnPort},   {"LCD_ENPIN", std::to_string(s.LcdEnPin)},   {"LCD_CS1PORT", s.LcdCs1Port},
        {"LCD_CS1PIN", std::to_string(s.LcdCs1Pin)}, {"LCD_CS2PORT", s.LcdCs2Port}, {"LCD_CS2PIN", std::to_string(s.LcdCs2Pin)},
        {"LCD_TYPE", std::to_string(s.LcdType)}, {"LCD_CS_INVERTED", s.GlcdCsInvert ? "1" : "0"},
    };
    for (const auto& [name, value] : equates) libtext::WriteLine(f, std::string(name) + " = " + value);
}

void WriteExternalPrintDefines(libtext::LibraryText& f) {
    const Compiler& c = f.c;
    const LibraryRequests& n = c.need;
    for (const libtext::RequestFlag flag : {&LibraryRequests::NeedLcdReadbyte, &LibraryRequests::NeedLcdPutbyte, &LibraryRequests::NeedLcdGetbyte})
        libtext::Request(f, flag);
    const auto flag = [](bool set) { return std::string(set ? "1" : "0"); };
    const std::pair<std::string_view, std::string> defines[] = {
        {"INTERNAL@FONT", std::to_string(c.set.InternalFont)}, {"FONT_SLAVE@ADDR", std::to_string(c.set.FontAddr)},
        {"FONT@REQ", flag(n.NeedGlcdFontNumber)},              {"MODIFIERS@REQ", flag(n.NeedGlcdDrawMode)},
        {"INVERSE_MOD@REQ", flag(n.NeedGlcdInverse)},          {"XOR_MOD@REQ", flag(n.NeedGlcdXor)},
        {"OR_MOD@REQ", flag(n.NeedGlcdOr)},
    };
    // Each define is written whether its flag is set or not, so assembler text has to test the
    // value, 0 or 1; an #ifdef would be true either way.
    for (const auto& [name, value] : defines) libtext::WriteLine(f, "\t#define " + std::string(name) + " " + value);
}

std::string SelectLines(const Settings& s, bool second, bool samePort, std::string_view between) {
    // CS1 is high when exactly one of second and GlcdCsInvert is true, and CS2 gets the opposite
    // level. Not inverted, the first controller gives CS1 low and CS2 high; inverted, CS1 high and
    // CS2 low.
    const bool cs1High = second != s.GlcdCsInvert;
    std::string text = std::string(cs1High ? "\tbsf " : "\tbcf ") + Pin(s.LcdCs1Port, s.LcdCs1Pin) + "\n";
    // The tab and newline are added here, so between is a bare instruction.
    if (samePort) text += "\t" + std::string(between) + "\n";
    return text + (cs1High ? "\tbcf " : "\tbsf ") + Pin(s.LcdCs2Port, s.LcdCs2Pin);
}

std::string BothSelected(const Settings& s, bool samePort, std::string_view between) {
    const std::string level = s.GlcdCsInvert ? "\tbsf " : "\tbcf ";
    std::string text = level + Pin(s.LcdCs1Port, s.LcdCs1Pin) + "\n";
    if (samePort) text += "\t" + std::string(between) + "\n";
    return text + level + Pin(s.LcdCs2Port, s.LcdCs2Pin);
}

std::string PlotEightText(std::string_view call, std::string_view lastJump) {
    struct Dot {
        std::string_view y, x;
    };
    // The names with X work on GEN2, the others on GEN2H. subwf takes W from the register, so the
    // radius is loaded first and the result is centre minus radius.
    constexpr std::string_view kAddA = "\tmovfw {GEN2H}\n\taddwf {PP2},w", kSubA = "\tmovfw {PP2}\n\tsubwf {GEN2H},w";
    constexpr std::string_view kAddB = "\tmovfw {GEN2H}\n\taddwf {PP2H},w", kSubB = "\tmovfw {PP2H}\n\tsubwf {GEN2H},w";
    constexpr std::string_view kXAddB = "\tmovfw {GEN2}\n\taddwf {PP2H},w", kXSubB = "\tmovfw {PP2H}\n\tsubwf {GEN2},w";
    constexpr std::string_view kXAddA = "\tmovfw {GEN2}\n\taddwf {PP2},w", kXSubA = "\tmovfw {PP2}\n\tsubwf {GEN2},w";
    constexpr Dot kDots[] = {{kAddA, kXAddB}, {kAddA, kXSubB}, {kSubA, kXAddB}, {kSubA, kXSubB},
                             {kAddB, kXAddA}, {kAddB, kXSubA}, {kSubB, kXAddA}, {kSubB, kXSubA}};
    std::string text;
    for (size_t k = 0; k < std::size(kDots); ++k) {
        const bool last = k + 1 == std::size(kDots);
        // y goes to GEN first because x must still be in W at plot@it. With GEN2 = 60, GEN2H = 30,
        // PP2 = 10 and PP2H = 4, the first dot is x 64, y 40 and the last x 50, y 26. Each dot
        // reads the four registers again, so plot@it must leave them unchanged. No return follows
        // the eighth dot, hence the jump.
        text += std::string(kDots[k].y) + "\n\tmovwf {GEN}\n" + std::string(kDots[k].x) + "\n\t" + std::string(last ? lastJump : call) + " plot@it";
        if (!last) text += "\n";
    }
    return text;
}

} // namespace libglcd
