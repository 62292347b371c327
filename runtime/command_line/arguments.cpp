// SPDX-License-Identifier: MIT
// What the arguments ask for, and the lines that answer them.
#include <cstdio>

#include "command_line/command_line.h"
#include "command_line/project_version.h"

namespace command_line {
namespace {

// As GNU programs word them, for the MIT licence of LICENSE.
constexpr std::string_view LicenceLines = "License MIT: <https://spdx.org/licenses/MIT.html>\n"
                                          "This is free software: you are free to change and redistribute it.\n"
                                          "There is NO WARRANTY, to the extent permitted by law.\n";

} // namespace

// RunDialogue doubles as the mark that no option has been seen yet. The rejected view points into
// the caller's argument text and is valid only as long as that text is.
ArgumentsRequest ReadArguments(std::span<const char* const> arguments)
{
    ArgumentsRequest first{Request::RunDialogue, {}};
    for (const char* argument : arguments) {
        const std::string_view text(argument);
        Request request;
        if (text == "--help")
            request = Request::ShowHelp;
        else if (text == "--version")
            request = Request::ShowVersion;
        else
            return {Request::Reject, text};
        // There is no return here, because a later unknown argument must still win: --help foo
        // gives Reject with foo.
        if (first.request == Request::RunDialogue) first.request = request;
    }
    return first;
}

std::string VersionText(std::string_view programName)
{
    std::string text(programName);
    text += ' ';
    text += ProjectVersion;
    text += "\nCopyright (C) ";
    text += ProjectCopyright;
    text += "\n";
    text += LicenceLines;
    return text;
}

std::string RejectionLine(std::string_view programName, std::string_view argument)
{
    std::string line(programName);
    line += ": unknown argument '";
    for (const char c : argument) {
        // Where char is signed, the bytes of UTF-8 text beyond ASCII are negative and would count
        // as below 0x20; as unsigned values they are copied unchanged.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            // Room for the backslash, the x, two hex digits and the closing zero; a line feed
            // becomes \x0A.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned{code});
            line += escaped;
        } else {
            line += c;
        }
    }
    line += "' (try '";
    line += programName;
    line += " --help')\n";
    return line;
}

} // namespace command_line
