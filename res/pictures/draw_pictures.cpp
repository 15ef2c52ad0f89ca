// Draws the reader's pictures and writes them as PNG files: the pictures into
// the folder given as the first argument, the button glyphs into the second:
//   - the nine list pictures, in the sixteen colours of a 4-bit palette, on
//     the purple (128,0,128) that the lists draw as transparent;
//   - the left (296 x 154) and right (155 x 154) halves of the about window,
//     the left half doubling as the start-up splash;
//   - the application icon, at 64 pixels for the window and 48 for the
//     desktop's icon theme;
//   - the 16 x 16 glyphs of the flat tool buttons, on real transparency;
//   - each list picture and glyph also at twice its size, NAME@2x.png.
// The list pictures are pixel art: one character per pixel, '.' for the
// background; a few are overlays drawn onto a simpler base.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <vector>

namespace {

// The sixteen colours of the 4-bit palette, one letter each.
const std::map<char, QRgb>& Palette() {
  static const std::map<char, QRgb> palette = {
      {'k', qRgb(0, 0, 0)},       {'m', qRgb(128, 0, 0)},     {'g', qRgb(0, 128, 0)},
      {'o', qRgb(128, 128, 0)},   {'n', qRgb(0, 0, 128)},     {'.', qRgb(128, 0, 128)},
      {'t', qRgb(0, 128, 128)},   {'s', qRgb(192, 192, 192)}, {'d', qRgb(128, 128, 128)},
      {'r', qRgb(255, 0, 0)},     {'l', qRgb(0, 255, 0)},     {'y', qRgb(255, 255, 0)},
      {'b', qRgb(0, 0, 255)},     {'f', qRgb(255, 0, 255)},   {'c', qRgb(0, 255, 255)},
      {'w', qRgb(255, 255, 255)},
  };
  return palette;
}

QRgb Colour(char c) {
  auto it = Palette().find(c);
  if (it == Palette().end()) {
    std::fprintf(stderr, "no colour '%c'\n", c);
    std::exit(1);
  }
  return it->second;
}

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Colour('.'));
  return image;
}

// Draws art rows at (x, y); in an overlay '.' keeps what is below.
void Paint(QImage& image, int x, int y, std::initializer_list<const char*> rows,
           bool overlay = true) {
  int row = 0;
  for (const char* text : rows) {
    for (int col = 0; text[col] != '\0'; ++col) {
      if (overlay && text[col] == '.') continue;
      if (!image.rect().contains(x + col, y + row)) {
        std::fprintf(stderr, "art outside the picture at %d,%d\n", x + col, y + row);
        std::exit(1);
      }
      image.setPixel(x + col, y + row, Colour(text[col]));
    }
    ++row;
  }
}

void Fill(QImage& image, int x, int y, int w, int h, char c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) image.setPixel(i, j, Colour(c));
}

void Frame(QImage& image, int x, int y, int w, int h, char c) {
  Fill(image, x, y, w, 1, c);
  Fill(image, x, y + h - 1, w, 1, c);
  Fill(image, x, y, 1, h, c);
  Fill(image, x + w - 1, y, 1, h, c);
}

// 5-row letters for the badges.
struct Glyph {
  std::vector<const char*> rows;
};

const std::map<char, Glyph>& Glyphs() {
  static const std::map<char, Glyph> glyphs = {
      {'N', {{"#..#", "##.#", "#.##", "#..#", "#..#"}}},
      {'E', {{"###", "#..", "##.", "#..", "###"}}},
      {'W', {{"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}}},
      {'Q', {{".##.", "#..#", "#..#", ".##.", "..##"}}},
      {'B', {{"##.", "#.#", "##.", "#.#", "##."}}},
      {'P', {{"##.", "#.#", "##.", "#..", "#.."}}},
      {'a', {{"...", ".##", "#.#", "#.#", ".##"}}},
  };
  return glyphs;
}

int TextWidth(const char* text) {
  int width = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p != text) ++width;
    width += static_cast<int>(std::strlen(Glyphs().at(*p).rows[0]));
  }
  return width;
}

void Letters(QImage& image, int x, int y, const char* text, char c) {
  for (const char* p = text; *p != '\0'; ++p) {
    const Glyph& glyph = Glyphs().at(*p);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; glyph.rows[row][col] != '\0'; ++col)
        if (glyph.rows[row][col] == '#') image.setPixel(x + col, y + row, Colour(c));
    x += static_cast<int>(std::strlen(glyph.rows[0])) + 1;
  }
}

