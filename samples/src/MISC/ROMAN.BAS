' ROMAN.BAS - numbers 1 to 3999 as Roman numerals.
DECLARE FUNCTION Roman$ (n%)
DIM y%(1 TO 5)
FOR i% = 1 TO 5: READ y%(i%): NEXT
DATA 4, 9, 14, 1996, 3999
FOR i% = 1 TO 5: PRINT y%(i%); "= "; Roman$(y%(i%)): NEXT

FUNCTION Roman$ (n%)
  RESTORE Numerals
  v% = n%: r$ = ""
  FOR i% = 1 TO 13
    READ value%, sign$
    DO WHILE v% >= value%: r$ = r$ + sign$: v% = v% - value%: LOOP
  NEXT
  Roman$ = r$
END FUNCTION

Numerals:
DATA 1000, M, 900, CM, 500, D, 400, CD, 100, C, 90, XC
DATA 50, L, 40, XL, 10, X, 9, IX, 5, V, 4, IV, 1, I
