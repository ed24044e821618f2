#include "symbols/Gosub_nesting.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/System_variables.h"

namespace {

// The names of a line, each with the character that follows it.
struct Word {
    std::string text;
    char after;
};

std::vector<Word> WordsOf(std::string_view line) {
    std::vector<Word> words;
    ForEachLineName(line, [&](std::string_view name, char after) {
        words.push_back({std::string(name), after});
        return true;
    });
    return words;
}

// A stretch of the program from one place that code can jump to up to the next: control may run on
// into the stretch after it and jumps wherever one of its words names a label. A macro's body is a
// stretch of its own that the code around it never runs into: the assembler writes it where the
// macro is used.
struct Stretch {
    std::vector<const std::string*> names;
    std::vector<const std::string*> calls;
    std::vector<uint32_t> next;
    std::vector<uint32_t> callees;
};

using Starts = FlowLine::Starts;

constexpr uint32_t kTooDeep = kGosubStackEntries + 1;

class NestingMeasure {
public:
    NestingMeasure(const Compiler& c, const std::vector<FlowLine>& lines) : c_(c), lines_(lines) {}

    // The deepest nesting of GOSUBs from the program's start, kTooDeep when it may reach past the stack
    // (a subroutine that reaches itself, a call of a name no label has).
    uint32_t Measure() {
        Divide();
        if (!Connect()) {
            known_ = false;
            return kTooDeep;
        }
        depth_.assign(stretches_.size(), kUnmeasured);
        return Depth(0);
    }

    // False when the depth came from a subroutine that reaches itself or a call of a name no label
    // has: the program may bound such nesting itself.
    bool Known() const { return known_; }

private:
    static constexpr uint32_t kUnmeasured = ~0u;
    static constexpr uint32_t kMeasuring = ~0u - 1;

    // A line starts a stretch where its first word is a place a jump can name: a label or a macro it
    // defines, or a name the program's assembler text may define.
    bool StartsStretch(const FlowLine& line) const {
        return line.starts == Starts::Label || (!line.head.empty() && c_.labels.AssemblerNames.Contains(line.head));
    }

    uint32_t Open(std::string_view head) {
        stretches_.emplace_back();
        const auto k = static_cast<uint32_t>(stretches_.size() - 1);
        if (!head.empty()) stretchOf_.emplace(std::string(head), k);
        return k;
    }

    void Divide() {
        uint32_t code = Open("");
        uint32_t current = code;
        bool inMacro = false;
        for (const FlowLine& line : lines_) {
            if (line.starts == Starts::Macro) {
                current = Open(line.head);
                inMacro = true;
            } else if (StartsStretch(line) && !inMacro) {
                const uint32_t next = Open(line.head);
                stretches_[code].next.push_back(next);
                code = current = next;
            } else if (StartsStretch(line)) {
                current = Open(line.head);
                stretches_[current - 1].next.push_back(current);
            }
            Stretch& s = stretches_[current];
            for (const std::string& name : line.names) s.names.push_back(&name);
            for (const std::string& call : line.calls) s.calls.push_back(&call);
            if (line.starts == Starts::MacroEnd && inMacro) {
                // The code after the body goes on from the code before it.
                inMacro = false;
                const uint32_t next = Open("");
                stretches_[code].next.push_back(next);
                code = current = next;
            }
        }
    }

    // The jumps and calls between the stretches; false when a GOSUB names no label.
    bool Connect() {
        for (Stretch& s : stretches_) {
            for (const std::string* name : s.names)
                if (const auto found = stretchOf_.find(*name); found != stretchOf_.end()) s.next.push_back(found->second);
            for (const std::string* call : s.calls) {
                const auto found = stretchOf_.find(*call);
                if (found == stretchOf_.end() || !c_.labels.names.Contains(*call)) return false;
                s.callees.push_back(found->second);
            }
        }
        return true;
    }

    // The stretches control can pass through from the start of this one without a GOSUB or RETURN.
    std::vector<uint32_t> Reach(uint32_t from) const {
        std::vector<bool> seen(stretches_.size());
        std::vector<uint32_t> order = {from};
        seen[from] = true;
        for (size_t k = 0; k < order.size(); ++k)
            for (const uint32_t next : stretches_[order[k]].next)
                if (!seen[next]) {
                    seen[next] = true;
                    order.push_back(next);
                }
        return order;
    }

