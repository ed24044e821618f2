' Elements at constant indexes stand as variables of their own, as operands and as destinations,
' in BYTE and WORD arrays, beside an index written as an expression and a variable index.
' device: 16F877A 18F452 16F505
' expect: ARR#0 = 253
' expect: ARR#1 = 7
' expect: ARR#2 = 25
' expect: ARR#3 = 4
' expect: ARR#4 = 251
' expect: WA#0 = 2025
' expect: WA#1 = 1000
' expect: WA#2 = 61000
DEVICE 16F877A
DIM ARR[5] AS BYTE, WA[3] AS WORD, II AS BYTE
ARR[3] = 250 : ARR[3] = ARR[3] + 10
ARR[1] = 7 : ARR[2] = ARR[1] * 3 + ARR[3]
WA[1] = 1000 : WA[2] = 60000 : WA[2] = WA[2] + WA[1]
WA[0] = WA[1] * 2 + ARR[2]
ARR[0] = ARR[4 - 1] - ARR[1]
II = 4 : ARR[II] = ARR[3] ^ 255
END
