' A value command that only begins a SELECT selector, a FOR limit or a number item is the first
' operand of an expression: VAL(S, DEC) + 1 selects the case of 13, starts the loop at 13 and
' prints 13; alone it prints 12.
' VAL keeps its digit count where the printer keeps its own, so the count is stored after it.
' device: 16F877A
' xtal: 4
' cycles: 400000
' serial: PORTC.6 9600
' expect-serial: "13 12 13 3C\r"
' expect: CHOSEN = 2
' expect: ROUNDS = 3
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DIM S[4] AS BYTE
DIM CHOSEN AS BYTE
DIM I AS BYTE
DIM ROUNDS AS BYTE
TRISC.6 = 0
STR S = "12", 0
SELECT VAL(S, DEC) + 1
CASE 12
  CHOSEN = 1
CASE 13
  CHOSEN = 2
CASE ELSE
  CHOSEN = 3
END SELECT
ROUNDS = 0
FOR I = VAL(S, DEC) + 1 TO 15
  ROUNDS = ROUNDS + 1
NEXT
HSEROUT [DEC VAL(S, DEC) + 1, " ", DEC VAL(S, DEC), " ", DEC 1 + VAL(S, DEC), " ", HEX2 VAL(S, DEC) + $130, 13]
END
