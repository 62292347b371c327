// SPDX-License-Identifier: MIT
// The exact model of Real6: values as integers, rounding by the written rules.
#include "real6/tests/internal/exact_reference.h"

#include <bit>

#include "real6/tests/internal/hex_bytes.h"

namespace real6::reference {
namespace {

// A value of six bytes: (-1)^negative significand 2^(exponent - 168).
struct Fields {
    bool negative = false;
    std::uint64_t significand = 0;  // with the hidden leading 1; 0 for zero
    int exponent = 0;               // 0 for zero
};

constexpr int SignificandBits = 40;
constexpr std::uint64_t HiddenOne = std::uint64_t{1} << (SignificandBits - 1);

// The exponent of a value whose significand, read as an integer, is its
// whole part (168 = 128 + 40).
constexpr int IntegerExponent = 128 + SignificandBits;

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

// Writes a value back as six bytes; zero is six zero bytes, whatever its sign.
Outcome Encode(const Fields& f)
{
    Outcome outcome;
    if (f.exponent == 0) return outcome;
    auto fraction = f.significand - HiddenOne;
    outcome.bytes[0] = static_cast<std::uint8_t>(f.exponent);
    for (std::size_t i = 1; i <= 5; ++i) {
        outcome.bytes[i] = static_cast<std::uint8_t>(fraction % 256);
        fraction /= 256;
    }
    if (f.negative) outcome.bytes[5] = static_cast<std::uint8_t>(outcome.bytes[5] + 128);
    return outcome;
}

int BitLength(std::uint64_t n) { return static_cast<int>(std::bit_width(n)); }

// Addition lets a value vanish when it is too small before rounding; division
// only after rounding.
enum class Underflow { BeforeRounding, AfterRounding };

// Rounds magnitude * 2^scale to 40 bits, to nearest with halves up in
// magnitude. magnitude may be the floor of an exact value with any number of
// extra bits below the rounding one; it is below 2^63.
Outcome Rounded(bool negative, std::uint64_t magnitude, int scale, Underflow underflow)
{
    const int length = BitLength(magnitude);
    const int unroundedExponent = scale + length + 128;
    if (underflow == Underflow::BeforeRounding && unroundedExponent <= 0) return Outcome{};
    const std::uint64_t top41 = length > 41 ? magnitude >> (length - 41) : magnitude << (41 - length);
    std::uint64_t significand = (top41 + 1) / 2;
    int exponent = unroundedExponent;
    if (significand == HiddenOne << 1) {  // rounded up to the next power of two
        significand = HiddenOne;
        ++exponent;
    }
    if (exponent <= 0) return Outcome{};
    if (exponent > 255) return Outcome{Bytes{}, ErrorOverflow};
    return Encode(Fields{negative, significand, exponent});
}

} // namespace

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

Outcome FromInt32(std::int32_t n)
{
    if (n == 0) return Outcome{};
    const std::uint64_t magnitude =
        n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const int length = BitLength(magnitude);
    return Encode(Fields{n < 0, magnitude << (SignificandBits - length), length + 128});
}

Outcome Add(const Bytes& x, const Bytes& y)
{
    const Fields first = FieldsOf(x);
    const Fields second = FieldsOf(y);
    if (second.exponent == 0) return Encode(first);
    if (first.exponent == 0) return Encode(second);
    const bool firstIsSmaller = first.exponent <= second.exponent;
    const Fields& smaller = firstIsSmaller ? first : second;
    const Fields& larger = firstIsSmaller ? second : first;
    const int gap = larger.exponent - smaller.exponent;
    if (gap > 40) return Encode(larger);

    // The smaller operand keeps its bits down to 8 below the larger one's
    // last bit, cut towards zero; both are counted in units of that bit.
    const int unitPower = larger.exponent - IntegerExponent - 8;
    const std::uint64_t cut = gap <= 8 ? smaller.significand << (8 - gap) : smaller.significand >> (gap - 8);
    const auto signedUnits = [](bool negative, std::uint64_t units) {
        return negative ? -static_cast<std::int64_t>(units) : static_cast<std::int64_t>(units);
    };
    // Both below 2^48 units: the sum is exact.
    const std::int64_t sum = signedUnits(smaller.negative, cut) + signedUnits(larger.negative, larger.significand << 8);
    if (sum == 0) return Outcome{};
    const auto units = sum < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(sum) : static_cast<std::uint64_t>(sum);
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
    // The floor of dividend 2^48 / divisor, 48 or 49 bits, by long division in
    // two steps of 24 bits, each of which stays within 64 bits.
    constexpr int Step = 24;
    const std::uint64_t high = dividend.significand << Step;
    const std::uint64_t low = (high % divisor.significand) << Step;
    const std::uint64_t quotient = ((high / divisor.significand) << Step) | (low / divisor.significand);
    return Rounded(dividend.negative != divisor.negative, quotient, dividend.exponent - divisor.exponent - 2 * Step,
                   Underflow::AfterRounding);
}

RealOrder Compare(const Bytes& x, const Bytes& y)
{
    const Fields left = FieldsOf(x);
    const Fields right = FieldsOf(y);
    const auto signOf = [](const Fields& f) { return f.exponent == 0 ? 0 : f.negative ? -1 : 1; };
    const int leftSign = signOf(left);
    const int rightSign = signOf(right);
    if (leftSign != rightSign) return leftSign < rightSign ? RealOrder::Less : RealOrder::Greater;
    if (left.exponent == right.exponent && left.significand == right.significand) return RealOrder::Equal;
    const bool leftLargerInMagnitude =
        left.exponent != right.exponent ? left.exponent > right.exponent : left.significand > right.significand;
    return leftLargerInMagnitude == (leftSign > 0) ? RealOrder::Greater : RealOrder::Less;
}

Outcome IntPart(const Bytes& x)
{
    const Fields f = FieldsOf(x);
    const int fractionBits = IntegerExponent - f.exponent;
    if (f.exponent == 0 || fractionBits >= SignificandBits) return Outcome{};  // below 1 in magnitude
    if (fractionBits <= 0) return Encode(f);
    const std::uint64_t whole = f.significand & ~((std::uint64_t{1} << fractionBits) - 1);
    return Encode(Fields{f.negative, whole, f.exponent});
}

Outcome FracPart(const Bytes& x)
{
    const Fields f = FieldsOf(x);
    const int fractionBits = IntegerExponent - f.exponent;
    if (f.exponent == 0 || fractionBits <= 0) return Outcome{};  // a whole number
    if (fractionBits >= SignificandBits) return Encode(f);
    const std::uint64_t fraction = f.significand & ((std::uint64_t{1} << fractionBits) - 1);
    if (fraction == 0) return Outcome{};
    const int shift = SignificandBits - BitLength(fraction);
    return Encode(Fields{f.negative, fraction << shift, f.exponent - shift});
}

IntegerOutcome Round(const Bytes& x)
{
    const Fields f = FieldsOf(x);
    const int fractionBits = IntegerExponent - f.exponent;
    if (f.exponent == 0 || fractionBits > SignificandBits) return IntegerOutcome{};  // below a half in magnitude
    if (fractionBits <= 0) return IntegerOutcome{0, ErrorInvalidOperation};         // 2^39 or more
    // Halves away from zero.
    const std::uint64_t magnitude = (f.significand + (std::uint64_t{1} << (fractionBits - 1))) >> fractionBits;
    if (magnitude > (f.negative ? 2147483648U : 2147483647U)) return IntegerOutcome{0, ErrorInvalidOperation};
    const auto value = static_cast<std::int64_t>(magnitude);
    return IntegerOutcome{static_cast<std::int32_t>(f.negative ? -value : value), 0};
}

} // namespace real6::reference
