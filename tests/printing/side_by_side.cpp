/*
 * Runs tries in batches of at most `atOnce`, taking the number of step rounds from a batch's first
 * try, so the tries of a batch must return equally many steps.
 */
#include "tests/printing/side_by_side.h"

namespace quira::test {

void sideBySide(int tries, int atOnce, const std::function<Steps(int attempt, int slot)> &attempt)
{
    for (int first = 0; first < tries; first += atOnce) {
        std::vector<Steps> started;
        for (int slot = 0; slot < atOnce && first + slot < tries; ++slot)
            started.push_back(attempt(first + slot, slot));
        for (std::size_t step = 0; step < started.front().size(); ++step)
            for (const Steps &steps : started)
                steps[step]();
    }
}

} // namespace quira::test
