' The instructions of another core are ordinary names here: the PIC18's BNOV, PUSH, BRA, MOVFF,
' MULLW and TBLRD name constants and variables declared by CON and VAR as by DIM and SYMBOL, and
' are read and written like any other name.
' XX = BNOV + MULLW = 7 + 3 = 10, written through PUSH, its VAR alias.
' YY = BRA * 2 + MOVFF = 4 * 2 + 1 = 9, written through POP (a VAR of YY).
' ZZ counts a FOR loop over TBLRD from 1 to BRA: 4 rounds.
' device: 12F509 16F877A
' cycles: 20000
' expect: XX = 10
' expect: YY = 9
' expect: ZZ = 4
DEVICE 16F877A
DIM XX AS BYTE
DIM YY AS BYTE
DIM ZZ AS BYTE
BNOV CON 7
BRA CON 4
MOVFF CON 1
SYMBOL MULLW = 3
PUSH VAR XX
POP VAR YY
DIM TBLRD AS BYTE
PUSH = BNOV + MULLW
POP = BRA * 2 + MOVFF
FOR TBLRD = 1 TO BRA
    ZZ = ZZ + 1
NEXT
END
