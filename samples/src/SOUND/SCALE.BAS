' SCALE.BAS - a C major scale up and down with PLAY.
' MB plays in the background while the program goes on.
PLAY "MB T120 O3 L8 C D E F G A B > C"
PRINT "Playing ..."
PLAY "MB L8 C < B A G F E D L4 C"
DO WHILE PLAY(0) > 0: LOOP
PRINT "Done."
