' SELECT CASE over a BYTE: single values, a value list, a range, a list that mixes values and
' ranges, operators with their own value, CASE ELSE. The subroutine CLASSIFY runs once for every
' selector value below; each run leaves its branch number in its own variable.
'   CASE 1 -> 1; CASE 2, 3 -> 2; CASE 5 TO 7 -> 3; CASE 9, 20 TO 30 -> 4 (and 40 on the next
'   line); CASE < 4 -> 5 (only 0 is left); CASE >= 250 -> 6; anything else -> 7.
' Statements after ":" on the SELECT line run before the first test, those after ":" on the
' ENDSELECT line after the SELECT: both count every run (17).
' device: 16F877A
' cycles: 20000
' expect: R0 = 5
' expect: R1 = 1
' expect: R2 = 2
' expect: R3 = 2
' expect: R4 = 7
' expect: R5 = 3
' expect: R7 = 3
' expect: R8 = 7
' expect: R9 = 4
' expect: R20 = 4
' expect: R25 = 4
' expect: R30 = 4
' expect: R31 = 7
' expect: R40 = 4
' expect: R249 = 7
' expect: R250 = 6
' expect: R255 = 6
' expect: RUNS = 17
' expect: DONE = 17
DEVICE 16F877A
DIM X AS BYTE
DIM R AS BYTE
DIM R0 AS BYTE
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM R3 AS BYTE
DIM R4 AS BYTE
DIM R5 AS BYTE
DIM R7 AS BYTE
DIM R8 AS BYTE
DIM R9 AS BYTE
DIM R20 AS BYTE
DIM R25 AS BYTE
DIM R30 AS BYTE
DIM R31 AS BYTE
DIM R40 AS BYTE
DIM R249 AS BYTE
DIM R250 AS BYTE
DIM R255 AS BYTE
DIM RUNS AS BYTE
DIM DONE AS BYTE
RUNS = 0 : DONE = 0
X = 0 : GOSUB CLASSIFY : R0 = R
X = 1 : GOSUB CLASSIFY : R1 = R
X = 2 : GOSUB CLASSIFY : R2 = R
X = 3 : GOSUB CLASSIFY : R3 = R
X = 4 : GOSUB CLASSIFY : R4 = R
X = 5 : GOSUB CLASSIFY : R5 = R
X = 7 : GOSUB CLASSIFY : R7 = R
X = 8 : GOSUB CLASSIFY : R8 = R
X = 9 : GOSUB CLASSIFY : R9 = R
X = 20 : GOSUB CLASSIFY : R20 = R
X = 25 : GOSUB CLASSIFY : R25 = R
X = 30 : GOSUB CLASSIFY : R30 = R
X = 31 : GOSUB CLASSIFY : R31 = R
X = 40 : GOSUB CLASSIFY : R40 = R
X = 249 : GOSUB CLASSIFY : R249 = R
X = 250 : GOSUB CLASSIFY : R250 = R
X = 255 : GOSUB CLASSIFY : R255 = R
GOTO FINISH

CLASSIFY:
R = 0
SELECT CASE X : RUNS = RUNS + 1
    CASE 1
        R = 1
    CASE 2, 3
        R = 2
    CASE 5 TO 7
        R = 3
    CASE 9, 20 TO 30
        R = 4
    CASE 40 : R = 4
    CASE < 4
        R = 5
    CASE >= 250
        R = 6
    CASE ELSE
        R = 7
ENDSELECT : DONE = DONE + 1
RETURN

FINISH: END
