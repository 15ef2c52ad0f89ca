' MIDCIRC.BAS - the midpoint circle algorithm, integers only.
' One octant is computed and mirrored into the other seven.
DEFINT A-Z
DECLARE SUB Circle8 (cx, cy, r, colr)
SCREEN 12
FOR r = 10 TO 230 STEP 20
  Circle8 320, 240, r, 1 + (r \ 20) MOD 15
NEXT
a$ = INPUT$(1)
SCREEN 0
END

SUB Circle8 (cx, cy, r, colr)
  x = 0: y = r: d = 1 - r
  DO WHILE x <= y
    PSET (cx + x, cy + y), colr: PSET (cx - x, cy + y), colr
    PSET (cx + x, cy - y), colr: PSET (cx - x, cy - y), colr
    PSET (cx + y, cy + x), colr: PSET (cx - y, cy + x), colr
    PSET (cx + y, cy - x), colr: PSET (cx - y, cy - x), colr
    IF d < 0 THEN
      d = d + 2 * x + 3
    ELSE
      d = d + 2 * (x - y) + 5
      y = y - 1
    END IF
    x = x + 1
  LOOP
END SUB
