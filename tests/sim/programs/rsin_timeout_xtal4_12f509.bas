' RSIN's time-out on a 12-bit core lasts RSIN_TIMEOUT milliseconds at a 4 MHz crystal: 10 ms with no
' byte arriving (10000 instruction cycles).
' device: 12F509
' xtal: 4
' cycles: 15000
' end: GONE
' serial-in: GPIO.1 9600 at 20000 "x"
' expect-cycles: 10000 ~ 500
DEVICE 12F509
XTAL 4
DECLARE RSIN_PIN GPIO.1
DECLARE RSIN_MODE TRUE
DECLARE RSIN_TIMEOUT 10
DIM B AS BYTE
RSIN {GONE}, B
END
GONE:
GOTO GONE
