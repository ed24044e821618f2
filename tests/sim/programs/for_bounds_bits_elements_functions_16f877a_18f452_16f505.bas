' FOR's start, limit and STEP go through one operand reader: an array element (by a constant or a
' variable index, of a BYTE or a WORD array, after STEP's minus too), a value command (ABS, SQR, NCD)
' and a bit alone (a BIT variable, a port's bit, a variable's bit: the value 0 or 1, whatever the
' loop variable's width) stand where a variable does. Each loop counts its rounds.
' device: 16F877A 18F452 16F505
' cycles: 300000
' expect: N1 = 4
' expect: N2 = 4
' expect: N3 = 4
' expect: N4 = 3
' expect: N5 = 6
' expect: N6 = 6
' expect: N7 = 10
' expect: N8 = 2
' expect: N9 = 3
' expect: NA = 2
' expect: NB = 2
' expect: NC = 3
' expect: ND = 4
' expect: NE = 1
DEVICE 16F877A
DIM AR[3] AS BYTE, WA[2] AS WORD, II AS BYTE, JJ AS BYTE, WW AS WORD, AA AS BYTE, BT AS BIT, BQ AS BIT
DIM N1 AS BYTE, N2 AS BYTE, N3 AS BYTE, N4 AS BYTE, N5 AS BYTE, N6 AS BYTE, N7 AS BYTE
DIM N8 AS BYTE, N9 AS BYTE, NA AS BYTE, NB AS BYTE, NC AS BYTE, ND AS BYTE, NE AS BYTE
CLEAR
AR[1] = 3 : WA[1] = 4 : JJ = 1 : WW = 16 : AA = 1 : BT = 1 : BQ = 0
HIGH PORTB.1
' 0, 3, 6, 9
FOR II = 0 TO 10 STEP AR[1] : INC N1 : NEXT
' 10, 7, 4, 1
FOR II = 10 TO 0 STEP -AR[1] : INC N2 : NEXT
FOR II = 0 TO 10 STEP AR[JJ] : INC N3 : NEXT
' 0, 4, 8 in a WORD by a WORD element
FOR WW = 0 TO 10 STEP WA[1] : INC N4 : NEXT
' 0 to 5 by ABS 1
FOR II = 0 TO 5 STEP ABS JJ : INC N5 : NEXT
' 0 to 20 by SQR 16 = 4
WW = 16
FOR II = 0 TO 20 STEP SQR WW : INC N6 : NEXT
' 0 to 9 by NCD 1 = 1
FOR II = 0 TO 9 STEP NCD JJ : INC N7 : NEXT
' bits as the limit: 0 TO 1
FOR II = 0 TO BT : INC N8 : NEXT
' a bit as the start: 1 TO 3
FOR II = BT TO 3 : INC N9 : NEXT
FOR II = 0 TO AA.0 : INC NA : NEXT
FOR WW = 0 TO PORTB.1 : INC NB : NEXT
' elements as the start and the limit: 3 TO 5, 0 TO 3
FOR II = AR[1] TO 5 : INC NC : NEXT
FOR II = 0 TO AR[JJ] : INC ND : NEXT
' a clear bit as the limit: 0 TO 0, one round
FOR II = 0 TO BQ : INC NE : NEXT
END
