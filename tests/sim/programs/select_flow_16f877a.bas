' SELECT CASE control flow, each routine run for several selector values:
' FALLS: a TCASE runs on from the body before it into its own tests (X = 1 sets X = 2, so TCASE 2
'   holds too: 1 + 10); BREAK leaves the SELECT (CASE 3 never reaches its own last line nor the
'   TCASE 3 after it).
' ONLYELSE: a SELECT whose only CASE is CASE ELSE runs that body for every value, and BREAK in it
'   leaves the SELECT.
' NEST: a SELECT over an expression nested in another; the outer selector (X + 1) is read again by
'   a TCASE after the inner SELECT (over Y + 100) ran, so the two temporaries must not share RAM.
' ITEMS: an array element as selector; a variable, an expression, an array element in a list, and
'   a negated variable (256 - V) as CASE values. FLAGS: a BIT selector.
' MACSEL: a macro call as selector, which leaves SOURCE in its result; it is invoked once per
'   SELECT (CALLS counts the invocations of three runs).
' device: 16F877A
' cycles: 40000
' expect: F1 = 11
' expect: F2 = 10
' expect: F3 = 100
' expect: F4 = 5
' expect: F5 = 0
' expect: E0 = 42
' expect: E9 = 42
' expect: N20 = 31
' expect: N01 = 12
' expect: N25 = 33
' expect: N50 = 50
' expect: N90 = 0
' expect: M10 = 1
' expect: M12 = 2
' expect: M77 = 3
' expect: M200 = 3
' expect: M246 = 4
' expect: M0 = 5
' expect: G1 = 1
' expect: G0 = 2
' expect: K1 = 1
' expect: K3 = 2
' expect: K9 = 3
' expect: CALLS = 3
DEVICE 16F877A
DIM X AS BYTE
DIM Y AS BYTE
DIM R AS BYTE
DIM T AS BYTE
DIM N AS BYTE
DIM M AS BYTE
DIM G AS BYTE
DIM I AS BYTE
DIM J AS BYTE
DIM V AS BYTE
DIM A[4] AS BYTE
DIM B[4] AS BYTE
DIM FLAG AS BIT
DIM F1 AS BYTE
DIM F2 AS BYTE
DIM F3 AS BYTE
DIM F4 AS BYTE
DIM F5 AS BYTE
DIM E0 AS BYTE
DIM E9 AS BYTE
DIM N20 AS BYTE
DIM N01 AS BYTE
DIM N25 AS BYTE
DIM N50 AS BYTE
DIM N90 AS BYTE
DIM M10 AS BYTE
DIM M12 AS BYTE
DIM M77 AS BYTE
DIM M200 AS BYTE
DIM M246 AS BYTE
DIM M0 AS BYTE
DIM G1 AS BYTE
DIM G0 AS BYTE
DIM SOURCE AS BYTE
DIM CALLS AS BYTE
DIM K AS BYTE
DIM K1 AS BYTE
DIM K3 AS BYTE
DIM K9 AS BYTE
GETSRC MACRO
    CALLS = CALLS + 1
    BYTE_BYTE SOURCE, RETURN_VAR
ENDM
X = 1 : GOSUB FALLS : F1 = R
X = 2 : GOSUB FALLS : F2 = R
X = 3 : GOSUB FALLS : F3 = R
X = 4 : GOSUB FALLS : F4 = R
X = 5 : GOSUB FALLS : F5 = R
X = 0 : GOSUB ONLYELSE : E0 = T
X = 9 : GOSUB ONLYELSE : E9 = T
X = 2 : Y = 0 : GOSUB NEST : N20 = N
X = 0 : Y = 1 : GOSUB NEST : N01 = N
X = 2 : Y = 5 : GOSUB NEST : N25 = N
X = 5 : Y = 0 : GOSUB NEST : N50 = N
X = 9 : Y = 0 : GOSUB NEST : N90 = N
I = 2 : J = 3 : V = 10 : B[3] = 77
A[2] = 10 : GOSUB ITEMS : M10 = M
A[2] = 12 : GOSUB ITEMS : M12 = M
A[2] = 77 : GOSUB ITEMS : M77 = M
A[2] = 200 : GOSUB ITEMS : M200 = M
A[2] = 246 : GOSUB ITEMS : M246 = M
A[2] = 0 : GOSUB ITEMS : M0 = M
FLAG = 1 : GOSUB FLAGS : G1 = G
FLAG = 0 : GOSUB FLAGS : G0 = G
CALLS = 0
SOURCE = 1 : GOSUB MACSEL : K1 = K
SOURCE = 3 : GOSUB MACSEL : K3 = K
SOURCE = 9 : GOSUB MACSEL : K9 = K
GOTO FINISH

FALLS:
R = 0
SELECT X
    CASE 1
        R = R + 1
        X = 2
    TCASE 2
        R = R + 10
    CASE 3
        R = R + 100
        BREAK
        R = R + 1
    TCASE 3
        R = R + 50
    TCASE 4 : R = R + 5
ENDSELECT
RETURN

ONLYELSE:
T = 0
SELECT X
    CASE ELSE
        T = 42
        BREAK
        T = 1
ENDSELECT
RETURN

NEST:
N = 0
SELECT X + 1
    CASE 1 TO 5
        N = 10
        SELECT Y + 100
            CASE 100 : N = N + 1
            CASE 101 TO 102 : N = N + 2
            CASE ELSE : N = N + 3
        ENDSELECT
    TCASE 3
        N = N + 20
    CASE 6, 7
        N = 50
ENDSELECT
RETURN

ITEMS:
M = 0
SELECT A[I]
    CASE V : M = 1
    CASE V + 2 : M = 2
    CASE B[J], 200 : M = 3
    CASE -V : M = 4
    CASE ELSE : M = 5
ENDSELECT
RETURN

FLAGS:
SELECT FLAG
    CASE 1 : G = 1
    CASE ELSE : G = 2
ENDSELECT
RETURN

MACSEL:
SELECT GETSRC
    CASE 1 : K = 1
    CASE 2, 3 : K = 2
    CASE ELSE : K = 3
ENDSELECT
RETURN

FINISH: END
