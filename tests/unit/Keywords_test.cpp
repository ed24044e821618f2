// The keyword table: codes and classes, shared codes, protection.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "frontend/Keywords.h"

namespace {

// One expected lookup result. The code alone doesn't identify a word: REPEAT and SIN both have
// code 85 and differ only in class, 0 against 1, so both numbers are kept and compared.
struct Expected {
    const char* word;
    int code;
    int keywordClass;
};

// A sample across every class, including synonyms and the unrelated words that share a code.
constexpr Expected kLookups[] = {
    {"PRINT", 59, 0},       {"LCDOUT", 59, 0},       {"DELAYMS", 17, 0},       {"PAUSE", 17, 0},
    {"RSOUT", 69, 0},       {"DEBUG", 69, 0},        {"REPEAT", 85, 0},        {"SIN", 85, 1},
    {"UNTIL", 86, 0},       {"COS", 86, 1},          {"RESUME", 227, 0},       {"DE", 227, 6},
    {"ENABLE", 226, 0},     {"DT", 226, 6},          {"DW", 226, 6},           {"ADIN", 0, 1},
    {"ADCIN", 0, 1},        {"COUNT", 11, 1},        {"COUNTER", 11, 1},       {"ON_SOFT_INTERRUPT", 51, 0},
    {"ON_LOW_INTERRUPT", 91, 0}, {"BANK3_START", 185, 0}, {"BANK15_END", 185, 0}, {"BANK2_END", 184, 0},
    {"BANK0_START", 179, 0}, {"INTERNAL_BUS", 155, 0}, {"BUS_SCL", 155, 0},     {"ADIN_DELAY", 173, 0},
    {"VAR", 229, 0},        {"FLOAT", 234, 0},       {"DWORD", 241, 3},        {"FILE_REF", 253, 3},
    {"WARNINGS", 355, 3},   {"REMINDERS", 356, 3},   {"LABEL_BANK_RESETS", 321, 3}, {"PRM_1", 300, 6},
    {"PRM_15", 314, 6},     {"PRM_COUNT", 315, 6},   {"BANKSEL", 223, 6},      {"UDATA", 223, 6},
    {"ERROR", 289, 6},      {"STAMP_SQR", 327, 6},   {"CHR$", 317, 1},         {"STR$", 317, 1},
    {"STR", 105, 0},        {"STRN", 318, 0},        {"MAX", 115, 1},          {"MIN", 116, 1},
    {"REV", 240, 1},        {"HEX", 341, 7},         {"HEX8", 341, 7},         {"DEC10", 340, 7},
    {"BIN16", 342, 7},      {"REP", 343, 7},         {"WAIT", 344, 7},         {"S_ASM", 95, 0},
    {"HSERIN2", 352, 0},    {"BOX", 336, 0},         {"LOG10", 329, 1},        {"ACOS", 354, 1},
};

TEST(Keywords, LookupGivesTheCodeAndClassOfEachWord) {
    // EXPECT rather than ASSERT lets the loop run on after a mismatch, so one run names every
    // wrong word.
    for (const Expected& e : kLookups) {
        const KeywordMatch k = KeywordLookup(e.word);
        EXPECT_EQ(k.TokenCode, e.code) << e.word;
        EXPECT_EQ(k.KeywordClass, e.keywordClass) << e.word;
        EXPECT_TRUE(k.IsKeyword()) << e.word;
    }
}

TEST(Keywords, WordsThatAreNoKeywordGiveMinusOne) {
    // Near misses of real keywords: wrong case, a blank before or after, one letter short or too
    // many, and numbers just outside a family, such as PRM_0 and PRM_16 around PRM_1 to PRM_15. A
    // lookup that folded case, trimmed or matched prefixes would fail here.
    for (const char* word : {"", "print", "Print", "PRINT ", " PRINT", "PRIN", "PRINTS", "BANK16_START", "HEX9", "DEC11",
                             "BIN17", "PRM_0", "PRM_16", "LOOP", "#ENABLE", "MACRO", "WRITECODE", "NOP"}) {
        const KeywordMatch k = KeywordLookup(word);
        // The miss value has to be -1 because 0 is a real code, that of ADIN. The quotes in the
        // message make the empty word and the stray blanks visible.
        EXPECT_EQ(k.TokenCode, -1) << '"' << word << '"';
        EXPECT_EQ(k.KeywordClass, -1) << '"' << word << '"';
        EXPECT_FALSE(k.IsKeyword());
    }
}

TEST(Keywords, TableHasTheDocumentedSizeAndOneEntryPerWord) {
    std::map<int, int> perClass;
    std::set<std::string_view> words;
    for (const Keyword& k : KeywordTable()) {
        ++perClass[k.KeywordClass];
        // insert returns false in second when the word is already in the set, which is how a
        // repeated entry shows up.
        EXPECT_TRUE(words.insert(k.word).second) << "duplicate " << k.word;
        EXPECT_GE(k.TokenCode, 0) << k.word;
        EXPECT_LE(k.TokenCode, 356) << k.word;
        // The cast matters because islower is undefined for a negative char. Lookup is
        // case-sensitive, so PRINT is found and print is not.
        for (char ch : k.word) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << k.word;
        // Each entry is looked up by its own word, so one that the search can't reach, or that
        // another entry hides, fails here.
        const KeywordMatch found = KeywordLookup(k.word);
        EXPECT_EQ(found.TokenCode, k.TokenCode) << k.word;
        EXPECT_EQ(found.KeywordClass, k.KeywordClass) << k.word;
    }
    EXPECT_EQ(KeywordTable().size(), 416u);
    // The counts add up to the table size: 265 + 56 + 5 + 51 + 39 = 416. Whole maps are compared,
    // so an entry in a class not listed here, such as 2, fails too. Adding a keyword means
    // changing both the total and its class count.
    const std::map<int, int> expected = {{0, 265}, {1, 56}, {3, 5}, {6, 51}, {7, 39}};
    EXPECT_EQ(perClass, expected);
}

// Every code not listed here belongs to exactly one keyword.
TEST(Keywords, OnlyTheDocumentedCodesAreShared) {
    const std::map<int, std::set<std::string_view>> shared = {
        {0, {"ADIN", "ADCIN"}},
        {11, {"COUNTER", "COUNT"}},
        {17, {"DELAYMS", "PAUSE"}},
        {18, {"DELAYUS", "PAUSEUS"}},
        {51, {"ON_INTERRUPT", "ON_HARDWARE_INTERRUPT", "ON_HARD_INTERRUPT", "ON_SOFTWARE_INTERRUPT", "ON_SOFT_INTERRUPT"}},
        {59, {"PRINT", "LCDOUT"}},
        {64, {"RCIN", "RCTIME"}},
        {68, {"RSIN", "DEBUGIN"}},
        {69, {"RSOUT", "DEBUG"}},
        {72, {"SHIN", "SHIFTIN"}},
        {73, {"SHOUT", "SHIFTOUT"}},
        {74, {"SNOOZE", "NAP"}},
        {83, {"INC", "INCREMENT"}},
        {85, {"REPEAT", "SIN"}},
        {86, {"UNTIL", "COS"}},
        {98, {"SERIN", "SERIN2"}},
        {99, {"SEROUT", "SEROUT2"}},
        {101, {"OREAD", "OWIN"}},
        {102, {"OWRITE", "OWOUT"}},
        {155, {"INTERNAL_BUS", "BUS_SCL"}},
        {173, {"ADIN_STIME", "ADIN_DELAY"}},
        {223, {"RES", "BANKSEL", "BANKISEL", "CBLOCK", "CODE", "CONSTANT", "DA", "ERRORLEVEL", "EXPAND", "IDATA", "PAGE",
               "PAGESEL", "UDATA"}},
        {226, {"ENABLE", "DT", "DW"}},
        {227, {"RESUME", "DE"}},
        {317, {"CHR$", "STR$"}},
    };
    // The sets hold views, not copies, so the table's text must outlive the loop that fills them.
    std::map<int, std::set<std::string_view>> byCode;
    for (const Keyword& k : KeywordTable()) byCode[k.TokenCode].insert(k.word);
    for (const auto& [code, words] : byCode) {
        if (words.size() < 2) continue;
        // Code 185 is checked by rule instead of by list: banks 3 to 15 are 13 banks with a START
        // and an END word each, 26 in all. The size together with the 26 memberships proves the
        // set exact.
        if (code == 185) {
            EXPECT_EQ(words.size(), 26u);
            for (int n = 3; n <= 15; ++n) {
                EXPECT_TRUE(words.count("BANK" + std::to_string(n) + "_START")) << n;
                EXPECT_TRUE(words.count("BANK" + std::to_string(n) + "_END")) << n;
            }
            continue;
        }
        if (code == 340 || code == 341 || code == 342) continue; // the DEC, HEX and BIN families
        const auto expected = shared.find(code);
        // ASSERT leaves the test here, so the end iterator is never dereferenced below.
        ASSERT_NE(expected, shared.end()) << "code " << code << " is shared unexpectedly";
        EXPECT_EQ(words, expected->second) << "code " << code;
    }
    // The reverse check catches a listed code that has shrunk to one word, which the loop above
    // skips. For a code that is gone altogether, operator[] inserts an empty set, and the
    // comparison fails.
    for (const auto& [code, words] : shared) EXPECT_EQ(byCode[code], words) << "code " << code;
}

TEST(Keywords, PrmWordsCarryTheirNumberAbove299) {
    // PRM_1 gives 299 + 1 = 300 and PRM_15 gives 314, just below the 315 of PRM_COUNT.
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(KeywordLookup("PRM_" + std::to_string(n)).TokenCode, 299 + n) << n;
}

TEST(Keywords, ProtectedWords) {
    // Classes 0, 3 and 6 are protected, and of the functions only MAX, MIN and REV.
    for (const char* word : {"THEN", "TO", "STEP", "DWORD", "EQU", "PRM_3", "MAX", "MIN", "REV", "BYTE", "VAR", "FILE_REF",
                             "DT", "DW", "DE", "BANKSEL", "ROL", "DJNZ", "XTAL", "BANK9_END", "LABEL_BANK_RESETS", "PRINT",
                             "REPEAT", "S_ASM"})
        EXPECT_TRUE(IsReservedWord(word)) << word;
    // Unprotected words are of two kinds: keywords of classes 1 and 7, such as SIN and HEX4, and
    // words that are no keyword at all. MAXIMUM shows that MAX protects only the whole word.
    for (const char* word : {"SIN", "COS", "ADIN", "HEX4", "WAIT", "REP", "DEC", "LOOKUP", "READ", "ABS", "CHR$", "LOOP",
                             "COUNTER_1", "", "then", "MAXIMUM"})
        EXPECT_FALSE(IsReservedWord(word)) << word;
}

TEST(Keywords, ProtectionFollowsTheClassForEveryEntry) {
    for (const Keyword& k : KeywordTable()) {
        const bool byClass = k.KeywordClass == 0 || k.KeywordClass == 3 || k.KeywordClass == 6;
        // These three are in class 1, which byClass leaves out, so they are picked by their
        // spelling.
        const bool byCode = k.word == "MAX" || k.word == "MIN" || k.word == "REV";
        EXPECT_EQ(IsReservedWord(k.word), byClass || byCode) << k.word;
    }
}

} // namespace
