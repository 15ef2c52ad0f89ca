// Keyboard and screen-reader access for the window and every dialog: each
// control can be reached with Tab, in reading order (the order of a
// layout's rows and columns; controls placed by hand top to bottom, left to
// right within a row; a panel's controls where the panel stands), and has
// an accessible name: its caption, or its hint where it has no caption
// (the glyph buttons), or the label it is the buddy of.
#pragma once

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace zup {

// Names the controls of `root` and its children that have no accessible
// name, makes glyph buttons reachable with Tab, and chains Tab through the
// focusable controls in reading order.
void PrepareForKeyboard(QWidget* root);

// The controls of `root` that take the focus, in the reading order
// PrepareForKeyboard gives them (hidden ones included: Tab skips them while
// they are hidden).
QList<QWidget*> ReadingOrder(QWidget* root);

// Qt's standard dialogs (QFontDialog, QFileDialog, ...): PrepareForKeyboard
// names their controls and leaves their Tab order as Qt made it.
bool IsQtsOwnDialog(const QWidget* window);

// The name assistive technology reads for a control: its caption without
// the accelerator's "&", else its tool tip or status-bar hint.
QString AccessibleNameFor(const QWidget* control);

// Prepares every dialog of the application the first time it is shown, so
// that the dialogs of every command get the same treatment; and frames the
// control that has the keyboard's focus wherever the style shows none of
// its own (flat glyph buttons, the column buttons). Idempotent.
void PrepareDialogsWhenShown();

}  // namespace zup
