' The 12-bit parts that have weak pull-ups (OPTION bit 6: GPPU on the 8-pin parts, RBPU on the
' 14-pin 16F505) take PORTB_PULLUPS, and ALL_DIGITAL = TRUE frees the pins that the converter
' (10F220, 12F510) or the comparator (10F204, 12F510) holds at reset; on a part with neither it
' changes nothing. Pin 0 of the port is left open as an input: LEVEL1 = 1 with the pull-ups on
' (it reads 0 without them, nothing else drives the pin).
' device: 12F509 12F510 16F505 10F204 10F220
' cycles: 20000
' expect: LEVEL1 = 1
DEVICE 12F509
DIM LEVEL1 AS BYTE
ALL_DIGITAL = TRUE
INPUT PORTB.0
PORTB_PULLUPS = ON
DELAYUS 100
LEVEL1 = PORTB.0
END
