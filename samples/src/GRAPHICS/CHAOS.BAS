' CHAOS.BAS - the Sierpinski triangle by the chaos game: start anywhere,
' jump half way towards a randomly chosen corner, plot, repeat.
DEFINT A-Z
DIM cx(2), cy(2)
cx(0) = 320: cy(0) = 10
cx(1) = 20: cy(1) = 470
cx(2) = 620: cy(2) = 470
RANDOMIZE TIMER
SCREEN 12
x = 320: y = 240
FOR n = 1 TO 30000
  k = INT(RND * 3)
  x = (x + cx(k)) \ 2
  y = (y + cy(k)) \ 2
  IF n > 10 THEN PSET (x, y), 9 + k
NEXT
a$ = INPUT$(1)
SCREEN 0: WIDTH 80
