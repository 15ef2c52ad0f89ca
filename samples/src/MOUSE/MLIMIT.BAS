' MLIMIT.BAS - keep the mouse cursor inside a box on SCREEN 12.
' Function 7 sets the horizontal range, function 8 the vertical one.
DEFINT A-Z
'$INCLUDE: 'QB.BI'
DIM regs AS RegType
SCREEN 12
LINE (159, 119)-(481, 361), 14, B
regs.ax = 0: CALL INTERRUPT(&H33, regs, regs)
IF regs.ax = 0 THEN SCREEN 0: PRINT "No mouse.": END
regs.ax = 7: regs.cx = 160: regs.dx = 480: CALL INTERRUPT(&H33, regs, regs)
regs.ax = 8: regs.cx = 120: regs.dx = 360: CALL INTERRUPT(&H33, regs, regs)
regs.ax = 1: CALL INTERRUPT(&H33, regs, regs)
LOCATE 2, 2: PRINT "The cursor cannot leave the box. Any key ends."
SLEEP
regs.ax = 0: CALL INTERRUPT(&H33, regs, regs)   ' reset restores full range
SCREEN 0: WIDTH 80
