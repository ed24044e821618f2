// Every routine a library writer can hold finds its work bytes declared when it was requested alone,
// as a statement or #ENABLE requests it: the writer's "which no statement declared" guard never fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Library12Fixture.h"
#include "Library14Fixture.h"
#include "Parallel.h"
#include "driver/Assembler_spelling.h"
#include "frontend/Line_loop.h"
#include "library/Library_writers.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

using kxtest::Library12Fixture;
using kxtest::Library14Fixture;

const std::string kUndeclared = "which no statement declared";

struct CoreCase {
    std::string device;
    std::vector<libtext::BlockPlace> (*places)();
    bool secondSerialPort = false; // the HRSIN2 and HRSOUT2 routines need one
};

bool NeedsSecondSerialPort(const libtext::BlockPlace& place) {
    const std::string label(place.label);
    return label.ends_with("2") && label.find("rs") != std::string::npos;
}

// The routines whose bytes were missing: one line each, naming the routine and the report.
std::string MissingBytes(const CoreCase& core, uint32_t lcdType) {
    std::string missing;
    for (const libtext::BlockPlace& place : core.places()) {
        if (NeedsSecondSerialPort(place) && !core.secondSerialPort) continue;
        const auto check = [&](auto& f) {
            ASSERT_TRUE(f.loaded) << core.device;
            f.c.set.LcdType = lcdType;
            RequestRoutine(f.c, place.gate);
            f.Write();
            for (const std::string& line : f.c.msg.ErrorMemo)
                if (line.find(kUndeclared) != std::string::npos) missing += std::string(place.label) + ": " + line + "\n";
        };
        if (core.places == RoutinePlaces12) {
            Library12Fixture f(core.device);
            check(f);
        } else {
            Library14Fixture f(core.device);
            RegisterSystemVariablesPass3(f.c);
            check(f);
        }
    }
    return missing;
}

class RoutineWorkBytes : public testing::TestWithParam<CoreCase> {};

TEST_P(RoutineWorkBytes, EveryRoutineRequestedAloneFindsItsBytes) {
    for (const uint32_t lcdType : {0u, 1u}) EXPECT_EQ(MissingBytes(GetParam(), lcdType), "") << "LCD_TYPE " << lcdType;
}

INSTANTIATE_TEST_SUITE_P(Cores, RoutineWorkBytes,
                         testing::Values(CoreCase{"12F509", RoutinePlaces12}, CoreCase{"16C57", RoutinePlaces12},
                                         CoreCase{"16F877A", RoutinePlaces14, false}, CoreCase{"18F452", RoutinePlaces16},
                                         CoreCase{"18F8722", RoutinePlaces16, true}),
                         [](const auto& info) { return "P" + info.param.device; });

// A routine that a statement requests after another statement took one of its bytes narrower still
// gets the whole width: the wider declaration adds the parts.
TEST(RoutineWorkBytes, AWiderDeclarationAddsTheMissingParts) {
    Library14Fixture f("16F877A");
    RegisterSystemVariablesPass3(f.c);
    UseSystemVariable(f.c, "PP0");
    DeclareSystemVariable(f.c, TypeDword, "PP0");
    for (const char* part : {"PP0H", "PP0HH", "PP0HHH"}) EXPECT_TRUE(libtext::IsDeclared(f.c, part)) << part;
}

// The float package and the functions' include assemble only the requested routines: a routine
// requested alone declares the bytes its own text and the parts it runs address, and no byte of a
// routine beside it (RAM is scarce on the small parts that run the package).
struct FloatRoutineCase {
    const char* name;
    std::string device;
    bool LibraryRequests::*routine;
    std::set<std::string> bytes;
};

void PrintTo(const FloatRoutineCase& t, std::ostream* os) { *os << t.name; }

