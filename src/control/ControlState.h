// State of the condition compiler between the relations of one condition, and the comparison
// emitters' bookkeeping of their own local labels.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The banks in which jumps reach a comparison's local labels, so that the code at a label knows
// which bank is selected whichever way it was reached.
struct CompareLabelBanks {
    std::map<std::string, std::vector<int>> arrivals; // drawn and not yet posted: banks of the jumps to it
    uint64_t deadAfter = UINT64_MAX; // InstructionsWritten right after an unconditional jump
};

struct ConditionState {
    // "-" when the last number the condition scanner read was written with a minus sign; the
    // number itself reaches the comparison as its magnitude.
    char NegativeLiteralFlag = ' ';
    // The operands of the relation being read: index 1 is the left, 2 the right.
    uint32_t RelationOperandIndex = 1;
    std::array<std::string, 3> RelationOperandNames{" ", " ", " "};
    CompareLabelBanks compareLabels;
};
