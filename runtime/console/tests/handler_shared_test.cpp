// SPDX-License-Identifier: MIT
// What the signal handlers share with the main flow is lock-free on this
// target at run time, even where the compiler promises it only "sometimes".
#include <gtest/gtest.h>

#include "console/internal/signals.h"

namespace console {
namespace {

TEST(HandlerShared, AtomicsAreLockFreeAtRunTime)
{
    const WatchedTerminal terminal;
    const std::atomic<int> counter{0};
    EXPECT_TRUE(terminal.watched.is_lock_free());
    EXPECT_TRUE(counter.is_lock_free());
}

} // namespace
} // namespace console