const std::set<std::string> kA = {"TVQ_AARG", "TVQ_AARGH", "TVQ_AARGHH", "TVQ_AARGHHH"};
const std::set<std::string> kB = {"TVQ_BARG", "TVQ_BARGH", "TVQ_BARGHH", "TVQ_BARGHHH"};

std::set<std::string> Union(std::initializer_list<std::set<std::string>> parts) {
    std::set<std::string> all;
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
}

const std::set<std::string> kConversion = Union({{"_SIGN", "_FP_FLAGS", "_AEXP"}, kA});
const std::set<std::string> kAdd = Union({kConversion, {"_FP_TEMP", "_BEXP"}, kB});

class FloatRoutineBytes : public testing::TestWithParam<FloatRoutineCase> {};

TEST_P(FloatRoutineBytes, ARoutineRequestedAloneDeclaresExactlyItsBytes) {
    const FloatRoutineCase& t = GetParam();
    Library14Fixture f(t.device);
    ASSERT_TRUE(f.loaded);
    const size_t before = f.c.symbols.rows.size();
    RequestRoutine(f.c, t.routine);
    std::set<std::string> declared;
    for (size_t k = before; k < f.c.symbols.rows.size(); ++k) declared.insert(f.c.symbols.rows[k].Name);
    EXPECT_EQ(declared, t.bytes);
}

