// The reading state that the parts of the main window share, and what every
// part needs to talk to the user.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <system_error>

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
  std::string ShownPacket;          // the packet it was read from
  std::int32_t ShownHeaderPos = 0;  // 0-based
  std::uint64_t ShownRecord = 0;    // the record of its list item; 0: none
  std::string ShownEntry;           // the index entry of its list item, as seen
  std::string ShownExtractName;     // 12 characters as stored
};

enum TabIndex { kSelectPacket = 0, kSelectSnippet = 1, kViewCode = 2 };

// The one owner of the reading state: the current folder and packet, what
// is shown, how far the reading has gone.
struct ReadingState {
  // The current folder, absolute: the folder the packet list shows, the
  // folder every operation is given.
  const std::string& folder() const { return folder_; }
  // Makes `path` (absolute, or relative to the current folder) the current
  // folder; on a failure nothing changes. The process's working folder
  // follows it, here and nowhere else, so that a name the user types
  // relative to the folder shown (a bundle's target, a file to add) means
  // the same to every part of the program.
  std::error_code ChangeFolder(const std::string& path);
  // Takes the process's working folder as the current one (at start-up).
  void TakeProcessFolder();

  TReaderState state;
  // The folder current after the settings were restored, with a trailing
  // separator; it holds the view file and the search results. Never changes.
  std::string homeDir;
  // A packet's full path, "searched" for group-search results, or empty.
  std::string currentPacket;
  TShownSnippet shown;
  // The maintainer's contact address, for the messages that name it.
  std::string contact;

 private:
  std::string folder_;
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
