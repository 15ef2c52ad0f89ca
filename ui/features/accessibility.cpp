#include "ui/features/accessibility.h"

#include <QWidget>

#include "ui/common/item_speech.h"
#include "ui/common/keyboard_access.h"
#include "ui/main_menus.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/widgets/tab_control.h"
#include "ui/window_context.h"

namespace zup {

void InstallAccessibility(ReaderWindow& window) {
  window.packetPane().SetItemSpeech(PacketItemSpeech, {});
  window.snippetPane().SetItemSpeech(
      [&window](const ListItem& item) {
        return SnippetItemSpeech(item, window.menus().Extras1->isChecked());
      },
      [](const ListItem& item) { return MarkSpeech(item.picture); });
  QWidget* w = window.context().window;
  if (auto* tabs = w->findChild<TabControl*>(QStringLiteral("TabControl1")))
    tabs->setAccessibleName(QStringLiteral("Tabs"));
  PrepareForKeyboard(w);
  PrepareDialogsWhenShown();
}

}  // namespace zup
