// Taking the file a Postit! snippet carries out of its code-view text.
#pragma once

#include <string>
#include <vector>

#include "core/failure.h"
#include "core/snippet_view.h"

namespace zup {

struct PostitFile {
  std::string proposedName;  // what a save dialog proposes
  std::string bytes;         // the decoded file
};

// The lines of the code view of a snippet, as the view shows them. A read
// error of the packet is a failure naming it.
Result<std::vector<std::string>> ViewLines(ByteSource& packet, const ViewRequest& request);
Result<std::vector<std::string>> ViewLines(const ViewRequest& request);

// The bytes Extract writes of a view's lines: each line ended by CR LF.
std::string ExtractedSource(const std::vector<std::string>& lines);

// Decodes the snippet's view text: the name its open line proposes and the
// bytes of its data lines.
Result<PostitFile> ExtractPostit(ByteSource& packet, const ViewRequest& request);
Result<PostitFile> ExtractPostit(const ViewRequest& request);

}  // namespace zup
