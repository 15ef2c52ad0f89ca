// QuickBASIC binary saves assembled from listings (tests/support/qb_listing.h)
// and decoded back to their text: one row per kind of statement, a sweep over
// every opcode of the table, damaged streams and files cut at every byte.
#include "ops/qb/decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/qb_listing.h"

namespace {

using zup::qb::Version;

std::string Text(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += (s.empty() ? "" : "\n") + l;
  return s;
}

std::string DecodeText(const qbfixture::Save& save, int* unreadable = nullptr) {
  const std::string bytes = qbfixture::Assemble(save);
  const std::optional<zup::qb::Decoded> d = zup::qb::Decode(bytes);
  if (!d) return "<not a binary save>";
  if (unreadable) *unreadable = d->unreadable;
  return Text(d->lines);
}

struct Row {
  const char* what;
  Version version;
  const char* listing;
  const char* text;
};

constexpr Version Q40 = Version::QB40, Q45 = Version::QB45, Q70 = Version::QB70,
                  Q71 = Version::QB71, VB = Version::VBDOS;

const Row kRows[] = {
    // Expressions and literals.
    {"grouping comes from stored parentheses", Q45,
     "L 0164/1 0164/2 0100 016E 0164/3 0170 000C n=x", "x = (1 + 2) * 3"},
    {"the same in 4.0 numbering", Q40, "L 0164/1 0164/2 0100 016E 0164/3 0170 000C n=x",
     "x = (1 + 2) * 3"},
    {"suffixes from the parameter", Q45,
     "L 0164/1 000C/1 n=a L 000B/2 n=b 000C/3 n=c L 000B/4 n=d 0096 L 000B/5 n=e 0096",
     "a% = 1\nc! = b&\nPRINT d#\nPRINT e$"},
    {"suffixes from the opcode in 4.0", Q40, "L 0164/1 000C/1 n=a L 000B/5 n=e 0096",
     "a% = 1\nPRINT e$"},
    {"7.x suffix codes: currency and string", Q71, "L 000B/5 n=c 0095 000B/6 n=s 0096",
     "PRINT c@; s$"},
    {"VBDOS string suffix code", VB, "L 000B/7 n=s 0096", "PRINT s$"},
    {"integer literals", Q45,
     "L 0164/0 0095 0164/10 0095 0165 w=7FFF 0095 0166 d=100000 0095 0167 w=00FF 0095 0168 d=65536 "
     "0095 "
     "0169 w=0008 0095 016A d=8 0096",
     "PRINT 0; 10; 32767; 100000&; &HFF; &H10000&; &O10; &O10&"},
    {"singles in their shortest form", Q45,
     "L 016B f=0.6 0095 016B f=2 0095 016B f=1.5 0095 016B f=1e20 0095 016B f=3.25e-7 0096",
     "PRINT .6; 2!; 1.5; 1E+20; 3.25E-07"},
    {"doubles keep their precision and suffix", Q45,
     "L 016C g=0.1 0095 016C g=1.5 0095 016C g=1e100 0095 016C g=3.141592653589793 0096",
     "PRINT .1#; 1.5#; 1D+100; 3.141592653589793#"},
    {"currency literal", Q70, "L 0185 q=15000 0095 0185 q=-20000 0096", "PRINT 1.5@; -2@"},
    {"unary operators, strings, comparison in parentheses", Q45,
     "L 0164/5 0178 000B n=a 0174 0100 016D \"ab\" 016D \"c\" 0103 016E 0177 000C n=x",
     "x = -5 + NOT a - (\"ab\" = \"c\")"},
    {"conversions by parameter", Q45,
     "L 0164/1 0108/1 0095 0164/1 0108/2 0095 0164/1 0108/3 0095 0164/1 0108/4 0096",
     "PRINT CINT(1); CLNG(1); CSNG(1); CDBL(1)"},
    {"conversions by opcode in 4.0", Q40, "L 0164/1 0108/1 0095 0164/1 0108/4 0096",
     "PRINT CINT(1); CDBL(1)"},
    {"CCUR in 7.x", Q71, "L 0164/1 0108/5 0096", "PRINT CCUR(1)"},
    {"functions with hidden words and optional forms", Q45,
     "L 000B/5 n=a 012D w=0 0095 000B n=v 015C w=0 0095 000B/5 n=a 0164/2 0164/3 0133 0095 0143 "
     "0095 "
     "0164/1 0144 0096",
     "PRINT LEN(a$); VARPTR$(v); MID$(a$, 2, 3); RND; RND(1)"},

    // Variables, arrays and records.
    {"arrays, calls and whole arrays", Q45,
     "L 0164/1 0164/2 000E/1 w=2 n=a 0095 000E w=0 n=f 0095 000E w=8000 n=a 0128 0096",
     "PRINT a%(1, 2); f(); LBOUND(a)"},
    {"array assignment takes the value first", Q45, "L 0164/9 0164/1 0164/2 000F/1 w=2 n=a",
     "a%(1, 2) = 9"},
    {"record fields", Q45,
     "L 000B n=r 0011 n=f 0096 L 0164/1 000B n=r 0012/5 n=s L 0164/2 000B n=r 0013 w=1 n=t 0096 "
     "L 0164/7 0164/2 000B n=r 0014/1 w=1 n=u",
     "PRINT r.f\nr.s$ = 1\nPRINT r.t(2)\nr.u%(2) = 7"},
    {"identifiers with a full stop carry a marker", Q45, "L 0164/1 000C n=my.var 0017",
     "my.var = 1"},

    // Lines, labels, colons, comments.
    {"indentation and blank lines", Q45, "L 009A L L8 009A", "BEEP\n\n        BEEP"},
    {"indentation given as a word", Q45, "0001 w=000A 009A", "          BEEP"},
    {"named labels take a colon, numbers do not; a stored colon stays", Q45,
     "0004 w=0 n=start 0006 009A 0004 w=0 #=100 009A 0004 w=0 n=done 0004 w=0 n=20 009A",
     "start: : BEEP\n100 BEEP\ndone:\n20 BEEP"},
    {"a label with a stored gap", Q45, "0005 w=0 n=top w=3 009A", "top:    BEEP"},
    {"colons, to a column and trailing", Q45, "L 009A 0006 009A 0007 w=000E 009A L 009A 0006",
     "BEEP: BEEP:   BEEP\nBEEP:"},
    {"comments at their column, packed runs, REM", Q45,
     "L 009A c=10\" hi\" L c=0\"\\x0D\\x05-x\" L 009A 0006 00E3 \" note\"",
     "BEEP      ' hi\n'-----x\nBEEP: REM note"},
    {"metacommands join the comment", Q45,
     "L c=0\"\" 0022 w=0 L c=0\"\" 0021 w=0 L c=0\"\" 0099 \"QB.BI\\x00\"",
     "'$DYNAMIC\n'$STATIC\n'$INCLUDE: 'QB.BI'"},
    {"DATA and lines that did not parse", Q45,
     "L 00A6 \"\\x00\\x00 1, 2\\x00\" L 000A \"\\x00\\x00x = = 1\"", "DATA 1, 2\nx = = 1"},

    // Control flow.
    {"single-line IF with ELSE", Q45, "L 000B n=a 005D w=0 0164/1 0096 0049 w=0 0164/2 0096",
     "IF a THEN PRINT 1 ELSE PRINT 2"},
    {"single-line IF with colons and a nested IF", Q45,
     "L 000B n=a 005D w=0 009A 0006 000B n=b 005D w=0 009A 0049 w=0 00EE",
     "IF a THEN BEEP: IF b THEN BEEP ELSE SYSTEM"},
    {"IF THEN label, ELSE label", Q45, "L 000B n=a 005E #=10 004C w=0 #=20",
     "IF a THEN 10 ELSE 20"},
    {"block IF", Q45, "L 000B n=a 0061 w=0 L2 009A L 000B n=b 004D w=0 L 0049 w=0 L 0050",
     "IF a THEN\n  BEEP\nELSEIF b THEN\nELSE\nEND IF"},
    {"DO and WHILE loops", Q45,
     "L 0046 L 000B n=a 0048 w=0 L 000B n=a 0047 w=0 L 0053 w=0 L 0062 w=0 L 000B n=a 0064 w=0 L "
     "000B n=a "
     "0063 w=0 L 000B n=a 007A w=0 L 0079 w=0",
     "DO\nDO WHILE a\nDO UNTIL a\nEXIT DO\nLOOP\nLOOP WHILE a\nLOOP UNTIL a\nWHILE a\nWEND"},
    {"FOR and NEXT", Q45,
     "L 000B/1 n=i 0164/1 0164/10 0056 w=0 w=0 L 000B n=j 0164/10 0164/1 0164/1 0178 0057 w=0 w=0 "
     "L 0054 w=0 "
     "L 0065 w=0 w=0 L 000B n=j 0066 w=0 w=0 000B/1 n=i 0066 w=0 w=0",
     "FOR i% = 1 TO 10\nFOR j = 10 TO 1 STEP -1\nEXIT FOR\nNEXT\nNEXT j, i%"},
    {"SELECT CASE", Q45,
     "L 000B n=x 0074 w=0 L 0164/1 003B 0164/2 0164/5 003C 0164/9 003E L 0164/1 003D 0164/2 003F "
     "0164/3 0040 "
     "0164/4 0041 0164/5 0042 L 003A L 0052",
     "SELECT CASE x\nCASE 1, 2 TO 5, IS < 9\nCASE IS = 1, IS > 2, IS <= 3, IS >= 4, IS <> 5\nCASE "
     "ELSE\nEND SELECT"},
    {"jumps", Q45,
     "L 005B n=a 0006 0059 #=100 0006 006F 0006 0070 n=a L 0164/2 0069 w=4 n=a #=100 0006 000B n=k "
     "0068 w=2 n=b "
     "L 006A 0006 006B n=d 0006 0073 0006 0072 #=10 0006 \"x\" 0071",
     "GOTO a: GOSUB 100: RETURN: RETURN a\nON 2 GOTO a, 100: ON k GOSUB b\nRESTORE: RESTORE d: "
     "RUN: RUN 10: RUN \"x\""},
    {"errors and resuming", Q45,
     "L 0067 n=h 0006 0067 w=FFFF 0006 006C 0006 006D n=h 0006 006D w=FFFF 0006 006E 0006 0164/5 "
     "00AD",
     "ON ERROR GOTO h: ON ERROR GOTO 0: RESUME: RESUME h: RESUME 0: RESUME NEXT: ERROR 5"},
    {"7.x error forms", Q71, "L 0067 w=FFFE 0006 0199 n=h 0006 0199 w=FFFF 0006 0164/5 0180",
     "ON ERROR RESUME NEXT: ON LOCAL ERROR GOTO h: ON LOCAL ERROR GOTO 0: ERR = 5"},
    {"ending", Q45, "L 004E 0006 0075 w=0098 0006 00EE 0006 \"n\" 0043",
     "END: STOP: SYSTEM: CHAIN \"n\""},
    {"7.x ending with values", Q70, "L 0164/1 0195 0006 0164/2 01A4 w=0098 0006 0164/3 01A5",
     "END 1: STOP 2: SYSTEM 3"},
    {"event traps", Q45,
     "L 0164/1 0029 0028 n=h 0006 0164/1 0027 002A 0006 002D 002B 0006 002E 002C 0006 0164/1 002F "
     "0028 n=h L "
     "0164/1 0030 002B 0006 0164/1 0031 002B 0006 0032 002B 0006 0164/9 0033 0028 n=h",
     "ON KEY(1) GOSUB h: COM(1) OFF: PEN ON: PLAY STOP: ON PLAY(1) GOSUB h\nSIGNAL(1) ON: STRIG(1) "
     "ON: TIMER ON: "
     "ON TIMER(9) GOSUB h"},
    {"UEVENT and SLEEP n", Q45, "L 017A 002B 0006 0164/1 017B 0006 00EB",
     "UEVENT ON: SLEEP 1: SLEEP"},
    {"KEY forms", Q45, "L 00B8 w=0 0006 00B8 w=1 0006 00B8 w=2 0006 0164/1 \"x\" 00B9",
     "KEY OFF: KEY ON: KEY LIST: KEY 1, \"x\""},

    // Declarations.
    {"DIM with bounds and AS columns", Q45,
     "L 017D w=0 0164/1 0164/10 0016 w=1 w=0014 0010 w=2 n=a 000D n=b 0018 0164/5 0010 w=2 n=c",
     "DIM a(1 TO 10)      AS INTEGER, b, c(5)"},
    {"DIM SHARED, user types and fixed strings", Q45,
     "L 001A 017D w=0 0015 n=Pt w=0 000D n=p 017C w=0 w=8 w=0 000D n=s",
     "DIM SHARED p AS Pt, s AS STRING * 8"},
    {"every built-in type", Q45,
     "L 017D w=0 0016 w=0 w=0 000D n=a 0016 w=2 w=0 000D n=b 0016 w=3 w=0 000D n=c 0016 w=4 w=0 "
     "000D n=d 0016 "
     "w=5 w=0 000D n=e",
     "DIM a AS ANY, b AS LONG, c AS SINGLE, d AS DOUBLE, e AS STRING"},
    {"7.x built-in types", Q71, "L 017D w=0 0016 w=5 w=0 000D n=a 0016 w=6 w=0 000D n=b",
     "DIM a AS CURRENCY, b AS STRING"},
    {"COMMON, SHARED, STATIC", Q45,
     "L 001A 00A5 w=0 n=blk 000D n=x 000D/1 n=y L 00A5 w=0 w=FFFF 000D n=z L 001E w=0 000D n=s L "
     "001F w=0 000D n=t",
     "COMMON SHARED /blk/ x, y%\nCOMMON z\nSHARED s\nSTATIC t"},
    {"REDIM", Q45, "L 001A 0164/1 0164/5 000E w=2 n=a 001C 0018 0164/9 000E/1 w=2 n=b 001C",
     "REDIM SHARED a(1 TO 5), b%(9)"},
    {"REDIM PRESERVE", Q71, "L 0018 0164/9 000E w=2 n=a 01A8", "REDIM PRESERVE a(9)"},
    {"4.0 DIM entries", Q40, "L 000D/1 n=a 1042 0018 0164/5 0010 w=2 n=b 1044", "DIM a%, b(5)"},
    {"4.0 fixed-length string type", Q40, "L 0016 w=8010 w=0 000D n=s 1042",
     "DIM s AS STRING * 16"},
    {"TYPE block", Q45,
     "L 0020 w=0 n=Pt L2 0019 n=x 0016 w=1 w=4 L2 0019 n=nm 017C w=0 w=9 w=000C L 001D w=0",
     "TYPE Pt\n  x AS INTEGER\n  nm        AS STRING * 9\nEND TYPE"},
    {"7.x array field", Q70, "L 0018 0164/3 017E w=2 n=v 0016 w=1 w=0", "v(3) AS INTEGER"},
    {"DEFtype ranges", Q45, "L 001B w=0 d=4294967233 L 001B w=0 d=2952790018",
     "DEFINT A-Z\nDEFLNG A, C-D"},
    {"CONST and LET", Q45, "L 0023 0164/1 000C n=a 0164/2 000C n=b L 00BF 0164/1 000C n=c",
     "CONST a = 1, b = 2\nLET c = 1"},
    {"DECLARE forms", Q45,
     "L 0044 w=0 n=Foo w=0100 w=1 n=a w=2000 w=1 L 0044 w=0 n=Bar w=0285 w=FFFF L 0044 w=0 n=Baz "
     "w=8100 w=0 "
     "L 0044 w=0 n=Qux w=0D00 w=0 w=7571 w=2278 L 0044 w=0 n=Arr w=0100 w=1 n=a w=0600 w=1",
     "DECLARE SUB Foo (a AS INTEGER)\nDECLARE FUNCTION Bar$\nDECLARE SUB Baz CDECL ()\n"
     "DECLARE SUB Qux ALIAS \"qux\" ()\nDECLARE SUB Arr (a%())"},
    {"parameter records in 7.1 carry a word more", Q71,
     "L 0044 w=0 n=Foo w=0100 w=2 n=a w=0200 w=6 w=0 n=b w=0 w=3 w=0", "DECLARE SUB Foo (a$, b)"},
    {"DEF FN, single line and block", Q45,
     "L 0045 w=0 w=0 n=FNsq w=0300 w=1 n=x w=0 w=3 000B n=x 000B n=x 0170 0026 w=0 w=0 L 0045 w=0 "
     "w=0 n=FNb w=0385 "
     "w=0 L2 0055 w=0 L 004F w=0 w=0 L 0055 w=0",
     "DEF FNsq (x) = x * x\nDEF FNb$\n  EXIT DEF\nEND DEF\nEXIT SUB"},
    {"calls", Q45,
     "L 0164/1 0037 w=1 n=Foo 0006 0037 w=0 n=Foo 0006 0164/1 0164/2 0038 w=2 n=Foo 0006 0038 w=0 "
     "n=Foo 0006 "
     "000B n=a 0036 000B n=b 0025 0039 w=2 n=Foo",
     "CALL Foo(1): CALL Foo: Foo 1, 2: Foo: CALLS Foo(SEG a, BYVAL b)"},

    // Printing and input.
    {"PRINT items", Q45,
     "L \"a\" 0095 000B n=x 0094 000B n=y 0096 L 0093 L 0091 0164/1 0095 0092 0093 L 0164/5 008F "
     "0164/9 0090 0093",
     "PRINT \"a\"; x, y\nPRINT\nPRINT , 1; ;\nPRINT SPC(5); TAB(9);"},
    {"PRINT to a file, USING, LPRINT, WRITE", Q45,
     "L 0164/1 008A 007D \"##\" 00FF 000B n=x 0096 L 00C3 000B n=x 0096 L 00FE 0164/2 008A 007D "
     "000B n=x 0096",
     "PRINT #1, USING \"##\"; x\nLPRINT x\nWRITE #2, x"},
    {"INPUT forms", Q45,
     "L \"Name\" 0089 w=3 w=4 w=0 000B n=a 00B6 000B n=b 00B6 0088 L 0089 w=2 w=2 000B n=a 00B6 "
     "0088 L \"?\" 0089 w=2 "
     "w=5 000B n=a 00B6 0088 L 0164/1 008A 0087 000B n=a 00B6 0088",
     "INPUT \"Name\"; a, b\nINPUT ; a\nINPUT \"?\", a\nINPUT #1, a"},
    {"LINE INPUT forms", Q45,
     "L 000B/5 n=a 00C0 w=0 L \"p\" 000B/5 n=a 00C0 w=6 L 0164/1 008A 0087 000B/5 n=a 00C0 w=0",
     "LINE INPUT a$\nLINE INPUT ; \"p\"; a$\nLINE INPUT #1, a$"},

    // Screen and graphics.
    {"count-driven arguments", Q45,
     "L 0172 0173 0164/10 00C1 w=3 0006 0172 0172 0173 0165 w=07D0 00A1 w=4 0006 00A1 w=0 0006 "
     "0173 0164/10 0173 "
     "0164/1 00A4 w=4 0006 0173 0165 w=000D 00E7 w=2",
     "LOCATE , 10: CLEAR , , 2000: CLEAR: COLOR 10, 1: SCREEN 13"},
    {"fixed-arity optional arguments", Q45,
     "L 0173 00A3 0006 0164/1 00A3 0006 0164/2 00A3 0006 0173 0164/9 00F8 0006 0165 w=0050 00F8 "
     "0006 0164/1 0164/2 "
     "00A2 w=2 0006 00A2 w=0",
     "CLS: CLS 1: CLS 2: WIDTH , 9: WIDTH 80: CLOSE 1, 2: CLOSE"},
    {"points and lines", Q45,
     "L 0164/1 0164/2 0081 00DA 0006 0164/1 0164/2 0082 0164/4 00DB 0006 0164/1 0164/2 0081 00D8 "
     "0006 0164/1 0164/2 "
     "0081 0164/3 00D9 L 0164/0 0164/0 0081 0164/9 0164/9 0083 00BB w=0 0006 0164/0 0164/0 0081 "
     "0164/9 0164/9 0084 "
     "0164/4 00BC w=2 L 0164/0 0164/0 0081 0164/9 0164/9 0083 0164/7 00BD w=1 0006 0164/0 0164/0 "
     "0081 0164/9 "
     "0164/9 0083 0164/4 0164/7 00BE w=0",
     "PSET (1, 2): PSET STEP(1, 2), 4: PRESET (1, 2): PRESET (1, 2), 3\n"
     "LINE (0, 0)-(9, 9): LINE (0, 0)-STEP(9, 9), 4, BF\nLINE (0, 0)-(9, 9), , B, 7: LINE (0, "
     "0)-(9, 9), 4, , 7"},
    {"circles and painting", Q45,
     "L 0164/5 0164/5 0081 0164/3 009F 0006 0164/5 0164/5 0081 0164/3 0164/4 00A0 0006 0164/5 "
     "0164/5 0081 "
     "0164/1 0080 0164/2 007F 0164/3 007E 0164/3 0164/4 00A0 L 0164/5 0164/5 0081 0164/1 007E "
     "0164/3 009F L "
     "0164/1 0164/1 0081 0164/4 00D0 0006 0164/1 0164/1 0081 0173 0164/2 00D0 0006 0164/1 0164/1 "
     "0081 0164/4 "
     "0164/2 \"x\" 00D1",
     "CIRCLE (5, 5), 3: CIRCLE (5, 5), 3, 4: CIRCLE (5, 5), 3, 4, 1, 2, 3\nCIRCLE (5, 5), 3, , , , "
     "1\n"
     "PAINT (1, 1), 4: PAINT (1, 1), , 2: PAINT (1, 1), 4, 2, \"x\""},
    {"graphics GET and PUT", Q45,
     "L 0164/0 0164/0 0081 0164/9 0164/9 0083 000E w=8000 n=a 00B4 0006 0164/1 0164/1 0081 000E "
     "w=8000 n=a 00B5 "
     "w=4 0006 0164/1 0164/1 0081 000E w=8000 n=a 00B5 w=FFFF",
     "GET (0, 0)-(9, 9), a: PUT (1, 1), a, XOR: PUT (1, 1), a"},
    {"views and windows", Q45,
     "L 0164/0 0164/0 0164/9 0164/9 0173 0164/4 00F3 0006 0164/0 0164/0 0164/9 0164/9 00F7 0006 "
     "00F4 0006 00F5 "
     "0006 0164/1 0164/9 00F6 L 0164/0 0164/0 0164/9 0164/9 00FB 0006 00FC 0006 0164/0 0164/0 "
     "0164/9 0164/9 00FD",
     "VIEW (0, 0)-(9, 9), , 4: VIEW SCREEN (0, 0)-(9, 9): VIEW: VIEW PRINT: VIEW PRINT 1 TO 9\n"
     "WINDOW (0, 0)-(9, 9): WINDOW: WINDOW SCREEN (0, 0)-(9, 9)"},
    {"palette and screen memory", Q45,
     "L 00D2 0006 0164/1 0164/2 00D3 0006 000E w=8000 n=p 00D4 0006 0164/1 0164/0 00D5 0006 0165 "
     "w=B800 00A9 "
     "0006 00A8",
     "PALETTE: PALETTE 1, 2: PALETTE USING p: PCOPY 1, 0: DEF SEG = 47104: DEF SEG"},

    // Files.
    {"OPEN forms", Q45,
     "L \"f\" 0164/1 00C9 w=0001 L \"f\" 0164/1 00C9 w=4302 L \"f\" 0164/2 0164/9 00CA w=2104 L "
     "\"f\" 0164/1 00C9 "
     "w=0020 L \"O\" 0164/1 \"f\" 00CB L \"R\" 0164/1 \"f\" 0164/9 00CC",
     "OPEN \"f\" FOR INPUT AS 1\nOPEN \"f\" FOR OUTPUT ACCESS READ WRITE SHARED AS 1\n"
     "OPEN \"f\" FOR RANDOM ACCESS READ LOCK WRITE AS 2 LEN = 9\nOPEN \"f\" FOR BINARY AS 1\nOPEN "
     "\"O\", 1, \"f\"\n"
     "OPEN \"R\", 1, \"f\", 9"},
    {"file GET and PUT", Q45,
     "L 0164/1 00B0 0006 0164/1 0164/2 00B1 0006 0164/1 000B n=v 00B2 w=0 0006 0164/1 0164/2 000B "
     "n=v 00B3 w=0 L "
     "0164/1 00DC 0006 0164/1 0164/2 00DD 0006 0164/1 000B n=v 00DE w=0 0006 0164/1 0164/2 000B "
     "n=v 00DF w=0",
     "GET 1: GET 1, 2: GET 1, , v: GET 1, 2, v\nPUT 1: PUT 1, 2: PUT 1, , v: PUT 1, 2, v"},
    {"LOCK and UNLOCK", Q45,
     "L 0164/1 00C2 w=0 0006 0164/1 0164/2 0164/3 00C2 w=2 0006 0164/1 0164/1 0164/3 00C2 w=4002 "
     "0006 0164/1 "
     "0164/2 00C2 w=8002 L 0164/1 00F2 w=1 0006 0164/1 0164/2 0164/3 00F2 w=3",
     "LOCK 1: LOCK 1, 2 TO 3: LOCK 1, TO 3: LOCK 1, 2\nUNLOCK 1: UNLOCK 1, 2 TO 3"},
    {"FIELD and buffer assignments", Q45,
     "L 0164/1 008A 0085 0164/9 000B/5 n=a 0086 0164/2 000B/5 n=b 0086 L 000B/5 n=x 000B/5 n=a "
     "00C4 0006 000B/5 "
     "n=x 000B/5 n=b 00E6",
     "FIELD #1, 9 AS a$, 2 AS b$\nLSET a$ = x$: RSET b$ = x$"},
    {"string and value statements", Q45,
     "L 0164/2 \"x\" 000B/5 n=a 00C5 0006 0164/2 0164/1 \"x\" 000B/5 n=a 00C6 0006 \"a\" \"b\" "
     "00C8 0006 000B n=a "
     "000B n=b 00ED w=0 L \"d\" 00A7 0006 \"t\" 00EF 0006 000B n=a 00E2 000B n=b 00E2",
     "MID$(a$, 2) = \"x\": MID$(a$, 2, 1) = \"x\": NAME \"a\" AS \"b\": SWAP a, b\nDATE$ = \"d\": "
     "TIME$ = \"t\": READ a, b"},
    {"4.x ERASE takes a count, 7.x one word per array", Q45,
     "L 000E w=8000 n=a 000E w=8000 n=b 00AC w=2", "ERASE a, b"},
    {"7.x ERASE", Q70, "L 000E w=8000 n=a 00AC 000E w=8000 n=b 00AC", "ERASE a, b"},

    // 7.x and VBDOS statements with operands.
    {"ISAM statements with modes", Q71,
     "L 0164/1 0198 w=8 0006 0164/1 0164/2 019F w=4 w=2 0006 \"f\" 0164/1 0164/2 019A w=0 n=rec "
     "0006 0196/1 0006 "
     "0164/1 0164/2 0191 w=2",
     "MOVENEXT 1: SEEKGE 1, 2: OPEN \"f\" FOR ISAM rec 1 AS 2: EVENT ON: CREATEINDEX 1, 2"},
    {"VBDOS objects and boxes", VB,
     "L 000B n=f 01C1 01C9 w=9 0006 000B n=f 0164/1 01CB w=7 0006 000B n=f 01C9 w=4 \"x\" 0096 L "
     "\"m\" 01C8 01C7 "
     "01C5 0006 \"p\" 01C7 01C7 01C3 0096 L 000B n=c 01AA n=Frm 005D w=0 000B n=f 0164/2 01D1 "
     "w=010A 0096",
     "f.SHOW: f.REMOVEITEM 1: f.PRINT \"x\"\nMSGBOX \"m\": PRINT INPUTBOX$(\"p\")\n"
     "IF TYPEOF c IS Frm THEN PRINT f.TEXTHEIGHT(2)"},
    {"VBDOS methods with arguments", VB,
     "L 000B n=f 0164/1 0164/2 01CC w=3 0006 000B n=f 0164/1 0164/2 0164/3 01CD w=3 0006 000B n=f "
     "0164/1 0164/2 "
     "0164/3 0164/4 01CE w=3 L 000B n=f 01D0 w=010F 0095 \"m\" \"t\" 01C7 01C6 0096",
     "f.MOVE 1, 2: f.MOVE 1, 2, 3: f.MOVE 1, 2, 3, 4\nPRINT f.GETTEXT(); MSGBOX$(\"m\", \"t\")"},
    {"VBDOS form metacommand", VB, "L c=0\"\" 01C2 w=0 n=MAIN", "'$FORM MAIN"},
};

class DecodeRows : public ::testing::TestWithParam<Row> {};

TEST_P(DecodeRows, DecodesToItsText) {
  const Row& row = GetParam();
  int unreadable = -1;
  EXPECT_EQ(DecodeText({row.version, row.listing}, &unreadable), row.text) << row.what;
  EXPECT_EQ(unreadable, 0) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Statements, DecodeRows, ::testing::ValuesIn(kRows));

qbfixture::Save ProcedureSave() {
  qbfixture::Save save{Q45, "L 0044 w=0 n=Foo w=0100 w=2 n=a w=0 w=3 n=b w=0400 w=3 L 009A", {}};
  save.procedures.push_back(
      {"Foo", true, "L 0076 w=0 n=Foo w=0100 w=2 n=a w=0 w=3 n=b w=0400 w=3 L2 0055 w=0 L 0051"});
  save.procedures.push_back(
      {"Bar", false,
       "L 0058 w=0 n=Bar w=0285 w=1 n=x w=2000 w=2 L2 0055 w=0 L2 0164/1 000C/5 n=Bar L 0051"});
  return save;
}

TEST(QbDecode, ProceduresFollowTheModuleWithTheirKindAndStatic) {
  EXPECT_EQ(DecodeText(ProcedureSave()),
            "DECLARE SUB Foo (a, b())\nBEEP\n\nSUB Foo (a, b()) STATIC\n  EXIT SUB\nEND SUB\n\n"
            "FUNCTION Bar$ (x AS LONG)\n  EXIT FUNCTION\n  Bar$ = 1\nEND FUNCTION");
}

struct SweepCase {
  Version version;
  std::string listing, text, opcode;
};

// Every opcode with a plain template, alone on a line between two BEEPs.
std::vector<SweepCase> Sweep() {
  std::vector<SweepCase> cases;
  for (std::size_t i = 0; i < zup::qb::OpCount(); ++i) {
    const zup::qb::OpInfo& op = zup::qb::OpAt(i);
    bool plain = op.pops >= 0 && std::strchr(op.operands, '*') == nullptr &&
                 std::strpbrk(op.text, "[|") == nullptr &&
                 std::strstr(op.text, "<sp>") == nullptr && std::strstr(op.text, "<pad") == nullptr;
    for (const char* t = std::strchr(op.text, '{'); plain && t; t = std::strchr(t + 1, '{')) {
      const std::string key(t + 1, std::strcspn(t + 1, "}"));
      plain =
          key == "name" || key == "label" || (key.size() == 1 && key[0] >= '0' && key[0] <= '9');
    }
    if (!plain || (op.kind != zup::qb::OpKind::Expr && op.kind != zup::qb::OpKind::Stmt)) continue;
    for (Version v : {Q40, Q45, Q70, Q71, VB}) {
      if (!(op.versions & zup::qb::VersionBit(v))) continue;
      if (v == Q40 && op.id == 0x0108) continue;
      std::string listing = "L 009A L";
      std::string expect = op.text;
      for (int k = 0; k < op.pops; ++k) {
        listing += " 0164/" + std::to_string(k + 1);
        const std::string key = "{" + std::to_string(k) + "}";
        for (std::size_t at; (at = expect.find(key)) != std::string::npos;)
          expect.replace(at, 3, std::to_string(k + 1));
      }
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", op.id);
      listing += std::string(" ") + hex;
      for (const char* o = op.operands; *o; ++o) {
        if (*o == 'i')
          listing += " n=nm";
        else if (*o == 'l')
          listing += " n=lb";
        else if (*o == 's')
          listing += " \"s\"";
        else if (*o == 'd' || *o == 'f')
          listing += " d=0";
        else if (*o == 'q' || *o == 'g')
          listing += " q=0";
        else
          listing += " w=0";
      }
      for (const char* key : {"{name}", "{label}"})
        for (std::size_t at; (at = expect.find(key)) != std::string::npos;)
          expect.replace(at, std::strlen(key), key[1] == 'n' ? "nm" : "lb");
      if (op.kind == zup::qb::OpKind::Expr) {
        listing += " 0096";
        expect = "PRINT " + expect;
      }
      listing += " L 009A";
      cases.push_back({v, listing, "BEEP\n" + expect + "\nBEEP", hex});
    }
  }
  return cases;
}

// Its operands and pops must leave the stream in step.
TEST(QbDecode, EveryPlainOpcodeKeepsTheStreamInStep) {
  for (const SweepCase& c : Sweep()) {
    int unreadable = -1;
    EXPECT_EQ(DecodeText({c.version, c.listing}, &unreadable), c.text) << "opcode " << c.opcode;
    EXPECT_EQ(unreadable, 0) << "opcode " << c.opcode;
  }
}

TEST(QbDecode, TheFixturesUseEveryOpcodeOfTheTable) {
  for (const Row& row : kRows) qbfixture::Assemble({row.version, row.listing});
  for (const SweepCase& c : Sweep()) qbfixture::Assemble({c.version, c.listing});
  qbfixture::Assemble(ProcedureSave());
  std::string missing;
  for (std::size_t i = 0; i < zup::qb::OpCount(); ++i) {
    const zup::qb::OpInfo& op = zup::qb::OpAt(i);
    if (op.kind == zup::qb::OpKind::Data || op.id == 0x0009)
      continue;  // operands, and every stream's end
    if (!qbfixture::OpcodesUsed().count(op.id)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " %04X", op.id);
      missing += hex;
    }
  }
  EXPECT_EQ(missing, "");
}

