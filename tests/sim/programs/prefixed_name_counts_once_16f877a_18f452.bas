' A "-" or "~" before a name is one operand of the steps, not two: -W + 100000 is one step straight
' into its DWORD or FLOAT destination, which keeps the upper bytes; the negated WORD is -500 in the
' 32 bits the step computes in, so the sum is 99500, also before an array element and with "~"; and
' an expression of three operands with a prefixed name is not refused as if it had four when a
' DWORD or FLOAT takes part.
' device: 16F877A 18F452
' cycles: 20000
' expect: P1 = 99500
' expect: P2 = 850000
' expect: P3 = 99500
' expect: P4 = 69499
' expect-float: F1 = 99500
' expect-float: F2 = 4
DEVICE 16F877A
DIM W1 AS WORD
DIM W2 AS WORD
DIM D1 AS DWORD
DIM WA[3] AS WORD
DIM I AS BYTE
DIM FA AS FLOAT
DIM FB AS FLOAT
DIM FC AS FLOAT
DIM P1 AS DWORD
DIM P2 AS DWORD
DIM P3 AS DWORD
DIM P4 AS DWORD
DIM F1 AS FLOAT
DIM F2 AS FLOAT
W1 = 500 : W2 = 300 : D1 = 1000000
I = 2 : WA[2] = 500
FA = 1.5 : FB = 4 : FC = 10
P1 = -W1 + 100000
P2 = -W1 * W2 + D1
P3 = -WA[I] + 100000
P4 = ~W1 + 70000
F1 = -W1 + 100000
F2 = -FA * FB + FC
END