// 8-row letters for the dialect badges, which must be legible at 1x.
const std::map<char, Glyph>& TallGlyphs() {
  static const std::map<char, Glyph> glyphs = {
      {'Q', {{".###.", "#...#", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}}},
      {'B', {{"####.", "#...#", "#...#", "####.", "#...#", "#...#", "#...#", "####."}}},
      {'P', {{"####.", "#...#", "#...#", "####.", "#....", "#....", "#....", "#...."}}},
      {'a', {{"....", "....", ".##.", "...#", ".###", "#..#", "#..#", ".###"}}},
  };
  return glyphs;
}

int TallTextWidth(const char* text) {
  int width = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p != text) ++width;
    width += static_cast<int>(std::strlen(TallGlyphs().at(*p).rows[0]));
  }
  return width;
}

void TallLetters(QImage& image, int x, int y, const char* text, char c) {
  for (const char* p = text; *p != '\0'; ++p) {
    const Glyph& glyph = TallGlyphs().at(*p);
    for (int row = 0; row < 8; ++row)
      for (int col = 0; glyph.rows[row][col] != '\0'; ++col)
        if (glyph.rows[row][col] == '#') image.setPixel(x + col, y + row, Colour(c));
    x += static_cast<int>(std::strlen(glyph.rows[0])) + 1;
  }
}

// A 20 x 12 dialect badge: a rounded label with letters 8 pixels high, as
// wide as the dialect columns allow.
QImage DialectBadge(const char* text, char fill, char edge, char ink, char shade) {
  QImage image = Blank(20, 12);
  Fill(image, 1, 0, 18, 12, edge);
  Fill(image, 0, 1, 20, 10, edge);
  Fill(image, 1, 1, 18, 10, fill);
  Fill(image, 2, 10, 17, 1, shade);
  Fill(image, 18, 2, 1, 8, shade);
  TallLetters(image, (19 - TallTextWidth(text)) / 2, 2, text, ink);
  return image;
}

// A 16 x 12 badge: a rounded label with letters on it.
QImage Badge(const char* text, char fill, char edge, char ink, char shade) {
  QImage image = Blank(16, 12);
  Fill(image, 1, 1, 14, 10, edge);
  Fill(image, 0, 2, 16, 8, edge);
  Fill(image, 1, 2, 14, 8, fill);
  Fill(image, 2, 9, 13, 1, shade);
  Fill(image, 14, 3, 1, 7, shade);
  int width = TextWidth(text);
  Letters(image, (16 - width) / 2, 3, text, ink);
  return image;
}

// A sheet of paper with a border; `lines` draws text lines on it.
void Sheet(QImage& image, int x, int y, int w, int h, char edge, bool lines) {
  Fill(image, x, y, w, h, 'w');
  Frame(image, x, y, w, h, edge);
  if (!lines) return;
  const int lengths[] = {5, 3, 6, 4};
  for (int i = 0; i < 4 && y + 2 + 2 * i < y + h - 1; ++i)
    Fill(image, x + 2, y + 2 + 2 * i, std::min(lengths[i], w - 4), 1, 'n');
}

