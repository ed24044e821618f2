// The RAM clearing loop of CLEAR: W bytes from the address in FSR. W is the counter, since every
// RAM byte, the work variables included, is being cleared. cl@rh sets the indirect bank bit for
// banks 2 and 3; the common exit clears it again.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

constexpr std::string_view kClear = R"(cl@rh bsf {STATUS},7
cl@r clrf {INDF}
	incf {FSR},f
	addlw 255
	btfss {STATUS},2
	goto $ - 4
	goto i@nt)";

void WriteClear(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kClear);
}

constexpr RoutineBlock kClearBlocks[] = {
    {"cl@r", &LibraryRequests::NeedClR, WriteClear},
};

} // namespace

std::span<const RoutineBlock> ClearBlocks() { return kClearBlocks; }

} // namespace lib14
