' A PIC18 buffer program: a 250-byte array behind a 200-byte pad (so it spans RAM banks 1 and 2)
' filled and summed by a WORD loop counter into a DWORD, a WORD array filled from an expression of
' the index and searched with IF, and a DWORD negated from a BYTE printed by SDEC.
' device: 18F452
' xtal: 20
' cycles: 3000000
' serial: PORTC.6 19200
' expect-serial: "C=250 S=31125 X=99 M=6789 Q=-17\r\n"
' expect: CNT = 250
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM PAD[200] AS BYTE
DIM BUF[250] AS BYTE
DIM WB[100] AS WORD
DIM IDX AS WORD, CNT AS WORD
DIM SUM AS DWORD
DIM LASTX AS WORD
DIM BIG AS WORD
DIM Q AS DWORD
DIM SB AS BYTE
TRISC = %10111111
CNT = 0
SUM = 0
FOR IDX = 0 TO 249
  BUF[IDX] = IDX
  INC CNT
NEXT
FOR IDX = 0 TO 249
  SUM = SUM + BUF[IDX]
NEXT
FOR IDX = 0 TO 99
  WB[IDX] = IDX * 67 + 156
NEXT
LASTX = 0
FOR IDX = 0 TO 99
  IF WB[IDX] > 6000 THEN LASTX = IDX
NEXT
BIG = WB[99]
SB = 17
Q = 0 - SB
HRSOUT "C=", DEC CNT, " S=", DEC SUM, " X=", DEC LASTX, " M=", DEC BIG, " Q=", SDEC Q, 13, 10
END
