' STOPWTCH.BAS - a stopwatch on TIMER that survives midnight.
' Space starts and stops, R resets, Esc quits.
DEFDBL A-Z
DECLARE FUNCTION Elapsed (since)
running% = 0: total = 0
CLS: PRINT "Space: start/stop   R: reset   Esc: quit"
DO
  k$ = INKEY$
  IF k$ = " " THEN
    IF running% THEN total = total + Elapsed(start) ELSE start = TIMER
    running% = NOT running%
  ELSEIF UCASE$(k$) = "R" THEN
    total = 0: start = TIMER
  END IF
  shown = total: IF running% THEN shown = shown + Elapsed(start)
  LOCATE 3, 1: PRINT USING "#####.## seconds"; shown
LOOP UNTIL k$ = CHR$(27)
END

FUNCTION Elapsed (since)
  e = TIMER - since
  IF e < 0 THEN e = e + 86400
  Elapsed = e
END FUNCTION
