' A 12-bit program with four RAM banks: BYTE and WORD arrays spread over the banks, filled forward and
' backward, summed by a FOR ... STEP -2 loop, LOOKUP and LOOKUPL at expressions, a shift, bit flags
' set from BIT variables, a SELECT CASE state machine driven by REPEAT and GOSUBs two deep, and a
' WORD remainder.
' device: 16F59 16F57
' cycles: 2000000
' expect: TOT = 399
' expect: WT = 64536
' expect: LK = 40
' expect: LL = 3000
' expect: SH = 96
' expect: FLG = 5
' expect: ST = 4
' expect: CNT = 27
' expect: MX = 50
' expect: WQ = 12345
' expect: WR = 4
DEVICE 16F59
DIM A[6] AS BYTE
DIM WA[5] AS WORD
DIM B[6] AS BYTE
DIM TOT AS WORD, WT AS WORD, LL AS WORD
DIM I AS BYTE, J AS BYTE, LK AS BYTE, SH AS BYTE, FLG AS BYTE, ST AS BYTE, CNT AS BYTE, MX AS BYTE
DIM WQ AS WORD, WR AS WORD
DIM F0 AS BIT, F2 AS BIT
FOR I = 0 TO 5
  A[I] = I * 5 + 2
  B[5 - I] = A[I] + 1
NEXT
FOR J = 0 TO 4
  WA[J] = A[J] * 10 + B[J + 1]
NEXT
TOT = 0
FOR I = 4 TO 0 STEP -2
  TOT = TOT + WA[I]
NEXT
WT = 0 - 1000
J = 2
LK = LOOKUP J + 1, [10, 20, 30, 40, 50]
LL = LOOKUPL J, [1000, 2000, 3000, WT]
SH = 3
SH = SH << 5
F0 = 1
F2 = 1
FLG = 0
IF F0 = 1 THEN FLG.0 = 1
IF F2 = 1 THEN FLG.2 = 1
ST = 0
CNT = 0
MX = 0
REPEAT
  GOSUB MACHINE
  INC CNT
UNTIL CNT > 26
WQ = 12345
WR = WQ // 7
GOTO DONE
MACHINE:
  SELECT CASE ST
    CASE 0
      ST = 1
    CASE 1
      ST = 2
      GOSUB BUMP
    CASE 2
      ST = 3
    CASE 3
      ST = 4
      GOSUB BUMP
    CASE ELSE
      GOSUB BUMP
  END SELECT
  RETURN
BUMP:
  MX = MX + 2
  IF MX > 60 THEN MX = 50
  RETURN
DONE:
END
