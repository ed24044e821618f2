' A 12F509 program: BYTE and WORD arrays spread over both RAM banks indexed by expressions, a FOR ...
' STEP -3 loop that calls a SELECT CASE classifier through nested GOSUBs, a LOOKUPL at an expression
' and the results printed by RSOUT in decimal.
' device: 12F509
' xtal: 4
' cycles: 3000000
' serial: GPIO.0 2400 inverted
' expect-serial: "T=74 S=211 L=700 K=7 C=10\r\n"
DEVICE 12F509
XTAL 4
DECLARE RSOUT_PIN GPIO.0
DECLARE SERIAL_BAUD 2400
DIM BA[8] AS BYTE
DIM WA[2] AS WORD
DIM I AS BYTE, K AS BYTE, C AS BYTE
DIM T AS WORD, SB AS BYTE, L AS WORD
LOW GPIO.0
DELAYMS 5
FOR I = 0 TO 7
  BA[I] = I * 7
NEXT
FOR I = 1 TO 0 STEP -1
  WA[I] = BA[I + 4] * 3 + I
NEXT
T = WA[1] / 2 + BA[9 - 6]
SB = 0 - 45
K = 0
C = 0
FOR I = 20 TO 1 STEP -3
  INC K
  GOSUB CLASSIFY
NEXT
L = LOOKUPL K - 5, [500, 600, 700, 800]
RSOUT "T=", DEC T, " S=", DEC SB, " L=", DEC L, " K=", DEC K, " C=", DEC C, 13, 10
END
CLASSIFY:
  SELECT CASE I
    CASE > 15
      GOSUB ADD3
    CASE 5 TO 15
      C = C + 1
    CASE ELSE
      C = C + 0
  END SELECT
  RETURN
ADD3:
  C = C + 3
  RETURN