TEST(QbDecode, VersionHeaders) {
  EXPECT_EQ(zup::qb::DetectVersion(std::string("\xFC\x13\x00", 3)), Q40);
  EXPECT_EQ(zup::qb::DetectVersion(std::string("\xFC\x00\x01", 3)), Q45);
  EXPECT_EQ(zup::qb::DetectVersion(std::string("\xFC\x01\x01", 3)), Q70);
  EXPECT_EQ(zup::qb::DetectVersion(std::string("\xFC\x02\x01", 3)), Q71);
  EXPECT_EQ(zup::qb::DetectVersion(std::string("\xFC\x08\x01", 3)), VB);
  EXPECT_EQ(zup::qb::DetectVersion(std::string("\xFC\x03\x01", 3)), std::nullopt);
  EXPECT_EQ(zup::qb::DetectVersion("PRINT 1\r\n"), std::nullopt);
  EXPECT_EQ(zup::qb::DetectVersion(std::string("\xFC\x00", 2)), std::nullopt);
  EXPECT_FALSE(zup::qb::Decode("10 PRINT \"HELLO\"\r\n"));

  // The worked example of 4.0: literals 0-10 are opcodes of their own.
  const std::string bytes =
      qbfixture::Assemble({Q40, "0164/1 0164/2 0100 016E 0164/3 0170", {}, false});
  EXPECT_EQ(bytes.substr(bytes.size() - 16 - 12, 12),
            std::string("\x91\x01\x92\x01\x29\x01\xA4\x01\x93\x01\xA6\x01", 12));

  // VBDOS: the word at 0x14 lengthens the header; the module offset is its last word.
  std::string vb = qbfixture::Assemble({VB, "L 009A", {}});
  vb.insert(0x1E, "FORM");
  vb[0x14] = 4;
  const std::optional<zup::qb::Decoded> d = zup::qb::Decode(vb);
  ASSERT_TRUE(d);
  EXPECT_EQ(Text(d->lines), "BEEP");
}

