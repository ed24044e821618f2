' Text arrays across the ends of banks 0, 2 and 3 and the access RAM: STR$ into one, VAL in decimal
' and hexadecimal from them, STR joining parts of two arrays, and HRSOUT STR of each.
' device: 18F4520
' xtal: 20
' cycles: 4000000
' serial: PORTC.6 19200
' expect-serial: "ABCDEFGH|65001|3F2A|xyAB|12 -345\r\n"
' expect: V1 = 65001
' expect: V2 = $3F2A
DEVICE 18F4520
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM T1[12] AS BYTE AT $FA
DIM T2[10] AS BYTE AT $2FB
DIM T3[8] AS BYTE AT $3FC
DIM T4[6] AS BYTE AT $7D
DIM V1 AS WORD, V2 AS WORD, W AS WORD
DIM K AS BYTE
DIM SD AS DWORD
TRISC = %10111111
FOR K = 0 TO 7
  T1[K] = "A" + K
NEXT
T1[8] = 0
W = 65001
STRN T2 = STR$(DEC W)
V1 = VAL(T2, DEC)
STR T3 = "3F2A", 0
V2 = VAL(T3, HEX)
T4[0] = "x" : T4[1] = "y"
STR T4 = STR T4\2, STR T1\2, 0
SD = 0 - 345
HRSOUT STR T1, "|", STR T2, "|", HEX V2, "|", STR T4, "|", DEC 12, " ", SDEC SD, 13, 10
END