QImage Packet() {
  QImage image = Blank(16, 14);
  Sheet(image, 6, 0, 9, 10, 'd', false);
  Sheet(image, 3, 2, 9, 10, 'd', false);
  Sheet(image, 0, 4, 10, 10, 'k', true);
  Fill(image, 1, 5, 8, 1, 'c');  // a tinted title strip on the front sheet
  return image;
}

QImage Bundle() {
  QImage image = Blank(16, 14);
  Fill(image, 1, 4, 14, 10, 'y');
  Frame(image, 1, 4, 14, 10, 'k');
  Fill(image, 13, 5, 1, 8, 'o');
  Fill(image, 2, 12, 12, 1, 'o');
  Fill(image, 2, 5, 11, 1, 'w');
  Fill(image, 7, 4, 2, 9, 'r');  // the string, down and across
  Fill(image, 2, 8, 12, 2, 'r');
  Paint(image, 0, 0,
        {
            "....kk....kk....",
            "...krrk..krrk...",
            "...krrrkkrrrk...",
            "....kkrrrrkk....",
        });
  return image;
}

const std::initializer_list<const char*> kFolder = {
    "................", ".kkkkk..........", "kwyyyyk.........", "kwyyyyykkkkkkkk.",
    "kwyyyyywwwwwwwk.", "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.",
    "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.",
    "kooooooooooooook", "kkkkkkkkkkkkkkk.",
};

QImage SubFolder() {
  QImage image = Blank(16, 14);
  Paint(image, 0, 0, kFolder, false);
  return image;
}

QImage HomeFolder() {
  QImage image = SubFolder();
  Paint(image, 7, 4,
        {
            "...k...",
            "..krk..",
            ".krrrk.",
            "krrrrrk",
            ".kwwwk.",
            ".kwmwk.",
            ".kwmwk.",
            ".kkkkk.",
        });
  return image;
}

QImage Special() {
  QImage image = Blank(16, 12);
  Paint(image, 0, 0,
        {
            ".......kk.......",
            "......kwyk......",
            "......kwyk......",
            ".kkkkkwyyykkkkk.",
            "..kwwyyyyyyyok..",
            "...kyyyyyyyok...",
            "....kyyyyyok....",
            "....kyyyyyok....",
            "...kyyykkyyok...",
            "...kyyk..kyok...",
            "..kyk......kok..",
            "..kk........kk..",
        },
        false);
  return image;
}

// --- Two sizes -------------------------------------------------------------
// Every picture and glyph also comes at twice its size (NAME@2x.png), for
// screens of double density: each pixel of the art becomes a square of four,
// so edges stay as sharp as at 1x, and the light border of the marks is drawn
// at the finer size.

QImage Doubled(const QImage& image) {
  return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A light ring around the black outline of a mark, on the background next to
// it, so the mark shows on a dark list as on a light one: the black outline
// carries it on light backgrounds, the ring on dark ones. One pixel wide at
// the image's own size. Where the outline runs along the image's edge there
// is no room outside it; at 2x, where the outline is two pixels thick, its
// outer pixel there takes the ring's colour.
QImage Ringed(const QImage& image, bool doubled) {
  const QRgb background = Colour('.');
  const QRgb outline = Colour('k');
  const QRect inner = image.rect().adjusted(1, 1, -1, -1);
  auto neighbours = [](int x, int y) {
    return std::array<QPoint, 4>{QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1),
                                 QPoint(x, y + 1)};
  };
  QImage edged = image;
  if (doubled) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != outline || inner.contains(x, y)) continue;
        for (const QPoint& n : neighbours(x, y))
          if (inner.contains(n) && image.pixel(n) == outline) edged.setPixel(x, y, Colour('w'));
      }
  }
  QImage out = edged;
  for (int y = 0; y < edged.height(); ++y)
    for (int x = 0; x < edged.width(); ++x) {
      if (edged.pixel(x, y) != background) continue;
      for (const QPoint& n : neighbours(x, y))
        if (edged.rect().contains(n) && edged.pixel(n) == outline) out.setPixel(x, y, Colour('w'));
    }
  return out;
}

