// Taking a snippet out of its packet: the code view saved as a source or
// text file (ExtractButton1), and the file a Postit! snippet carries decoded
// into a file of its own (PostitButton1). Both run the shared save dialog
// SaveCode1 and read the view's lines as it shows them.
#pragma once

#include <string>
#include <vector>

class QFileDialog;
class QPlainTextEdit;
class QWidget;

namespace zup {

class Prompter;
class ReaderWindow;

// Creates the shared save dialog SaveCode1 and sets the two commands' slots.
void InstallExtraction(ReaderWindow& window);

// The lines of a plain view, converted back to the bytes they show. (The
// window's code view hands out its snippet's lines itself: a very long line
// is shown there in pieces, see ui/common/view_text.h.)
std::vector<std::string> ViewLineBytes(const QPlainTextEdit& view);

// Saves the whole view, each line ending in CR LF, under a name the user
// confirms (proposed: the stored extract name without its padding blanks).
// A view of fewer than two lines is not saved: the user hears why, at some
// length.
void ExtractCode(QWidget* parent, Prompter& prompter, QFileDialog& saveCode1,
                 const std::vector<std::string>& lines, const std::string& shownExtractName);
void ExtractCode(QWidget* parent, Prompter& prompter, QFileDialog& saveCode1,
                 const QPlainTextEdit& view, const std::string& shownExtractName);

// Decodes the Postit! data lines of the view into a file the user chooses,
// proposing the name its open line gives.
void ExtractPostitCode(QWidget* parent, Prompter& prompter, QFileDialog& saveCode1,
                       const std::vector<std::string>& lines);
void ExtractPostitCode(QWidget* parent, Prompter& prompter, QFileDialog& saveCode1,
                       const QPlainTextEdit& view);

}  // namespace zup
