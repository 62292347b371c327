// SPDX-License-Identifier: MIT
// The command line of the four programs. Without arguments a program runs
// its dialogue; --help and --version print their text on standard output
// and end it; any other argument is refused with one line on standard error.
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
    std::string_view rejected; // for Reject: the first argument not understood
};

inline constexpr int SuccessExitCode = 0;
inline constexpr int OutputFailedExitCode = 1; // the text could not be written
inline constexpr int UsageExitCode = 2;

// The arguments after the program's name. Any argument other than --help
// and --version is rejected, wherever it stands; otherwise the first one
// counts.
ArgumentsRequest ReadArguments(std::span<const char* const> arguments);

// The GNU form: the name and version, then the copyright and licence lines.
std::string VersionText(std::string_view programName);
// Control characters of the argument are shown as \xNN, so that the
// report stays one line.
std::string RejectionLine(std::string_view programName, std::string_view argument);

// Returns only where there are no arguments; otherwise answers them and
// ends the process before the console is touched.
void TakeArguments(int argc, const char* const* argv, const ProgramAbout& program);

} // namespace command_line
