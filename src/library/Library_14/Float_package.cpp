// The floating-point package of the 14-bit library: the request equates that switch its routines on,
// and its include, in page 0 after the common exit when it fits there, otherwise at the top of
// program memory. Its size is read from FL14SC.INC itself with the requests written, so the count
// follows the package as it is.
#include "Compiler.h"
#include "files/File_names.h"
#include "library/Library_14/Library_14.h"
#include "library/Library_writers.h"

namespace lib14 {

namespace {

constexpr std::string_view kPackageFile = "FL14SC.INC";
constexpr uint32_t kPageWords = 2048;

struct FloatRequest {
    std::string_view symbol;
    RequestFlag flag;
    RequestFlag alsoRequests; // a routine the package builds this one on, or nullptr
};

// In the order the requests are tested: a routine requested by an earlier one is still ahead.
constexpr FloatRequest kFloatRequests[] = {
    {"TAEQB@32_REQ", &LibraryRequests::NeedTaeqb32, nullptr},
    {"TAGEB@32_REQ", &LibraryRequests::NeedTageb32, nullptr},
    {"TAGTB@32_REQ", &LibraryRequests::NeedTagtb32, nullptr},
    {"FPS@32_REQ", &LibraryRequests::NeedFpSub, &LibraryRequests::NeedFpAdd},
    {"FPA@32_REQ", &LibraryRequests::NeedFpAdd, nullptr},
    {"FPD@32_REQ", &LibraryRequests::NeedFpDivide, nullptr},
    {"FPM@32_REQ", &LibraryRequests::NeedFpMultiply, nullptr},
    {"INT@3232_REQ", &LibraryRequests::NeedFloatToDword, nullptr},
    {"FLO@0832U_REQ", &LibraryRequests::NeedByteToFloat, &LibraryRequests::NeedDwordToFloat},
    {"FLO@1632U_REQ", &LibraryRequests::NeedWordToFloat, &LibraryRequests::NeedDwordToFloat},
    {"FLO@3232S_REQ", &LibraryRequests::NeedDwordToFloat, nullptr},
};

} // namespace

void WriteFloatRequests(LibraryFile14& f) {
    LibraryRequests& need = f.c.need;
    f.FloatSymbols.clear();
    for (const FloatRequest& request : kFloatRequests) {
        const bool wanted = need.*request.flag;
        f.FloatSymbols.push_back({std::string(request.symbol), wanted});
        if (!wanted) continue;
        WriteLine(f, std::string(request.symbol) + " = 1");
        if (request.alsoRequests) need.*request.alsoRequests = true;
        need.NeedFloatPackage = true;
    }
}

void WriteFloatPackage(LibraryFile14& f) {
    Compiler& c = f.c;
    if (!c.need.NeedFloatPackage) return;
    const auto path = FindFileNoCase(c.paths.IncFolder, kPackageFile);
    std::vector<std::string> lines;
    if (!path || !ReadTextLines(*path, lines)) return InternalError(f, std::string(kPackageFile) + " cannot be read from the INC folder");
    const IncludeFacts facts = libtext::ReadIncludeFacts(Core::Bits14, lines, f.FloatSymbols);
    if (!facts.error.empty()) InternalError(f, std::string(kPackageFile) + ": " + facts.error);
    for (const std::string& target : facts.outsideTargets)
        InternalError(f, std::string(kPackageFile) + " jumps to " + target + ", which it does not define");
    uint32_t& memory = c.device.ProgramMemorySize;
    if (memory <= kPageWords || f.LibraryWordCount + facts.size <= kPageWords) {
        f.LibraryWordCount += facts.size;
        WriteLine(f, IncludeLine(c, kPackageFile));
        return;
    }
    // The package calls and jumps only within itself, and the callers' F@Call sets the page bits.
    c.drv.FloatPackageHigh = true;
    memory -= kHighFloatPackageWords;
    WriteLine(f, "org@thispoint = $");
    WriteLine(f, "\torg " + std::to_string(memory));
    WriteLine(f, IncludeLine(c, kPackageFile));
    WriteLine(f, "\torg org@thispoint");
}

} // namespace lib14
