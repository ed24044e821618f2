' The buffer program on a 14-bit part: a 90-byte array and a 40-word array, each longer than what is
' left of its bank, filled and read by variable indexes, a DWORD sum and an SDEC of a negated BYTE.
' device: 16F877A
' xtal: 20
' cycles: 3000000
' serial: PORTC.6 19200
' expect-serial: "C=90 S=4005 X=39 M=2769 Q=-17\r\n"
' expect: CNT = 90
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM PAD[60] AS BYTE
DIM BUF[90] AS BYTE
DIM WB[40] AS WORD
DIM IDX AS WORD, CNT AS WORD
DIM SUM AS DWORD
DIM LASTX AS WORD
DIM BIG AS WORD
DIM Q AS DWORD
DIM SB AS BYTE
TRISC = %10111111
CNT = 0
SUM = 0
FOR IDX = 0 TO 89
  BUF[IDX] = IDX
  INC CNT
NEXT
FOR IDX = 0 TO 89
  SUM = SUM + BUF[IDX]
NEXT
FOR IDX = 0 TO 39
  WB[IDX] = IDX * 67 + 156
NEXT
LASTX = 0
FOR IDX = 0 TO 39
  IF WB[IDX] > 2000 THEN LASTX = IDX
NEXT
BIG = WB[39]
SB = 17
Q = 0 - SB
HRSOUT "C=", DEC CNT, " S=", DEC SUM, " X=", DEC LASTX, " M=", DEC BIG, " Q=", SDEC Q, 13, 10
END
