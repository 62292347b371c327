// SPDX-License-Identifier: MIT
// The answer to the options, on the standard streams: the console is not
// started, so a terminal is left exactly as it was.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "command_line/command_line.h"

namespace command_line {
namespace {

[[noreturn]] void PrintAndExit(std::string_view text, std::string_view programName)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written) std::exit(SuccessExitCode);
    const int error = errno;
    // A reader that has gone (under an ignored SIGPIPE, which would have
    // ended the process at the write) is no fault to tell, as for a filter.
    if (error == EPIPE) std::exit(OutputFailedExitCode);
    std::fprintf(stderr, "%.*s: cannot write to standard output: %s\n", static_cast<int>(programName.size()),
                 programName.data(), std::strerror(error));
    std::exit(OutputFailedExitCode);
}

} // namespace

void TakeArguments(int argc, const char* const* argv, const ProgramAbout& program)
{
    // An empty argument vector is possible (execve with none): no arguments.
    const std::span<const char* const> arguments =
        argc > 1 ? std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
                 : std::span<const char* const>();
    const ArgumentsRequest request = ReadArguments(arguments);
    switch (request.request) {
    case Request::RunDialogue: return;
    case Request::ShowHelp: PrintAndExit(program.help, program.name);
    case Request::ShowVersion: PrintAndExit(VersionText(program.name), program.name);
    case Request::Reject: {
        const std::string lines = RejectionLines(program.name, request.refusal);
        std::fputs(lines.c_str(), stderr);
        std::exit(UsageExitCode);
    }
    }
}

} // namespace command_line
