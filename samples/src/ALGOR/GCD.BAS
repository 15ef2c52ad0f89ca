' GCD.BAS - greatest common divisor (Euclid) and least common multiple.
DECLARE FUNCTION Gcd& (a&, b&)
DECLARE FUNCTION Lcm& (a&, b&)
PRINT "gcd(1071, 462) ="; Gcd&(1071, 462)
PRINT "lcm(21, 6)     ="; Lcm&(21, 6)

FUNCTION Gcd& (a&, b&)
  x& = ABS(a&): y& = ABS(b&)
  DO WHILE y&
    t& = x& MOD y&: x& = y&: y& = t&
  LOOP
  Gcd& = x&
END FUNCTION

FUNCTION Lcm& (a&, b&)
  IF a& = 0 OR b& = 0 THEN Lcm& = 0: EXIT FUNCTION
  Lcm& = ABS(a& \ Gcd&(a&, b&) * b&)
END FUNCTION
