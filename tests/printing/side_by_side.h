#pragma once
// Tries of programs run beside each other, step by step.

#include <functional>
#include <vector>

namespace quira::test {

// A try's steps after it has started its programs: each waits for programs and may start
// the next ones.
using Steps = std::vector<std::function<void()>>;

// Tries run `atOnce` at a time, each on a slot of its own: each try's first step, then
// each one's second, so that programs a step starts run beside the other tries' ones.
void sideBySide(int tries, int atOnce, const std::function<Steps(int attempt, int slot)> &attempt);

} // namespace quira::test
