// Where `list` and `show` load a snippet list from: a packet named on the
// command line, or a search-result file given with --hits.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/snippet_list.h"

namespace zup::cli {

struct ListSource {
  std::string source;  // what LoadSnippetList takes: a packet path or "searched"
  LoadContext context;
  // Holds a copy of a search-result file not named "searched" for the run.
  std::shared_ptr<QTemporaryDir> scratch;
};

// A packet argument: the path or bare name as given; a name without the
// packet extension that names no file gets the extension.
ListSource PacketSource(const QString& packet, const std::string& folder, const Contact& contact);

// False, with the message said, when PACKET names a folder: the window's
// message would name a missing index instead.
bool NotAFolder(const QString& packet, const std::string& folder);

// A search-result file: the loader reads "searched" in HomeDir, so HomeDir is
// the file's folder when the file is called exactly that, and otherwise a
// scratch folder holding a copy under that name.
Result<ListSource> HitsSource(const QString& file, const std::string& folder,
                              const Contact& contact);

}  // namespace zup::cli
