' FLOAT DEC written into RAM arrays by STR$: the digits go through the character sender that stores
' into the array, whose pointer must outlive each digit's work. On the 16F877A both arrays lie past
' address 255 (banks 2 and 3). VAL reads the signed integer part back (-12); 0.004 keeps its last
' decimal.
' device: 16F877A 18F452
' end: FINISH
' cycles: 400000
' expect: A0 = 51
' expect: A1 = 46
' expect: A2 = 49
' expect: A3 = 52
' expect: A4 = 0
' expect: N0 = 45
' expect: N1 = 49
' expect: N2 = 50
' expect: N3 = 46
' expect: N4 = 48
' expect: N5 = 48
' expect: N6 = 49
' expect: N7 = 0
' expect: BACK = 65524
' expect: TINY = 4
DEVICE 16F877A
DIM PAD1[80] AS BYTE
DIM PAD2[80] AS BYTE
DIM PAD3[60] AS BYTE
DIM LOW1[6] AS BYTE
DIM HIGH1[10] AS BYTE
DIM F AS FLOAT, G AS FLOAT
DIM A0 AS BYTE, A1 AS BYTE, A2 AS BYTE, A3 AS BYTE, A4 AS BYTE
DIM N0 AS BYTE, N1 AS BYTE, N2 AS BYTE, N3 AS BYTE, N4 AS BYTE, N5 AS BYTE, N6 AS BYTE, N7 AS BYTE
DIM BACK AS WORD, TINY AS BYTE
F = 3.14159
STRN LOW1 = STR$(DEC2 F)
A0 = LOW1[0] : A1 = LOW1[1] : A2 = LOW1[2] : A3 = LOW1[3] : A4 = LOW1[4]
G = -12.001
STRN HIGH1 = STR$(DEC3 G)
N0 = HIGH1[0] : N1 = HIGH1[1] : N2 = HIGH1[2] : N3 = HIGH1[3]
N4 = HIGH1[4] : N5 = HIGH1[5] : N6 = HIGH1[6] : N7 = HIGH1[7]
BACK = VAL(HIGH1, DEC)
F = 0.004
STRN LOW1 = STR$(DEC3 F)
TINY = LOW1[4] - "0"
FINISH:
GOTO FINISH