// --- The tool buttons --------------------------------------------------------
// 16 x 16 glyphs for the flat tool buttons, drawn like the list pictures but
// saved with real transparency where the art has its purple background: the
// window loads them as plain icons, which show the alpha channel as it is.

using Art = std::initializer_list<const char*>;

// A blank glyph; the parts are painted on as overlays.
QImage GlyphBase() {
  return Blank(16, 16);
}

// The purple background becomes transparent.
QImage Keyed(const QImage& image) {
  QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < keyed.height(); ++y)
    for (int x = 0; x < keyed.width(); ++x)
      if ((keyed.pixel(x, y) | 0xFF000000u) == Colour('.')) keyed.setPixel(x, y, qRgba(0, 0, 0, 0));
  return keyed;
}

// A whole glyph from 16 rows of 16 pixels.
QImage Glyph16(Art rows) {
  if (rows.size() != 16) {
    std::fprintf(stderr, "a glyph needs 16 rows, not %zu\n", rows.size());
    std::exit(1);
  }
  for (const char* row : rows)
    if (std::strlen(row) != 16) {
      std::fprintf(stderr, "glyph row \"%s\" is not 16 pixels\n", row);
      std::exit(1);
    }
  QImage image = GlyphBase();
  Paint(image, 0, 0, rows, false);
  return image;
}

// An 8 x 8 diskette at (x, y): the shutter at the top, the label below.
void Diskette(QImage& image, int x, int y) {
  Paint(image, x, y,
        {
            "kkkkkkkk",
            "knnssdnk",
            "knnssdnk",
            "knnnnnnk",
            "knwwwwnk",
            "knwddwnk",
            "knwwwwnk",
            "kkkkkkkk",
        });
}

// A 10 x 14 page with a folded corner and lines of text at (x, y).
void Page(QImage& image, int x, int y) {
  Paint(image, x, y,
        {
            "kkkkkkk...",
            "kwwwwwkk..",
            "kwwwwwkwk.",
            "kwwwwwkkkk",
            "kwnnnnnwwk",
            "kwwwwwwwwk",
            "kwnnnnnnwk",
            "kwwwwwwwwk",
            "kwnnnnwwwk",
            "kwwwwwwwwk",
            "kwnnnnnnwk",
            "kwwwwwwwwk",
            "kwwwwwwwwk",
            "kkkkkkkkkk",
        });
}

// A 9 x 9 magnifier at (x, y), for laying over another picture.
void SmallLens(QImage& image, int x, int y) {
  Paint(image, x, y,
        {
            ".kkkk....",
            "kwwcck...",
            "kwccck...",
            "kcccck...",
            "kcccck...",
            ".kkkkmk..",
            ".....kmk.",
            "......kmk",
            ".......kk",
        });
}

QImage DriveGlyph() {
  QImage image = GlyphBase();
  Diskette(image, 4, 0);  // going in at the top
  Paint(image, 0, 7,
        {
            "kkkkkkkkkkkkkkkk",
            "kwwwwwwwwwwwwwsk",
            "kwsskkkkkkkkssdk",
            "kwssssssssssssdk",
            "kwssssssssssssdk",
            "kwsllssssssddsdk",
            "kwssssssssssssdk",
            "kddddddddddddddk",
            "kkkkkkkkkkkkkkkk",
        },
        false);
  return Keyed(image);
}

QImage BinocularsGlyph() {
  return Keyed(Glyph16({
      "................",
      "..kkkk....kkkk..",
      "..kdsk....kdsk..",
      "..kdsk....kdsk..",
      ".kkkkkk..kkkkkk.",
      ".kdssdkkkkdssdk.",
      ".kdssdkddkdssdk.",
      "kkdssdkkkkdssdkk",
      "kddssddkkddssddk",
      "kkkkkkk..kkkkkkk",
      "kcwbbnk..kcwbbnk",
      "kcbbbnk..kcbbbnk",
      "kbbbbnk..kbbbbnk",
      "kbbbnnk..kbbbnnk",
      ".kkkkk....kkkkk.",
      "................",
  }));
}

