// SPDX-License-Identifier: MIT
// Comparing a terminal's modes, to see that a program gave them back.
#pragma once

#include <algorithm>
#include <termios.h>

namespace testing_support {

inline bool SameModes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

} // namespace testing_support
