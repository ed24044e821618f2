// Running a table of independent jobs (whole compilations, simulator runs) on a few threads at once.
#pragma once

#include <cstddef>
#include <functional>

namespace kxtest {

// Calls work(0) to work(count - 1) on a few threads at once, for tables of whole compilations that
// would take minutes one after another. The work must report through its own results, not through
// gtest assertions, and must share nothing it writes.
void RunInParallel(size_t count, const std::function<void(size_t)>& work);

} // namespace kxtest
