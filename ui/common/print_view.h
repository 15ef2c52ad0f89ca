// Printing the code view: the whole text with the view's font over the
// printer's whole printable area, page after page, as one job.
#pragma once

#include <QString>

class QFont;
class QPrinter;

namespace zup {

// Prints `text` on `printer` as one job named `title`. Lines too long for the
// page wrap; a line never straddles two pages. False when the printer cannot
// be started.
bool PrintPlainText(const QString& text, const QFont& font, QPrinter& printer,
                    const QString& title);

}  // namespace zup
