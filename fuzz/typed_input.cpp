// SPDX-License-Identifier: MIT
// Seeded random keys for each program, and the lines its line editor makes of them.
#include "fuzz/internal/typed_input.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "console/console.h"
#include "console/internal/utf8_decoder.h"

namespace fuzz {
namespace {

// Numbers at the edges of the 8-, 16- and 32-bit ranges, and texts that
// nearly convert.
constexpr std::array<std::string_view, 34> ExtremeNumbers = {
    "-32768",     "32767",       "32768",      "-32769",     "65535",       "65536",      "70000",
    "99999",      "99999999999", "$FFFFFFFF",  "$80000000",  "$7FFF",       "$8000",      "-$1",
    "$100000000", "-2147483648", "2147483647", "2147483648", "-2147483649", "4294967296", "0",
    "-0",         "-1",          "1",          "255",        "256",         "  +12",      "007",
    "12 ",        "1e5",         "0x10",       "+",          "-",           "$"};

// Numbers whose low 16 bits lie at the edges of Int16.
constexpr std::array<std::string_view, 10> Int16Edges = {"-32768", "32768", "-32767", "32767", "-1",
                                                         "1",      "65535", "-65536", "98304", "-98303"};

// What a terminal might send, and that a pipe passes on byte for byte.
constexpr std::array<std::string_view, 14> EscapeSequences = {
    "\x1b",   "\x1b[",  "\x1b[1;",     "\x1b[1;5",  "\x1b[1;5A",        "\x1bO",    "\x1bOP",
    "\x1b[[", "\x1b[A", "\x1b[24;80R", "\x1b[200~", "\x1b]0;title\x07", "\x1b\x1b", "\x1b[99999999999999999999~"};

// Among them are overlong forms, a surrogate (ED A0 80 would be 0xD800), a value past 0x10FFFF and
// sequences cut short, whose missing bytes may be sought in whatever is typed next.
constexpr std::array<std::string_view, 12> InvalidUtf8 = {
    "\x80",         "\xbf\xbf",         "\xc0\xaf",         "\xc1\x81", "\xe2\x82", "\xe0\x80\x80",
    "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xfe\xff", "\xc3",     "\xf0\x9f\x98"};

// The zero byte needs its length spelled out, as a view made from a plain literal would stop at
// the zero and be empty.
constexpr std::array<std::string_view, 10> ControlKeys = {
    "\b", "\x7f", "\x03", "\x1a", "\t", std::string_view("\0", 1), "\x1c", "\a", "\b\b\b\b", "\r\n\r\n"};

constexpr std::array<std::string_view, 3> LineEnds = {"\r", "\n", "\r\n"};

// All choices draw on one generator, so the input depends on the seed and on the exact order of
// the calls. Adding, dropping or moving a single draw changes what existing seeds produce from
// that point on.
class Typist {
public:
    explicit Typist(std::uint64_t seed) : random_(seed) {}

