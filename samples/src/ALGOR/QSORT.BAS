' QSORT.BAS - recursive quicksort of an integer array.
' The middle element is the pivot; the smaller part is sorted by
' recursion, so the stack stays shallow even on sorted input.
DEFINT A-Z
DECLARE SUB QuickSort (a() AS INTEGER, lo AS INTEGER, hi AS INTEGER)
CONST N = 20
DIM a(1 TO N) AS INTEGER
RANDOMIZE TIMER
FOR i = 1 TO N: a(i) = INT(RND * 1000): NEXT
QuickSort a(), 1, N
FOR i = 1 TO N: PRINT a(i); : NEXT: PRINT

SUB QuickSort (a() AS INTEGER, lo AS INTEGER, hi AS INTEGER)
  l = lo: h = hi
  DO WHILE l < h
    i = l: j = h: p = a((l + h) \ 2)
    DO
      DO WHILE a(i) < p: i = i + 1: LOOP
      DO WHILE a(j) > p: j = j - 1: LOOP
      IF i <= j THEN SWAP a(i), a(j): i = i + 1: j = j - 1
    LOOP UNTIL i > j
    IF j - l < h - i THEN
      IF l < j THEN QuickSort a(), (l), (j)
      l = i
    ELSE
      IF i < h THEN QuickSort a(), (i), (h)
      h = j
    END IF
  LOOP
END SUB
