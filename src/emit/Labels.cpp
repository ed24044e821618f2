#include "emit/Labels.h"

#include "Compiler.h"

std::string NewLabel(Compiler& c, const LabelStem& stem) {
    uint32_t& counter = c.counters.*stem.counter;
    const uint32_t number = stem.advanceFirst ? ++counter : counter++;
    return std::string(stem.text) + std::to_string(number);
}
