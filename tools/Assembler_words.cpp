#include "Assembler_words.h"

#include <cctype>
#include <cstddef>
#include <fstream>
#include <stdexcept>

#include "Gputils_data.h"

std::vector<std::string> AssemblerWordCandidates(std::string_view bytes) {
    std::set<std::string> words;
    const auto isNameChar = [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; };
    for (size_t pos = 0; pos < bytes.size();) {
        if (!isNameChar(static_cast<unsigned char>(bytes[pos]))) {
            ++pos;
            continue;
        }
        size_t end = pos;
        while (end < bytes.size() && isNameChar(static_cast<unsigned char>(bytes[end]))) ++end;
        // The linker keeps one string for a word that ends another ("title" is the end of
        // "subtitle"): every ending of a run is a candidate too, down to one letter: a label is
        // written as it is named, and B is the 12- and 14-bit cores' jump. The tables' words are
        // short.
        const std::string_view run = bytes.substr(pos, end - pos);
        if (run.size() <= 24)
            for (size_t from = 0; from < run.size(); ++from)
                if (!std::isdigit(static_cast<unsigned char>(run[from]))) words.insert(Upper(std::string(run.substr(from))));
        pos = end;
    }
    return {words.begin(), words.end()};
}

std::map<size_t, std::string> FlaggedLines(std::string_view output, std::string_view fileName) {
    std::map<size_t, std::string> lines;
    const std::string prefix = std::string(fileName) + ":";
    for (size_t start = 0; start < output.size();) {
        size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        const std::string_view line = output.substr(start, end - start);
        if (line.starts_with(prefix)) {
            size_t number = 0, k = prefix.size();
            while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]))) number = number * 10 + static_cast<size_t>(line[k++] - '0');
            if (k < line.size() && line[k] == ':' && number > 0) lines[number] += std::string(line.substr(k + 1)) + "\n";
        }
        start = end + 1;
    }
    return lines;
}

namespace {

struct ProbeRun {
    std::string output;
    int exitStatus = 0; // gpasm's: 0 assembled, 1 errors found, -1 ended by a signal
};

// One gpasm run over a file of one candidate a line, written in the form under trial.
ProbeRun RunProbe(const std::string& gpasm, const std::string& processor, const std::vector<std::string>& words,
                  const std::string& workFolder, const char* afterName) {
    const std::string path = workFolder + "/probe.asm";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "\tprocessor " << processor << "\n";
        for (const std::string& word : words) out << word << afterName << "\n";
        out << "\tend\n";
        if (!out.flush()) throw std::runtime_error("cannot write " + path);
    }
    ProbeRun run;
    const auto output = CaptureOutput({gpasm, "-e", "OFF", "-w", "0", "-o", workFolder + "/probe.hex", path}, &run.exitStatus);
    if (!output) throw std::runtime_error("cannot run " + gpasm);
    run.output = *output;
    return run;
}

// The words gpasm's messages call instructions ("Found opcode in column 1: "MOVWF"").
void CollectInstructions(std::string_view output, std::set<std::string>& instructions) {
    constexpr std::string_view kOpcode = "Found opcode in column 1: \"";
    for (size_t at = output.find(kOpcode); at != std::string_view::npos; at = output.find(kOpcode, at + 1)) {
        const size_t from = at + kOpcode.size(), close = output.find('"', from);
        if (close != std::string_view::npos) instructions.insert(std::string(output.substr(from, close - from)));
    }
}

// gpasm names the word in most of its messages ("Found opcode in column 1: "MOVWF""): such a
// message is the word's own whatever line it stands on.
bool QuotesWord(std::string_view messages, std::string_view word) {
    return messages.find("\"" + std::string(word) + "\"") != std::string_view::npos;
}

// Inside a block a word opened (MACRO alone opens a macro's body up to the end of the file) gpasm
// numbers the lines one short, so a message without the word may belong to the next line: such a
// word is tried on its own.
bool FlaggedAlone(const std::string& gpasm, const std::string& processor, const std::string& word, const std::string& workFolder,
                  const char* afterName, std::set<std::string>& instructions) {
    const ProbeRun alone = RunProbe(gpasm, processor, {word}, workFolder, afterName);
    CollectInstructions(alone.output, instructions);
    return alone.exitStatus != 0 || FlaggedLines(alone.output, workFolder + "/probe.asm").contains(2);
}

// The candidates gpasm flags in one form of line: "NAME equ 1" as the compiler writes a variable or
// constant, or NAME alone as it writes a label.
std::set<std::string> ProbeForm(const std::string& gpasm, const std::string& processor, std::vector<std::string> open,
                                const std::string& workFolder, const char* afterName, std::set<std::string>& instructions) {
    // Every candidate is a line of its own. A word that opens a block (IF, WHILE, MACRO) or
    // ends the file (END) hides the lines after it, but is flagged itself: it leaves the next run,
    // and the runs go on until one flags nothing.
    std::set<std::string> reserved;
    for (int run = 0; run < 200 && !open.empty(); ++run) {
        const ProbeRun result = RunProbe(gpasm, processor, open, workFolder, afterName);
        if (result.exitStatus < 0 || result.exitStatus > 1) {
            // Some words end gpasm itself (IDLOCS alone on a PIC18 line): the halves are tried
            // apart, down to the word, which is then no name for a program either.
            if (open.size() == 1) {
                reserved.insert(open.front());
                return reserved;
            }
            const auto half = open.begin() + static_cast<std::ptrdiff_t>(open.size() / 2);
            reserved.merge(ProbeForm(gpasm, processor, {open.begin(), half}, workFolder, afterName, instructions));
            reserved.merge(ProbeForm(gpasm, processor, {half, open.end()}, workFolder, afterName, instructions));
            return reserved;
        }
        CollectInstructions(result.output, instructions);
        const std::map<size_t, std::string> flagged = FlaggedLines(result.output, workFolder + "/probe.asm");
        std::vector<std::string> next;
        for (size_t k = 0; k < open.size(); ++k) {
            const auto messages = flagged.find(k + 2);
            if (messages == flagged.end()) next.push_back(open[k]);
            else if (QuotesWord(messages->second, open[k]) || FlaggedAlone(gpasm, processor, open[k], workFolder, afterName, instructions))
                reserved.insert(open[k]);
        }
        if (next.size() == open.size()) {
            // A run that flags no line must assemble clean: a word that hid the lines after it
            // without a message would leave the words there untried.
            if (result.exitStatus != 0) throw std::runtime_error("gpasm's probe of its reserved words for " + processor + " failed: " + result.output);
            return reserved;
        }
        open = std::move(next);
    }
    throw std::runtime_error("gpasm's reserved words did not settle for " + processor);
}

} // namespace

AssemblerWords ProbeAssemblerWords(const std::string& gpasm, const std::string& processor, const std::vector<std::string>& candidates,
                                   const std::string& workFolder) {
    AssemblerWords found;
    std::set<std::string> instructions;
    found.words = ProbeForm(gpasm, processor, candidates, workFolder, "\tequ 1", instructions);
    found.words.merge(ProbeForm(gpasm, processor, candidates, workFolder, "", instructions));
    for (const std::string& word : instructions)
        if (found.words.contains(word)) found.instructions.insert(word);
    return found;
}
