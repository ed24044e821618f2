' A 12-bit program whose variables fill the 12F509's RAM: BYTE and WORD arrays indexed by a variable
' reach their elements through FSR alone, so they take none of the 14-bit library's work bytes, and
' the program fits (it was refused for the work bytes it never used).
' device: 12F509
' cycles: 200000
' expect: S = 2045
' expect: M = 9
' expect: CALLS = 2
' expect: LASTW = 2000
DEVICE 12F509
XTAL 4
DIM T[10] AS BYTE, WA[3] AS WORD
DIM I AS BYTE, S AS WORD, M AS BYTE, CALLS AS BYTE, LASTW AS WORD
FOR I = 0 TO 9 : T[I] = I : NEXT
FOR I = 0 TO 2 : WA[I] = I * 1000 : NEXT
S = 0
M = 0
CALLS = 0
FOR I = 0 TO 9
  S = S + T[I]
  IF T[I] > M THEN M = T[I]
NEXT
I = 2
LASTW = WA[I]
S = S + LASTW
GOSUB SHOW
GOSUB SHOW
END
SHOW:
  CALLS = CALLS + 1
  HIGH GPIO.0 : PAUSEUS 10 : LOW GPIO.0
RETURN
