// SPDX-License-Identifier: MIT
// A hook that remembers the last run-time error instead of ending the test.
#pragma once

#include <gtest/gtest.h>

#include "real6/real6.h"

namespace real6::tests {

struct RecordedError {
    int count = 0;
    std::uint8_t number = 0;
    std::source_location place;
};

inline RecordedError lastError;

inline void RecordError(std::uint8_t errorNumber, std::source_location place)
{
    ++lastError.count;
    lastError.number = errorNumber;
    lastError.place = place;
}

// Installs the recorder for one scope and puts back whatever hook was there.
class ErrorRecording {
public:
    ErrorRecording() : previous_(SetRealErrorHook(RecordError)) { lastError = RecordedError{}; }
    ~ErrorRecording() { SetRealErrorHook(previous_); }
    ErrorRecording(const ErrorRecording&) = delete;
    ErrorRecording& operator=(const ErrorRecording&) = delete;

private:
    RealErrorHook previous_;
};

class WithErrorRecording : public ::testing::Test {
    ErrorRecording recording_;
};

} // namespace real6::tests
