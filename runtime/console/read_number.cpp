// ReadNumber: how every program takes a typed number.
#include "console/console.h"

namespace console {
namespace {

constexpr std::uint8_t LongestNumberLine = 255;

} // namespace

std::int32_t ReadNumber() { return TextToInteger(ReadLineText(LongestNumberLine)).value; }

std::int32_t ReadNumber(const ShortText& prompt)
{
    WriteText(prompt, 0);
    return ReadNumber();
}

} // namespace console
