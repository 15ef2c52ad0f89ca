' WRAP.BAS - print a long text word-wrapped to a given width.
' A word longer than the width is cut where the line ends.
DECLARE SUB WrapPrint (t$, w%)
t$ = "Word wrapping breaks a paragraph at the last blank that still fits, "
t$ = t$ + "so that no word is split unless it is wider than the whole line."
WrapPrint t$, 30

SUB WrapPrint (t$, w%)
  s$ = LTRIM$(RTRIM$(t$))
  DO WHILE LEN(s$) > w%
    cut% = w% + 1
    DO WHILE cut% > 1 AND MID$(s$, cut%, 1) <> " ": cut% = cut% - 1: LOOP
    IF cut% = 1 THEN cut% = w% + 1
    PRINT RTRIM$(LEFT$(s$, cut% - 1))
    s$ = LTRIM$(MID$(s$, cut%))
  LOOP
  IF LEN(s$) THEN PRINT s$
END SUB
