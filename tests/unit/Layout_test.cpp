// The rooms of src/ depend downwards only: driver/ is the top (main, the passes, the assembler run),
// so a unit outside it that includes a driver/ header ties a lower room to the top and brings the
// include circles back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every line of a unit of src/ outside driver/ that includes a driver/ header, as "path: line".
std::vector<std::string> DriverIncludesBelowDriver(const fs::path& src) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        if (*relative.begin() == "driver") continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("#include \"driver/", 0) == 0) found.push_back(relative.string() + ": " + line);
    }
    return found;
}

TEST(Layout, NoRoomBelowTheDriverIncludesADriverHeader) {
    const fs::path src = fs::path(KAMBRIX_TESTS_DIR) / ".." / "src";
    ASSERT_TRUE(fs::is_directory(src / "driver")) << src;
    ASSERT_TRUE(fs::exists(src / "Compiler.h")) << src;
    const auto found = DriverIncludesBelowDriver(src);
    std::string listed;
    for (const auto& line : found) listed += line + "\n";
    EXPECT_TRUE(found.empty()) << listed;
}

} // namespace
