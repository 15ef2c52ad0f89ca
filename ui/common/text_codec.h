// How the window shows the packets' bytes as text, and how it turns typed
// text back into bytes.
//
// The snippets are DOS BASIC sources: their bytes 128-255 (box drawing,
// blocks, accented letters, Greek and math signs) and the glyph bytes 1-31
// (all but tab, line feed and carriage return) were written for code page
// 437. While the "&DOS Characters" option is on, every text the window shows
// from a packet goes through that code page; while it is off, through
// Latin-1. Both tables give every byte its own character, so a shown text
// always converts back to the bytes it came from. Files never change: the
// tables apply only between the bytes and the screen.
//
// Use:
//   - showing bytes (list items, header boxes, the code view):
//       box->setText(ToDisplay(bytes));
//   - reading back what the user typed or what a view shows (header editing,
//     adding a snippet, searching the view, saving the view):
//       const std::optional<std::string> bytes = FromDisplay(box->text());
//       if (!bytes) { ... a character has no byte in the table in use ... }
//   - a line edit that takes only characters with a byte:
//       AcceptOnlyBytes(box);
// The table in use follows the option; SetDisplayTable is the option's only
// writer.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/text_table.h"

class QLineEdit;

namespace zup {

// The table in use; Dos until the option says otherwise.
TextTable DisplayTable();
void SetDisplayTable(TextTable table);

QString ToDisplay(std::string_view bytes);
QString ToDisplay(std::string_view bytes, TextTable table);

// The bytes of `text`; nullopt when a character has no byte in the table.
std::optional<std::string> FromDisplay(const QString& text);
std::optional<std::string> FromDisplay(const QString& text, TextTable table);

// The byte of one character, or -1 when it has none.
int ByteOf(QChar c, TextTable table);
// The character of one byte.
QChar CharOf(unsigned char byte, TextTable table);

// A validator on `edit` that refuses characters without a byte in the table
// in use at the moment they are typed or pasted.
void AcceptOnlyBytes(QLineEdit* edit);

}  // namespace zup
