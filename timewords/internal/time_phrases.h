// SPDX-License-Identifier: MIT
// The time of day in English words: Twenty minutes past three, Half past
// six, Quarter to one, seven o'clock.
#pragma once

#include <cstdint>

#include "console/short_text.h"

namespace timewords {

// An hour from 1 to 12 and a minute from 0 to 59.
bool IsAcceptableTime(std::uint8_t hours, std::uint8_t minutes);

// The line for an acceptable time, without its line end.
console::ShortText TimeInWords(std::uint8_t hours, std::uint8_t minutes);

} // namespace timewords
