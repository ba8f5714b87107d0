#pragma once
#include <functional>
#include <vector>

namespace orbix::mediagen {

// Runs independent tasks on `threads` workers; rethrows the first failure afterwards.
// Every task writes its own outputs, so the result does not depend on the order.
void RunParallel(const std::vector<std::function<void()>>& tasks, unsigned threads);

} // namespace orbix::mediagen
