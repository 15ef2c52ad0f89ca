' PROPER.BAS - capitalise the first letter of every word (PowerBASIC).
DECLARE FUNCTION ProperCase$(s$)
PRINT ProperCase$("the QUICK brown fox")

FUNCTION ProperCase$(s$)
  LOCAL r$, i%, c$, wordStart%
  r$ = LCASE$(s$)
  wordStart% = -1
  FOR i% = 1 TO LEN(r$)
    c$ = MID$(r$, i%, 1)
    IF c$ = " " THEN
      wordStart% = -1
    ELSEIF wordStart% THEN
      MID$(r$, i%, 1) = UCASE$(c$)
      wordStart% = 0
    END IF
  NEXT
  FUNCTION = r$
END FUNCTION