const std::set<std::string> kPp01 = {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP1", "PP1H", "PP1HH", "PP1HHH"};
const std::set<std::string> kPpz = {"PPZ", "PPZH", "PPZHH"};
const std::set<std::string> kCarg = {"TVQ_CARG", "TVQ_CARGH", "TVQ_CARGHH", "TVQ_CARGHHH"};

INSTANTIATE_TEST_SUITE_P(
    Routines, FloatRoutineBytes,
    testing::Values(FloatRoutineCase{"Add14", "16F877A", &LibraryRequests::NeedFpAdd, kAdd},
                    FloatRoutineCase{"Subtract18", "18F452", &LibraryRequests::NeedFpSub, kAdd},
                    FloatRoutineCase{"Multiply14", "16F877A", &LibraryRequests::NeedFpMultiply, Union({kAdd, {"_AARGB4", "_AARGB5"}})},
                    FloatRoutineCase{"Divide14", "16F877A", &LibraryRequests::NeedFpDivide,
                                     Union({kAdd, {"_AARGB4", "_AARGB5", "_FP_TEMPB1"}})},
                    FloatRoutineCase{"Divide18", "18F452", &LibraryRequests::NeedFpDivide, Union({kAdd, kPpz})},
                    FloatRoutineCase{"ByteToFloat14", "16F877A", &LibraryRequests::NeedByteToFloat, kConversion},
                    FloatRoutineCase{"FloatToDword18", "18F452", &LibraryRequests::NeedFloatToDword, kConversion},
                    FloatRoutineCase{"Equal14", "16F877A", &LibraryRequests::NeedTaeqb32, Union({kA, kB})},
                    FloatRoutineCase{"Greater18", "18F452", &LibraryRequests::NeedTagtb32, Union({kA, kB, {"_AEXP"}})},
                    FloatRoutineCase{"SquareRoot18", "18F452", &LibraryRequests::NeedFpSqr, Union({kAdd, kPpz, kPp01, {"PP2HH"}})},
                    FloatRoutineCase{"Acos18", "18F452", &LibraryRequests::NeedFpAcos,
                                     Union({kAdd, kPpz, kPp01, kCarg, {"PP2H", "PP2HH"}})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// ---------------------------------------------------------------- every name a routine's text uses

// Whatever set of routines a program requests, every work byte the written library names has RAM: each
// routine's row (with the rows of the routines it calls) declares every work byte its text names,
// through a hole or written out, and covers the rows of the routines the writer adds for it. The
// texts are written with no work byte declared, so that every hole shows the name it addresses: once
// for each routine alone and once with every routine requested, which writes the parts of a routine
// that depend on others (the device tests of ch@snd, the time-out guards).
namespace {

using kxtest::RunInParallel;
using Flag = bool LibraryRequests::*;

struct Setting {
    CoreCase core;
    uint32_t lcdType;
    bool parity = false; // the program declares its hardware serial ports' parity
};

std::string NameOf(const Setting& s) {
    return s.core.device + " LCD_TYPE " + std::to_string(s.lcdType) + (s.parity ? " with parity" : "");
}

bool Usable(const Setting& s, const libtext::BlockPlace& place) { return s.core.secondSerialPort || !NeedsSecondSerialPort(place); }

// The ports' parity declared as a program declares it: the DECLARE lines compiled as pass 3 compiles
// them, before any statement that sends or receives. The senders and receivers then write their
// parity variants, which call the parity counter.
void DeclareParity(Compiler& c, bool secondPort) {
    const PassKind pass = c.PassNumber;
    c.PassNumber = PassKind::ReportErrors;
    std::vector<std::string> lines = {"DECLARE HSERIAL_PARITY EVEN"};
    if (secondPort) lines.push_back("DECLARE HSERIAL2_PARITY ODD");
    for (const std::string& line : lines) {
        auto& cur = c.cur;
        cur.LineText = cur.LineTextAsTyped = cur.RawLineText = line;
        cur.LineLength = static_cast<uint32_t>(line.size());
        cur.LinePos = 0;
        CompileLineStatements(c, "");
    }
    c.PassNumber = pass;
}

// Runs work on a fixture of the setting's device, as the writers see it after pass 3.
template <class Work>
void WithFixture(const Setting& s, Work work) {
    if (s.core.places == RoutinePlaces12) {
        Library12Fixture f(s.core.device);
        f.c.set.LcdType = s.lcdType;
        work(f);
    } else {
        Library14Fixture f(s.core.device);
        RegisterSystemVariablesPass3(f.c);
        f.c.set.LcdType = s.lcdType;
        if (s.parity) DeclareParity(f.c, s.core.secondSerialPort);
        work(f);
    }
}

// The names of the rows a request of the routine adds to the symbol table.
std::set<std::string> DeclaredBy(const Setting& s, Flag routine) {
    std::set<std::string> names;
    WithFixture(s, [&](auto& f) {
        const size_t before = f.c.symbols.rows.size();
        RequestRoutine(f.c, routine);
        for (size_t k = before; k < f.c.symbols.rows.size(); ++k) names.insert(f.c.symbols.rows[k].Name);
    });
    return names;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// The words of an assembler line without its comment: names of registers, work bytes and labels.
std::vector<std::string> Words(std::string_view line) {
    line = line.substr(0, line.find(';'));
    std::vector<std::string> words;
    std::string word;
    for (const char ch : std::string(line) + " ") {
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '@' || ch == '#') {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(Upper(word));
            word.clear();
        }
    }
    return words;
}

std::string LabelOf(std::string_view line) {
    if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == ';') return "";
    return Upper(line.substr(0, line.find_first_of(" \t:")));
}

// One written library: its lines and the requests set when it was done.
struct Written {
    std::vector<std::string> lines;
    LibraryRequests need;
    std::set<std::string> undeclared; // the names the writer's guard reported
    std::set<std::string> present;    // the names the fixture declared before the write
};

Written WriteRequests(const Setting& s, const std::vector<Flag>& gates, const std::vector<std::string>& declare = {}) {
    Written w;
    WithFixture(s, [&](auto& f) {
        for (const SymbolRow& row : f.c.symbols.rows) w.present.insert(Upper(row.Name));
        for (const std::string& name : declare) DeclareSystemVariable(f.c, TypeByte, name);
        for (const Flag gate : gates) {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, Library12Fixture>) f.Need(gate);
            else f.c.need.*gate = true;
        }
        f.Write();
        w.lines = f.lines;
        w.need = f.c.need;
        const std::string lead = "the library routines use ", tail = ", which no statement declared";
        for (const std::string& line : f.c.msg.ErrorMemo) {
            const size_t from = line.find(lead), to = line.find(tail);
            if (from == std::string::npos || to == std::string::npos) continue;
            std::string names = line.substr(from + lead.size(), to - from - lead.size());
            for (size_t comma; (comma = names.find(", ")) != std::string::npos; names.erase(0, comma + 2)) w.undeclared.insert(Upper(names.substr(0, comma)));
            w.undeclared.insert(Upper(names));
        }
    });
    return w;
}

// For each written block, by its index in the place order: its lines, from its first label to the next
// line that a block's first label starts. The last block ends at the first label that is not one of its
// own (its name followed by more), where the start-up code begins.
std::map<size_t, std::vector<std::string>> LinesOfBlocks(const std::vector<libtext::BlockPlace>& places, const Written& w) {
    std::map<std::string, size_t> firstLabels;
    size_t last = places.size();
    for (size_t k = 0; k < places.size(); ++k) {
        firstLabels.emplace(Upper(places[k].label), k);
        if (w.need.*places[k].gate) last = k;
    }
    std::map<size_t, std::vector<std::string>> blocks;
    std::vector<std::string>* current = nullptr;
    for (const std::string& line : w.lines) {
        const std::string label = LabelOf(line);
        if (const auto found = firstLabels.find(label); found != firstLabels.end())
            current = (w.need.*places[found->second].gate) ? &blocks[found->second] : nullptr;
        else if (!label.empty() && blocks.count(last) && current == &blocks.at(last) && !label.starts_with(Upper(places[last].label)))
            current = nullptr;
        if (current) current->push_back(line);
    }
    return blocks;
}

struct CoreFacts {
    std::vector<libtext::BlockPlace> places;
    std::vector<std::set<std::string>> declared; // by place
    std::set<std::string> workNames;             // every name a row declares
};

CoreFacts FactsOf(const Setting& s) {
    CoreFacts facts;
    facts.places = s.core.places();
    facts.declared.resize(facts.places.size());
    for (size_t k = 0; k < facts.places.size(); ++k) {
        if (!Usable(s, facts.places[k])) continue;
        for (const std::string& name : DeclaredBy(s, facts.places[k].gate)) {
            facts.declared[k].insert(Upper(name));
            facts.workNames.insert(Upper(name));
        }
    }
    return facts;
}

// The character dispatchers, whose text tests a device code for every sending or receiving routine
// requested with them.
constexpr std::string_view kDispatchers[] = {"ch@snd", "ch@rcv"};

// The work bytes each written dispatcher names that its row does not declare, one line each.
std::string UndeclaredUses(const Setting& s, const CoreFacts& facts, const Written& w, const std::string& config) {
    std::string problems;
    for (const auto& [k, lines] : LinesOfBlocks(facts.places, w)) {
        if (std::find(std::begin(kDispatchers), std::end(kDispatchers), facts.places[k].label) == std::end(kDispatchers)) continue;
        std::set<std::string> missing;
        for (const std::string& line : lines)
            for (const std::string& word : Words(line)) {
                const bool work = facts.workNames.count(word) || w.undeclared.count(word);
                if (work && !w.present.count(word) && !facts.declared[k].count(word)) missing.insert(word);
            }
        for (const std::string& name : missing)
            problems += NameOf(s) + " " + config + ": " + std::string(facts.places[k].label) +
                        " names " + name + ", which its row does not declare\n";
    }
    return problems;
}

// The work bytes the whole text names that the request of the routine alone does not declare.
std::string UndeclaredAlone(const Setting& s, const CoreFacts& facts, size_t k, const Written& w) {
    std::set<std::string> missing;
    for (const std::string& line : w.lines)
        for (const std::string& word : Words(line))
            if ((facts.workNames.count(word) || w.undeclared.count(word)) && !w.present.count(word) && !facts.declared[k].count(word))
                missing.insert(word);
    std::string problems;
    for (const std::string& name : missing)
        problems += NameOf(s) + ": " + std::string(facts.places[k].label) +
                    " alone: the library names " + name + ", which its row does not declare\n";
    return problems;
}

class RoutineTexts : public testing::TestWithParam<CoreCase> {};

// Requested alone, a routine declares every byte the library written for it names, and covers the rows
// of the routines the writer adds for it. With every routine requested, a dispatcher names only bytes of
// its own row: whatever pair of routines meets in it, the bytes it tests are declared (the 12-bit
// library has no dispatcher). With the serial ports' parity declared, the bytes the declaration takes
// are there too, and nothing else the parity variants name may be missing.
TEST_P(RoutineTexts, EveryWorkByteARoutineNamesIsDeclaredByItsRow) {
    std::vector<Setting> settings = {{GetParam(), 0}, {GetParam(), 1}};
    if (GetParam().places != RoutinePlaces12) settings.push_back({GetParam(), 0, true});
    for (const Setting& s : settings) {
        const CoreFacts facts = FactsOf(s);
        std::vector<Flag> all;
        for (const libtext::BlockPlace& place : facts.places)
            if (Usable(s, place)) all.push_back(place.gate);
        if (s.core.places != RoutinePlaces12) {
            EXPECT_EQ(UndeclaredUses(s, facts, WriteRequests(s, all), "all routines"), "");
        }
        std::mutex lock;
        std::string problems;
        RunInParallel(facts.places.size(), [&](size_t k) {
            if (!Usable(s, facts.places[k])) return;
            const Written w = WriteRequests(s, {facts.places[k].gate});
            std::string found = UndeclaredAlone(s, facts, k, w);
            // What the writer adds for the routine is written with it: its row covers theirs.
            for (size_t q = 0; q < facts.places.size(); ++q) {
                if (q == k || !(w.need.*facts.places[q].gate)) continue;
                for (const std::string& name : facts.declared[q])
                    if (!facts.declared[k].count(name))
                        found += NameOf(s) + ": " + std::string(facts.places[k].label) + " brings " +
                                 std::string(facts.places[q].label) + ", whose byte " + name + " its row does not declare\n";
            }
            std::lock_guard<std::mutex> guard(lock);
            problems += found;
        });
        EXPECT_EQ(problems, "");
    }
}

// The assembler runs case-sensitive: with every routine requested, each name the library writes (a
// label, a macro, a register, a bit, a work byte) has the letters of its definition in the library,
// the device include and the support files it includes, or the device's own names.
TEST_P(RoutineTexts, EveryNameIsWrittenAsDefined) {
    std::vector<Setting> settings = {{GetParam(), 0}, {GetParam(), 1}};
    if (GetParam().places != RoutinePlaces12) settings.push_back({GetParam(), 0, true});
    for (const Setting& s : settings) {
        std::vector<Flag> all;
        for (const libtext::BlockPlace& place : s.core.places())
            if (Usable(s, place)) all.push_back(place.gate);
        WithFixture(s, [&](auto& f) {
            for (const Flag gate : all) {
                if constexpr (std::is_same_v<std::decay_t<decltype(f)>, Library12Fixture>) f.Need(gate);
                else f.c.need.*gate = true;
            }
            f.Write();
            const AssemblerSpellings spellings = DefinedSpellings(f.c, {}, f.lines);
            std::string found;
            for (const std::string& name : spellings.Misspelled(f.lines)) found += name + "\n";
            EXPECT_EQ(found, "") << NameOf(s);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, RoutineTexts,
                         testing::Values(CoreCase{"12F509", RoutinePlaces12}, CoreCase{"16C57", RoutinePlaces12},
                                         CoreCase{"16F877A", RoutinePlaces14, false}, CoreCase{"18F452", RoutinePlaces16},
                                         CoreCase{"18F8722", RoutinePlaces16, true}),
                         [](const auto& info) { return "P" + info.param.device; });

} // namespace
