' STR$ of a WORD element chosen by a variable index: reading the element goes through FSR, which
' STR$ writes the digits through, so the digits land in the text and the source array keeps its value.
' device: 16F877A
' cycles: 200000
' expect: T0 = 49
' expect: T1 = 50
' expect: T2 = 51
' expect: T3 = 52
' expect: T4 = 0
' expect: W1 = 1234
DEVICE 16F877A
DIM WA[3] AS WORD
DIM TX[12] AS BYTE
DIM I AS BYTE
DIM T0 AS BYTE
DIM T1 AS BYTE
DIM T2 AS BYTE
DIM T3 AS BYTE
DIM T4 AS BYTE
DIM W1 AS WORD
WA[0] = 1: WA[1] = 1234: WA[2] = 7
I = 1
STR TX = STR$(DEC WA[I])
T0 = TX[0]: T1 = TX[1]: T2 = TX[2]: T3 = TX[3]: T4 = TX[4]
W1 = WA[1]
END
