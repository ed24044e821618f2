' A DWORD loop variable with a STEP expression of variables, of constants, and one counting down;
' the step is computed at the loop's width (25 * 1000 is no BYTE).
' device: 16F877A 18F452
' cycles: 400000
' expect: NA = 5
' expect: SA = 250000
' expect: NB = 4
' expect: SB = 300000
' expect: NC = 3
' expect: SC = 210000
DEVICE 16F877A
DIM VB AS BYTE, VW AS WORD, DD AS DWORD
DIM NA AS BYTE, SA AS DWORD, NB AS BYTE, SB AS DWORD, NC AS BYTE, SC AS DWORD
VB = 25 : VW = 1000
' 0, 25000 ... 100000
FOR DD = 0 TO 100000 STEP VB * VW : INC NA : SA = SA + DD : NEXT
' 0, 50000 ... 150000 by a constant expression past a WORD
FOR DD = 0 TO 170000 STEP 25000 * 2 : INC NB : SB = SB + DD : NEXT
' 100000, 70000, 40000 down by -(VW * 30); 10000 is below the limit
FOR DD = 100000 TO 30000 STEP -(VW * 30) : INC NC : SC = SC + DD : NEXT
END
