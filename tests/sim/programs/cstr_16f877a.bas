' CSTR as an output item of HRSOUT: a zero-terminated text held in program memory by CDATA (one
' character a program word on the 14-bit core), named by its label and by a WORD holding its address,
' between a quoted string and a number item; an empty text sends nothing.
' device: 16F877A
' xtal: 20
' cycles: 2000000
' serial: PORTC.6 19200
' expect-serial: "<Hi!>Hi!7\r\n"
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DECLARE HSERIAL_TXSTA 36
DIM AD AS WORD
TRISC = %10111111
GOTO MAIN
TEXT: CDATA "Hi!", 0
NONE: CDATA 0
MAIN:
AD = TEXT
HRSOUT "<", CSTR TEXT, ">", CSTR AD, CSTR NONE, DEC 7, 13, 10
END
