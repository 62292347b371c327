// The pairs from the divisors d <= last of b, each with its few e.
#include "unitfrac/pair_from_divisors.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "unitfrac/prime_arithmetic.h"

namespace unitfrac {
namespace {

struct PrimePowerOfB {
    std::uint64_t prime;
    int exponent;
    std::uint64_t inverse; // of an odd prime, modulo 2^64: t / p = t * inverse for p | t
};

// Room for the distinct primes of a number below 2^62.
constexpr std::size_t MostPrimes = 16;

// y with p y = 1 modulo 2^64, for odd p (Newton's step doubles the bits
// that are right; p itself is right in 3).
std::uint64_t InverseModuloWord(std::uint64_t p)
{
    std::uint64_t y = p;
    for (int i = 0; i < 5; ++i) y *= 2 - p * y;
    return y;
}

class PairsFromDivisors {
public:
    PairsFromDivisors(std::uint64_t a, std::uint64_t b, std::span<const PrimePowerOfB> powers, std::int32_t first,
                      std::int32_t last, std::vector<std::int32_t>& choices)
        : a_(a), b_(b), powers_(powers), first_(first), last_(last), choices_(choices)
    {
    }

    // d grows one prime at a time, t = b / d with it; `whole` is the part of
    // d made of the primes that d takes whole, the only ones s may hold.
    void Divisors(std::size_t index, std::uint64_t d, std::uint64_t t, std::uint64_t whole)
    {
        if (index == powers_.size()) {
            Visit(d, t, whole);
            return;
        }
        const PrimePowerOfB& power = powers_[index];
        std::uint64_t taken = 1;
        for (int i = 0;; ++i) {
            Divisors(index + 1, d * taken, t, i == power.exponent ? whole * taken : whole);
            if (i == power.exponent || taken > static_cast<std::uint64_t>(last_) / d / power.prime) return;
            taken *= power.prime;
            t = power.prime == 2 ? t >> 1 : t * power.inverse;
        }
    }

private:
    // s = e a - t in [1, whole] and below t, v = e d in [first, last]. Most
    // d leave no such e: t mod a, from a quotient in doubles put right by
    // one step, decides that without a division.
    void Visit(std::uint64_t d, std::uint64_t t, std::uint64_t whole)
    {
        auto quotient = static_cast<std::uint64_t>(static_cast<double>(t) / static_cast<double>(a_));
        auto rest = static_cast<std::int64_t>(t - quotient * a_);
        while (rest < 0) {
            rest += static_cast<std::int64_t>(a_);
            --quotient;
        }
        while (rest >= static_cast<std::int64_t>(a_)) {
            rest -= static_cast<std::int64_t>(a_);
            ++quotient;
        }
        if (static_cast<std::uint64_t>(rest) + whole < a_) return;
        const auto dd = static_cast<std::int64_t>(d);
        const std::int64_t lowest =
            std::max<std::int64_t>((first_ + dd - 1) / dd, static_cast<std::int64_t>(quotient) + 1);
        std::int64_t highest = std::min<std::int64_t>(last_ / dd, static_cast<std::int64_t>((t + whole) / a_));
        highest = std::min<std::int64_t>(highest, static_cast<std::int64_t>((WideInt{2} * t - 1) / a_));
        for (std::int64_t e = lowest; e <= highest; ++e) {
            const auto s = static_cast<std::uint64_t>(WideInt{e} * a_ - t);
            if (whole % s == 0) choices_.push_back(static_cast<std::int32_t>(e * dd));
        }
    }

    std::uint64_t a_;
    std::uint64_t b_;
    std::span<const PrimePowerOfB> powers_;
    std::int32_t first_;
    std::int32_t last_;
    std::vector<std::int32_t>& choices_;
};

} // namespace

bool FindPairsFromDivisors(WideInt a, WideInt b, std::span<const std::int32_t> primes, std::int32_t first,
                           std::int32_t last, std::vector<std::int32_t>& choices)
{
    const WideInt common = GreatestCommonDivisor(a, b);
    a /= common;
    b /= common;
    if (b >= WideInt{1} << 62 || a >= WideInt{1} << 62) return false;
    std::array<PrimePowerOfB, MostPrimes> powers{};
    std::size_t count = 0;
    WideInt rest = b;
    for (const std::int32_t p : primes) {
        const int exponent = TakeOut(rest, p);
        if (exponent == 0) continue;
        if (count == powers.size()) return false;
        const auto prime = static_cast<std::uint64_t>(p);
        powers[count++] = {prime, exponent, prime == 2 ? 0 : InverseModuloWord(prime)};
    }
    if (rest != 1) return false;
    choices.clear();
    PairsFromDivisors(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b),
                      std::span<const PrimePowerOfB>(powers.data(), count), first, last, choices)
        .Divisors(0, 1, static_cast<std::uint64_t>(b), 1);
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    return true;
}

} // namespace unitfrac
