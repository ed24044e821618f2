/*
 * Spreads numbered jobs over two to six threads and returns once all have finished.
 */
#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kxtest {

void RunInParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 6u);
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic increment hands each index to one thread only.
            for (size_t i; (i = next++) < count;) work(i);
        });
    for (auto& thread : pool) thread.join();
}

} // namespace kxtest
