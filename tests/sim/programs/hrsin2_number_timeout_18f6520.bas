' HSERIN2 and HRSIN2 through the second USART of an 18F6520 (receive pin RG2) at 20 MHz: a decimal
' number arrives; then a number item with a time-out and nothing arriving must jump to the label
' instead of waiting for ever.
' device: 18F6520
' xtal: 20
' cycles: 2000000
' serial-in: PORTG.2 9600 at 3000 gap 2 "-321;"
' expect: GOT = -321
' expect: TIMEDOUT = 1
DEVICE 18F6520
XTAL 20
DECLARE HSERIAL2_BAUD 9600
DIM GOT AS WORD
DIM NEVER AS WORD
DIM TIMEDOUT AS BYTE
HSERIN2 [DEC GOT]
HRSIN2 {20, NoNumber}, DEC NEVER
END
NoNumber:
TIMEDOUT = 1
END
