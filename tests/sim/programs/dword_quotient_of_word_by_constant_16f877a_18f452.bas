' A WORD or BYTE divided by a constant of one byte into a DWORD: the quotient and the remainder are
' those of the 16-bit division, the upper bytes cleared (the destinations hold a stale value first).
' Plain arithmetic: 65535 / 1, / 2, / 3, / 7, / 10, / 100, / 255 = 65535, 32767, 21845, 9362, 6553,
' 655, 257; the remainders // 3, // 7, // 10, // 100, // 255 = 0, 1, 5, 35, 0; 40000 / 7 = 5714 rest
' 2; the BYTE 250 / 7 = 35 rest 5, 250 / 1 = 250, 250 / 2 = 125; 12345 / 0 is 0 (with a warning).
' device: 16F877A 18F452
' expect: D1 = 65535
' expect: D2 = 32767
' expect: D3 = 21845
' expect: D7 = 9362
' expect: D10 = 6553
' expect: D100 = 655
' expect: D255 = 257
' expect: M3 = 0
' expect: M7 = 1
' expect: M10 = 5
' expect: M100 = 35
' expect: M255 = 0
' expect: E7 = 5714
' expect: F7 = 2
' expect: BQ = 35
' expect: BR = 5
' expect: B1 = 250
' expect: B2 = 125
' expect: Z = 0
DEVICE 16F877A
DIM X AS WORD, B AS BYTE
DIM D1 AS DWORD, D2 AS DWORD, D3 AS DWORD, D7 AS DWORD, D10 AS DWORD, D100 AS DWORD, D255 AS DWORD
DIM M3 AS DWORD, M7 AS DWORD, M10 AS DWORD, M100 AS DWORD, M255 AS DWORD, E7 AS DWORD, F7 AS DWORD
DIM BQ AS DWORD, BR AS DWORD, B1 AS DWORD, B2 AS DWORD, Z AS DWORD
D1 = $7FFFFFFF : D2 = D1 : D3 = D1 : D7 = D1 : D10 = D1 : D100 = D1 : D255 = D1
M3 = D1 : M7 = D1 : M10 = D1 : M100 = D1 : M255 = D1 : E7 = D1 : F7 = D1
BQ = D1 : BR = D1 : B1 = D1 : B2 = D1 : Z = D1
X = 65535
D1 = X / 1 : D2 = X / 2 : D3 = X / 3 : D7 = X / 7 : D10 = X / 10 : D100 = X / 100 : D255 = X / 255
M3 = X // 3 : M7 = X // 7 : M10 = X // 10 : M100 = X // 100 : M255 = X // 255
X = 40000 : E7 = X / 7 : F7 = X // 7
B = 250 : BQ = B / 7 : BR = B // 7 : B1 = B / 1 : B2 = B / 2
X = 12345 : Z = X / 0
END
