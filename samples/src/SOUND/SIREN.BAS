' SIREN.BAS - a rising and falling siren on the PC speaker.
DEFINT A-Z
PRINT "Press a key to stop the siren."
DO
  FOR f = 600 TO 1400 STEP 40: SOUND f, .4: NEXT
  FOR f = 1400 TO 600 STEP -40: SOUND f, .4: NEXT
LOOP UNTIL LEN(INKEY$)
SOUND 32767, 0
