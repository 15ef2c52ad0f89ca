' SIEVE.BAS - the primes below 5000 by the sieve of Eratosthenes.
' Only odd numbers are kept: flag(i) stands for 2 * i + 1.
DEFINT A-Z
CONST LIMIT = 5000
DIM flag(LIMIT \ 2) AS BYTE
count = 1: PRINT 2;
FOR i = 1 TO LIMIT \ 2 - 1
  IF flag(i) = 0 THEN
    p = 2 * i + 1: PRINT p;: INCR count
    IF p <= LIMIT \ p THEN
      FOR j = (p * p) \ 2 TO LIMIT \ 2 - 1 STEP p
        flag(j) = 1
      NEXT
    END IF
  END IF
NEXT
PRINT: PRINT count; "primes."
