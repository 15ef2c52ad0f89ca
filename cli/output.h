// zup's output: bytes to stdout exactly as composed, and its messages to
// stderr, each one "zup: " and the system's text.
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

// A message on stderr: "zup: ", the text (its line breaks as newlines, its
// bytes shown as ForMessage shows them), LF. Every failure, refusal and
// question of a command goes out through this.
void Say(std::string_view text);
// Say(text); the exit status of a failure.
int Fail(std::string_view text);

// The message a window would show in a box, through Say; with --verbose its
// detail (the file, record and cause) follows. A "Please report ... to:"
// line is left out while the contact address is the built-in one, which
// cannot receive mail.
void ReportFailure(const Failure& failure);
void SetVerbose(bool on);

// zup's arguments hold argv's bytes as Latin-1 text (main reads them so), and
// Bytes() of app/bytes.h gives them back. PathBytes() is for paths that Qt
// itself produced; on an argument it would encode the text a second time, so
// here it is only reachable by its full name, zup::PathBytes.
std::string PathBytes(const QString&) = delete;

}  // namespace zup::cli
