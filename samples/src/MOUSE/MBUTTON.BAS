' MBUTTON.BAS - a text-mode push button that reacts to the mouse.
' PowerBASIC 3: REG 1 to 4 are AX, BX, CX and DX for CALL INTERRUPT.
DEFINT A-Z
CLS
COLOR 15, 1: LOCATE 12, 35: PRINT "[  Quit  ]": COLOR 7, 0
REG 1, 0: CALL INTERRUPT &H33
IF REG(1) = 0 THEN PRINT "No mouse.": END
REG 1, 1: CALL INTERRUPT &H33
DO
  REG 1, 3: CALL INTERRUPT &H33
  btn = REG(2): col = REG(3) \ 8 + 1: row = REG(4) \ 8 + 1
  LOCATE 1, 1: PRINT USING "##,##"; col; row
  IF (btn AND 1) AND row = 12 AND col >= 35 AND col <= 44 THEN EXIT LOOP
LOOP
REG 1, 2: CALL INTERRUPT &H33
CLS: PRINT "Button pressed."
