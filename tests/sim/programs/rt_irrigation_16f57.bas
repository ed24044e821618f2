' An irrigation controller on a 16F57: eight zones' moisture readings come from LOOKUP, SELECT CASE
' turns each into a need (0 to 3) kept in a BYTE array, the zones that need water set bits of a
' valve mask driven on PORTB, each pair of zones gets a WORD duration from the needs, capped with
' MIN, the durations are summed and averaged with / and //, a REPEAT loop counts the mask's bits
' and the total's digits are taken with DIG. The variables run from the end of bank 0 through
' banks 1 and 2 into bank 3.
' device: 16F57
' cycles: 8000
' expect: MASK = 213
' expect: NEED#0 = 3
' expect: NEED#3 = 0
' expect: NEED#7 = 2
' expect: DUR#0 = 600
' expect: DUR#1 = 300
' expect: DUR#3 = 600
' expect: TOTAL = 2100
' expect: BITS = 5
' expect: INV = 42
' expect: AVG = 525
' expect: REST = 0
' expect: D3 = 2
' expect: D2 = 1
' expect: D0 = 0
' expect: PORTB = 213
DEVICE 16F57
DIM Z AS BYTE
DIM M AS BYTE
DIM N AS BYTE
DIM NEED[8] AS BYTE
DIM MASK AS BYTE
DIM PAD1[5] AS BYTE
DIM DUR[4] AS WORD
DIM K AS BYTE
DIM TOTAL AS WORD
DIM AVG AS WORD
DIM REST AS BYTE
DIM INV AS BYTE
DIM T AS BYTE
DIM BITS AS BYTE
DIM D3 AS BYTE
DIM D2 AS BYTE
DIM D0 AS BYTE
TRISB = 0
MASK = 0
FOR Z = 0 TO 7
    LOOKUP Z, [23, 71, 45, 90, 12, 66, 38, 54], M
    SELECT CASE M
        CASE < 30 : N = 3
        CASE < 60 : N = 2
        CASE <= 80 : N = 1
        CASE ELSE : N = 0
    ENDSELECT
    NEED[Z] = N
    IF N >= 2 THEN MASK = MASK | (1 << Z)
NEXT
PORTB = MASK
TOTAL = 0
FOR K = 0 TO 3
    Z = K * 2
    N = NEED[Z] + NEED[Z + 1]
    DUR[K] = N * 150 MIN 900
    TOTAL = TOTAL + DUR[K]
NEXT
INV = ~MASK
AVG = TOTAL / 4
REST = TOTAL // 4
BITS = 0 : T = MASK
REPEAT
    IF T.0 = 1 THEN INC BITS
    T = T >> 1
UNTIL T = 0
D3 = TOTAL DIG 3 : D2 = TOTAL DIG 2 : D0 = TOTAL DIG 0
END

