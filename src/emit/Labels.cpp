#include "emit/Labels.h"

#include "Compiler.h"

std::string NewLabel(Compiler& c, const LabelStem& stem) {
    uint32_t& counter = c.counters.*stem.counter;
    const uint32_t number = stem.advanceFirst ? ++counter : counter++;
    std::string label = std::string(stem.text) + std::to_string(number);
    // A macro body is written once and expanded at every call: its labels must be made local to
    // each expansion, which the definition does for those it finds placed in the body.
    if (!c.macros.Defining.empty()) c.macros.DrawnLabels.push_back(label);
    return label;
}
