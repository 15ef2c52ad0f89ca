' WEEKDAY.BAS - the day of the week of any Gregorian date (Zeller).
DECLARE FUNCTION WeekDay% (d%, m%, y%)
DIM day$(6)
FOR i% = 0 TO 6: READ day$(i%): NEXT
DATA Saturday, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday
INPUT "Day, month, year"; d%, m%, y%
PRINT "That is a "; day$(WeekDay%(d%, m%, y%)); "."

FUNCTION WeekDay% (d%, m%, y%)
  mm% = m%: yy% = y%
  IF mm% < 3 THEN mm% = mm% + 12: yy% = yy% - 1
  k% = yy% MOD 100: j% = yy% \ 100
  WeekDay% = (d% + (13 * (mm% + 1)) \ 5 + k% + k% \ 4 + j% \ 4 + 5 * j%) MOD 7
END FUNCTION
