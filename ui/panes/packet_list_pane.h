// The "Select Packet" tab's part of the window: the packet list ListBox1 of
// the current folder (Reload), its tool panel Panel1 and StatusBar1, and Get
// Totals. It owns the folder's listing as last read and its controls; the
// rest of the window reaches them through the methods and signals below.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/list_item.h"
#include "ui/widgets/item_list_model.h"

class QFrame;
class QToolButton;
class QWidget;

namespace zup {

class ItemListView;
class PacketItemDelegate;
class Pictures;
class StatusBar;
struct WindowContext;

class PacketListPane : public QObject {
  Q_OBJECT

 public:
  // The list and status bar go into `client`, the tool panel into `tabs`.
  PacketListPane(WindowContext& context, const Pictures& pictures, QWidget* client, QWidget* tabs);

  // Fills ListBox1 from the current folder and sets the buttons that depend
  // on it; a failure is reported after the items read before it are shown.
  void Reload();
  // "&Get Totals": the snippets and packets of the current folder.
  void GetTotalsClick();
  // ".zup", or ".tut" in tutorials mode; takes effect at the next fill.
  void SetPacketExtension(std::string extension) { packetExtension_ = std::move(extension); }
  const std::string& packetExtension() const { return packetExtension_; }

  // The listing as last read: ListofDir, CDEFileListBox, ZUPFileListBox.
  const std::vector<std::string>& folders() const { return folders_; }
  const std::vector<std::string>& bundleFiles() const { return bundleFiles_; }
  const std::vector<std::string>& packetFiles() const { return packetFiles_; }
  int count() const;
  const ListItem& item(int row) const;
  // The chosen row, or -1; choosing -1 clears the choice.
  int chosen() const;
  void SetChosen(int row);
  bool IsFolderRow(int row) const { return row >= 0 && row < static_cast<int>(folders_.size()); }
  // The file name of the chosen item when it is a packet (not a folder, not a
  // bundle), else nothing.
  std::optional<std::string> ChosenPacketName() const;

  // Shows or hides the list, Panel1 and StatusBar1 together.
  void SetShown(bool shown);
  bool isShown() const;
  void Layout(const QRect& list, const QRect& bar);
  void FocusList();
  // A hint in the last panel of StatusBar1.
  void ShowHint(const QString& text);

  // The list's font; the item height follows its size (size + 5, at least 16).
  void SetListFont(const QFont& font);
  // The font alone, the item height as it is.
  void SetListFontOnly(const QFont& font);
  QFont listFont() const;
  void SetItemHeightForSize(int pointSize);
  int itemHeight() const;
  // The text colour as the settings store it.
  std::uint32_t colorValue() const { return color_; }
  void SetColorValue(std::uint32_t value);
  // What assistive technology reads for an item.
  void SetItemSpeech(ItemListModel::Speech text, ItemListModel::Speech description);
  // Paints the items again (after the table that shows their bytes changed).
  void RepaintItems();

 signals:
  // A double click or Enter on the list.
  void activated();
  // The folder was read into the list.
  void reloaded();
  // The context menu of the list, at `globalPos`.
  void contextMenuRequested(const QPoint& globalPos);
  void driveButtonClicked();
  void searchButtonClicked();
  void installButtonClicked();
  // The list has been filled from `folder` (the current folder).
  void folderListed(const QString& folder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowContext& context_;
  ItemListView* list_ = nullptr;          // ListBox1
  QFrame* toolPanel_ = nullptr;           // Panel1
  QToolButton* driveButton_ = nullptr;    // DriveButton1
  QToolButton* searchButton_ = nullptr;   // SearchButton1
  QToolButton* installButton_ = nullptr;  // InstallButton1
  StatusBar* statusBar_ = nullptr;        // StatusBar1
  ItemListModel* model_ = nullptr;
  PacketItemDelegate* delegate_ = nullptr;
  std::vector<std::string> folders_;
  std::vector<std::string> bundleFiles_;
  std::vector<std::string> packetFiles_;
  std::string packetExtension_ = ".zup";
  std::uint32_t color_;
};

}  // namespace zup
