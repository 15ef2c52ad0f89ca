' WORDS.BAS - count the lines, words and characters of a text file.
' PB/CC: the file name comes from the command line.
#COMPILE EXE

FUNCTION PBMAIN() AS LONG
  LOCAL f$, t$, nLines&, nWords&, nChars&, i&, inWord&
  f$ = TRIM$(COMMAND$)
  IF LEN(f$) = 0 THEN PRINT "usage: WORDS file": EXIT FUNCTION
  OPEN f$ FOR INPUT AS #1
  DO UNTIL EOF(1)
    LINE INPUT #1, t$
    INCR nLines&: nChars& = nChars& + LEN(t$)
    inWord& = 0
    FOR i& = 1 TO LEN(t$)
      IF ASC(t$, i&) > 32 THEN
        IF inWord& = 0 THEN INCR nWords&: inWord& = 1
      ELSE
        inWord& = 0
      END IF
    NEXT
  LOOP
  CLOSE #1
  PRINT nLines&; "lines,"; nWords&; "words,"; nChars&; "characters"
END FUNCTION
