' DIV32 divides the 32-bit product of the last multiplication, whatever its destination: a product
' into a DWORD (of a WORD and a constant, of two WORDs, of a DWORD and a constant) as much as one into
' a WORD. By plain arithmetic with VW2 = 1000, VW3 = 3000, VD = 100000.
' device: 16F877A 18F452
' cycles: 200000
' expect: X1 = 14285
' expect: X2 = 3000
' expect: X3 = 35000
' expect: X4 = 10000
' expect: DR1 = 700000
DEVICE 16F877A
DIM VW2 AS WORD, VW3 AS WORD, VD AS DWORD, DR1 AS DWORD, XW5 AS WORD
DIM X1 AS WORD, X2 AS WORD, X3 AS WORD, X4 AS WORD
VW2 = 1000 : VW3 = 3000 : VD = 100000
DR1 = VW2 * 1000
X1 = DIV32 70
DR1 = VW2 * VW3
X2 = DIV32 1000
DR1 = VD * 7
X3 = DIV32 20
XW5 = VW2 * 1000
X4 = DIV32 100
END
