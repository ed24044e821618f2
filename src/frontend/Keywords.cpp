/*
 * Maps upper-case words to a token code and a keyword class, and answers from that whether a word
 * may serve as a name or be read as a value. The constant word lists are joined once into a table,
 * and a hash index of pointers into that table is built from it; both appear on first use and then
 * stay unchanged. Lookups go through the index, the reserved-word test rests on the lookup, and
 * the two value variants put an exception for constant keywords in front of these. Code and class
 * are handed out together because a code alone can be ambiguous.
 */
#include "frontend/Keywords.h"

#include <unordered_map>
#include <vector>

#include "frontend/Word_hash.h"

namespace {

// One entry of a word list. The class is left out because it belongs to the list as a whole and is
// added when the table is built, so moving a word to another list changes its class and with it
// whether it is reserved.
struct WordCode {
    // Must be spelt in upper case, since lookup compares exactly. The view points at a string
    // literal, so it stays valid for the whole run.
    std::string_view word;
    // Not unique: synonyms share one on purpose, as DELAYMS and PAUSE do with 17, and unrelated
    // words of different classes may too, as REPEAT and SIN do with 85.
    int code;
};

// One list per keyword class, in the table's fixed order.

// Statements, declarations, block words, DECLARE option words and the type words.
constexpr WordCode kClass0Words[] = {
    {"BOX", 336}, {"CIRCLE", 334}, {"LINE", 335}, {"LINETO", 337}, {"ASM", 1}, {"ENDASM", 2}, {"BRANCH", 3},
    {"BUTTON", 100}, {"BRANCHL", 4}, {"BUSOUT", 6}, {"CALL", 7}, {"CDATA", 8}, {"CLS", 9}, {"CONFIG", 10},
    {"CURSOR", 13}, {"CWRITE", 14}, {"CERASE", 200}, {"DATA", 15}, {"LDATA", 202}, {"DECLARE", 16},
    {"DEFINE", 97}, {"DELAYMS", 17}, {"PAUSE", 17}, {"DELAYUS", 18}, {"PAUSEUS", 18}, {"DEVICE", 19},
    {"DIM", 21}, {"EDATA", 22}, {"END", 23}, {"EWRITE", 25}, {"FOR", 26}, {"TO", 27}, {"NEXT", 28},
    {"STEP", 29}, {"GOSUB", 30}, {"RETURN", 31}, {"GOTO", 32}, {"HIGH", 33}, {"SET", 34}, {"IF", 35},
    {"THEN", 36}, {"ELSE", 37}, {"ENDIF", 38}, {"ELSEIF", 290}, {"SELECT", 291}, {"CASE", 292},
    {"TCASE", 293}, {"ENDSELECT", 294}, {"INCLUDE", 39}, {"INPUT", 41}, {"LET", 42}, {"LCDWRITE", 44},
    {"CLEAR", 50}, {"ON_INTERRUPT", 51}, {"ON_HARDWARE_INTERRUPT", 51}, {"ON_HARD_INTERRUPT", 51},
    {"ON_SOFTWARE_INTERRUPT", 51}, {"ON_SOFT_INTERRUPT", 51}, {"ON_LOW_INTERRUPT", 91}, {"OUTPUT", 52},
    {"ORG", 53}, {"PLOT", 56}, {"POKE", 57}, {"PRINT", 59}, {"LCDOUT", 59}, {"PULSOUT", 61}, {"PWM", 62},
    {"HPWM", 90}, {"BREAK", 237}, {"REM", 66}, {"RESTORE", 67}, {"RSOUT", 69}, {"DEBUG", 69}, {"SERVO", 70},
    {"SET_OSCCAL", 71}, {"S_ASM", 95}, {"SERIN", 98}, {"SERIN2", 98}, {"SEROUT", 99}, {"SEROUT2", 99},
    {"SHOUT", 73}, {"SHIFTOUT", 73}, {"SNOOZE", 74}, {"NAP", 74}, {"SLEEP", 75}, {"SOUND", 76},
    {"SOUND2", 204}, {"STOP", 77}, {"SWAP", 78}, {"SYMBOL", 79}, {"UNPLOT", 80}, {"WHILE", 81},
    {"WEND", 82}, {"INC", 83}, {"INCREMENT", 83}, {"DECREMENT", 84}, {"REPEAT", 85}, {"UNTIL", 86},
    {"ENDM", 87}, {"EXITM", 88}, {"CONTEXT", 89}, {"LOCAL", 92}, {"MACRO_PARAMS", 93}, {"REMARKS", 94},
    {"TOGGLE", 96}, {"OWRITE", 102}, {"OWOUT", 102}, {"DTMFOUT", 103}, {"FREQOUT", 104}, {"STR", 105},
    {"STRN", 318}, {"HRSOUT", 110}, {"HRSOUT2", 256}, {"HSEROUT", 257}, {"HSERIN", 258}, {"HSEROUT2", 351},
    {"HSERIN2", 352}, {"XIN", 106}, {"XOUT", 107}, {"DISABLE", 225}, {"ENABLE", 226}, {"RESUME", 227},
    {"BSTART", 118}, {"BRESTART", 127}, {"BSTOP", 119}, {"BUSACK", 120}, {"HBUSOUT", 122}, {"HBSTART", 123},
    {"HBRESTART", 124}, {"HBSTOP", 125}, {"HBUSACK", 126}, {"WRITE", 128}, {"I2CWRITE", 129},
    {"I2CREAD", 130}, {"USBINIT", 261}, {"USBIN", 259}, {"USBOUT", 260}, {"USB_SHOW_ENUM", 262},
    {"USB_COUNT_ERRORS", 263}, {"USB_DESCRIPTOR", 264}, {"USB_CLASS_FILE", 265}, {"ALL_DIGITAL", 131},
    {"PORTB_PULLUPS", 132}, {"SET_DEFAULTS", 133}, {"BOOTLOADER", 134}, {"ICD", 274}, {"LIBRARY_CORE", 135},
    {"RSOUT_PIN", 136}, {"RSIN_PIN", 137}, {"SERIAL_BAUD", 138}, {"RSOUT_MODE", 139}, {"RSIN_MODE", 140},
    {"RSOUT_PACE", 141}, {"RSIN_TIMEOUT", 142}, {"SERIAL_DATA", 143}, {"SDA_PIN", 144}, {"SCL_PIN", 145},
    {"BUS_DELAYMS", 146}, {"SLOW_BUS", 147}, {"HBUS_BITRATE", 148}, {"HSERIAL_PARITY", 149},
    {"HSERIAL_CLEAR", 150}, {"HSERIAL_SPBRG", 151}, {"HSERIAL_TXSTA", 152}, {"HSERIAL_RCSTA", 153},
    {"HSERIAL_BAUD", 154}, {"HSERIAL2_PARITY", 345}, {"HSERIAL2_CLEAR", 346}, {"HSERIAL2_SPBRG", 347},
    {"HSERIAL2_TXSTA", 348}, {"HSERIAL2_RCSTA", 349}, {"HSERIAL2_BAUD", 350}, {"SERIAL_PARITY", 338},
    {"INTERNAL_BUS", 155}, {"BUS_SCL", 155}, {"LCD_DTPIN", 156}, {"LCD_RSPIN", 157}, {"LCD_ENPIN", 158},
    {"LCD_DTPORT", 159}, {"LCD_RWPIN", 160}, {"LCD_CS1PIN", 161}, {"LCD_CS2PIN", 162},
    {"LCD_INTERFACE", 163}, {"LCD_LINES", 164}, {"LCD_TYPE", 165}, {"INTERNAL_FONT", 166},
    {"FONT_ADDR", 167}, {"GLCD_CS_INVERT", 168}, {"GLCD_FAST_STROBE", 169}, {"GLCD_STROBE_DELAY", 108},
    {"GLCD_READ_DELAY", 201}, {"KEYPAD_PORT", 170}, {"SHIFT_DELAYUS", 171}, {"ADIN_TAD", 172},
    {"ADIN_STIME", 173}, {"ADIN_DELAY", 173}, {"ADIN_RES", 174}, {"BUTTON_DELAY", 175}, {"CCP1_PIN", 266},
    {"CCP2_PIN", 267}, {"BYTE_MATH", 272}, {"OPTIMISE_BIT_TEST", 286}, {"SHOW_SYSTEM_VARIABLES", 273},
    {"PULSIN_MAXIMUM", 176}, {"WATCHDOG", 177}, {"XTAL", 178}, {"BANK0_START", 179}, {"BANK0_END", 180},
    {"BANK1_START", 181}, {"BANK1_END", 182}, {"BANK2_START", 183}, {"BANK2_END", 184},
    {"BANK3_START", 185}, {"BANK4_START", 185}, {"BANK5_START", 185}, {"BANK6_START", 185},
    {"BANK7_START", 185}, {"BANK8_START", 185}, {"BANK9_START", 185}, {"BANK10_START", 185},
    {"BANK11_START", 185}, {"BANK12_START", 185}, {"BANK13_START", 185}, {"BANK14_START", 185},
    {"BANK15_START", 185}, {"BANK3_END", 185}, {"BANK4_END", 185}, {"BANK5_END", 185}, {"BANK6_END", 185},
    {"BANK7_END", 185}, {"BANK8_END", 185}, {"BANK9_END", 185}, {"BANK10_END", 185}, {"BANK11_END", 185},
    {"BANK12_END", 185}, {"BANK13_END", 185}, {"BANK14_END", 185}, {"BANK15_END", 185}, {"PLL_REQ", 287},
    {"DEBUG_REQ", 288}, {"PIC_PAGES", 186}, {"RAM_BANKS", 187}, {"AVAILABLE_RAM", 188},
    {"RESERVE_RAM", 295}, {"CORE", 189}, {"ONBOARD_ADC", 190}, {"ADC_RESOLUTION", 191},
    {"EEPROM_SIZE", 192}, {"ACTUAL_BANKS", 193}, {"ONBOARD_UART", 194}, {"ONBOARD_USB", 195},
    {"FLASH_CAPABLE", 196}, {"MSSP_TYPE", 197}, {"BANK_SELECT_SWITCH", 198}, {"SEED", 199},
    {"LOADBIT", 268}, {"SETBIT", 270}, {"CLEARBIT", 271}, {"RESET_BANK", 323}, {"SET_BANK", 322},
    {"VAR", 229}, {"BYTE", 230}, {"WORD", 231}, {"BIT", 232}, {"FLOAT", 234},
};

// Functions: commands that yield a value.
constexpr WordCode kClass1Words[] = {
    {"VAL", 316}, {"CHR$", 317}, {"STR$", 317}, {"VARPTR", 285}, {"GETBIT", 269}, {"DIG", 20},
    {"HBUSIN", 121}, {"BUSIN", 5}, {"SHIN", 72}, {"SHIFTIN", 72}, {"OREAD", 101}, {"OWIN", 101},
    {"DIV32", 117}, {"READ", 65}, {"LREAD", 203}, {"HRSIN", 109}, {"HRSIN2", 255}, {"RSIN", 68},
    {"DEBUGIN", 68}, {"COUNTER", 11}, {"COUNT", 11}, {"CREAD", 12}, {"EREAD", 24}, {"INKEY", 40},
    {"LCDREAD", 43}, {"LOOKDOWN", 45}, {"LOOKUP", 46}, {"LOOKDOWNL", 47}, {"LOOKUPL", 48}, {"LOW", 49},
    {"PEEK", 54}, {"PIXEL", 55}, {"PULSIN", 60}, {"POT", 58}, {"ADIN", 0}, {"ADCIN", 0}, {"SIN", 85},
    {"COS", 86}, {"LOG", 328}, {"LOG10", 329}, {"TAN", 330}, {"ATAN", 333}, {"ASIN", 353}, {"ACOS", 354},
    {"EXP", 331}, {"EXP10", 332}, {"RANDOM", 63}, {"RCIN", 64}, {"RCTIME", 64}, {"NCD", 112}, {"DCD", 113},
    {"SQR", 114}, {"MAX", 115}, {"MIN", 116}, {"ABS", 111}, {"REV", 240},
};

// Words that are neither statements nor functions but must not name anything.
constexpr WordCode kClass3Words[] = {
    {"DWORD", 241}, {"FILE_REF", 253}, {"WARNINGS", 355}, {"REMINDERS", 356}, {"LABEL_BANK_RESETS", 321},
};

// Assembler directives, in-line macro mnemonics and macro parameter names.
constexpr WordCode kClass6Words[] = {
    {"ROL", 275}, {"ROR", 276}, {"DJNZ", 277}, {"IJNZ", 278}, {"DJZ", 279}, {"IJZ", 280}, {"DJNC", 281},
    {"IJNC", 282}, {"DJC", 283}, {"IJC", 284}, {"RAM_BANK", 254}, {"RES", 223}, {"EQU", 224}, {"DT", 226},
    {"DW", 226}, {"DE", 227}, {"DC", 228}, {"DB", 235}, {"UPPER", 236}, {"BANKSEL", 223}, {"BANKISEL", 223},
    {"CBLOCK", 223}, {"CODE", 223}, {"CONSTANT", 223}, {"DA", 223}, {"ERRORLEVEL", 223}, {"EXPAND", 223},
    {"IDATA", 223}, {"PAGE", 223}, {"PAGESEL", 223}, {"UDATA", 223}, {"ERROR", 289}, {"PRM_1", 300},
    {"PRM_2", 301}, {"PRM_3", 302}, {"PRM_4", 303}, {"PRM_5", 304}, {"PRM_6", 305}, {"PRM_7", 306},
    {"PRM_8", 307}, {"PRM_9", 308}, {"PRM_10", 309}, {"PRM_11", 310}, {"PRM_12", 311}, {"PRM_13", 312},
    {"PRM_14", 313}, {"PRM_15", 314}, {"PRM_COUNT", 315}, {"STAMP_SIN", 325}, {"STAMP_COS", 326},
    {"STAMP_SQR", 327},
};

// Modifiers of input and output items: never protected, so names like HEX4 stay free.
constexpr WordCode kClass7Words[] = {
    {"HEX", 341}, {"HEX1", 341}, {"HEX2", 341}, {"HEX3", 341}, {"HEX4", 341}, {"HEX5", 341}, {"HEX6", 341},
    {"HEX7", 341}, {"HEX8", 341}, {"DEC", 340}, {"DEC1", 340}, {"DEC2", 340}, {"DEC3", 340}, {"DEC4", 340},
    {"DEC5", 340}, {"DEC6", 340}, {"DEC7", 340}, {"DEC8", 340}, {"DEC9", 340}, {"DEC10", 340}, {"BIN", 342},
    {"BIN1", 342}, {"BIN2", 342}, {"BIN3", 342}, {"BIN4", 342}, {"BIN5", 342}, {"BIN6", 342}, {"BIN7", 342},
    {"BIN8", 342}, {"BIN9", 342}, {"BIN10", 342}, {"BIN11", 342}, {"BIN12", 342}, {"BIN13", 342},
    {"BIN14", 342}, {"BIN15", 342}, {"BIN16", 342}, {"REP", 343}, {"WAIT", 344},
};

// Joins the lists in the order that KeywordTable shows to callers. Growing the vector may move its
// elements, so pointers to entries may be taken only once this has returned.
std::vector<Keyword> BuildKeywordTable() {
    std::vector<Keyword> table;
    // Taking a span lets one lambda accept arrays of different lengths.
    const auto add = [&table](std::span<const WordCode> words, int keywordClass) {
        for (const WordCode& w : words) table.push_back({w.word, w.code, keywordClass});
    };
    // Each list must be paired with its own class here, because nothing in the entries themselves
    // would reveal a mix-up. With ClassFunction on this line, words such as GOTO would no longer
    // be reserved.
    add(kClass0Words, ClassStatement);
    add(kClass1Words, ClassFunction);
    add(kClass3Words, ClassSpecial);
    add(kClass6Words, ClassAssembler);
    add(kClass7Words, ClassItemModifier);
    return table;
}

const std::vector<Keyword>& Table() {
    // Built on the first call and never changed afterwards. The index keeps pointers to these
    // elements, so adding or removing entries later could leave them dangling.
    static const std::vector<Keyword> table = BuildKeywordTable();
    return table;
}

// Every statement and nearly every operand asks, so the search is a hash lookup. Each word occurs
// once, so the first match is the only match.
const std::unordered_map<std::string_view, const Keyword*, WordHash>& Index() {
    // The lambda runs once, on the first lookup. It calls Table() while the index is being
    // initialised, so the table is complete before a pointer into it is stored, and it is
    // destroyed after the index at exit.
    static const auto index = [] {
        std::unordered_map<std::string_view, const Keyword*, WordHash> map;
        // The loop variable has to be a reference: the address of a copy would dangle after each
        // step. emplace keeps the entry already present, so a word added to a second list would
        // silently keep its earlier code and class.
        for (const Keyword& k : Table()) map.emplace(k.word, &k);
        return map;
    }();
    return index;
}

} // namespace

