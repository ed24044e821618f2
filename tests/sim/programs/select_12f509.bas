' SELECT CASE on the 12-bit core, whose code spans two pages: a BYTE selector with a value, a
' list that mixes values and a range, operators, a TCASE that the body before it runs on into,
' BREAK, CASE ELSE; and a WORD selector over an expression.
'   CASE 1 -> 1 (then X = 2, so TCASE 2 adds 10); TCASE 2 -> +10; CASE 4, 6 TO 8, 12 -> 3;
'   CASE > 200 -> 4 and BREAK before its last line; CASE =< 20 -> 5; CASE ELSE -> 6.
'   WIDE: CASE 300 TO 400 -> 1, CASE <> 1000 -> 2, else 3.
' device: 12F509
' cycles: 40000
' expect: R1 = 11
' expect: R2 = 10
' expect: R4 = 3
' expect: R7 = 3
' expect: R12 = 3
' expect: R9 = 5
' expect: R201 = 4
' expect: R30 = 6
' expect: W1 = 1
' expect: W2 = 2
' expect: W3 = 3
DEVICE 12F509
DIM X AS BYTE
DIM R AS BYTE
DIM H AS WORD
DIM Q AS BYTE
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM R4 AS BYTE
DIM R7 AS BYTE
DIM R12 AS BYTE
DIM R9 AS BYTE
DIM R201 AS BYTE
DIM R30 AS BYTE
DIM W1 AS BYTE
DIM W2 AS BYTE
DIM W3 AS BYTE
X = 1 : GOSUB SMALL : R1 = R
X = 2 : GOSUB SMALL : R2 = R
X = 4 : GOSUB SMALL : R4 = R
X = 7 : GOSUB SMALL : R7 = R
X = 12 : GOSUB SMALL : R12 = R
X = 9 : GOSUB SMALL : R9 = R
X = 201 : GOSUB SMALL : R201 = R
X = 30 : GOSUB SMALL : R30 = R
H = 299 : GOSUB WIDE : W1 = Q
H = 500 : GOSUB WIDE : W2 = Q
H = 999 : GOSUB WIDE : W3 = Q
GOTO FINISH

SMALL:
R = 0
SELECT X
    CASE 1
        R = R + 1
        X = 2
    TCASE 2
        R = R + 10
    CASE 4, 6 TO 8
        R = 3
    CASE 12 : R = 3
    CASE > 200
        R = 4
        BREAK
        R = 99
    CASE =< 20 : R = 5
    CASE ELSE
        R = 6
ENDSELECT
RETURN

WIDE:
SELECT CASE H + 1
    CASE 300 TO 400 : Q = 1
    CASE <> 1000 : Q = 2
    CASE ELSE : Q = 3
ENDSELECT
RETURN

FINISH: END
