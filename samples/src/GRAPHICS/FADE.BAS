' FADE.BAS - fade the whole VGA palette to black and back.
' Reads the 256 DAC registers through port &H3C7/&H3C9, then writes
' scaled copies through &H3C8/&H3C9. Works in SCREEN 13.
DEFINT A-Z
DIM pal(255, 2)
SCREEN 13
FOR c = 0 TO 255: LINE (c + 32, 40)-(c + 32, 160), c: NEXT
OUT &H3C7, 0
FOR c = 0 TO 255
  FOR k = 0 TO 2: pal(c, k) = INP(&H3C9): NEXT
NEXT
FOR level = 63 TO 0 STEP -1: GOSUB SetLevel: NEXT
FOR level = 0 TO 63: GOSUB SetLevel: NEXT
SLEEP
SCREEN 0: WIDTH 80
END

SetLevel:
  WAIT &H3DA, 8
  OUT &H3C8, 0
  FOR c = 0 TO 255
    FOR k = 0 TO 2: OUT &H3C9, pal(c, k) * level \ 63: NEXT
  NEXT
RETURN
