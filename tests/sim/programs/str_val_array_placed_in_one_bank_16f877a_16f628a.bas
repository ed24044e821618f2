' The text array of STR$ and VAL is placed in one RAM bank whatever the DIM lines before it take:
' PAD, declared first, leaves too little of bank 0 for TXT, which goes to the next bank whole
' rather than run over the bank's end. STR$ writes 31415's digits and a closing 0 into TXT, and
' VAL reads them back; PAD keeps what was written into it.
' TXT = "31415": 51, 49, 52, 49, 53, then 0; W2 = 31415; PAD#0 = 7, PAD#79 = 9.
' device: 16F877A 16F628A
' cycles: 40000
' expect: TXT#0 = 51
' expect: TXT#1 = 49
' expect: TXT#4 = 53
' expect: TXT#5 = 0
' expect: W2 = 31415
' expect: PAD#0 = 7
' expect: PAD#79 = 9
DEVICE 16F877A
DIM PAD[80] AS BYTE
DIM TXT[12] AS BYTE
DIM W AS WORD
DIM W2 AS WORD
PAD[0] = 7
PAD[79] = 9
W = 31415
STRN TXT = STR$(DEC W)
W2 = VAL(TXT, DEC)
END
