// Which statements the device's core supports: the core refusals that rows of the statement table
// carry, and the one refusal of a statement form this compiler cannot compile yet. Below the
// dispatcher, so that the handlers which refuse a form themselves need not reach up to it.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

enum class RefuseWhen : uint8_t {
    Never,
    Core12,       // on the 12-bit core
    Core12Or14,   // on any core but the 16-bit core
    Always,       // on every core: a statement the language does not have
    NoOnboardUsb, // on a device without USB
};

// Reported instead of compiling the statement: no hook is written and the handler is not called.
struct CoreRefusal {
    RefuseWhen when = RefuseWhen::Never;
    int code = 0;
    std::string_view text; // empty: the statement word
};

// True when the device's core lacks a statement refused so.
bool RefusalApplies(const Compiler& c, RefuseWhen when);

// The one refusal of every statement form that this compiler cannot compile yet:
// error 1 "'WORD' is not supported yet".
void RefuseUnsupportedStatement(Compiler& c, std::string_view word);
