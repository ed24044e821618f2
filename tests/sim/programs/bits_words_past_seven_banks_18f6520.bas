' BIT variables and a WORD array placed past seven banks of arrays on a part with eight RAM banks, each
' set, cleared, tested and copied into a byte's bits right after a store into another bank (so BSR
' points elsewhere), a DWORD FOR counter, and a SELECT CASE of a WORD element at an index expression.
' device: 18F6520
' cycles: 2000000
' expect: R1 = 5
' expect: R2 = 170
' expect: R3 = 3
' expect: R4 = 23
' expect: R5 = 780
' expect: R6 = 2
' expect: R7 = 9
DEVICE 18F6520
DIM P1[250] AS BYTE
DIM P2[250] AS BYTE
DIM P3[250] AS BYTE
DIM P4[250] AS BYTE
DIM P5[250] AS BYTE
DIM P6[250] AS BYTE
DIM P7[240] AS BYTE
DIM FA AS BIT, FB AS BIT, FC AS BIT, FD AS BIT, FE AS BIT, FF AS BIT, FG AS BIT, FH AS BIT, FI AS BIT, FJ AS BIT
DIM WA[20] AS WORD
DIM D AS DWORD
DIM R1 AS BYTE, R2 AS BYTE, R3 AS BYTE, R4 AS BYTE, R5 AS WORD, R6 AS BYTE, R7 AS BYTE
DIM I AS BYTE
FA = 1 : FC = 1
P1[3] = 7
FJ = 1
P7[200] = 9
FB = 1
P2[0] = 1
CLEAR FA
P6[100] = 3
SET FI
R1 = 0
IF FB = 1 THEN R1 = R1 + 1
P5[9] = 1
IF FC = 1 THEN R1 = R1 + 2
P3[9] = 1
IF FA = 0 THEN R1 = R1 + 2
R2 = 0
R2.1 = FB
R2.3 = FC
R2.5 = FJ
R2.7 = FI
R3 = 0
FOR D = 100000 TO 100004 STEP 2
  INC R3
  P7[I] = 1
NEXT
FOR I = 0 TO 19
  WA[I] = I * 20
NEXT
R4 = 0
FOR I = 0 TO 19
  P1[I] = 0
  SELECT CASE WA[I + 0] 
    CASE 0 TO 100
      R4 = R4 + 1
    CASE ELSE
      R4 = R4 + 1
  END SELECT
NEXT
R4 = R4 + P6[100]
R5 = WA[I - 1] + WA[20 - 1] + 20
R6 = 0
IF FD = 0 AND FE = 0 THEN R6 = 2
R7 = P7[200]
END
