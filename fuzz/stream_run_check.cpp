// SPDX-License-Identifier: MIT
// The checks of one piped run of a built program: its transcript, its exit code, its standard error.
#include "fuzz/internal/stream_run_check.h"

#include <cstdint>
#include <optional>
#include <regex>
#include <vector>

namespace fuzz {
namespace {

constexpr std::size_t ScreenColumns = 80;

// The characters of a UTF-8 text, or nothing where it is not valid UTF-8 in
// its shortest form.
std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // Bytes 0x80 to 0xBF cannot start a character, 0xC0 and 0xC1 could only start an overlong
        // form, and 0xF5 and up would pass 0x10FFFF, so all of these get length 0 and are refused.
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
        // The shift keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. A single byte is taken whole, since the mask for length 1 would be 0x3F and
        // drop a bit.
        char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3Fu);
        }
        // Indexed by length. The bytes E0 80 80 pass the checks above but decode to 0, below
        // 0x800, so they are refused here.
        constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        characters += c;
        i += static_cast<std::size_t>(length);
    }
    return characters;
}

bool IsReportLine(std::string_view row)
{
    static const std::regex report("Runtime error [0-9]{3} at [0-9A-F]{4}:[0-9A-F]{4}\\.");
    return std::regex_match(row.begin(), row.end(), report);
}

// Gives the first fault found, or an empty string for a transcript in order.
std::string FaultOfTranscript(const std::string& output, int exitCode)
{
    if (output.empty()) return exitCode == 200 ? "no report after a run-time error" : "";
    // With a line end as the last character, each search below finds one and there is at least one
    // row, which rows.back() relies on.
    if (output.back() != '\n') return "the last row has no line end";
    std::vector<std::string_view> rows;
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = output.find('\n', start);
        // The rows are views into output, without their line ends.
        rows.emplace_back(output.data() + start, end - start);
        start = end + 1;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "row " + std::to_string(i + 1) + ": ";
        if (IsReportLine(rows[i])) {
            // A report may stand only in the last row, and only with exit code 200.
            if (i + 1 != rows.size() || exitCode != 200) return where + "a run-time error report out of place";
            continue;
        }
        const std::optional<std::u32string> characters = DecodeUtf8(rows[i]);
        if (!characters) return where + "not valid UTF-8";
        // Counts characters, not bytes: 80 characters of three bytes each take 240 bytes and still
        // fit.
        if (characters->size() > ScreenColumns) return where + "wider than the screen";
        for (const char32_t c : *characters)
            if (c < 0x20 || c == 0x7F) return where + "a control character";
    }
    if (exitCode == 200 && !IsReportLine(rows.back())) return "no report after a run-time error";
    return "";
}

} // namespace

std::string FaultOfRun(const testing_support::StreamRun& run, std::string_view programName)
{
    if (run.exitCode == -1) return "the run did not end";
    if (run.exitCode != 0 && run.exitCode != 200 && run.exitCode != 255 && run.exitCode != 1)
        return "exit code " + std::to_string(run.exitCode);
    // The first line end must be the last character. An empty text already fails the prefix test,
    // so size() - 1 is not reached with size 0.
    const bool oneNamedLine =
        run.error.starts_with(std::string(programName) + ": ") && run.error.find('\n') == run.error.size() - 1;
    if (run.exitCode == 1 && !oneNamedLine) return "exit code 1 without the program's one line on standard error";
    const std::string inputEnded = std::string(programName) + ": input ended before the dialogue did\n";
    if (run.exitCode == 255 && run.error != inputEnded) return "exit code 255 without the line on the ended input";
    if (run.exitCode == 200 && !(oneNamedLine && run.error.find(": run-time error 200 at ") != std::string::npos))
        return "exit code 200 without the report line on standard error";
    // Only exit code 0 is left here, and it must leave standard error empty.
    if (run.exitCode != 1 && run.exitCode != 200 && run.exitCode != 255 && !run.error.empty())
        return "standard error: " + run.error.substr(0, 500);
    return FaultOfTranscript(run.output, run.exitCode);
}

} // namespace fuzz
