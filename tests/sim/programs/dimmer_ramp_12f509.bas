' A lamp dimmer on a 12-bit part: a level from LOOKUP, a GOSUB whose WHILE loop ramps a WORD by a
' mixed BYTE/WORD expression, a mask built with << and | (the shift binds loosest, so LEVEL << 3 | K
' shifts by 3 | K), a BIT taken from it steering IF/ELSE with & and ^, and each pass reported by RSOUT.
' device: 12F509
' xtal: 4
' cycles: 900000
' serial: GPIO.0 2400 inverted
' expect-serial: "L=4 S=2 A=800 M=0\r\nL=1 S=4 A=536 M=7\r\n"
' expect: TOTAL = 1336
DEVICE 12F509
XTAL 4
DECLARE RSOUT_PIN GPIO.0
DECLARE SERIAL_BAUD 2400
DIM PAD[4] AS BYTE
DIM LEVEL AS BYTE, STEPS AS BYTE, K AS BYTE
DIM ACC AS WORD
DIM TOTAL AS WORD
DIM MASK AS BYTE
DIM FLAG AS BIT
LOW GPIO.0
DELAYMS 5
TOTAL = 0
FOR K = 0 TO 1
  LEVEL = LOOKUP K, [4, 1]
  GOSUB RAMP
  TOTAL = TOTAL + ACC
  MASK = LEVEL << 3 | K
  FLAG = MASK.5
  IF FLAG = 1 THEN
    MASK = MASK & %00011111
  ELSE
    MASK = MASK ^ $0F
  ENDIF
  RSOUT "L=", DEC LEVEL, " S=", DEC STEPS, " A=", DEC ACC, " M=", DEC MASK, 13, 10
NEXT
END
RAMP:
  ACC = 0
  STEPS = 0
  WHILE ACC < 500
    ACC = ACC + LEVEL * 100 + 34 * K
    INC STEPS
  WEND
  RETURN
