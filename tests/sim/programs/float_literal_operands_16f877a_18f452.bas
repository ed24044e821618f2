' An operand of constants with a floating-point literal among them keeps its fraction where a
' condition, a CASE or ABS chooses the width of its home: 1.5 + 1 is 2.5, not 2.
' device: 16F877A 18F452
' cycles: 300000
' expect: C1 = 1
' expect: C2 = 1
' expect: C3 = 1
' expect-float: A1 = 2.5
' expect-float: A2 = 0.75
DEVICE 16F877A
DIM F AS FLOAT, A1 AS FLOAT, A2 AS FLOAT
DIM C1 AS BYTE, C2 AS BYTE, C3 AS BYTE
F = 2.25
C1 = 0 : C2 = 0 : C3 = 0
IF F < 1.5 + 1 THEN C1 = 1
IF F < (2.5) THEN C2 = 1
SELECT F
    CASE < 1.5 + 1
        C3 = 1
    CASE ELSE
        C3 = 2
END SELECT
A1 = ABS(0.5 - 3)
A2 = ABS((0.75))
END
