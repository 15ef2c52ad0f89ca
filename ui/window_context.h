// The reading state that the parts of the main window share, and what every
// part needs to talk to the user.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "ui/common/prompter.h"

class QWidget;

namespace zup {

struct Failure;

// TReaderState: how far the reading has gone.
struct TReaderState {
  // 0-based position in ListBox2 of the snippet last shown.
  std::int32_t SnippetIndex = 0;
  // 0: packet list; 1: a snippet list is loaded or its tab was shown;
  // 2: a snippet is shown or the code tab was shown.
  std::int32_t LoadedStage = 0;
  // Mirrors "A&uto Select"; forced for the length of a double click, Enter
  // or the command-line opening.
  bool AutoSelect = true;
};

// The snippet shown last, for extraction, printing, running, header editing.
struct TShownSnippet {
  std::string ShownPacket;          // CurrentPacket while it was read
  std::int32_t ShownHeaderPos = 0;  // 0-based
  std::string ShownIndexNo;         // the record number of its list item
  std::string ShownExtractName;     // 12 characters as stored
};

enum TabIndex { kSelectPacket = 0, kSelectSnippet = 1, kViewCode = 2 };

struct ReadingState {
  TReaderState state;
  // The folder current after the settings were restored, with a trailing
  // separator; it holds the view file and the search results. Never changes.
  std::string homeDir;
  // A packet's full path, "searched" for group-search results, or empty.
  std::string currentPacket;
  TShownSnippet shown;
  // The maintainer's contact address, for the messages that name it.
  std::string contact;
};

// The state, the prompter and the window that parents every message.
struct WindowContext {
  ReadingState& reading;
  Prompter& prompter;
  QWidget* window;

  // A failure's message in the box its kind asks for.
  void Report(const Failure& failure) const;
  void Message(Prompter::Icon icon, const QString& text) const;
};

}  // namespace zup
