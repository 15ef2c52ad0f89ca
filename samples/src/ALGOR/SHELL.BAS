' SHELL.BAS - Shell sort of a string array, case-insensitive.
' Gaps 1, 4, 13, 40 ... (each 3 times the last plus 1).
DEFINT A-Z
DIM names$(1 TO 8)
FOR i = 1 TO 8: READ names$(i): NEXT
DATA pear, Apple, fig, Banana, cherry, date, Elderberry, grape
n = 8
gap = 1
DO WHILE gap < n \ 3: gap = gap * 3 + 1: LOOP
DO WHILE gap > 0
  FOR i = gap + 1 TO n
    t$ = names$(i): j = i
    DO WHILE j > gap
      IF UCASE$(names$(j - gap)) <= UCASE$(t$) THEN EXIT DO
      names$(j) = names$(j - gap): j = j - gap
    LOOP
    names$(j) = t$
  NEXT
  gap = gap \ 3
LOOP
FOR i = 1 TO n: PRINT names$(i): NEXT
