// SPDX-License-Identifier: MIT
// ReadNumber: how every program takes a typed number.
#include "console/console.h"

namespace console {

std::int32_t ReadNumber() { return TextToInteger(ReadLineText(WholeLine)).value; }

std::int32_t ReadNumber(const ShortText& prompt)
{
    WriteText(prompt, 0);
    return ReadNumber();
}

} // namespace console
