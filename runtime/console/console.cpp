// The console operations over the one ConsoleState of the program.
#include "console.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

#include "console_testing.h"
#include "device.h"
#include "signals.h"

namespace console {
namespace {

constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t LineFeed = 10;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Escape = 27;
constexpr std::size_t LongestLine = 126;

struct ConsoleState {
    Screen screen;
    Device* device = nullptr;
    std::uint8_t pendingKey = 0; // the scan code after a 0 from ReadKeyChar
    ShortText line;              // the line being edited
    bool endOfInputTaken = false;
};
ConsoleState State;

void GiveBackDevice()
{
    State.device->Finish(State.screen);
    RemoveSignalHandlers();
}

[[noreturn]] void EndProgram(int exitCode)
{
    GiveBackDevice();
    std::exit(exitCode);
}

void Show(std::uint8_t code)
{
    State.device->ShowCode(code, State.screen);
    State.screen.Put(code);
}

void ShowText(std::string_view codes)
{
    for (char c : codes) Show(static_cast<std::uint8_t>(c));
}

// The break's end: the keys typed ahead are dropped and "^C" ends the screen.
void ShowBreak()
{
    State.device->DiscardTypedAhead();
    ShowText("^C\r\n");
    State.device->Flush();
}

void CheckBreak()
{
    if (!TakeBreakPending()) return;
    ShowBreak();
    EndProgram(255);
}

// The end of each write operation: its output on the device, then the break check.
void FinishWrite()
{
    State.device->Flush();
    CheckBreak();
}

// From the signal handlers, so the process ends without running exit handlers.
void OnSecondBreak()
{
    ShowBreak();
    State.device->Finish(State.screen);
    _exit(255);
}

void OnTermination(int signal)
{
    State.device->Finish(State.screen);
    _exit(128 + signal);
}

void Start(Device& device)
{
    State.device = &device;
    State.pendingKey = 0;
    State.line = ShortText();
    State.endOfInputTaken = false;
    InstallSignalHandlers({OnSecondBreak, OnTermination});
    device.Start(State.screen);
}

// The next key as the keyboard gives it. The end of input counts once as
// Enter, so that a last line without its line end is still taken; after
// that the program ends.
Key TakeKey()
{
    Key key;
    InputEvent event;
    while ((event = State.device->NextKey(key)) == InputEvent::Break) CheckBreak();
    if (event == InputEvent::Key) return key;
    if (State.endOfInputTaken) EndProgram(255);
    State.endOfInputTaken = true;
    return Key{Enter, 0};
}

void EraseLastCharacter()
{
    State.line.RemoveLast();
    ShowText("\b \b");
}

} // namespace

void ConsoleInit()
{
    if (isatty(STDIN_FILENO))
        Start(TerminalDevice());
    else
        Start(StreamDevice(STDIN_FILENO, STDOUT_FILENO));
}

void ConsoleInitWithStreams(int inputFd, int outputFd) { Start(StreamDevice(inputFd, outputFd)); }

void ConsoleInitWithDevice(Device& device) { Start(device); }

const Screen& CurrentScreen() { return State.screen; }

void ClearScreen()
{
    State.screen.Clear();
    State.device->ShowCleared();
    State.device->Flush();
}

void MoveCursor(std::uint8_t column, std::uint8_t row)
{
    if (!State.screen.MoveCursor(column, row)) return;
    State.device->ShowCursorMoved(State.screen);
    State.device->Flush();
}

ShortText ReadLineText(std::uint8_t maximum)
{
    ShortText& line = State.line;
    line = ShortText();
    for (;;) {
        State.pendingKey = 0;
        const std::uint8_t code = TakeKey().code;
        CheckBreak();
        if (code >= 32) {
            if (line.size() < LongestLine) {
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
            State.device->Flush();
            break;
        }
        State.device->Flush();
    }
    ShortText result;
    for (std::size_t i = 0; i < line.size() && i < maximum; ++i) result.Append(line[i]);
    return result;
}

std::uint8_t ReadKeyChar()
{
    std::uint8_t code;
    if (State.pendingKey != 0) {
        code = State.pendingKey;
        State.pendingKey = 0;
    } else {
        const Key key = TakeKey();
        code = key.code;
        if (code == 0) State.pendingKey = key.scanCode;
    }
    CheckBreak();
    return code;
}

void WriteText(const ShortText& text, std::int16_t width)
{
    for (int blanks = width - static_cast<int>(text.size()); blanks > 0; --blanks) Show(' ');
    for (std::uint8_t code : text) Show(code);
    FinishWrite();
}

void WriteChar(std::uint8_t character, std::int16_t width)
{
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
    Show(Enter);
    Show(LineFeed);
    FinishWrite();
}

void ExitProgram(std::uint8_t exitCode)
{
    CheckBreak();
    EndProgram(exitCode);
}

void ReportRuntimeError(std::uint8_t errorNumber, std::uint32_t location)
{
    CheckBreak();
    GiveBackDevice();
    char report[48];
    const int length = std::snprintf(report, sizeof report, "Runtime error %03u at %04X:%04X.\r\n",
                                     unsigned{errorNumber}, unsigned{location >> 16}, unsigned{location & 0xFFFFu});
    WriteAll(STDOUT_FILENO, report, static_cast<std::size_t>(length));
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
