/*
 * Times code by driving two command-line tools in a temporary directory: gpasm assembles the text,
 * and its listing turns each label into an address for a gpsim breakpoint. A generated script then
 * alternates run and cycles, and the counter readings are parsed back out of the simulator's
 * output. Problems come back as text beside the readings, so check that text before using them.
 */
#include "Cycle_trace.h"

#include <algorithm>
#include <sstream>

#include "SimHarness.h"
#include "TestSupport.h"
#include "files/File_names.h"

namespace kxsim {

using kxtest::RunProcess;
using kxtest::ReadLines;
using kxtest::TempDir;

namespace {

std::string GpsimProcessor(const std::string& device) { return "p" + LowerAscii(device); }

} // namespace

CycleTrace CyclesAtLabels(const std::string& asmText, const std::string& device, int xtalMHz, const std::vector<std::string>& labels,
                          uint64_t cyclesPerStretch) {
    CycleTrace trace;
    TempDir dir;
    dir.Write("PROG.asm", asmText);
    const auto assembled = RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "PROG.asm"}, dir.path(), 60);
    if (assembled.exitStatus != 0) {
        trace.problem = "gpasm failed: " + assembled.out + assembled.err;
        return trace;
    }
    const auto listing = kxsim::ReadListing(ReadLines(dir.path() + "PROG.lst"));
    std::vector<std::string> script = {"processor " + GpsimProcessor(device), "load PROG.cod", "frequency " + std::to_string(xtalMHz * 1000000)};
    // One guard per stretch, so that a stretch that never ends cannot make a later run endless.
    for (size_t k = 1; k <= labels.size(); ++k) script.push_back("break c " + std::to_string(k * cyclesPerStretch));
    for (const auto& label : labels) {
        // gpasm runs with -i, which ignores case, so the label is looked up in upper case.
        const auto it = listing.symbols.find(UpperAscii(label));
        if (it == listing.symbols.end()) {
            trace.problem = "no label " + label + " in the listing";
            return trace;
        }
        std::ostringstream address;
        address << std::hex << it->second;
        script.push_back("break e 0x" + address.str());
    }
    // A run ends at the next breakpoint and cycles prints the counter there, so readings match
    // labels by position alone.
    for (size_t k = 0; k < labels.size(); ++k) script.insert(script.end(), {"run", "cycles"});
    script.push_back("quit");
    WriteTextLines(dir.path() + "run.stc", script);
    const auto run = RunProcess({"gpsim", "-i", "-c", "run.stc"}, dir.path(), 120);
    std::string output = run.out + run.err;
    output.erase(std::remove(output.begin(), output.end(), '\0'), output.end());
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // A run stopped by a guard still yields a reading, so the count below could look right;
        // the last matching line is kept.
        if (line.find("***ERROR") != std::string::npos || line.find("cycle break") != std::string::npos) trace.problem = line;
        while (line.rfind("**gpsim> ", 0) == 0) line.erase(0, 9);
        const size_t eq = line.find(" = 0x");
        const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
        // "1234 = 0x4d2" gives 1234. An empty left side must be refused first, since all_of
        // accepts an empty range and stoull would throw.
        if (eq == std::string::npos || eq == 0 || !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(eq), digit)) continue;
        trace.cycles.push_back(std::stoull(line.substr(0, eq)));
    }
    if (trace.problem.empty() && trace.cycles.size() != labels.size())
        trace.problem = "gpsim reported " + std::to_string(trace.cycles.size()) + " of " + std::to_string(labels.size()) + " labels:\n" + output;
    return trace;
}

} // namespace kxsim
