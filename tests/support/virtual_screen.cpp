// SPDX-License-Identifier: MIT
// libvterm behind the VirtualScreen interface: rows read back as UTF-8 text.
#include "tests/support/internal/virtual_screen.h"

#include <cstdint>
#include <stdexcept>
#include <vterm.h>

namespace testing_support {
namespace {

// libvterm marks the right half of a double-width glyph with this code.
constexpr std::uint32_t WideGlyphContinuation = 0xFFFFFFFFu;

// Encodes one code point in one to four bytes, the lead byte telling the length and the others
// carrying six bits apiece. For 0xE9 the two-byte branch gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
// 0xA9. The code is not checked, so AppendCell must filter out the continuation mark first.
void AppendUtf8(std::string& text, std::uint32_t code)
{
    auto append = [&text](std::uint32_t byte) { text.push_back(static_cast<char>(byte)); };
    if (code < 0x80u) {
        append(code);
    } else if (code < 0x800u) {
        append(0xC0u | (code >> 6));
        append(0x80u | (code & 0x3Fu));
    } else if (code < 0x10000u) {
        append(0xE0u | (code >> 12));
        append(0x80u | ((code >> 6) & 0x3Fu));
        append(0x80u | (code & 0x3Fu));
    } else {
        append(0xF0u | ((code >> 18) & 0x07u));
        append(0x80u | ((code >> 12) & 0x3Fu));
        append(0x80u | ((code >> 6) & 0x3Fu));
        append(0x80u | (code & 0x3Fu));
    }
}

// A double-width glyph adds its text once, from its left cell, so after one a position in the
// string no longer equals the screen column.
void AppendCell(std::string& text, const VTermScreenCell& cell)
{
    if (cell.chars[0] == WideGlyphContinuation) {
        return;
    }
    // A cell never written holds 0; a blank in its place keeps the text to its right in position.
    if (cell.chars[0] == 0) {
        text.push_back(' ');
        return;
    }
    // A cell holds a base character followed by its combining marks; the list ends at the first 0
    // or at the end of the array.
    for (std::uint32_t code : cell.chars) {
        if (code == 0) {
            break;
        }
        AppendUtf8(text, code);
    }
}

std::string WithoutTrailingBlanks(std::string text)
{
    // For a blank or empty row the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased. For "ab  " it gives 1, and erasing starts at 2.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

// Nested in the class so that these plain functions, which a C library can call, reach its private
// members through the user pointer.
struct VirtualScreen::Callbacks {
    static int OnBell(void* user)
    {
        ++static_cast<VirtualScreen*>(user)->bellCount_;
        return 1;
    }

    // Keeps a row that leaves the top of the screen. The width comes from the call, since columns_
    // still holds the old value while Resize is inside vterm_set_size.
    static int OnScrollOff(int columns, const VTermScreenCell* cells, void* user)
    {
        std::string text;
        for (int column = 0; column < columns; ++column) {
            AppendCell(text, cells[column]);
        }
        static_cast<VirtualScreen*>(user)->scrolledOffRows_.push_back(WithoutTrailingBlanks(std::move(text)));
        return 1;
    }

    // libvterm keeps a pointer to this table, so it needs static storage. Entries left null are
    // events nobody handles.
    static constexpr VTermScreenCallbacks Table = [] {
        VTermScreenCallbacks table{};
        table.bell = &OnBell;
        table.sb_pushline = &OnScrollOff;
        return table;
    }();
};

VirtualScreen::VirtualScreen(int columns, int rows)
    : columns_(columns), rows_(rows), terminal_(vterm_new(rows, columns))
{
    if (terminal_ == nullptr) {
        throw std::runtime_error("vterm_new failed");
    }
    // Set before any input, so that bytes above 0x7F are decoded as UTF-8.
    vterm_set_utf8(terminal_, 1);
    // Replies such as device attributes must not reach the program; discard them.
    vterm_output_set_callback(
        terminal_, [](const char*, size_t, void*) {}, nullptr);
    // Screen and state belong to terminal_ and go with it in vterm_free; they are not freed
    // separately.
    screen_ = vterm_obtain_screen(terminal_);
    state_ = vterm_obtain_state(terminal_);
    // libvterm keeps this address for the callbacks, so the object must stay where it was built.
    vterm_screen_set_callbacks(screen_, &Callbacks::Table, this);
    vterm_screen_reset(screen_, 1);
}

VirtualScreen::~VirtualScreen() { vterm_free(terminal_); }

void VirtualScreen::Feed(std::string_view bytes)
{
    if (!bytes.empty()) {
        vterm_input_write(terminal_, bytes.data(), bytes.size());
    }
}

void VirtualScreen::Resize(int columns, int rows)
{
    // libvterm takes rows before columns, the reverse of this class.
    vterm_set_size(terminal_, rows, columns);
    columns_ = columns;
    rows_ = rows;
}

// Rows count from 1 here and from 0 in libvterm. A row outside the screen gives an empty text,
// while a blank row inside it gives columns_ spaces.
std::string VirtualScreen::RowText(int row) const
{
    std::string text;
    if (row < 1 || row > rows_) {
        return text;
    }
    for (int column = 0; column < columns_; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
        AppendCell(text, cell);
    }
    return text;
}

std::string VirtualScreen::TrimmedRowText(int row) const { return WithoutTrailingBlanks(RowText(row)); }

int VirtualScreen::CursorColumn() const
{
    VTermPos position{};
    vterm_state_get_cursorpos(state_, &position);
    return position.col + 1;
}

int VirtualScreen::CursorRow() const
{
    VTermPos position{};
    vterm_state_get_cursorpos(state_, &position);
    return position.row + 1;
}

} // namespace testing_support
