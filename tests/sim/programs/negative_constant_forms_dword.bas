' A DWORD compared with a negative constant written every way: -5, -(5), (-5), ~4, ~(4), (0 - 5), a
' CON of -5 and a SYMBOL of -5 are the one -5, the DWORD 4294967291, in IF and SELECT CASE; the forms
' of -4 match none.
' device: 16F877A 18F452
' expect: RQ = 8
' expect: RN = 0
' expect: RS = 2
DEVICE 16F877A
DIM D1 AS DWORD, RQ AS BYTE, RN AS BYTE, RS AS BYTE
KN CON -5
SYMBOL SN = -5
D1 = 4294967291 : RQ = 0 : RN = 0 : RS = 0
IF D1 = -5 THEN RQ = RQ + 1
IF D1 = -(5) THEN RQ = RQ + 1
IF D1 = (-5) THEN RQ = RQ + 1
IF D1 = ~4 THEN RQ = RQ + 1
IF D1 = ~(4) THEN RQ = RQ + 1
IF D1 = (0 - 5) THEN RQ = RQ + 1
IF D1 = KN THEN RQ = RQ + 1
IF SN = D1 THEN RQ = RQ + 1
IF D1 = (0 - 4) THEN RN = RN + 1
IF D1 = ~(3) THEN RN = RN + 1
SELECT D1
  CASE -(5) : RS = RS + 1
END SELECT
SELECT D1
  CASE 3, KN : RS = RS + 1
END SELECT
END