QImage InstallGlyph() {
  QImage image = Glyph16({
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "...kkkkkkkkkk...",
      "..kyyyyyyyyyyk..",
      ".kyyyyyyyyyyyyk.",
      "kkkkkkkkkkkkkkkk",
      "kyyyyyyrryyyyyok",
      "kyyyyyyrryyyyyok",
      "kyyyyyyrryyyyyok",
      "kooooooooooooook",
      "kkkkkkkkkkkkkkkk",
  });
  // The arrow going down into the parcel.
  Paint(image, 3, 0,
        {
            "...kkkk...",
            "...klgk...",
            "...klgk...",
            "...klgk...",
            "kkkklgkkkk",
            ".kllllggk.",
            "..kllggk..",
            "...klgk...",
            "....kk....",
        });
  return Keyed(image);
}

QImage SortGlyph() {
  return Keyed(Glyph16({
      "................",
      "..nn.......kk...",
      ".nnnn......kk...",
      "nn..nn.....kk...",
      "nnnnnn.....kk...",
      "nn..nn.....kk...",
      "nn..nn.....kk...",
      "...........kk...",
      "...........kk...",
      "nnnnnn.....kk...",
      "....nn...kkkkkk.",
      "...nn.....kkkk..",
      "..nn.......kk...",
      ".nn.............",
      "nnnnnn..........",
      "................",
  }));
}

QImage NewGlyph() {
  QImage image = GlyphBase();
  Page(image, 0, 2);
  // A yellow star at the top right.
  Paint(image, 7, 0,
        {
            "....k....",
            "...kyk...",
            "kkkyyykkk",
            "kyyyyyyyk",
            ".kyyyyyk.",
            "..kyyyk..",
            ".kyykyyk.",
            ".kyk.kyk.",
            ".kk...kk.",
        });
  return Keyed(image);
}

QImage AllGlyph() {
  QImage image = GlyphBase();
  Sheet(image, 6, 0, 10, 12, 'k', false);
  Sheet(image, 3, 2, 10, 12, 'k', false);
  Sheet(image, 0, 4, 10, 12, 'k', true);
  return Keyed(image);
}

QImage MagnifierGlyph() {
  return Keyed(Glyph16({
      "...kkkk.........",
      ".kkwwcckk.......",
      ".kwwcccck.......",
      "kwwcccccck......",
      "kwccccccck......",
      "kcccccccck......",
      "kcccccccck......",
      ".kcccccck.......",
      ".kkcccckk.......",
      "...kkkkkmk......",
      "........kmmk....",
      ".........kmmk...",
      "..........kmmk..",
      "...........kmmk.",
      "............kmmk",
      ".............kkk",
  }));
}

QImage FindTextGlyph() {
  QImage image = GlyphBase();
  Page(image, 0, 0);
  SmallLens(image, 7, 7);
  return Keyed(image);
}

QImage PrinterGlyph() {
  return Keyed(Glyph16({
      "....kkkkkkkk....",
      "....kwwwwwwk....",
      "....kwnnnnwk....",
      "....kwwwwwwk....",
      "....kwnnnwwk....",
      "..kkkkkkkkkkkk..",
      ".kwwwwwwwwwwwsk.",
      "kwsssssssssssddk",
      "kwssssssssslsddk",
      "kwsssssssssssddk",
      "kddddddddddddddk",
      "kkkkkkkkkkkkkkkk",
      "..kwwwwwwwwwwk..",
      "..kwnnnnnnnnwk..",
      "..kkkkkkkkkkkk..",
      "................",
  }));
}

