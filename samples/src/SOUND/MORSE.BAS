' MORSE.BAS - sound a text in Morse code (PowerBASIC SOUND/DELAY).
' A dot lasts one unit, a dash three; letters are three units apart.
DEFINT A-Z
DIM code$(25)
FOR i = 0 TO 25: READ code$(i): NEXT
DATA .-, -..., -.-., -.., ., ..-., --., ...., .., .---, -.-, .-.., --
DATA -., ---, .--., --.-, .-., ..., -, ..-, ...-, .--, -..-, -.--, --..
LINE INPUT "Text: "; t$
t$ = UCASE$(t$)
FOR i = 1 TO LEN(t$)
  c = ASC(MID$(t$, i, 1))
  IF c >= 65 AND c <= 90 THEN
    m$ = code$(c - 65): PRINT m$; " ";
    FOR j = 1 TO LEN(m$)
      IF MID$(m$, j, 1) = "." THEN SOUND 750, 1 ELSE SOUND 750, 3
      DELAY .06
    NEXT
    DELAY .12
  ELSE
    PRINT "/ ";: DELAY .3
  END IF
NEXT
PRINT
