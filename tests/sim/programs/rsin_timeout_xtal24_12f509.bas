' RSIN's time-out on a 12-bit core lasts RSIN_TIMEOUT milliseconds at a 24 MHz crystal: 10 ms with no
' byte arriving (60000 instruction cycles).
' device: 12F509
' xtal: 24
' cycles: 90000
' end: GONE
' serial-in: GPIO.1 9600 at 120000 "x"
' expect-cycles: 60000 ~ 3000
DEVICE 12F509
XTAL 24
DECLARE RSIN_PIN GPIO.1
DECLARE RSIN_MODE TRUE
DECLARE RSIN_TIMEOUT 10
DIM B AS BYTE
RSIN {GONE}, B
END
GONE:
GOTO GONE