QImage PostitGlyph() {
  QImage image = Glyph16({
      "kkkkkkkkkkkk....",
      "kyyyyyyyyyyk....",
      "kynnnnnyyyyk....",
      "kyyyyyyyyyyk....",
      "kynnnnnnnyyk....",
      "kyyyyyyyyyyk....",
      "kynnnnyyyyyk....",
      "kyyyyyyyyyyk....",
      "kyyyyyyyyykk....",
      "kyyyyyyyykok....",
      "kkkkkkkkkkk.....",
      "................",
      "................",
      "................",
      "................",
      "................",
  });
  Paint(image, 7, 4,
        {
            "...kkk...",
            "...klgk..",
            "...klgk..",
            "...klgk..",
            "...klgk..",
            "kkkklgkkk",
            ".kllllgk.",
            "..kllgk..",
            "...kgk...",
            "....k....",
        });
  return Keyed(image);
}

QImage ExtractGlyph() {
  QImage image = GlyphBase();
  Page(image, 0, 0);
  Diskette(image, 8, 8);
  return Keyed(image);
}

QImage RunGlyph() {
  return Keyed(Glyph16({
      "................",
      "...kk...........",
      "...klk..........",
      "...kllk.........",
      "...klllk........",
      "...kllllk.......",
      "...klllllk......",
      "...kllllllk.....",
      "...klllllllk....",
      "...kllllllgk....",
      "...klllllgk.....",
      "...kllllgk......",
      "...kllggk.......",
      "...klggk........",
      "...kggk.........",
      "...kkk..........",
  }));
}

// The four moves through the snippets.
QImage FirstGlyph() {
  return Keyed(Glyph16({
      "................",
      "................",
      "................",
      "................",
      "...kk.....k.....",
      "...kk....kk.....",
      "...kk...kkk.....",
      "...kk..kkkk.....",
      "...kk.kkkkk.....",
      "...kk..kkkk.....",
      "...kk...kkk.....",
      "...kk....kk.....",
      "...kk.....k.....",
      "................",
      "................",
      "................",
  }));
}

QImage Mirrored(const QImage& image) {
  return image.mirrored(true, false);
}

QImage PreviousGlyph() {
  return Keyed(Glyph16({
      "................",
      "................",
      "................",
      "................",
      ".........k......",
      "........kk......",
      ".......kkk......",
      "......kkkk......",
      ".....kkkkk......",
      "......kkkk......",
      ".......kkk......",
      "........kk......",
      ".........k......",
      "................",
      "................",
      "................",
  }));
}

