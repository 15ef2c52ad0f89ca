' CRC16.BAS - CRC-16/CCITT (polynomial &H1021, start &HFFFF) of a string.
' LONG arithmetic keeps the 16-bit value unsigned; "123456789" gives 29B1.
DECLARE FUNCTION Crc16& (s$)
PRINT HEX$(Crc16&("123456789"))

FUNCTION Crc16& (s$)
  crc& = &HFFFF&
  FOR i% = 1 TO LEN(s$)
    crc& = crc& XOR (ASC(MID$(s$, i%, 1)) * 256&)
    FOR b% = 1 TO 8
      IF crc& AND &H8000& THEN
        crc& = ((crc& * 2) XOR &H1021&) AND &HFFFF&
      ELSE
        crc& = (crc& * 2) AND &HFFFF&
      END IF
    NEXT
  NEXT
  Crc16& = crc&
END FUNCTION
