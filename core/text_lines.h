// Splitting CR/LF text into lines: CR LF, a lone CR and a lone LF each end
// one line. Source files from different systems mix all three, and the code
// view shows each as one line break, so every reader of such text splits it
// here. The text after the last line end is a line when it is not empty.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

// The lines of a whole text, as views into it.
std::vector<std::string_view> SplitLines(std::string_view text);

// The same over text that arrives in pieces (blocks of a file): a CR at the
// end of one piece and an LF at the start of the next make one line end, and
// a line may span pieces. Lines are handed to the callback as they complete;
// a view is valid only during the call.
class LineSplitter {
 public:
  using LineFn = std::function<void(std::string_view line)>;
  explicit LineSplitter(LineFn onLine) : onLine_(std::move(onLine)) {}

  void Feed(std::string_view piece);
  // Hands over the unended last line, if it is not empty.
  void Finish();

 private:
  void Emit(std::string_view tail);
  LineFn onLine_;
  std::string carry_;     // the start of a line begun in an earlier piece
  bool afterCr_ = false;  // the last byte fed was a CR
};

}  // namespace zup
