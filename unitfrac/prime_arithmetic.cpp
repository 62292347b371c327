// Greatest common divisors, reduction and arithmetic modulo a prime power in 128 bits.
#include "unitfrac/prime_arithmetic.h"

#include <cstddef>
#include <limits>
#include <numeric>

namespace unitfrac {
namespace {

constexpr WideInt LargestNarrow = std::numeric_limits<std::uint64_t>::max();

} // namespace

WideInt GreatestCommonDivisor(WideInt x, WideInt y)
{
    if (x < 0) x = -x;
    if (y < 0) y = -y;
    while (y != 0) {
        // 128-bit division is slow; most operands shrink to 64 bits soon.
        if (x <= LargestNarrow && y <= LargestNarrow)
            return static_cast<WideInt>(std::gcd(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y)));
        const WideInt r = x % y;
        x = y;
        y = r;
    }
    return x;
}

std::optional<Ratio> Reduced(WideInt a, WideInt b)
{
    if (b <= 0) return std::nullopt;
    if (a == 0) return Ratio{0, 1};
    const WideInt g = GreatestCommonDivisor(a, b);
    return Ratio{a / g, b / g};
}

std::optional<Ratio> LessUnit(const Ratio& r, std::int64_t d)
{
    WideInt scaled, denominator;
    if (__builtin_mul_overflow(r.numerator, WideInt{d}, &scaled) ||
        __builtin_mul_overflow(r.denominator, WideInt{d}, &denominator))
        return std::nullopt;
    return Reduced(scaled - r.denominator, denominator);
}

std::int32_t CommonFactor(WideInt b, std::int32_t d)
{
    // b mod d a 32-bit digit at a time: each step's dividend fits in 64 bits.
    __extension__ const auto wide = static_cast<unsigned __int128>(b);
    const auto divisor = static_cast<std::uint64_t>(d);
    if (wide >> 64 == 0)
        return static_cast<std::int32_t>(std::gcd(static_cast<std::uint64_t>(wide) % divisor, divisor));
    std::uint64_t r = static_cast<std::uint64_t>(wide >> 64) % divisor;
    r = ((r << 32) | (static_cast<std::uint64_t>(wide) >> 32)) % divisor;
    r = ((r << 32) | (static_cast<std::uint64_t>(wide) & 0xffffffffU)) % divisor;
    return static_cast<std::int32_t>(std::gcd(r, divisor));
}

bool LeavesDenominatorAbove(WideInt b, std::int32_t d, WideInt most)
{
    // b = g b', d = g d': r - 1/d = (a d' - b') / (g b' d'), and a d' - b'
    // is prime to b' d'.
    const std::int32_t g = CommonFactor(b, d);
    return b / g > most / (d / g);
}

int TakeOut(WideInt& n, std::int64_t q)
{
    int times = 0;
    if (n > 0 && n <= LargestNarrow && q > 0) {
        auto narrow = static_cast<std::uint64_t>(n);
        const auto divisor = static_cast<std::uint64_t>(q);
        while (narrow % divisor == 0) {
            narrow /= divisor;
            ++times;
        }
        n = static_cast<WideInt>(narrow);
        return times;
    }
    while (n % q == 0) {
        n /= q;
        ++times;
    }
    return times;
}

bool HasMultipleOfPower(std::int64_t q, int f, std::int64_t low, std::int64_t high)
{
    std::int64_t power = 1;
    for (int i = 0; i < f; ++i) {
        if (power > high / q) return false;
        power *= q;
    }
    return high / power > low / power;
}

bool AtMostPower(WideInt n, std::int64_t base, int exponent)
{
    WideInt power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= base;
        if (power >= n) return true;
    }
    return power >= n;
}

std::int64_t Mod(WideInt x, std::int64_t m)
{
    const auto r = static_cast<std::int64_t>(x % m);
    return r < 0 ? r + m : r;
}

std::int64_t MulMod(std::int64_t x, std::int64_t y, std::int64_t m)
{
    return static_cast<std::int64_t>(WideInt{x} * y % m);
}

namespace {

// Every prime whose square is below 2^31.
const std::vector<std::uint32_t>& SmallPrimes()
{
    static const std::vector<std::uint32_t> primes = [] {
        constexpr std::uint32_t Largest = 46341;
        std::vector<bool> composite(Largest + 1);
        std::vector<std::uint32_t> found;
        for (std::uint32_t p = 2; p <= Largest; ++p) {
            if (composite[p]) continue;
            found.push_back(p);
            for (std::uint32_t m = p * 2; m <= Largest; m += p) composite[m] = true;
        }
        return found;
    }();
    return primes;
}

} // namespace

bool AddPrimeFactorsUpTo(std::int64_t n, std::int64_t largest, std::vector<std::int32_t>& primes)
{
    // The listed primes first: what is left of n is then mostly small.
    for (const std::int32_t p : primes)
        while (n % p == 0) n /= p;
    if (n <= LargestFactored) {
        std::int32_t buffer[6];
        for (const std::int32_t p : DistinctPrimeFactors(static_cast<std::int32_t>(n), buffer)) {
            if (p > largest) return false;
            primes.push_back(p);
        }
        return true;
    }
    auto rest = static_cast<std::uint32_t>(n);
    for (const std::uint32_t p : SmallPrimes()) {
        if (p * p > rest) break;
        // Every prime factor left is at least p.
        if (p > largest) return false;
        if (rest % p != 0) continue;
        primes.push_back(static_cast<std::int32_t>(p));
        while (rest % p == 0) rest /= p;
    }
    // What is left is 1 or a prime.
    if (rest == 1) return true;
    if (rest > largest) return false;
    primes.push_back(static_cast<std::int32_t>(rest));
    return true;
}

void AddPrimeFactors(std::int64_t n, std::vector<std::int32_t>& primes)
{
    // No prime of n lies above its own size.
    AddPrimeFactorsUpTo(n, n, primes);
}

std::int64_t InverseModulo(std::int64_t x, std::int64_t m)
{
    // Extended Euclid on (x, m), keeping only the coefficient of x.
    std::int64_t r0 = m, r1 = x % m, s0 = 0, s1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        const std::int64_t r = r0 - q * r1;
        r0 = r1;
        r1 = r;
        const std::int64_t s = s0 - q * s1;
        s0 = s1;
        s1 = s;
    }
    return m == 1 ? 0 : Mod(s0, m);
}

} // namespace unitfrac
