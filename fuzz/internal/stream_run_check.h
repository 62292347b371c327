// SPDX-License-Identifier: MIT
// What any run of a program with piped input must show, whatever the input:
// it ended; its exit code is 0, 200 (a run-time error), 255 (input that
// ended while the program still asked, said in one line on standard error)
// or 1 (the transcript could not be written, said in one line on standard
// error); and standard
// output holds whole rows of valid UTF-8, each at most 80 columns wide and
// without control characters, the last one the run-time error report after
// an error.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/pty_session.h"

namespace fuzz {

// What is wrong with the run, or the empty text where nothing is.
std::string FaultOfRun(const testing_support::StreamRun& run, std::string_view programName);

} // namespace fuzz
