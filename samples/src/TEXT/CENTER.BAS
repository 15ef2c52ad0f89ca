' CENTER.BAS - print a text centred on a row of an 80-column screen.
DECLARE SUB Center (row%, t$)
CLS
Center 10, "ZUP Reader sample"
Center 12, "- centred text -"
Center 24, "Press any key"
SLEEP

SUB Center (row%, t$)
  col% = (80 - LEN(t$)) \ 2 + 1
  IF col% < 1 THEN col% = 1
  LOCATE row%, col%
  PRINT LEFT$(t$, 80);
END SUB
