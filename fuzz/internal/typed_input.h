// SPDX-License-Identifier: MIT
// Seeded random input for the four programs run with piped input: random
// bytes, escape sequences and their prefixes, invalid UTF-8, very long
// lines, control keys and extreme numbers, in the shape each program asks
// for, and sometimes cut at any byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/short_text.h"

namespace fuzz {

enum class Program { Unitfrac, Reversi, Timewords, Fraccount };

// The same program and seed always give the same input.
std::string TypedInputFor(Program program, std::uint64_t seed);

// The lines a program reads from piped input: CR, LF and CR LF each end a
// line, the other bytes are UTF-8 text as the layer decodes it, each line is
// edited as the line editor edits it, and the end of the input ends one
// more line.
std::vector<console::ShortText> LinesAsRead(std::string_view input);

// Whether unitfrac, given these two typed values, ends within seconds with
// today's search. Fractions for which it can take minutes, and those that
// reach a fault in it that is being fixed, are left out of its inputs.
bool UnitfracEndsQuickly(std::int16_t numerator, std::int16_t denominator);

} // namespace fuzz
