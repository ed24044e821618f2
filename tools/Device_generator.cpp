// Writes Kambrix's device files (P<DEVICE>.INF and P<DEVICE>.tvm) into the INC folder for every
// 12-bit, classic 14-bit and PIC18 device that gputils knows, from gpasm's processor table, the
// MPASM headers and the linker scripts that come with gputils.
//
//   kambrix_device_generator --gpasm PATH --headers DIR --scripts DIR --out DIR --stamp FILE
//
// Exits non-zero, saying why, when gputils cannot be run or yields no devices, so that the build
// stops instead of shipping a compiler without device files.
#include <algorithm>
#include <cctype>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "Assembler_words.h"
#include "Device_facts.h"
#include "Device_file_text.h"
#include "Gputils_data.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string gpasm, headers, scripts, out, stamp;
};

struct Family {
    const char* listOption; // gpasm -l option
    const char* processorClass;
    int core;
};

// Classic 14-bit only: the enhanced mid-range (PIC14E) and the 12-bit enhanced parts are no targets.
constexpr Family kFamilies[] = {{"-l12c", "PIC12", 12}, {"-l14c", "PIC14", 14}, {"-l16e", "PIC16E", 18}};

struct Candidate {
    std::string listedName; // "p16f877a"
    int core = 0;
    const char* processorClass = "";
};

struct Outcome {
    std::optional<DeviceFacts> facts;
    std::string skipped; // why not, when there are no facts
};

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    std::map<std::string, std::string*> fields = {
        {"--gpasm", &o.gpasm}, {"--headers", &o.headers}, {"--scripts", &o.scripts}, {"--out", &o.out}, {"--stamp", &o.stamp}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto it = fields.find(argv[i]);
        if (it == fields.end()) return false;
        *it->second = argv[i + 1];
    }
    for (const auto& [name, field] : fields)
        if (field->empty()) return false;
    return true;
}

std::string Dir(const std::string& folder) { return folder.back() == '/' ? folder : folder + "/"; }

// gpasm names a part "pic16f877a, p16f877a, 16f877a"; programs use the last form in upper case.
std::string DeviceName(const ProcessorSummary& summary, const std::string& listedName) {
    const auto it = summary.find("Names");
    if (it != summary.end()) {
        const std::string& names = it->second;
        const auto comma = names.rfind(',');
        std::string last = comma == std::string::npos ? names : names.substr(comma + 1);
        last.erase(0, last.find_first_not_of(' '));
        if (!last.empty()) return Upper(last);
    }
    const bool prefixed = listedName.size() > 1 && listedName[0] == 'p' && std::isdigit(static_cast<unsigned char>(listedName[1]));
    return Upper(prefixed ? listedName.substr(1) : listedName);
}

Outcome Examine(const Options& o, const Candidate& candidate) {
    const auto text = CaptureOutput({o.gpasm, "-s", "-p", candidate.listedName});
    if (!text) throw std::runtime_error("cannot run " + o.gpasm);
    DeviceSources s;
    s.summary = ParseProcessorSummary(*text);
    s.core = candidate.core;
    s.name = DeviceName(s.summary, candidate.listedName);
    // A few old parts have no entry in gpasm's table; their header and linker script still
    // describe them, under gputils' usual file names.
    const auto cls = s.summary.find("Class");
    if (cls != s.summary.end() && cls->second != candidate.processorClass) return {std::nullopt, "class " + cls->second};
    const auto header = s.summary.find("Header File");
    const auto script = s.summary.find("Linker Script");
    std::string base = s.name;
    for (char& ch : base) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    s.headerFile = header != s.summary.end() ? header->second : "p" + base + ".inc";
    const std::string scriptFile = script != s.summary.end() ? script->second : base + "_g.lkr";

    std::vector<std::string> lines;
    if (!ReadLines(Dir(o.headers) + s.headerFile, lines)) return {std::nullopt, "no header " + s.headerFile};
    s.header = ParseDeviceHeader(lines);
    if (!ReadLines(Dir(o.scripts) + scriptFile, lines)) return {std::nullopt, "no linker script " + scriptFile};
    s.memory = ParseLinkerScript(lines);
    std::string problem;
    auto facts = DeriveDeviceFacts(s, problem);
    if (!facts) return {std::nullopt, problem};
    for (const auto& [name, target] : facts->headerAliases) {
        if (s.header.definedNames.count(name)) throw std::runtime_error(s.name + ": the header already defines " + name);
    }
    return {std::move(facts), ""};
}

std::vector<Candidate> ListCandidates(const Options& o) {
    std::vector<Candidate> candidates;
    for (const Family& family : kFamilies) {
        const auto listing = CaptureOutput({o.gpasm, family.listOption});
        if (!listing) throw std::runtime_error("cannot run " + o.gpasm + " (is gputils installed?)");
        const auto names = ParseProcessorList(*listing);
        if (names.empty()) throw std::runtime_error(o.gpasm + " " + family.listOption + " lists no processors");
        for (const auto& name : names) candidates.push_back({name, family.core, family.processorClass});
    }
    return candidates;
}