// The span refers to the static table itself, so callers may keep it for the rest of the run.
std::span<const Keyword> KeywordTable() { return Table(); }

// For example, HEX4 gives code 341 with ClassItemModifier, while hex4 in lower case gives no
// match.
KeywordMatch KeywordLookup(std::string_view word) {
    const auto& index = Index();
    const auto found = index.find(word);
    // The default match holds -1 in both members. Zero could not mark a miss, since it is the code
    // of ADIN and ADCIN.
    if (found == index.end()) return {};
    // Callers that must tell words with a shared code apart need the class as well: 85 with
    // ClassStatement is REPEAT, with ClassFunction it is SIN.
    return {found->second->TokenCode, found->second->KeywordClass};
}

bool IsReservedWord(std::string_view word) {
    const KeywordMatch k = KeywordLookup(word);
    // These three are in the function list, so the class test below would let them through.
    // Testing by code works because no other word carries 115, 116 or 240; a synonym given one of
    // these codes would become reserved too.
    if (k.TokenCode == TokenMax || k.TokenCode == TokenMin || k.TokenCode == TokenRev) return true;
    // Other function words and the item modifiers fall through to false, so SIN or HEX4 may be
    // used as names. A word that is no keyword has ClassNone and is not reserved either.
    return k.KeywordClass == ClassStatement || k.KeywordClass == ClassSpecial || k.KeywordClass == ClassAssembler;
}

// Both value variants below depend on this test, so a word added here changes how it is looked up
// and whether it is reserved where values are read.
bool IsConstantKeyword(std::string_view word) { return word == "XTAL"; }

// XTAL comes back here as no keyword, though KeywordLookup gives it code 178 and ClassStatement,
// so a reader of values can go on to treat it as a constant.
KeywordMatch ValueKeywordLookup(std::string_view word) { return IsConstantKeyword(word) ? KeywordMatch{} : KeywordLookup(word); }

// The exception has to be tested as well, because IsReservedWord is true for XTAL through its
// class. MAX, by contrast, stays reserved in both places.
bool IsReservedValueWord(std::string_view word) { return !IsConstantKeyword(word) && IsReservedWord(word); }
