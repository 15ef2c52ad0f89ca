' BARS.BAS - smooth colour bars from a hand-made palette.
' PALETTE takes 65536 * blue + 256 * green + red, each 0 to 63.
DEFINT A-Z
SCREEN 13
FOR i = 0 TO 63
  PALETTE i + 1, i                   ' red ramp
  PALETTE i + 65, i * 256&           ' green ramp
  PALETTE i + 129, i * 65536         ' blue ramp
NEXT
FOR band = 0 TO 2
  FOR i = 0 TO 63
    LINE (i * 5, band * 66)-(i * 5 + 4, band * 66 + 60), band * 64 + i + 1, BF
  NEXT
NEXT
LOCATE 25, 12: PRINT "press a key";
SLEEP
PALETTE
SCREEN 0: WIDTH 80
