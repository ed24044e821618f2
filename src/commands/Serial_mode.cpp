#include "commands/Serial_mode.h"

#include <cmath>
#include <string>

#include "Compiler.h"
#include "expr/Constant_operand.h"
#include "frontend/Messages.h"

namespace {

// The floors where they are above 0, measured on the library's loops: 25 instruction cycles a bit
// besides the wait on the 14-bit core both ways, 23 sending and 25 receiving on the 16-bit core, and
// a wait of at least 24 microseconds at 4 MHz and 12 at 8 MHz.
struct ModeFloor {
    Core core;
    int xtalMHz;
    uint32_t send, receive;
};

constexpr ModeFloor kModeFloors[] = {
    {Core::Bits14, 4, 29, 29},
    {Core::Bits14, 8, 5, 5},
    {Core::Bits18, 4, 27, 29},
    {Core::Bits18, 8, 4, 5},
};

constexpr uint32_t kBitTimeField = 8191;

} // namespace

uint32_t SerialModeFloor(const Compiler& c, SerialWay way) {
    for (const ModeFloor& floor : kModeFloors)
        if (floor.core == c.device.core && floor.xtalMHz == c.XtalMHz) return way == SerialWay::Send ? floor.send : floor.receive;
    return 0;
}

bool RefuseSerialModeTooFast(Compiler& c, SerialWay way) {
    const uint32_t floor = SerialModeFloor(c, way);
    if (floor == 0) return false;
    const std::optional<double> mode = PeekConstantValue(c);
    if (!mode) return false;
    const auto field = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(*mode))) & kBitTimeField;
    if (field >= floor) return false;
    ReportError(c, 1, "Mode " + std::to_string(field) + " is too fast for " + c.cur.StatementWord + " with a " + std::to_string(c.XtalMHz) +
                          "MHz crystal: at most " + std::to_string(1000000 / (floor + 20)) + " baud (mode " + std::to_string(floor) + ")");
    return true;
}