// One gpasm run per device; several at a time keeps the whole generation within a few seconds.
std::vector<Outcome> ExamineAll(const Options& o, const std::vector<Candidate>& candidates) {
    std::vector<Outcome> outcomes(candidates.size());
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    const unsigned workers = std::max(2u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < candidates.size();) {
                try {
                    outcomes[i] = Examine(o, candidates[i]);
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(failureLock);
                    if (failure.empty()) failure = e.what();
                }
            }
        });
    }
    for (auto& t : pool) t.join();
    if (!failure.empty()) throw std::runtime_error(failure);
    return outcomes;
}

// gpasm's reserved words for each core, tried on one device of the core (its directives are the
// same on every device, its instructions those of the core). The cores are probed side by side,
// each in a folder of its own, so that the probe adds a few seconds to the generation at most.
std::map<int, AssemblerWords> ReservedWordsByCore(const Options& o, const std::vector<Outcome>& outcomes) {
    std::ifstream executable(o.gpasm, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(executable)), std::istreambuf_iterator<char>());
    const std::vector<std::string> candidates = AssemblerWordCandidates(bytes);
    if (candidates.empty()) throw std::runtime_error("cannot read " + o.gpasm + " for its reserved words");
    const fs::path work = fs::path(o.out) / ".assembler-words";
    std::map<int, std::string> processorOfCore;
    for (const Outcome& outcome : outcomes)
        if (outcome.facts && !processorOfCore.contains(outcome.facts->core)) processorOfCore[outcome.facts->core] = "p" + Lower(outcome.facts->name);
    std::map<int, std::future<AssemblerWords>> probes;
    for (const auto& [core, processor] : processorOfCore) {
        const fs::path folder = work / processor;
        fs::create_directories(folder);
        probes[core] = std::async(std::launch::async, ProbeAssemblerWords, o.gpasm, processor, std::cref(candidates), folder.string());
    }
    std::map<int, AssemblerWords> words;
    for (auto& [core, probe] : probes) words[core] = probe.get();
    fs::remove_all(work);
    // A directive and an instruction every core has: without them the probe did not work, and a
    // compiler built so would let the assembler's words through to gpasm again.
    for (const auto& [core, found] : words)
        if (!found.words.contains("LIST") || !found.instructions.contains("NOP"))
            throw std::runtime_error("gpasm's reserved words could not be found for " + processorOfCore[core] + " (LIST and NOP were not among them)");
    return words;
}

void WriteFile(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) out << line << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::cerr << "usage: kambrix_device_generator --gpasm PATH --headers DIR --scripts DIR --out DIR --stamp FILE\n";
        return 2;
    }
    try {
        const auto candidates = ListCandidates(o);
        auto outcomes = ExamineAll(o, candidates);
        fs::create_directories(o.out);
        const auto reservedWords = ReservedWordsByCore(o, outcomes);
        for (Outcome& outcome : outcomes)
            if (outcome.facts) {
                outcome.facts->assemblerWords = reservedWords.at(outcome.facts->core).words;
                outcome.facts->assemblerInstructions = reservedWords.at(outcome.facts->core).instructions;
            }
        std::map<int, int> written;
        std::vector<std::string> skipped;
        for (size_t i = 0; i < outcomes.size(); ++i) {
            const Outcome& outcome = outcomes[i];
            if (!outcome.facts) {
                skipped.push_back(candidates[i].listedName + " (" + outcome.skipped + ")");
                continue;
            }
            const DeviceFacts& f = *outcome.facts;
            const std::string stem = Dir(o.out) + DeviceFileStem(f.name);
            WriteFile(stem + ".INF", DeviceDescriptionLines(f));
            WriteFile(stem + ".tvm", DeviceIncludeLines(f));
            ++written[f.core];
        }
        for (const Family& family : kFamilies) {
            if (written[family.core] == 0) throw std::runtime_error(std::string("no ") + family.processorClass + " device could be described");
        }
        std::cout << "Device files: " << written[12] << " 12-bit, " << written[14] << " 14-bit, " << written[18]
                  << " 16-bit core devices in " << o.out << "\n";
        if (!skipped.empty()) {
            // Not a failure: gputils lists family placeholders (p16cxx) and parts it ships no data
            // for; the line says so, so that the build's output does not read as an error.
            std::cout << "Skipped " << skipped.size()
                      << " gputils processor entries (not an error): gputils lacks the data a device file is made from"
                         " (a header, a linker script, a port register), so no DEVICE names them:";
            for (const auto& s : skipped) std::cout << " " << s;
            std::cout << "\n";
        }
        WriteFile(o.stamp, {"device files written"});
    } catch (const std::exception& e) {
        std::cerr << "kambrix_device_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
