' BOUNCE.BAS - a ball that bounces off the edges of SCREEN 13.
' The old ball is drawn over in black before the new one is drawn,
' and WAIT on the VGA status port keeps the motion smooth.
' Press any key to stop.
DEFINT A-Z
SCREEN 13
x = 160: y = 100
dx = 3: dy = 2
r = 8
DO
  WAIT &H3DA, 8
  CIRCLE (x, y), r, 0
  x = x + dx: y = y + dy
  IF x < r OR x > 319 - r THEN dx = -dx: x = x + 2 * dx
  IF y < r OR y > 199 - r THEN dy = -dy: y = y + 2 * dy
  CIRCLE (x, y), r, 14
LOOP UNTIL LEN(INKEY$)
SCREEN 0: WIDTH 80
