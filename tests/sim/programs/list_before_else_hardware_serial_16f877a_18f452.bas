' A one-line IF's part may end with a command whose last operand is a list, on the cores with a USART
' and room for the LCD's library: HRSOUT's, PRINT's and LCDOUT's items, HRSIN's and STR's stop at ELSE, and the ELSE part runs
' when the condition fails. NT counts the THEN parts run, NE the ELSE parts.
' device: 16F877A 18F452
' cycles: 1000000
' xtal: 20
' serial: PORTC.6 19200
' expect-lcd: 1 "P"
' expect-serial: "H1J"
' expect: SA#0 = 7
' expect: SA#1 = 8
' expect: NT = 2
' expect: NE = 4
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DECLARE HSERIAL_TXSTA 36
DIM SA[4] AS BYTE, B AS BYTE, X AS BYTE, NT AS BYTE, NE AS BYTE
TRISC = %10111111
NT = 0 : NE = 0 : B = 1
IF B = 1 THEN INC NT : HRSOUT "H", DEC B ELSE INC NE
IF B = 2 THEN INC NT : HRSOUT "I" ELSE INC NE : HRSOUT "J"
IF B = 2 THEN HRSIN X ELSE INC NE
IF B = 1 THEN INC NT : PRINT "P" ELSE INC NE
IF B = 2 THEN INC NT : LCDOUT "Q", DEC B ELSE INC NE
IF B = 2 THEN STR SA = 1, 2 ELSE INC NE : STR SA = 7, 8
END
