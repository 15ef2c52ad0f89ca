// Small builders shared by the panes: the raised tool panels, the flat glyph
// buttons, and menu items that carry their design name and hint.
#pragma once

#include <QRect>
#include <QString>

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class QWidget;

namespace zup {

QFrame* MakePanel(QWidget* parent, const char* name);

// A flat button with the glyph ":/buttons/NAME.png", or `caption` in small
// type where there is none; `hint` is its status tip and tooltip.
QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& hint,
                            const QRect& geometry, const QString& caption);
// Turns a button's tooltip on (its hint) or off.
void SetButtonHint(QToolButton* button, bool on);

QAction* MakeAction(QMenu* menu, const char* name, const QString& caption,
                    const QString& hint = QString());
QMenu* MakeSubmenu(QMenu* menu, const char* name, const QString& caption,
                   const QString& hint = QString());

}  // namespace zup
