' A DWORD shifted in place by a constant draws a loop label of its own: in the body of a macro called
' three times, each call shifts its own argument.
' device: 16F877A 18F452
' end: FIN
' cycles: 20000
' expect: D1 = 8
' expect: D2 = 800000
' expect: D3 = 2147483648
DEVICE 16F877A
DIM D AS DWORD, D1 AS DWORD, D2 AS DWORD, D3 AS DWORD
MSHIFT MACRO V
  DWORD_DWORD V, D
  D = D << 3
  DWORD_DWORD D, V
ENDM
D1 = 1 : D2 = 100000 : D3 = $10000000
MSHIFT D1
MSHIFT D2
MSHIFT D3
FIN: GOTO FIN
