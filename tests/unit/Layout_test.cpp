// The rooms of src/ depend downwards only. The ground floors are files/, the reading half of
// frontend/ (messages, source loading, scanner, literals, keywords and the hash of their word
// indexes), symbols/ and emit/: each may include only what lies below it, so that an emitter never
// reaches back into the parser or a statement. driver/ is the top (main, the passes, the assembler
// run): a unit outside it that includes a driver/ header ties a lower room to the top. Compiler.h
// gathers state and nothing else, so that including it brings in no room's functions. State
// headers (*State.h) hold data only and may be included from anywhere, and so may emit/Reg.h, the
// value of one register that symbols/ builds for the emitters: it includes nothing of the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A place in src/: a folder ("emit/") or one unit without its extension ("frontend/Scanner").
bool InPlace(std::string_view path, std::string_view place) {
    if (place.back() == '/') return StartsWith(path, place);
    const size_t dot = path.rfind('.');
    return path.substr(0, dot) == place;
}

bool InAny(std::string_view path, const std::vector<std::string_view>& places) {
    for (const auto place : places)
        if (InPlace(path, place)) return true;
    return false;
}

bool IsStateHeader(std::string_view include) {
    return include == "RunState.h" || (include.size() > 7 && include.substr(include.size() - 7) == "State.h");
}

const std::vector<std::string_view> kReadingHalf = {"frontend/Messages", "frontend/Source_loader", "frontend/Scanner",
                                                    "frontend/Literals", "frontend/Keywords", "frontend/Word_hash"};

std::vector<std::string_view> Join(std::initializer_list<std::vector<std::string_view>> parts) {
    std::vector<std::string_view> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One floor: the units it holds and what they may include besides Compiler.h and state headers.
struct Floor {
    std::string_view name;
    std::vector<std::string_view> holds;
    std::vector<std::string_view> mayInclude;
};

// Every "#include" of a unit on the floor that reaches above it, as "path: line".
std::vector<std::string> IncludesAbove(const fs::path& src, const Floor& floor) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        const auto ext = entry.path().extension();
        if ((ext != ".h" && ext != ".cpp") || !InAny(relative, floor.holds)) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (!StartsWith(line, "#include \"")) continue;
            const std::string include = line.substr(10, line.find('"', 10) - 10);
            if (include == "Compiler.h" || IsStateHeader(include) || InAny(include, floor.mayInclude)) continue;
            found.push_back(relative + ": " + line);
        }
    }
    return found;
}

fs::path SourceFolder() { return fs::path(KAMBRIX_TESTS_DIR) / ".." / "src"; }

TEST(Layout, EveryGroundFloorIncludesOnlyWhatLiesBelowIt) {
    const fs::path src = SourceFolder();
    ASSERT_TRUE(fs::is_directory(src / "emit")) << src;
    const std::vector<Floor> floors = {
        {"files", {"files/"}, {"files/"}},
        {"the reading half of frontend", kReadingHalf, Join({{"files/"}, kReadingHalf})},
        {"symbols", {"symbols/"}, Join({{"files/", "symbols/", "emit/Reg"}, kReadingHalf})},
        {"emit", {"emit/"}, Join({{"files/", "symbols/", "emit/"}, kReadingHalf})},
    };
    for (const Floor& floor : floors) {
        std::string listed;
        for (const auto& line : IncludesAbove(src, floor)) listed += line + "\n";
        EXPECT_TRUE(listed.empty()) << floor.name << " reaches above itself:\n" << listed;
    }
}

TEST(Layout, CompilerHeaderGathersStateHeadersOnly) {
    std::ifstream in(SourceFolder() / "Compiler.h");
    ASSERT_TRUE(in) << SourceFolder();
    std::string line;
    std::string listed;
    while (std::getline(in, line)) {
        if (!StartsWith(line, "#include \"")) continue;
        const std::string include = line.substr(10, line.find('"', 10) - 10);
        if (!IsStateHeader(include)) listed += line + "\n";
    }
    EXPECT_TRUE(listed.empty()) << listed;
}

TEST(Layout, NoRoomBelowTheDriverIncludesADriverHeader) {
    const fs::path src = SourceFolder();
    ASSERT_TRUE(fs::is_directory(src / "driver")) << src;
    std::string listed;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        const auto ext = entry.path().extension();
        if (StartsWith(relative, "driver/") || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            if (StartsWith(line, "#include \"driver/")) listed += relative + ": " + line + "\n";
    }
    EXPECT_TRUE(listed.empty()) << listed;
}

} // namespace
