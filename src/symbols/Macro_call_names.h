// The names the assembler gives a macro's body besides its parameters: the kinds of argument that
// the two Local lines at the head of every definition define, and the assembler variables that the
// Variable lines around each call set (MACRO_PARAMS). The body reads them in its assembler lines
// (`@ if PRM_1 == WORD`); inside the body they stand in front of any name of the program spelt so.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

struct ArgumentKindName {
    std::string_view name;
    uint32_t code;
};

// In the order the two Local lines give them: the first kArgumentKindsOnFirstLine on the first.
inline constexpr ArgumentKindName kArgumentKindNames[] = {
    {"FLOAT", 5},     {"DWORD", 4},  {"WORD", 3},   {"BYTE", 2},    {"BIT", 1},     {"BYTE_ARRAY_PTR", 22},
    {"WORD_ARRAY_PTR", 23},          {"PRM_EMPTY", 0}, {"LABEL", 6}, {"CHAR", 7},   {"NUM8", 8},
    {"NUM16", 16},    {"NUM32", 32}, {"SNUM8", 9},  {"SNUM16", 17}, {"SNUM32", 33}, {"FNUM", 31},
};
inline constexpr size_t kArgumentKindsOnFirstLine = 7;

// True for a kind name of the Local lines (upper case).
bool IsArgumentKindName(std::string_view name);

// True for a name (upper case) that the Local lines or a call's Variable lines give the body: a kind
// name, PRM_COUNT, MAX_PARAMS, PRM_n and its _BIT, _LNG and _BT1 to _BT4, the RETURN_ and LST_PRM_
// names, and a macro's name followed by _RETURN or _LST_PRM.
bool IsMacroCallName(const Compiler& c, std::string_view name);
