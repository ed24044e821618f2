' STR$ and VAL on an array past the first banks, and LOOKUP, EREAD, LOOKUPL and RANDOM into elements
' whose index is an expression.
' device: 16F877A
' cycles: 1500000
' expect: TXT#0 = 52
' expect: TXT#1 = 50
' expect: TXT#2 = 49
' expect: TXT#3 = 0
' expect: BACK = 421
' expect: ELEM#2 = 30
' expect: ELEM#3 = 12
' expect: WEL#1 = 300
' expect: RND = 1
DEVICE 16F877A
DIM PAD1[90] AS BYTE
DIM PAD2[80] AS BYTE
DIM PAD3[80] AS BYTE
DIM TXT[8] AS BYTE
DIM ELEM[6] AS BYTE
DIM WEL[4] AS WORD
DIM V AS WORD, BACK AS WORD, K AS BYTE, RND AS BYTE
EDATA 10, 11, 12, 13
V = 421
STRN TXT = STR$(DEC V)
BACK = VAL(TXT, DEC)
K = 2
ELEM[K] = LOOKUP K, [10, 20, 30]
ELEM[K + 1] = EREAD K
WEL[K - 1] = LOOKUPL K, [100, 200, 300]
RND = 0
WEL[0] = RANDOM
IF WEL[0] <> 0 THEN RND = 1
END