TEST(QbDecode, AnUnknownOpcodeEndsItsLineAndDecodingGoesOnWithTheNext) {
  // No identifiers: the stream starts at byte 30 of a 4.5 file.
  int unreadable = 0;
  EXPECT_EQ(DecodeText({Q45, "L 009A L w=017F 0164/1 0096 L 009A"}, &unreadable),
            "BEEP\n' [unreadable: opcode 0x017F at byte 36]\nBEEP");
  EXPECT_EQ(unreadable, 1);
  // What was read of the line stays in front of the marker.
  EXPECT_EQ(DecodeText({Q45, "L 009A 0006 w=0002"}, &unreadable),
            "BEEP: ' [unreadable: opcode 0x0002 at byte 36]");
}

TEST(QbDecode, HostileOperandsAreReportedNotFollowed) {
  const struct {
    const char* what;
    const char* listing;
    const char* text;
  } rows[] = {
      {"identifier past the end", "L 000B w=7000 0096",
       "' [unreadable: opcode 0x000B at byte 32, no identifier at 28672]"},
      {"unknown type code", "L 017D w=0 0016 w=9 w=0",
       "DIM ' [unreadable: opcode 0x0016 at byte 36, type 9]"},
      {"label list longer than the stream", "L 0164/1 0069 w=FFFE",
       "' [unreadable: opcode 0x0069 at byte 34 runs past the end]"},
      {"string longer than the stream", "L 016D w=4000",
       "' [unreadable: opcode 0x016D at byte 32 runs past the end]"},
      {"comment column far right", "L 009A c=60000\"x\"", "BEEP 'x"},
      {"separator column far right", "L 009A 0007 w=FFFF 009A", "BEEP: BEEP"},
      {"huge gap after a label", "0005 w=0 n=a w=FFFF 009A",
       "' [unreadable: opcode 0x0005 at byte 43, label gap 65535]"},
  };
  for (const auto& row : rows) {
    std::string t = DecodeText({Q45, row.listing, {}, true});
    EXPECT_EQ(t, row.text) << row.what;
  }
}

