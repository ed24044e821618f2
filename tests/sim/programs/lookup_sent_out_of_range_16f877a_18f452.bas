' A table command sent as an output item sends nothing when it has no value: LOOKUP and LOOKUPL with
' an index past the list, LOOKDOWN with a value not in it, as characters and as DEC numbers, with a
' variable and with a constant index. In range they send their entry.
' device: 16F877A 18F452
' xtal: 20
' cycles: 400000
' serial: PORTC.6 19200
' expect-serial: "<>BY1A\r"
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DECLARE HSERIAL_TXSTA 36
DIM I AS BYTE
TRISC = %10111111
I = 5
HRSOUT "<", LOOKUP I, ["ABC"], LOOKUPL I, ["XY"], LOOKDOWN 9, [1, 2], DEC LOOKUP I, [7], LOOKUP 4, ["AB"], DEC LOOKDOWN I, [1, 2], ">"
I = 1
HRSOUT LOOKUP I, ["ABC"], LOOKUPL I, ["XY"], DEC LOOKDOWN 2, [1, 2], LOOKUP 0, ["AB"], 13
END
