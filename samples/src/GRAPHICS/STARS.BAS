' STARS.BAS - a side-scrolling starfield with three layers.
' Far stars are dim and slow, near stars bright and fast.
DEFINT A-Z
CONST NSTARS = 120
DIM sx(1 TO NSTARS), sy(1 TO NSTARS), sp(1 TO NSTARS)
RANDOMIZE TIMER
SCREEN 13
FOR i = 1 TO NSTARS
  sx(i) = INT(RND * 320): sy(i) = INT(RND * 200)
  sp(i) = 1 + INT(RND * 3)
NEXT
DO
  WAIT &H3DA, 8
  FOR i = 1 TO NSTARS
    PSET (sx(i), sy(i)), 0
    sx(i) = sx(i) - sp(i)
    IF sx(i) < 0 THEN sx(i) = 319: sy(i) = INT(RND * 200)
    PSET (sx(i), sy(i)), 16 + sp(i) * 5
  NEXT
LOOP UNTIL LEN(INKEY$)
SCREEN 0: WIDTH 80