TEST(QbDecode, NestingIsBoundedByTheFileSize) {
  std::string listing = "L 0164/1";
  for (int i = 0; i < 20000; ++i) listing += " 016E";
  listing += " 0096 L 009A";
  int unreadable = 0;
  const std::string t = DecodeText({Q45, listing}, &unreadable);
  EXPECT_EQ(unreadable, 1);
  EXPECT_NE(t.find("expression too long"), std::string::npos);
  EXPECT_LT(t.size(), 10000u);
}

TEST(QbDecode, ACutAtAnyByteIsReportedOrLosesOnlyWholeProcedures) {
  qbfixture::Save save{Q71,
                       "L 0044 w=0 n=Foo w=0100 w=1 n=s w=0200 w=6 w=0 L \"hello\" 0096 L 017D w=0 "
                       "0016 w=1 w=9 000D n=a "
                       "L c=0\" note\\x0D\\x04!\" L 016C g=2.5 000C n=d",
                       {}};
  save.procedures.push_back(
      {"Foo", false, "L 0076 w=0 n=Foo w=0100 w=1 n=s w=0200 w=6 w=0 L 009A L 0051"});
  save.procedures.push_back({"Bar", true, "L 0058 w=0 n=Bar w=0200 w=0 L 0051"});
  const std::string bytes = qbfixture::Assemble(save);
  const std::optional<zup::qb::Decoded> whole = zup::qb::Decode(bytes);
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->unreadable, 0);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::optional<zup::qb::Decoded> d = zup::qb::Decode(std::string_view(bytes).substr(0, n));
    if (n < 3) {
      EXPECT_FALSE(d) << n;
      continue;
    }
    ASSERT_TRUE(d) << n;
    if (d->unreadable > 0) {
      EXPECT_FALSE(d->problem.empty()) << n;
      continue;
    }
    // Unreported only at a procedure boundary: what is there is whole.
    ASSERT_LE(d->lines.size(), whole->lines.size()) << n;
    EXPECT_TRUE(std::equal(d->lines.begin(), d->lines.end(), whole->lines.begin())) << n;
    EXPECT_LT(d->lines.size(), whole->lines.size()) << n;
  }
}

TEST(QbDecode, JoinDosLinesEndsEveryLine) {
  EXPECT_EQ(zup::qb::JoinDosLines({"PRINT 1", "", "END"}), "PRINT 1\r\n\r\nEND\r\n");
  EXPECT_EQ(zup::qb::JoinDosLines({}), "");
}

}  // namespace
