' RSIN's time-out on a 12-bit core lasts RSIN_TIMEOUT milliseconds at a 20 MHz crystal: 10 ms with no
' byte arriving (50000 instruction cycles).
' device: 12F509
' xtal: 20
' cycles: 75000
' end: GONE
' serial-in: GPIO.1 9600 at 100000 "x"
' expect-cycles: 50000 ~ 2500
DEVICE 12F509
XTAL 20
DECLARE RSIN_PIN GPIO.1
DECLARE RSIN_MODE TRUE
DECLARE RSIN_TIMEOUT 10
DIM B AS BYTE
RSIN {GONE}, B
END
GONE:
GOTO GONE