    // Gives 0 to n - 1. n must be at least 1, because the distribution needs a range that is not
    // empty.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <std::size_t N>
    std::string_view AnyOf(const std::array<std::string_view, N>& choices)
    {
        return choices[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

    // Mostly a number from -2 to `usual`, where most of a
    // program's useful input lies.
    std::string Number(int usual)
    {
        // Of the 14 outcomes, two take an extreme number, four build an unusual one and the other
        // eight fall to the default.
        switch (Below(14)) {
        case 0:
        case 1: return std::string(AnyOf(ExtremeNumbers));
        // 0 to 65535 shifted down by 32768 covers exactly the signed 16-bit range.
        case 2: return std::to_string(Below(65536) - 32768);
        case 3: return std::to_string(static_cast<std::int32_t>(random_()));
        case 4: {
            char hexadecimal[16];
            std::snprintf(hexadecimal, sizeof hexadecimal, "$%X", static_cast<unsigned>(random_()));
            return hexadecimal;
        }
        case 5: {
            // One to 40 digits, so the number often exceeds 32 bits and may begin with zeros.
            std::string digits(static_cast<std::size_t>(1 + Below(40)), '0');
            for (char& digit : digits) digit = static_cast<char>('0' + Below(10));
            return digits;
        }
        // With usual = 60 the draw is 0 to 62, which gives -2 to 60.
        default: return std::to_string(Below(usual + 3) - 2);
        }
    }

    std::string Noise()
    {
        switch (Below(6)) {
        case 0: return RandomBytes(1 + Below(60));
        case 1: return std::string(AnyOf(EscapeSequences));
        case 2: return std::string(AnyOf(InvalidUtf8));
        case 3: return std::string(AnyOf(ControlKeys));
        case 4: return LongLine();
        default: return "\xc3\x87\xe2\x96\x91\xc3\xbf"; // characters of the code page
        }
    }

    std::string LongLine()
    {
        // Lengths run from 120 to 4999. The characters are the 95 printable ASCII ones, either one
        // repeated or a fresh draw for each place.
        const auto length = static_cast<std::size_t>(120 + Below(4880));
        if (OneIn(2)) return std::string(length, static_cast<char>(' ' + Below(95)));
        std::string line(length, ' ');
        for (char& c : line) c = static_cast<char>(' ' + Below(95));
        return line;
    }

    std::string RandomBytes(int count)
    {
        // Any byte value can occur, line ends included, so noise meant for one line may split it
        // into several.
        std::string bytes(static_cast<std::size_t>(count), '\0');
        for (char& byte : bytes) byte = static_cast<char>(Below(256));
        return bytes;
    }

    std::string LineEnd() { return std::string(AnyOf(LineEnds)); }

    // A line that is mostly a number, now and then with noise around it.
    std::string NumberLine(int usual)
    {
        // Noise can do more than surround the number: a backspace after it takes off its last
        // digit, and an escape clears what was typed so far.
        std::string line = OneIn(5) ? Noise() : "";
        line += Number(usual);
        if (OneIn(5)) line += Noise();
        return line + LineEnd();
    }

    std::string NoiseLine()
    {
        // The noise is drawn in its own statement because C++ leaves the order of the operands of
        // + open. In one expression, a seed could give different inputs under different compilers.
        std::string line = Noise();
        return line + LineEnd();
    }

    // A number from 1 to `largest` alone on its line.
    std::string PlainNumberLine(int largest)
    {
        std::string line = std::to_string(1 + Below(largest));
        return line + LineEnd();
    }

    // The input cut at any byte, now and then.
    std::string MaybeCut(std::string input)
    {
        // The length kept is 0 to the full size, so a cut may leave nothing or everything, and may
        // split a character or a pair of carriage return and line feed.
        if (input.empty() || !OneIn(3)) return input;
        return input.substr(0, static_cast<std::size_t>(Below(static_cast<int>(input.size()) + 1)));
    }

private:
    std::mt19937_64 random_;
};

// Hours and minutes, asked again until acceptable; often an acceptable pair at the end.
std::string TimewordsInput(Typist& typist)
{
    std::string input;
    for (int lines = 1 + typist.Below(8); lines > 0; --lines)
        input += typist.OneIn(4) ? typist.NoiseLine() : typist.NumberLine(60);
    if (typist.OneIn(2)) {
        // Earlier lines all finish with a line end, so this pair starts on a fresh line and no
        // noise can spoil it.
        input += typist.PlainNumberLine(12);
        input += typist.PlainNumberLine(60);
    }
    return input;
}

std::string FraccountInput(Typist& typist)
{
    std::string input;
    // Zero to three lines, so a program may also be given no input at all.
    for (int lines = typist.Below(4); lines > 0; --lines) input += typist.NoiseLine();
    return input;
}

// The 16 keys of the position, then turns: counts, and a move line after a 0.
std::string ReversiInput(Typist& typist)
{
    constexpr std::array<std::string_view, 3> Cells = {"0", "*", "."};
    std::string input;
    // The keys have no line end between them. Noise in place of a key may be many bytes long,
    // which shifts the keys after it.
    for (int key = 0; key < 16; ++key) input += typist.OneIn(12) ? typist.Noise() : std::string(typist.AnyOf(Cells));
    constexpr std::array<std::string_view, 10> Counts = {"-1", "0", "0", "1", "2", "5", "100", "32767", "-2", "65535"};
    for (int turns = typist.Below(12); turns > 0; --turns) {
        const std::string count = typist.OneIn(3) ? typist.Number(10) : std::string(typist.AnyOf(Counts));
        // Noise may replace the count in the input, but the drawn count still decides below
        // whether a move line follows.
        input += typist.OneIn(8) ? typist.Noise() : count;
        input += typist.LineEnd();
        // One time in four a move follows whatever the count was, so lines also arrive where no
        // move is due.
        if (count == "0" || typist.OneIn(4)) {
            // The draws in a braced list run from left to right, which keeps the move the same for
            // a seed, for example "3,7".
            const std::string move{static_cast<char>('0' + typist.Below(10)), ',',
                                   static_cast<char>('0' + typist.Below(10))};
            input += typist.OneIn(5) ? typist.Noise() : move;
            input += typist.LineEnd();
        }
    }
    return input;
}

// Keeps the low 16 bits of the converted value: 98304 becomes -32768 and -65536 becomes 0. The
// line must exist, so the caller checks the number of lines first.
std::int16_t TypedValue(const std::vector<console::ShortText>& lines, std::size_t line)
{
    return static_cast<std::int16_t>(console::TextToInteger(lines[line]).value);
}

// The numerator and the denominator, then anything (the notice for a
// numerator of 1 waits for one more line).
std::string UnitfracInput(Typist& typist)
{
    // Tries again until the pair is known to end quickly. Each try draws on from the same
    // generator and so differs. The loop gets out because two of the four kinds type denominators
    // of at most 400, which are accepted even when cut.
    for (;;) {
        std::string input;
        const int kind = typist.Below(4);
        for (int part = 0; part < 2; ++part) {
            if (kind == 0)
                input += std::string(typist.AnyOf(Int16Edges)) + "\r";
            else if (kind == 1)
                input += typist.NumberLine(400);
            else
                input += typist.PlainNumberLine(400);
        }
        for (int lines = typist.Below(3); lines > 0; --lines) input += typist.NoiseLine();
        // The cut comes before the check, since it can change the numbers: "32768" may become
        // "327".
        input = typist.MaybeCut(input);
        const std::vector<console::ShortText> lines = LinesAsRead(input);
        // With fewer than two lines there is no denominator to judge. A cut just after the first
        // line end leaves an empty second line instead, which reads as 0 and is accepted.
        if (lines.size() < 2 || UnitfracEndsQuickly(TypedValue(lines, 0), TypedValue(lines, 1))) return input;
    }
}

} // namespace

// Unitfrac makes its own cut, as its check must see the final text; the other three are cut here.
std::string TypedInputFor(Program program, std::uint64_t seed)
{
    Typist typist(seed);
    switch (program) {
    case Program::Unitfrac: return UnitfracInput(typist);
    case Program::Reversi: return typist.MaybeCut(ReversiInput(typist));
    case Program::Timewords: return typist.MaybeCut(TimewordsInput(typist));
    case Program::Fraccount: return typist.MaybeCut(FraccountInput(typist));
    }
    return {};
}

std::vector<console::ShortText> LinesAsRead(std::string_view input)
{
    // Starts with one empty line, so the result is never empty and its last entry is the line
    // still unfinished when the input ends.
    std::vector<console::ShortText> lines(1);
    bool afterCarriageReturn = false;
    console::Utf8Decoder text;
    for (const char byte : input) {
        const auto value = static_cast<std::uint8_t>(byte);
        // A line feed right after a carriage return belongs to the same line end. In "\r\n\n" the
        // first line feed is skipped and clears the flag, so the second one ends another line.
        const bool lineFeedOfPair = value == '\n' && afterCarriageReturn;
        afterCarriageReturn = value == '\r';
        console::ShortText& line = lines.back();
        if (lineFeedOfPair) continue;
        if (value == '\r' || value == '\n') {
            // A character left incomplete at the line end must not carry over into the next line.
            text.Reset();
            lines.emplace_back();
            continue;
        }
        const std::optional<std::uint8_t> decoded = text.Feed(value);
        if (!decoded) continue;
        const std::uint8_t code = *decoded;
        if (code >= 32) {
            // Codes past the limit are dropped, not moved to the next line, so a later backspace
            // removes one of the codes kept.
            if (line.size() < console::LongestTypedLine) line.Append(code);
        } else if (code == 8) {
            line.RemoveLast();
        } else if (code == 27) {
            // Escape empties the line but the bytes after it are still typed: "12", escape, "[A"
            // leaves "[A". Other codes below 32, apart from backspace, change nothing.
            line = console::ShortText();
        }
    }
    return lines;
}

bool UnitfracEndsQuickly(std::int16_t numerator, std::int16_t denominator)
{
    if (denominator == 0) return true;                      // run-time error 200
    // The zero test must come before the remainder below, which would otherwise divide by zero.
    if (numerator == 0 || (numerator < 0) != (denominator < 0)) return true; // no pass runs
    // The absolute value is taken as an int, so -32768 gives 32768 without overflow.
    const int a = std::abs(numerator);
    const int b = std::abs(denominator);
    // Small denominators pass, as do fractions that reduce to 1/k. For -32767 and -32768 the
    // remainder is 1 and the denominator is over 400, so that pair is refused.
    return b <= 400 || b % a == 0;
}

} // namespace fuzz