    // The GOSUBs open at once from the start of the stretch on: its deepest call, plus one.
    uint32_t Depth(uint32_t from) {
        if (depth_[from] == kMeasuring) {
            known_ = false;
            return kTooDeep;
        }
        if (depth_[from] != kUnmeasured) return depth_[from];
        depth_[from] = kMeasuring;
        uint32_t deepest = 0;
        for (const uint32_t stretch : Reach(from)) {
            for (const uint32_t callee : stretches_[stretch].callees) {
                deepest = std::max(deepest, std::min(kTooDeep, Depth(callee) + 1));
                if (deepest == kTooDeep) break;
            }
            if (deepest == kTooDeep) break;
        }
        depth_[from] = deepest;
        return deepest;
    }

    const Compiler& c_;
    const std::vector<FlowLine>& lines_;
    std::vector<Stretch> stretches_;
    std::unordered_map<std::string, uint32_t> stretchOf_;
    std::vector<uint32_t> depth_;
    bool known_ = true;
};

// The line's first word, what it starts, the words it names and the labels its GOSUBs call.
FlowLine ReadFlowLine(const std::vector<Word>& words, bool& everywhere) {
    FlowLine line;
    line.head = words.front().text;
    const std::string_view second = words.size() > 1 ? std::string_view(words[1].text) : std::string_view();
    if (words.front().after == ':') line.starts = Starts::Label;
    else if (second == "MACRO") line.starts = Starts::Macro;
    else if (line.head == "ENDM") line.starts = Starts::MacroEnd;
    if (line.head == "ON" && second == "DEBUG") everywhere = true;
    const bool named = line.starts == Starts::Label || line.starts == Starts::Macro;
    for (size_t k = named ? 1 : 0; k < words.size(); ++k) {
        const std::string& text = words[k].text;
        if (std::isdigit(static_cast<unsigned char>(text.front()))) continue;
        if (text == "GOSUB" && k + 1 < words.size()) line.calls.push_back(words[++k].text);
        else line.names.push_back(text);
    }
    return line;
}

} // namespace

void ResetGosubNesting(Compiler& c) { c.gosub = GosubNesting{}; }

// Kept as text: reading a line's flow costs more than compiling it in pass 1, and only the 12-bit
// core's programs need it.
void NoteGosubFlow(Compiler& c, std::string_view lineText) { c.gosub.lineTexts.emplace_back(lineText); }

void MeasureGosubNesting(Compiler& c) {
    auto& g = c.gosub;
    if (c.device.core == Core::Bits12) {
        std::vector<FlowLine> lines;
        lines.reserve(g.lineTexts.size());
        for (const std::string& text : g.lineTexts)
            if (const std::vector<Word> words = WordsOf(text); !words.empty()) lines.push_back(ReadFlowLine(words, g.everywhere));
        const bool unknownFlow = g.everywhere || c.labels.AssemblerFileIncluded;
        NestingMeasure measure(c, lines);
        const uint32_t depth = unknownFlow ? kTooDeep : measure.Measure();
        g.StackEntries = std::clamp<uint32_t>(depth, 1, kGosubStackEntries);
        g.Overflows = !unknownFlow && measure.Known() && depth > kGosubStackEntries;
    }
    g.lineTexts.clear();
    g.lineTexts.shrink_to_fit();
}

bool GosubKeepsOneEntry(const Compiler& c) { return c.gosub.StackEntries == 1; }

void DeclareGosubStack(Compiler& c) {
    // The stack has no guard: a fifth return address lands on the byte after it, and a RETURN from
    // that depth goes astray. A chain of GOSUBs the program's own text shows is told once.
    if (c.gosub.Overflows && !c.gosub.OverflowTold && c.PassNumber == PassKind::WriteOutput) {
        c.gosub.OverflowTold = true;
        ReportWarning(c, 0, "GOSUBs nest more than " + std::to_string(kGosubStackEntries) +
                                " deep, but the 12-bit core's return stack holds " + std::to_string(kGosubStackEntries) +
                                " return addresses: a RETURN from deeper goes astray");
    }
    if (GosubKeepsOneEntry(c)) return UseSystemVariable(c, "S@ST");
    UseSystemVariable(c, "PP4");
    UseSystemVariable(c, "S@ST");
    for (uint32_t entry = 1; entry < c.gosub.StackEntries; ++entry) UseSystemVariable(c, "S@ST" + std::to_string(entry));
    UseSystemVariable(c, "S@STP");
}
