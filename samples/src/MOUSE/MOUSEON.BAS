' MOUSEON.BAS - reset the mouse driver and show its cursor.
' Needs the QB.QLB quick library: start with QB /L QB (or QBX /L QBX).
DEFINT A-Z
'$INCLUDE: 'QB.BI'
DIM regs AS RegType

regs.ax = 0                       ' reset: AX = -1 when a driver is present
CALL INTERRUPT(&H33, regs, regs)
IF regs.ax = 0 THEN
  PRINT "No mouse driver is loaded."
  END
END IF
PRINT "Mouse driver found, buttons:"; regs.bx

regs.ax = 1                       ' show the cursor
CALL INTERRUPT(&H33, regs, regs)
PRINT "Move the mouse; press a key to finish."
SLEEP
regs.ax = 2                       ' hide it again
CALL INTERRUPT(&H33, regs, regs)
