// Exact fractions in 128 bits and the modular arithmetic that the searches
// use to reason prime by prime.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "unitfrac/unit_pair_search.h"

namespace unitfrac {

// a/b in lowest terms, b > 0.
struct Ratio {
    WideInt numerator = 0;
    WideInt denominator = 1;
};

WideInt GreatestCommonDivisor(WideInt x, WideInt y);

// a/b in lowest terms; nothing for b <= 0.
std::optional<Ratio> Reduced(WideInt a, WideInt b);

// r - 1/d in lowest terms; nothing where a product leaves 128 bits.
std::optional<Ratio> LessUnit(const Ratio& r, std::int64_t d);

// gcd(b, d) for b >= 0 and 1 <= d < 2^31, in 64-bit steps.
std::int32_t CommonFactor(WideInt b, std::int32_t d);

// Whether r - 1/d, for an r whose denominator in lowest terms is b, has a
// denominator above `most`: with g = gcd(b, d) it is at least b d / g^2.
bool LeavesDenominatorAbove(WideInt b, std::int32_t d, WideInt most);

// Divides q out of n as often as it goes; how often.
int TakeOut(WideInt& n, std::int64_t q);

// Whether (low, high] holds a multiple of q^f.
bool HasMultipleOfPower(std::int64_t q, int f, std::int64_t low, std::int64_t high);

// Whether n <= base^exponent, for base >= 2.
bool AtMostPower(WideInt n, std::int64_t base, int exponent);

// x mod m in 0..m-1, for m >= 1.
std::int64_t Mod(WideInt x, std::int64_t m);
std::int64_t MulMod(std::int64_t x, std::int64_t y, std::int64_t m);

// Appends to `primes` the primes of 1 <= n < 2^31 not yet in it.
void AddPrimeFactors(std::int64_t n, std::vector<std::int32_t>& primes);

// The same, but false, with the list left incomplete, where n has a prime
// factor above `largest` that is not in the list yet.
bool AddPrimeFactorsUpTo(std::int64_t n, std::int64_t largest, std::vector<std::int32_t>& primes);

// y with x y = 1 (mod m), for x coprime to m; 0 for m = 1.
std::int64_t InverseModulo(std::int64_t x, std::int64_t m);

} // namespace unitfrac
