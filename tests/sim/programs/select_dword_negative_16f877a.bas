' SELECT CASE over a signed DWORD with negative constants: a "-" value, a "~" value (~99999 is
' -100000), a range between two negative bounds, an ordering against a negative bound, a list of
' a negative and a positive value. Then a BYTE SELECT compiled after it: its constants are positive,
' so B = 5 takes CASE 5 and 251 (the byte that -5 would be) takes CASE 251.
'   ~99999 -> 6; -1 -> 1; -100 TO -10 -> 2; 0, 5 -> 4; 7, -7 -> 8; > 1000000 -> 5; < -100 -> 3;
'   else 7.
' device: 16F877A
' cycles: 40000
' expect: RM100000 = 6
' expect: RM1 = 1
' expect: RM10 = 2
' expect: RM50 = 2
' expect: RM100 = 2
' expect: RM101 = 3
' expect: RM99999 = 3
' expect: R0 = 4
' expect: R5 = 4
' expect: R7 = 8
' expect: RM7 = 8
' expect: R1 = 7
' expect: R1000000 = 7
' expect: R1000001 = 5
' expect: RM9 = 7
' expect: S5 = 1
' expect: S251 = 2
' expect: S7 = 3
DEVICE 16F877A
DIM D AS DWORD
DIM B AS BYTE
DIM R AS BYTE
DIM S AS BYTE
DIM RM100000 AS BYTE
DIM RM1 AS BYTE
DIM RM10 AS BYTE
DIM RM50 AS BYTE
DIM RM100 AS BYTE
DIM RM101 AS BYTE
DIM RM99999 AS BYTE
DIM R0 AS BYTE
DIM R5 AS BYTE
DIM R7 AS BYTE
DIM RM7 AS BYTE
DIM R1 AS BYTE
DIM R1000000 AS BYTE
DIM R1000001 AS BYTE
DIM RM9 AS BYTE
DIM S5 AS BYTE
DIM S251 AS BYTE
DIM S7 AS BYTE
D = -100000 : GOSUB SIGNED : RM100000 = R
D = -1 : GOSUB SIGNED : RM1 = R
D = -10 : GOSUB SIGNED : RM10 = R
D = -50 : GOSUB SIGNED : RM50 = R
D = -100 : GOSUB SIGNED : RM100 = R
D = -101 : GOSUB SIGNED : RM101 = R
D = -99999 : GOSUB SIGNED : RM99999 = R
D = 0 : GOSUB SIGNED : R0 = R
D = 5 : GOSUB SIGNED : R5 = R
D = 7 : GOSUB SIGNED : R7 = R
D = -7 : GOSUB SIGNED : RM7 = R
D = 1 : GOSUB SIGNED : R1 = R
D = 1000000 : GOSUB SIGNED : R1000000 = R
D = 1000001 : GOSUB SIGNED : R1000001 = R
D = -9 : GOSUB SIGNED : RM9 = R
B = 5 : GOSUB UNSIGNED : S5 = S
B = 251 : GOSUB UNSIGNED : S251 = S
B = 7 : GOSUB UNSIGNED : S7 = S
GOTO FINISH

SIGNED:
SELECT D
    CASE ~99999 : R = 6
    CASE -1 : R = 1
    CASE -100 TO -10 : R = 2
    CASE 0, 5 : R = 4
    CASE 7, -7 : R = 8
    CASE > 1000000 : R = 5
    CASE < -100 : R = 3
    CASE ELSE : R = 7
ENDSELECT
RETURN

UNSIGNED:
SELECT B
    CASE 5 : S = 1
    CASE 251 : S = 2
    CASE ELSE : S = 3
ENDSELECT
RETURN

FINISH: END
