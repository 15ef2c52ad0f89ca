// What assistive technology reads for an item of the two lists: the texts the
// item shows, in reading order, and in words what its pictures show (a
// packet, a bundle, a folder; a new or a special snippet; the dialects).
#pragma once

#include <QString>

#include "core/list_item.h"

namespace zup {

// "GRAPHICS.ZUP, packet, Graphics routines", "MORE, sub directory".
QString PacketItemSpeech(const ListItem& item);
// "0001, Bouncing ball, by Marta, 2 lines, QBasic, new".
QString SnippetItemSpeech(const ListItem& item, bool extras);
// The mark of a snippet in a word: "new", "special" or empty.
QString MarkSpeech(Picture picture);

}  // namespace zup
