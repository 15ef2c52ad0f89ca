' RLE.BAS - run-length coding of text: a run of 3 or more equal
' characters becomes CHR$(255), the count and the character.
DECLARE FUNCTION Pack$ (s$)
DECLARE FUNCTION Unpack$ (s$)
a$ = "AAAAAABBBCDDDDDDDDDDEF"
p$ = Pack$(a$)
PRINT LEN(a$); "bytes packed to"; LEN(p$)
IF Unpack$(p$) = a$ THEN PRINT "Unpacked text matches."

FUNCTION Pack$ (s$)
  i% = 1
  DO WHILE i% <= LEN(s$)
    c$ = MID$(s$, i%, 1): n% = 1
    DO WHILE i% + n% <= LEN(s$) AND n% < 254
      IF MID$(s$, i% + n%, 1) <> c$ THEN EXIT DO
      n% = n% + 1
    LOOP
    IF n% >= 3 THEN o$ = o$ + CHR$(255) + CHR$(n%) + c$ ELSE o$ = o$ + STRING$(n%, c$)
    i% = i% + n%
  LOOP
  Pack$ = o$
END FUNCTION

FUNCTION Unpack$ (s$)
  i% = 1
  DO WHILE i% <= LEN(s$)
    IF ASC(MID$(s$, i%, 1)) = 255 THEN
      o$ = o$ + STRING$(ASC(MID$(s$, i% + 1, 1)), MID$(s$, i% + 2, 1)): i% = i% + 3
    ELSE
      o$ = o$ + MID$(s$, i%, 1): i% = i% + 1
    END IF
  LOOP
  Unpack$ = o$
END FUNCTION
