' MOUSEPOS.BAS - show the mouse position and buttons until a key is hit.
' In text mode the driver counts 8 pixels per column and per row.
DEFINT A-Z
'$INCLUDE: 'QB.BI'
DIM regs AS RegType
regs.ax = 0: CALL INTERRUPT(&H33, regs, regs)
IF regs.ax = 0 THEN PRINT "No mouse.": END
regs.ax = 1: CALL INTERRUPT(&H33, regs, regs)
CLS
DO
  regs.ax = 3: CALL INTERRUPT(&H33, regs, regs)
  LOCATE 1, 1
  PRINT USING "Column ## Row ##"; regs.cx \ 8 + 1; regs.dx \ 8 + 1;
  PRINT "   Left "; CHR$(48 - ((regs.bx AND 1) <> 0));
  PRINT "  Right "; CHR$(48 - ((regs.bx AND 2) <> 0));
LOOP UNTIL LEN(INKEY$)
regs.ax = 2: CALL INTERRUPT(&H33, regs, regs)