bool SaveOne(const QImage& image, const QString& folder, const QString& name) {
  QString path = QDir(folder).filePath(name + ".png");
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// A picture at 1x and 2x.
bool Save2(const QImage& image, const QString& folder, const char* name) {
  return SaveOne(image, folder, QString::fromLatin1(name)) &&
         SaveOne(Doubled(image), folder, QString::fromLatin1(name) + "@2x");
}

// A mark with its light ring, drawn at each size.
bool SaveMark(const QImage& image, const QString& folder, const char* name) {
  return SaveOne(Ringed(image, false), folder, QString::fromLatin1(name)) &&
         SaveOne(Ringed(Doubled(image), true), folder, QString::fromLatin1(name) + "@2x");
}

bool Save(const QImage& image, const QString& folder, const char* name) {
  QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// --- The about window and splash -------------------------------------------

QFont Face(int pixels, bool bold, bool italic = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Three fanned sheets with code lines, the motif of the list's packet picture.
void SheetsMotif(QPainter& p, const QPointF& at, qreal scale) {
  p.save();
  p.translate(at);
  p.scale(scale, scale);
  const QColor shades[] = {QColor(192, 192, 192), QColor(224, 224, 224), Qt::white};
  for (int i = 0; i < 3; ++i) {
    QRectF sheet(12.0 * (2 - i), 9.0 * i, 44, 54);
    p.setPen(QPen(QColor(0, 0, 0), 1.2));
    p.setBrush(shades[i]);
    p.drawRect(sheet);
  }
  p.setPen(QPen(QColor(0, 0, 128), 2.4, Qt::SolidLine, Qt::RoundCap));
  const qreal lengths[] = {26, 16, 30, 20, 24};
  for (int i = 0; i < 5; ++i)
    p.drawLine(QPointF(6, 32 + 8 * i), QPointF(6 + lengths[i], 32 + 8 * i));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 160, 160));
  p.drawRect(QRectF(1, 19, 43, 7));
  p.restore();
}

// The about window's halves are drawn in their 1x coordinates, at `scale`.
QImage AboutLeft(int scale = 1) {
  QImage image(296 * scale, 154 * scale, QImage::Format_RGB32);
  QPainter p(&image);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient sky(0, 0, 0, 154);
  sky.setColorAt(0.0, QColor(0, 0, 96));
  sky.setColorAt(1.0, QColor(0, 96, 128));
  p.fillRect(QRect(0, 0, 296, 154), sky);

  // A faint line of BASIC along the top.
  p.setFont(Face(10, false));
  p.setPen(QColor(64, 112, 176));
  p.drawText(QPointF(8, 15), QStringLiteral("10 PRINT \"HELLO\" : GOSUB 100 : END"));

  SheetsMotif(p, QPointF(210, 36), 1.2);

  // The program's name.
  QFont big = Face(64, true);
  p.setFont(big);
  p.setPen(QColor(0, 0, 0, 160));
  p.drawText(QPointF(23, 99), QStringLiteral("ZUP"));
  p.setPen(QColor(255, 255, 0));
  p.drawText(QPointF(20, 96), QStringLiteral("ZUP"));

  p.setFont(Face(22, true, true));
  p.setPen(QColor(0, 0, 0, 160));
  p.drawText(QPointF(24, 127), QStringLiteral("Reader"));
  p.setPen(Qt::white);
  p.drawText(QPointF(22, 125), QStringLiteral("Reader"));

  p.setPen(QPen(QColor(255, 255, 0), 2));
  p.drawLine(QPointF(22, 136), QPointF(196, 136));
  p.setFont(Face(10, false));
  p.setPen(QColor(192, 224, 255));
  p.drawText(QPointF(22, 149), QStringLiteral("Packets of BASIC snippets"));
  return image;
}

QImage AboutRight(int scale = 1) {
  QImage image(155 * scale, 154 * scale, QImage::Format_RGB32);
  QPainter p(&image);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(QRect(0, 0, 155, 154), QColor(192, 192, 192));

  // A sunken panel for the text, like the dialogs of the era.
  QRect panel(4, 3, 147, 110);
  p.fillRect(panel, QColor(224, 224, 224));
  p.setPen(QColor(128, 128, 128));
  p.drawLine(panel.topLeft(), panel.topRight());
  p.drawLine(panel.topLeft(), panel.bottomLeft());
  p.setPen(Qt::white);
  p.drawLine(panel.bottomLeft(), panel.bottomRight());
  p.drawLine(panel.topRight(), panel.bottomRight());

  QRect title(5, 4, 145, 20);
  QLinearGradient band(title.topLeft(), title.topRight());
  band.setColorAt(0.0, QColor(0, 0, 128));
  band.setColorAt(1.0, QColor(0, 128, 128));
  p.fillRect(title, band);
  p.setFont(Face(12, true));
  p.setPen(Qt::white);
  p.drawText(title, Qt::AlignCenter, QStringLiteral("ZUP Reader"));

  p.setPen(QColor(0, 0, 0));
  p.setFont(Face(11, false));
  const char* lines[] = {"Version 1.0", "", "Reads, searches and", "extracts BASIC code",
                         "from ZUP packets."};
  int y = 42;
  for (const char* line : lines) {
    p.drawText(QRect(8, y - 11, 139, 14), Qt::AlignHCenter, QString::fromLatin1(line));
    y += 14;
  }
  return image;
}

// The application icon, drawn on a 64-unit grid and scaled to SIZE pixels
// (64 for the window, 48 for the desktop's icon theme).
QImage AppIcon(int size = 64) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
  QLinearGradient sky(0, 0, 0, 64);
  sky.setColorAt(0.0, QColor(0, 0, 112));
  sky.setColorAt(1.0, QColor(0, 112, 144));
  p.fillPath(tile, sky);
  SheetsMotif(p, QPointF(8, 3), 0.78);
  p.setFont(Face(26, true));
  p.setPen(QColor(0, 0, 0, 160));
  p.drawText(QRectF(20, 30, 44, 34), Qt::AlignCenter, QStringLiteral("Z"));
  p.setPen(QColor(255, 255, 0));
  p.drawText(QRectF(18, 28, 44, 34), Qt::AlignCenter, QStringLiteral("Z"));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: draw_pictures PICTURES-FOLDER BUTTONS-FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString buttons = QString::fromLocal8Bit(argv[2]);
  bool ok = true;
  ok &= Save2(Packet(), folder, "ZUP_BitMap");
  ok &= Save2(Bundle(), folder, "CDE_BitMap");
  ok &= Save2(HomeFolder(), folder, "HOME_BitMap");
  ok &= Save2(SubFolder(), folder, "SUB_BitMap");
  ok &= SaveMark(Badge("NEW", 'y', 'k', 'r', 'o'), folder, "NEW_BitMap");
  // The resource list gives this file its picture name SPECIAL_BitMap.
  ok &= SaveMark(Special(), folder, "star_mark");
  ok &= Save2(DialectBadge("QB", 'b', 'n', 'w', 'n'), folder, "QB_BitMap");
  ok &= Save2(DialectBadge("QBa", 't', 'k', 'w', 'k'), folder, "QBasic_BitMap");
  ok &= Save2(DialectBadge("PB", 'r', 'm', 'w', 'm'), folder, "PB_BitMap");
  ok &= Save(AboutLeft(), folder, "about_left");
  ok &= Save(AboutLeft(2), folder, "about_left@2x");
  ok &= Save(AboutRight(), folder, "about_right");
  ok &= Save(AboutRight(2), folder, "about_right@2x");
  ok &= Save(AppIcon(), folder, "zupreader");
  ok &= Save(AppIcon(48), folder, "zupreader_48");

  if (!QDir().mkpath(buttons)) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(buttons));
    return 1;
  }
  ok &= Save2(DriveGlyph(), buttons, "DriveButton1");
  ok &= Save2(BinocularsGlyph(), buttons, "SearchButton1");
  ok &= Save2(InstallGlyph(), buttons, "InstallButton1");
  ok &= Save2(SortGlyph(), buttons, "SortButton1");
  ok &= Save2(NewGlyph(), buttons, "NewfilesButton1");
  ok &= Save2(AllGlyph(), buttons, "NewfilesButton2");
  ok &= Save2(MagnifierGlyph(), buttons, "FindSnipButton1");
  ok &= Save2(FirstGlyph(), buttons, "FirstButton3");
  ok &= Save2(PreviousGlyph(), buttons, "LeftButton1");
  ok &= Save2(Mirrored(PreviousGlyph()), buttons, "RightButton1");
  ok &= Save2(Mirrored(FirstGlyph()), buttons, "LastButton2");
  ok &= Save2(FindTextGlyph(), buttons, "FindButton1");
  ok &= Save2(PrinterGlyph(), buttons, "PrintButton1");
  ok &= Save2(PostitGlyph(), buttons, "PostitButton1");
  ok &= Save2(ExtractGlyph(), buttons, "ExtractButton1");
  ok &= Save2(RunGlyph(), buttons, "RunButton1");
  return ok ? 0 : 1;
}
