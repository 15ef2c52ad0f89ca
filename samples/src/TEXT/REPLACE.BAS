' REPLACE.BAS - replace every occurrence of one text by another.
' The search goes on after the inserted text, so "a" -> "aa" ends.
DECLARE FUNCTION Replace$ (s$, find$, repl$)
PRINT Replace$("one fish, two fish", "fish", "cat")
PRINT Replace$("banana", "a", "aa")

FUNCTION Replace$ (s$, find$, repl$)
  r$ = s$
  IF LEN(find$) = 0 THEN Replace$ = r$: EXIT FUNCTION
  p% = INSTR(r$, find$)
  DO WHILE p%
    r$ = LEFT$(r$, p% - 1) + repl$ + MID$(r$, p% + LEN(find$))
    p% = INSTR(p% + LEN(repl$), r$, find$)
  LOOP
  Replace$ = r$
END FUNCTION
