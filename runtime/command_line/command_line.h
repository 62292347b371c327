// SPDX-License-Identifier: MIT
// The command line of the four programs, read as GNU programs read theirs
// (getopt_long): without arguments a program runs its dialogue; --help (-h)
// and --version (-V), or any unambiguous prefix of them, print their text on
// standard output and end it; -- ends the options, and anything else is
// refused on standard error with a pointer to --help.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace command_line {

struct ProgramAbout {
    std::string_view name; // as the user types it
    std::string_view help; // the whole text of --help, ending with a line end
};

enum class Request { RunDialogue, ShowHelp, ShowVersion, Reject };

struct ArgumentsRequest {
    Request request;
    std::string refusal; // for Reject: what was wrong, as getopt_long's own messages word it
};

inline constexpr int SuccessExitCode = 0;
inline constexpr int OutputFailedExitCode = 1; // the text could not be written
inline constexpr int UsageExitCode = 2;

// The arguments after the program's name, in order until the first option
// that answers (--help or --version) or the first that is refused; operands
// (words, and all after --) are refused once the options are read.
ArgumentsRequest ReadArguments(std::span<const char* const> arguments);

// The GNU form: the name, the package and the version, then the copyright
// and licence lines.
std::string VersionText(std::string_view programName);
// "<program>: <refusal>", then the line that points to --help. Control
// characters of an argument in the refusal are shown as \xNN, so that it
// stays one line.
std::string RejectionLines(std::string_view programName, std::string_view refusal);

// Returns only where there are no arguments; otherwise answers them and
// ends the process before the console is touched.
void TakeArguments(int argc, const char* const* argv, const ProgramAbout& program);

} // namespace command_line
