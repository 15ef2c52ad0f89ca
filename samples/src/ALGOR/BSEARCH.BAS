' BSEARCH.BAS - binary search in a sorted array (PB/CC console).
#COMPILE EXE
DEFLNG A-Z

FUNCTION BinSearch(a() AS LONG, BYVAL n AS LONG, BYVAL key AS LONG) AS LONG
  LOCAL lo AS LONG, hi AS LONG, m AS LONG
  lo = 1: hi = n
  DO WHILE lo <= hi
    m = (lo + hi) \ 2
    IF a(m) = key THEN FUNCTION = m: EXIT FUNCTION
    IF a(m) < key THEN lo = m + 1 ELSE hi = m - 1
  LOOP
  FUNCTION = 0
END FUNCTION

FUNCTION PBMAIN() AS LONG
  DIM a(1 TO 100) AS LONG
  LOCAL i AS LONG
  FOR i = 1 TO 100: a(i) = i * 7: NEXT
  PRINT "343 is at"; BinSearch(a(), 100, 343)
  PRINT "344 is at"; BinSearch(a(), 100, 344); "(0 = not found)"
  WAITKEY$
END FUNCTION
