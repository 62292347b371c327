// SPDX-License-Identifier: MIT
// What the arguments ask for, read by the C library's getopt_long as every
// GNU program reads its own, and the lines that answer them.
#include <cstdio>
#include <getopt.h>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/project_version.h"

namespace command_line {
namespace {

// As GNU programs word them, for the MIT licence of LICENSE.
constexpr std::string_view LicenceLines = "License MIT: <https://spdx.org/licenses/MIT.html>\n"
                                          "This is free software: you are free to change and redistribute it.\n"
                                          "There is NO WARRANTY, to the extent permitted by law.\n";

constexpr const char* ShortOptions = "hV";
constexpr option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'}, {"version", no_argument, nullptr, 'V'}, {nullptr, 0, nullptr, 0}};

// Control characters are shown as \xNN, so that the report stays one line.
std::string Shown(std::string_view argument)
{
    std::string shown;
    for (const char c : argument) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned{code});
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

// What getopt_long refused in `argument`, in its own words; optopt is the
// short option it stopped at, or the long option that took a value.
std::string Refusal(std::string_view argument, int refusedOption)
{
    if (!argument.starts_with("--")) {
        const char refused = static_cast<char>(refusedOption);
        return "invalid option -- '" + Shown(std::string_view(&refused, 1)) + "'";
    }
    if (refusedOption != 0) {
        for (const option& known : LongOptions)
            if (known.val == refusedOption)
                return std::string("option '--") + known.name + "' doesn't allow an argument";
    }
    return "unrecognized option '" + Shown(argument) + "'";
}

} // namespace

ArgumentsRequest ReadArguments(std::span<const char* const> arguments)
{
    // getopt_long wants argv[0] and may reorder the pointers, never the texts.
    std::vector<char*> argv{const_cast<char*>("")};
    for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size() - 1);

    optind = 0; // a fresh scan, whatever an earlier one left
    opterr = 0; // the refusal is worded here, with the program's own name
    const int found = getopt_long(argc, argv.data(), ShortOptions, LongOptions, nullptr);
    // Where the scan stopped: past the option it took or refused, or at the first operand.
    const auto stop = static_cast<std::size_t>(optind);
    switch (found) {
    case 'h': return {Request::ShowHelp, {}};
    case 'V': return {Request::ShowVersion, {}};
    case -1:
        if (stop < arguments.size() + 1) return {Request::Reject, "extra operand '" + Shown(argv[stop]) + "'"};
        return {Request::RunDialogue, {}};
    default: return {Request::Reject, Refusal(argv[stop - 1], optopt)};
    }
}

std::string VersionText(std::string_view programName)
{
    std::string text(programName);
    text += " (";
    text += ProjectName;
    text += ") ";
    text += ProjectVersion;
    text += "\nCopyright (C) ";
    text += ProjectCopyright;
    text += "\n";
    text += LicenceLines;
    return text;
}

std::string RejectionLines(std::string_view programName, std::string_view refusal)
{
    std::string lines(programName);
    lines += ": ";
    lines += refusal;
    lines += "\nTry '";
    lines += programName;
    lines += " --help' for more information.\n";
    return lines;
}

} // namespace command_line
