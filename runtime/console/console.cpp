// SPDX-License-Identifier: MIT
// The console operations over the one ConsoleState of the program.
#include "console/console.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>
#include <unistd.h>

#include "console/internal/console_state.h"
#include "console/internal/console_testing.h"
#include "console/internal/signals.h"
#include "console/internal/standard_streams.h"

namespace console {
namespace {

constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t LineFeed = 10;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Escape = 27;

// Built when the program starts, in storage that starts as zeros, so that
// no program carries the state (the screen's cells above all) as
// initialised data. Its buffers are left as they are until used, so that
// their pages are not touched before. It is never destroyed: a handler may
// use it to the end.
alignas(ConsoleState) std::byte stateStorage[sizeof(ConsoleState)];
ConsoleState& state = *new (stateStorage) ConsoleState;

// Marks a console operation for the signal handlers (see signals.h).
class Operation {
public:
    Operation() { EnterOperation(); }
    ~Operation() { LeaveOperation(); }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
};

const char* ProgramName() { return state.programName != nullptr ? state.programName : program_invocation_short_name; }

// Returns 0, or the errno of output that was lost, which is then told on
// standard error, unless its reader has gone: that is no fault of the
// program's, and a filter ends quietly then. The device's last line is
// ended unless the error report ends it.
int GiveBackDevice(bool endLastLine = true)
{
    if (state.device == nullptr) return 0;
    if (endLastLine) state.device->EndLastLine(state.screen);
    const int error = state.device->Finish(state.screen);
    RemoveSignalHandlers();
    if (error != 0 && error != EPIPE) TellWriteFailure(ProgramName(), state.device->OutputName(), error);
    return error;
}

// `told`, if any, goes to standard error after the device is given back. A
// termination that came while the last output was written ends the program
// by its signal.
[[noreturn]] void EndProgram(int exitCode, const char* told = nullptr)
{
    const int error = GiveBackDevice();
    if (error == EPIPE) EndForGoneReader(exitCode);
    if (error != 0 && exitCode == 0) exitCode = 1;
    if (told != nullptr) TellOnStandardError(ProgramName(), told);
    if (const int signal = TakeTerminationSignal(); signal != 0) EndBySignal(signal);
    std::exit(exitCode);
}

// What an operation showed, put on the device.
void FlushDevice()
{
    state.device->Flush();
    if (state.device->ShowsNoMore()) EndProgram(1);
}

void Show(std::uint8_t code)
{
    state.device->ShowCode(code, state.screen);
    state.screen.Put(code);
}

void ShowText(std::string_view codes)
{
    for (char c : codes) Show(static_cast<std::uint8_t>(c));
}

// The break's end: the keys typed ahead are dropped and "^C" ends the screen.
void ShowBreak()
{
    state.device->DiscardTypedAhead();
    ShowText("^C\r\n");
    state.device->Flush();
}

void CheckBreak()
{
    if (!TakeBreakPending()) return;
    BeginEndBySignal();
    ShowBreak();
    EndProgram(255);
}

// The end of each write operation: its output on the device, then the break check.
void FinishWrite()
{
    FlushDevice();
    CheckBreak();
}

// The ends and the redraws that signals bring, run by a handler or by the
// main flow for it; the process ends without running exit handlers.
[[noreturn]] void EndWithBreak()
{
    BeginEndBySignal();
    ShowBreak();
    GiveBackDevice();
    _exit(255);
}

[[noreturn]] void EndByTermination(int signal)
{
    BeginEndBySignal();
    GiveBackDevice();
    EndBySignal(signal);
}

// "Runtime error NNN at SSSS:OOOO.", by hand rather than with snprintf,
// which a handler may not call.
constexpr std::size_t ReportLength = 31;
constexpr std::size_t ReportNumberAt = 14; // where "NNN at SSSS:OOOO" begins

void FormatReport(std::uint8_t errorNumber, std::uint32_t location, char (&report)[ReportLength])
{
    constexpr char Hex[] = "0123456789ABCDEF";
    std::size_t length = 0;
    for (char c : std::string_view("Runtime error ")) report[length++] = c;
    report[length++] = static_cast<char>('0' + errorNumber / 100);
    report[length++] = static_cast<char>('0' + errorNumber / 10 % 10);
    report[length++] = static_cast<char>('0' + errorNumber % 10);
    for (char c : std::string_view(" at ")) report[length++] = c;
    for (int shift = 28; shift >= 0; shift -= 4) {
        report[length++] = Hex[(location >> shift) & 0xFu];
        if (shift == 16) report[length++] = ':';
    }
    report[length++] = '.';
}

// The device given back, then the report on standard output and on standard
// error; safe from a handler.
void GiveBackAndReport(std::uint8_t errorNumber, std::uint32_t location)
{
    // On the terminal the report itself ends the last line, where it stands.
    const bool reportOnDevice = state.device != nullptr && state.device->ShowsStandardOutput();
    const int outputError = GiveBackDevice(!reportOnDevice);
    char report[ReportLength];
    FormatReport(errorNumber, location, report);
    if (outputError != EPIPE) {
        // A terminal's line ends in CR LF; a transcript's lines end in LF alone.
        const std::string_view lineEnd = reportOnDevice ? "\r\n" : "\n";
        char line[ReportLength + 2];
        std::size_t length = 0;
        for (char c : report) line[length++] = c;
        for (char c : lineEnd) line[length++] = c;
        const int error = WriteAll(STDOUT_FILENO, line, length);
        if (error != 0 && error != EPIPE && outputError == 0)
            TellWriteFailure(ProgramName(), "the run-time error report", error);
    }
    // Also where a script looks for it, unless that is the screen that shows it already.
    if (!reportOnDevice || !SameTerminal(STDERR_FILENO, STDOUT_FILENO)) {
        char told[ReportLength];
        std::size_t length = 0;
        for (char c : std::string_view("run-time error ")) told[length++] = c;
        // The number without the report's leading zeros.
        std::size_t from = ReportNumberAt;
        while (from < ReportNumberAt + 2 && report[from] == '0') ++from;
        for (std::size_t i = from; i + 1 < ReportLength; ++i) told[length++] = report[i];
        TellOnStandardError(ProgramName(), std::string_view(told, length));
    }
}

// The stack has run out: the fault's handler, on a stack of its own, ends
// the program as the run-time error does.
[[noreturn]] void EndWithStackOverflow()
{
    BeginEndBySignal();
    GiveBackAndReport(202, PlaceLocation());
    _exit(202);
}

// Memory that cannot be had ends the program as the PC's run-time ends it
// for a full heap, rather than with the C++ runtime's words.
void EndWithFullHeap() { ReportRuntimeErrorAt(203); }

void Redraw() { state.device->Redraw(state.screen); }

void Resized() { state.device->Resized(state.screen); }

void Start(Device& device)
{
    const Operation operation;
    state.device = &device;
    state.pendingKey = 0;
    state.line = ShortText();
    state.endOfInputTaken = false;
    InstallSignalHandlers({EndWithBreak, EndByTermination, Redraw, Resized, EndWithStackOverflow});
    std::set_new_handler(EndWithFullHeap);
    device.Start(state.screen);
    if (device.ShowsNoMore()) EndProgram(1);
}

// The next key as the keyboard gives it. The end of input counts once as
// Enter, so that a last line without its line end is still taken; after
// that the program ends, saying why.
Key TakeKey()
{
    Key key;
    for (;;) {
        const InputEvent event = state.device->NextKey(key);
        if (event == InputEvent::Key) return key;
        if (event == InputEvent::EndOfInput) break;
        DoLeftWork();
        CheckBreak();
    }
    if (const int error = state.device->InputError(); error != 0) {
        char told[128];
        std::snprintf(told, sizeof told, "cannot read the input: %s", ErrorDescription(error));
        EndProgram(1, told);
    }
    if (state.endOfInputTaken) EndProgram(255, "input ended before the dialogue did");
    state.endOfInputTaken = true;
    return Key{Enter, 0};
}

void EraseLastCharacter()
{
    state.line.RemoveLast();
    ShowText("\b \b");
}

} // namespace

ConsoleState& Console() { return state; }

void SetProgramName(const char* name)
{
    const Operation operation;
    state.programName = name;
}

void ConsoleInit()
{
    PrepareStandardStreams();
    if (isatty(STDIN_FILENO)) {
        Start(state.terminal);
    } else {
        state.stream.Open(STDIN_FILENO, STDOUT_FILENO);
        Start(state.stream);
    }
}

void ConsoleInitWithStreams(int inputFd, int outputFd)
{
    state.stream.Open(inputFd, outputFd);
    Start(state.stream);
}

void ConsoleInitWithDevice(Device& device) { Start(device); }

const Screen& CurrentScreen() { return state.screen; }

void ClearScreen()
{
    const Operation operation;
    state.screen.Clear();
    state.device->ShowCleared();
    FlushDevice();
}

void MoveCursor(std::uint8_t column, std::uint8_t row)
{
    const Operation operation;
    if (!state.screen.MoveCursor(column, row)) return;
    state.device->ShowCursorMoved(state.screen);
    FlushDevice();
}

ShortText ReadLineText(std::uint8_t maximum)
{
    const Operation operation;
    ShortText& line = state.line;
    line = ShortText();
    for (;;) {
        state.pendingKey = 0;
        const std::uint8_t code = TakeKey().code;
        CheckBreak();
        if (code >= 32) {
            if (line.size() < LongestTypedLine) {
                line.Append(code);
                Show(code);
            }
        } else if (code == Backspace) {
            if (!line.empty()) EraseLastCharacter();
        } else if (code == Escape) {
            while (!line.empty()) EraseLastCharacter();
        } else if (code == Enter) {
            Show(Enter);
            Show(LineFeed);
            FlushDevice();
            break;
        }
        FlushDevice();
    }
    ShortText result;
    for (std::size_t i = 0; i < line.size() && i < maximum; ++i) result.Append(line[i]);
    return result;
}

std::uint8_t ReadKeyChar()
{
    const Operation operation;
    std::uint8_t code;
    if (state.pendingKey != 0) {
        code = state.pendingKey;
        state.pendingKey = 0;
    } else {
        const Key key = TakeKey();
        code = key.code;
        if (code == 0) state.pendingKey = key.scanCode;
    }
    CheckBreak();
    return code;
}

void WriteText(const ShortText& text, std::int16_t width)
{
    const Operation operation;
    for (int blanks = width - static_cast<int>(text.size()); blanks > 0; --blanks) Show(' ');
    for (std::uint8_t code : text) Show(code);
    FinishWrite();
}

void WriteChar(std::uint8_t character, std::int16_t width)
{
    const Operation operation;
    for (int blanks = width - 1; blanks > 0; --blanks) Show(' ');
    Show(character);
    FinishWrite();
}

void WriteInteger(std::int32_t value, std::int16_t width)
{
    char digits[12];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    WriteText(ShortText(digits), width);
}

void WriteLineEnd()
{
    const Operation operation;
    Show(Enter);
    Show(LineFeed);
    FinishWrite();
}

void ExitProgram(std::uint8_t exitCode)
{
    const Operation operation;
    CheckBreak();
    EndProgram(exitCode);
}

void ReportRuntimeError(std::uint8_t errorNumber, std::uint32_t location)
{
    const Operation operation;
    CheckBreak();
    GiveBackAndReport(errorNumber, location);
    std::exit(errorNumber);
}

std::uint32_t PlaceLocation(std::source_location place)
{
    // FNV-1a over the file's name without its folders, so that the value
    // does not depend on where the source was built.
    std::string_view file = place.file_name();
    if (const auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    std::uint32_t hash = 2166136261u;
    for (char c : file) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    const std::uint32_t fileNumber = (hash >> 16) ^ (hash & 0xFFFFu);
    return (fileNumber << 16) | (place.line() & 0xFFFFu);
}

void ReportRuntimeErrorAt(std::uint8_t errorNumber, std::source_location place)
{
    ReportRuntimeError(errorNumber, PlaceLocation(place));
}

} // namespace console
