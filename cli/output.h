// zup's output: bytes to stdout exactly as composed, the system's messages to
// stderr, and the conversions between Qt's strings and byte texts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace zup::cli {

void WriteOut(std::string_view bytes);
void WriteErr(std::string_view bytes);
// Flushes stdout; false when something written to it was lost.
bool FinishOut();

// The message a window would show in a box, on stderr with its line breaks
// as newlines; with --verbose its detail (the file, record and cause) follows.
void ReportFailure(const Failure& failure);
void SetVerbose(bool on);

// Latin-1 text (every byte a character) as UTF-8, for readable output on a
// terminal.
std::string Latin1ToUtf8(std::string_view bytes);

// zup's arguments hold argv's bytes as Latin-1 text (main reads them so), and
// Bytes() of app/bytes.h gives them back. PathBytes() is for paths that Qt
// itself produced; on an argument it would encode the text a second time, so
// here it is only reachable by its full name, zup::PathBytes.
std::string PathBytes(const QString&) = delete;

}  // namespace zup::cli
