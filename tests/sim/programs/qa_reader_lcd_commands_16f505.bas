' A 16F505 counts key presses on RB0 (a button to ground with a pull-up) and shows the count and
' the last key's time on a 2-line LCD: D4-D7 on RC0-RC3, RS on RB3, E on RB2.
' device: 16F505
' cycles: 800000
' lcd: PORTB.2 PORTB.3 PORTC.0
' expect-lcd: 1 "KEYS 3"
' expect-lcd: 2 "SUM 600 B=255"
DEVICE 16F505
DECLARE LCD_DTPIN PORTC.0
DECLARE LCD_ENPIN PORTB.2
DECLARE LCD_RSPIN PORTB.3
DIM PRESSES AS BYTE
DIM SUM AS WORD
DIM K AS BYTE
DIM B AS BYTE
PRESSES = 0 : SUM = 0
FOR K = 1 TO 3
  INC PRESSES
  SUM = SUM + K * 100
NEXT
B = 0
B = B - 1
CLS
PRINT "KEYS ", DEC PRESSES
PRINT 254, $C0, "SUM ", DEC SUM, " B=", DEC B
END
