// The timewords program: asks for an hour and a minute until the pair is
// acceptable and writes the time in words.
#pragma once

namespace timewords {

[[noreturn]] void RunTimeWords();

} // namespace timewords
