' SELECT CASE on the 16-bit core: a BYTE selector with a list and a range, a WORD selector with
' operators, a DWORD selector with negative constants, and a WORD expression selector nested in
' a BYTE SELECT.
'   BYTES: CASE 3, 10 TO 20 -> 1; CASE <> 50 -> 2; else 3.
'   WORDS: CASE < 300 -> 1; CASE >= 40000 -> 2; CASE 1000 -> 3; else 4.
'   LONGS: CASE -5 -> 1; CASE -300 TO -6 -> 2; CASE < -300 -> 3; CASE 5 -> 4; else 5.
'   OUTER: X = 1 runs the inner SELECT over WV + 1 (a WORD): CASE 0 (WV = 65535) -> 7,
'   CASE > 100 -> 8, else 9.
'   SHIFTED: a DWORD expression selector, D + 1: CASE 0 -> 1, CASE < 0 -> 2, else 3.
' device: 18F452
' cycles: 40000
' expect: B3 = 1
' expect: B15 = 1
' expect: B21 = 2
' expect: B50 = 3
' expect: W299 = 1
' expect: W40000 = 2
' expect: W1000 = 3
' expect: W300 = 4
' expect: LM5 = 1
' expect: LM6 = 2
' expect: LM300 = 2
' expect: LM301 = 3
' expect: L5 = 4
' expect: L6 = 5
' expect: OM1 = 7
' expect: O0 = 8
' expect: OM9 = 9
' expect: SM1 = 1
' expect: SM5 = 2
' expect: S7 = 3
DEVICE 18F452
DIM X AS BYTE
DIM WV AS WORD
DIM D AS DWORD
DIM R AS BYTE
DIM B3 AS BYTE
DIM B15 AS BYTE
DIM B21 AS BYTE
DIM B50 AS BYTE
DIM W299 AS BYTE
DIM W40000 AS BYTE
DIM W1000 AS BYTE
DIM W300 AS BYTE
DIM LM5 AS BYTE
DIM LM6 AS BYTE
DIM LM300 AS BYTE
DIM LM301 AS BYTE
DIM L5 AS BYTE
DIM L6 AS BYTE
DIM OM1 AS BYTE
DIM O0 AS BYTE
DIM OM9 AS BYTE
DIM SM1 AS BYTE
DIM SM5 AS BYTE
DIM S7 AS BYTE
X = 3 : GOSUB BYTES : B3 = R
X = 15 : GOSUB BYTES : B15 = R
X = 21 : GOSUB BYTES : B21 = R
X = 50 : GOSUB BYTES : B50 = R
WV = 299 : GOSUB WORDS : W299 = R
WV = 40000 : GOSUB WORDS : W40000 = R
WV = 1000 : GOSUB WORDS : W1000 = R
WV = 300 : GOSUB WORDS : W300 = R
D = -5 : GOSUB LONGS : LM5 = R
D = -6 : GOSUB LONGS : LM6 = R
D = -300 : GOSUB LONGS : LM300 = R
D = -301 : GOSUB LONGS : LM301 = R
D = 5 : GOSUB LONGS : L5 = R
D = 6 : GOSUB LONGS : L6 = R
X = 1 : WV = 65535 : GOSUB OUTER : OM1 = R
X = 1 : WV = 100 : GOSUB OUTER : O0 = R
X = 1 : WV = 99 : GOSUB OUTER : OM9 = R
D = -1 : GOSUB SHIFTED : SM1 = R
D = -5 : GOSUB SHIFTED : SM5 = R
D = 7 : GOSUB SHIFTED : S7 = R
GOTO FINISH

BYTES:
SELECT X
    CASE 3, 10 TO 20 : R = 1
    CASE <> 50 : R = 2
    CASE ELSE : R = 3
ENDSELECT
RETURN

WORDS:
SELECT WV
    CASE < 300 : R = 1
    CASE >= 40000 : R = 2
    CASE 1000 : R = 3
    CASE ELSE : R = 4
ENDSELECT
RETURN

LONGS:
SELECT D
    CASE -5 : R = 1
    CASE -300 TO -6 : R = 2
    CASE < -300 : R = 3
    CASE 5 : R = 4
    CASE ELSE : R = 5
ENDSELECT
RETURN

OUTER:
R = 0
SELECT X
    CASE 1
        SELECT WV + 1
            CASE 0 : R = 7
            CASE > 100 : R = 8
            CASE ELSE : R = 9
        ENDSELECT
ENDSELECT
RETURN

SHIFTED:
SELECT D + 1
    CASE 0 : R = 1
    CASE < 0 : R = 2
    CASE ELSE : R = 3
ENDSELECT
RETURN

FINISH: END
