/*
 * Finds the text shown beside a packet's file name in listings, by a linear search over a fixed
 * table of string literals. Names without a row, such as tutorial files ending in .TUT, get the
 * fallback text, so the lookup has no failure to report.
 */
#include "core/catalogue.h"

#include "core/text.h"

namespace zup {

// Row names must be upper case, because only the caller's name is folded before an exact
// comparison. The header repeats the size, so both change with the table; a size above the row
// count would leave rows with empty names, which an empty file name would match.
const std::array<CatalogueRow, 35> kPacketCatalogue{{
    {"ZUP.ZUP", "ZUP Reader/Packet manipulation routines"},
    {"AI.ZUP", "Artificial Intelligence Routines"},
    {"ALGOR.ZUP", "Algorithms (Compression/Mathematical/Sorts)"},
    {"ANSI.ZUP", "ANSI Specific routines"},
    {"ASIC.ZUP", "ASIC Specific instruction code"},
    {"ASMCODE.ZUP", "Assembly low level routines callable within QB"},
    {"BASBAS.ZUP", "BasicBasic source codes"},
    {"BINARY.ZUP", "Binary routines (includes encryption/coding routines)"},
    {"DATETIME.ZUP", "Date & Time manipulation routines"},
    {"DEMOS.ZUP", "Demonstration programs (Mostly uncompleted programs)"},
    {"DISK.ZUP", "Disk routines (HDD, Floppy, CD-ROM, etc.)"},
    {"DOS.ZUP", "DOS Related Routines (File/Directory)"},
    {"EGAVGA.ZUP", "EGA or VGA Specific routines (Screen 9/12)"},
    {"FAQS.ZUP", "Frequently Asked Questions with detailed Answers"},
    {"GAMES.ZUP", "Fun & Games (Educational/Action/RPG/etc.)"},
    {"GRAPHICS.ZUP", "Graphic Routines (General all purpose)"},
    {"HTML.ZUP", "HyperText Markup Language"},
    {"INTERRPT.ZUP", "BIOS/DOS and Miscellaneous Interrupt routines"},
    {"KEYBOARD.ZUP", "Keyboard related source codes"},
    {"LIBERTY.ZUP", "Liberty BASIC for Windows Specific instruction code"},
    {"LIBRARY.ZUP", "BASIC library or Code requiring a library"},
    {"MEMORY.ZUP", "Memory management routines"},
    {"MENU.ZUP", "Menu/Interface management routines"},
    {"MISC.ZUP", "Miscellaneous material, unclassified"},
    {"MODEM.ZUP", "Modem/Communication routines"},
    {"MOUSE.ZUP", "Mouse/Lightpen manipulation routines"},
    {"NETWORK.ZUP", "Network related routines (Novell, LAN, IPX, etc.)"},
    {"PACK.ZUP", "Compression/Decompression Engine"},
    {"PB.ZUP", "PowerBASIC Specific Instruction code"},
    {"PBCC.ZUP", "PowerBASIC Console Compiler source codes"},
    {"PBDLL.ZUP", "PowerBASIC DLL Specific Instruction code"},
    {"SOUND.ZUP", "Sound & Music examples/routines"},
    {"TEXT.ZUP", "Text/String manipulation routines"},
    {"VB.ZUP", "VisualBASIC for DOS Specific Instruction code"},
    {"VBWIN.ZUP", "VisualBASIC for Windows Instruction code"},
}};

std::string_view DescribePacket(std::string_view fileName) {
  // The longest row names have 12 characters, so cutting at 13 can't turn a longer name into a
  // match: KEYBOARD.ZUPX keeps its X and fails.
  const std::string key = UpperAZ(fileName.substr(0, 13));
  for (const CatalogueRow& row : kPacketCatalogue)
    if (row.fileName == key) return row.description;
  return kUnclassifiedPacket;
}

}  // namespace zup
