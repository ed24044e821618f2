' RSOUT in the true mode drives its pin high (the idle level) and makes it an output from the
' program's start, before its first character: a line left floating until the first start bit gives
' a receiver no idle level to find that start bit against. The run ends before the RSOUT runs.
' device: 16F877A 18F452 16F505
' end: READY
' expect-pin: PORTB.0 = 1
' expect: TRISB = $FE
DEVICE 16F877A
XTAL 4
DECLARE RSOUT_PIN PORTB.0
DECLARE RSOUT_MODE TRUE
DIM B AS BYTE
B = 1
READY:
RSOUT "HI"
END
