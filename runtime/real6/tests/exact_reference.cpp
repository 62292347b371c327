// SPDX-License-Identifier: MIT
// The exact model of Real6: values as long double, rounding by the written rules.
#include "real6/tests/internal/exact_reference.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "real6/tests/internal/hex_bytes.h"

namespace real6::reference {
namespace {

// Works out the expected result of each operation with plain arithmetic, apart from the bit
// patterns the library relies on. FieldsOf decodes six bytes and ValueOf turns them into a long
// double that holds them exactly. Results that need no rounding go straight to Encode; inexact
// sums and quotients pass through Rounded, which settles underflow and overflow first. Errors are
// returned in the outcome and do not go through the hook. The 64-bit significand leaves room for
// the 49-bit sums of Add.
static_assert(std::numeric_limits<long double>::digits >= 64, "the model needs 64-bit long double significands");

__extension__ typedef unsigned __int128 Exact;

struct Fields {
    bool negative = false;
    std::uint64_t significand = 0;  // with the hidden leading 1; 0 for zero
    int exponent = 0;               // 0 for zero
};

constexpr std::uint64_t HiddenOne = 549755813888;  // 2^39

Fields FieldsOf(const Bytes& x)
{
    if (x[0] == 0) return Fields{};
    std::uint64_t fraction = 0;
    std::uint64_t weight = 1;
    for (int i = 1; i <= 5; ++i) {
        // Byte 5 carries the sign in its top bit; the remainder keeps only its seven fraction
        // bits.
        const unsigned byte = i == 5 ? x[5] % 128u : x[static_cast<std::size_t>(i)];
        fraction += byte * weight;
        weight *= 256;
    }
    return Fields{x[5] >= 128, HiddenOne + fraction, x[0]};
}

long double ValueOf(const Fields& f)
{
    const long double magnitude = std::ldexp(static_cast<long double>(f.significand), f.exponent - 168);
    return f.negative ? -magnitude : magnitude;
}

// Writes an exactly representable value back as six bytes.
Outcome Encode(long double value)
{
    Outcome outcome;
    // Zero has no leading 1: further down it would pass the range check as exponent 128, and
    // subtracting HiddenOne would wrap around.
    if (value == 0) return outcome;
    int power = 0;
    // frexp gives a fraction in [1/2, 1). For 1.0 that is 0.5 with power 1, so scaled is 2^39 and
    // the exponent 129.
    const long double scaled = std::ldexp(std::frexp(std::fabs(value), &power), 40);  // 2^39 <= scaled < 2^40
    const int exponent = power + 128;
    // Nothing is rounded here: a value needing more than 40 bits is a mistake in the model and
    // throws instead of being cut quietly.
    if (scaled != std::floor(scaled) || exponent < 1 || exponent > 255)
        throw std::logic_error("the model produced a value that six bytes cannot hold");
    auto fraction = static_cast<std::uint64_t>(scaled) - HiddenOne;
    outcome.bytes[0] = static_cast<std::uint8_t>(exponent);
    for (std::size_t i = 1; i <= 5; ++i) {
        outcome.bytes[i] = static_cast<std::uint8_t>(fraction % 256);
        fraction /= 256;
    }
    if (value < 0) outcome.bytes[5] = static_cast<std::uint8_t>(outcome.bytes[5] + 128);
    return outcome;
}

int BitLength(Exact n)
{
    int length = 0;
    for (; n != 0; n >>= 1) ++length;
    return length;
}

// Addition lets a value vanish when it is too small before rounding; division
// only after rounding.
enum class Underflow { BeforeRounding, AfterRounding };

// Rounds magnitude * 2^scale to 40 bits, to nearest with halves up in
// magnitude. magnitude may be the floor of an exact value with any number of
// extra bits below the rounding one.
Outcome Rounded(bool negative, Exact magnitude, int scale, Underflow underflow)
{
    const int length = BitLength(magnitude);
    // The value lies in [2^(scale + length - 1), 2^(scale + length)); magnitude 1 with scale 0 is
    // 1.0 and gets exponent 129.
    const int unroundedExponent = scale + length + 128;
    // A sum at exponent 0 vanishes here even if rounding would lift it to exponent 1; a quotient
    // goes on to the check after rounding.
    if (underflow == Underflow::BeforeRounding && unroundedExponent <= 0) return Outcome{};
    // Keeps 40 result bits and the rounding bit. Sums shortened by cancellation are shifted up
    // instead, which loses nothing.
    const Exact top41 = length > 41 ? magnitude >> (length - 41) : magnitude << (41 - length);
    // Adding 1 before halving rounds up exactly when the rounding bit is set: 2^40 + 1 becomes
    // 2^39 + 1.
    const auto rounded = static_cast<std::uint64_t>((top41 + 1) / 2);
    const long double value = std::ldexp(static_cast<long double>(rounded), scale + length - 40);
    // The exponent is read again because rounding may have reached 2^40, which belongs one binade
    // up.
    int power = 0;
    std::frexp(value, &power);
    const int exponent = power + 128;
    if (exponent <= 0) return Outcome{};
    if (exponent > 255) return Outcome{Bytes{}, ErrorOverflow};
    return Encode(negative ? -value : value);
}

} // namespace

long double ValueOf(const Bytes& x) { return ValueOf(FieldsOf(x)); }

std::string Describe(const Outcome& outcome)
{
    if (outcome.error != 0) return "error " + std::to_string(outcome.error) + " with " + tests::HexOf(outcome.bytes);
    return tests::HexOf(outcome.bytes);
}

std::string Describe(const IntegerOutcome& outcome)
{
    if (outcome.error != 0) return "error " + std::to_string(outcome.error) + " with " + std::to_string(outcome.value);
    return std::to_string(outcome.value);
}

Outcome FromInt32(std::int32_t n) { return Encode(static_cast<long double>(n)); }

Outcome Add(const Bytes& x, const Bytes& y)
{
    const Fields first = FieldsOf(x);
    const Fields second = FieldsOf(y);
    // Going through Encode also clears leftover bits: a zero operand with a stray sign or fraction
    // comes back as six zero bytes when both are zero.
    if (second.exponent == 0) return Encode(ValueOf(first));
    if (first.exponent == 0) return Encode(ValueOf(second));
    const bool firstIsSmaller = first.exponent <= second.exponent;
    const Fields& smaller = firstIsSmaller ? first : second;
    const Fields& larger = firstIsSmaller ? second : first;
    if (larger.exponent - smaller.exponent > 40) return Encode(ValueOf(larger));

    // The smaller operand keeps its bits down to 8 below the larger one's last bit.
    const int unitPower = larger.exponent - 168 - 8;
    const long double unit = std::ldexp(1.0L, unitPower);
    // trunc cuts toward zero for either sign. An exponent gap of up to 8 loses nothing; a gap of
    // 10 clears the lowest 2 bits.
    const long double cut = std::trunc(ValueOf(smaller) / unit) * unit;
    const long double sum = cut + ValueOf(larger);  // below 2^49 units: exact
    if (sum == 0) return Outcome{};
    // Both parts are multiples of the unit, so this division leaves no remainder and the cast
    // drops nothing.
    const auto units = static_cast<std::uint64_t>(std::fabs(sum) / unit);
    return Rounded(sum < 0, units, unitPower, Underflow::BeforeRounding);
}

Outcome Subtract(const Bytes& x, const Bytes& y)
{
    Bytes negated = y;
    // Flipping the sign of a zero is harmless, since FieldsOf ignores the sign when the exponent
    // is 0.
    negated[5] = static_cast<std::uint8_t>(negated[5] ^ 128u);
    return Add(x, negated);
}

Outcome Divide(const Bytes& x, const Bytes& y)
{
    const Fields dividend = FieldsOf(x);
    const Fields divisor = FieldsOf(y);
    if (divisor.exponent == 0) return Outcome{Bytes{}, ErrorDivisionByZero};
    if (dividend.exponent == 0) return Outcome{};
    constexpr int ExtraBits = 80;
    // The shifted dividend stays below 2^120 and fits in 128 bits. The quotient has 80 or 81 bits,
    // so the lost remainder lies far below the rounding bit and cannot change rounding half up.
    const Exact quotient = (static_cast<Exact>(dividend.significand) << ExtraBits) / divisor.significand;
    return Rounded(dividend.negative != divisor.negative, quotient, dividend.exponent - divisor.exponent - ExtraBits,
                   Underflow::AfterRounding);
}

RealOrder Compare(const Bytes& x, const Bytes& y)
{
    const long double left = ValueOf(x);
    const long double right = ValueOf(y);
    if (left < right) return RealOrder::Less;
    return left == right ? RealOrder::Equal : RealOrder::Greater;
}

// For -0.5 trunc gives a negative zero, which Encode's comparison with 0 turns into plain zero.
Outcome IntPart(const Bytes& x) { return Encode(std::trunc(ValueOf(x))); }

Outcome FracPart(const Bytes& x)
{
    const long double value = ValueOf(x);
    // The fraction keeps the sign of x: -1.5 gives -0.5. The difference is exact because it only
    // removes leading bits.
    return Encode(value - std::trunc(value));
}

IntegerOutcome Round(const Bytes& x)
{
    const long double rounded = std::round(ValueOf(x));  // halves away from zero
    // The range is tested after rounding: 2147483647.5 becomes 2147483648 and fails, while
    // -2147483648.25 becomes -2147483648 and passes.
    if (rounded < -2147483648.0L || rounded > 2147483647.0L) return IntegerOutcome{0, ErrorInvalidOperation};
    return IntegerOutcome{static_cast<std::int32_t>(rounded), 0};
}

} // namespace real6::reference
