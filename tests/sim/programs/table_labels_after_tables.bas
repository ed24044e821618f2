' A label names the first byte of the table that follows it, whatever table stands before: the end
' of the DATA table and any bank selection go ahead of the label, on its own line or in front of
' the table on the same line. LDATA, CDATA and EDATA tables after each other, read back.
' device: 16F877A 18F452
' expect: B1 = 5
' expect: B2 = 6
' expect: B3 = 7
' expect: B4 = 8
' expect: B5 = 9
' expect: B6 = 10
' expect: B7 = 11
' expect: B8 = 12
' expect: B9 = 13
' expect: B10 = 14
' expect: B11 = 15
' expect: B12 = 16
' expect: B13 = 22
' expect: B14 = 17
' expect: B15 = 18
DEVICE 16F877A
DIM B1 AS BYTE, B2 AS BYTE, B3 AS BYTE, B4 AS BYTE, B5 AS BYTE, B6 AS BYTE, B7 AS BYTE, B8 AS BYTE
DIM B9 AS BYTE, B10 AS BYTE, B11 AS BYTE, B12 AS BYTE, B13 AS BYTE, B14 AS BYTE, B15 AS BYTE
GOTO OVERT
DATA 5, 6
TBL1: LDATA 7, 8
TBL2:
LDATA 9, 10
TBL3: CDATA 11, 12

TBL4:
' a comment between the label and its table
CDATA 13, 14
TBL5:
LDATA 15, 16
EE1 EDATA 21, 22
TBL6: LDATA 17, 18
OVERT:
READ B1
READ B2
B3 = LREAD TBL1 : B4 = LREAD TBL1 + 1
B5 = LREAD TBL2 : B6 = LREAD TBL2 + 1
B7 = CREAD TBL3 : B8 = CREAD TBL3 + 1
B9 = CREAD TBL4 : B10 = CREAD TBL4 + 1
B11 = LREAD TBL5 : B12 = LREAD TBL5 + 1
B13 = EREAD EE1 + 1
B14 = LREAD TBL6 : B15 = LREAD TBL6 + 1
END
