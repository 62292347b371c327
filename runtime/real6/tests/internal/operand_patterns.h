// SPDX-License-Identifier: MIT
// Operands that sit where the arithmetic has its edges, and a seeded source of
// random ones leaning towards the same edges.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "real6/real6.h"

namespace real6::tests {

// significand with its leading 1 (2^39 <= significand < 2^40).
Bytes BytesOf(bool negative, int exponent, std::uint64_t significand);

// Single bits, runs of bits, all-ones and repeating patterns near both ends.
const std::vector<std::uint64_t>& EdgeSignificands();

// Exponents 1, 2, 128, 129, 254, 255 with every edge significand and both
// signs, plus zeros with stray bits in their other bytes.
std::vector<Bytes> EdgeOperands();

// Every exponent from 1 to 255 with every edge significand and both signs.
std::vector<Bytes> OperandsOfEveryExponent();

// Zeros: exponent byte 0 with other bytes that must be ignored.
std::vector<Bytes> ZerosWithStrayBits();

class RandomOperands {
public:
    explicit RandomOperands(std::uint64_t seed) : engine_(seed) {}
    Bytes Next();
    // Often an exponent close to near's, so that both operands meet in a sum.
    Bytes NextNear(const Bytes& near);

private:
    std::uint64_t Below(std::uint64_t bound) { return engine_() % bound; }
    Bytes WithExponent(int exponent);
    std::mt19937_64 engine_;
};

} // namespace real6::tests
