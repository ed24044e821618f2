' A motor speed profile: the board definitions, macros and the ramp routine come from INCLUDE
' files; the profile is a table at a fixed address (ORG) read with CREAD; long statements are
' continued on the next line with "_".
' with: qa_motor_board.inc
' with: qa_motor_ramp.inc
' device: 16F877A
' xtal: 20
' cycles: 500000
' serial: PORTC.6 19200
' expect-serial: "STEPS=18 E=1810 LAST=0 DIR=0\r\n"
' expect: STEPS = 18
' expect: ENERGY = 1810
' expect: TRACE#0 = 25
' expect: TRACE#4 = 120
' expect: TRACE#8 = 200
' expect: TRACE#11 = 125
' expect-pin: PORTB.2 = 0
' expect-pin: PORTB.3 = 0
INCLUDE "qa_motor_board.inc"
MACRO_PARAMS ON
DIM TARGET AS BYTE
DIM SPEED AS BYTE
DIM TARGET_DIR AS BIT
DIM STEPS AS BYTE
DIM PHASE AS BYTE
DIM WANTED AS BYTE
DIM ENERGY AS WORD
DIM TRACE[12] AS BYTE
DIM ENTRY AS WORD
TRISC.6 = 0
SPEED = 0 : STEPS = 0 : ENERGY = 0
LOW MOTOR_EN : LOW MOTOR_DIR
FOR PHASE = 0 TO 3
    ENTRY = CREAD PROFILE + PHASE
    WANTED = STEP_SPEED ENTRY
    IF WANTED > MAX_SPEED THEN WANTED = MAX_SPEED
    IF PHASE = 3 THEN
        SET_TARGET 0, REVERSE, TARGET_DIR
    ELSE
        TARGET = WANTED
        TARGET_DIR = FORWARD
    ENDIF
    REPEAT
        GOSUB RAMP
        IF STEPS <= 12 THEN TRACE[STEPS - 1] = SPEED
        ENERGY = ENERGY + SPEED
    UNTIL SPEED = TARGET
NEXT
HSEROUT ["STEPS=", DEC STEPS, " E=", DEC ENERGY, _
         " LAST=", DEC SPEED, _
         " DIR=", DEC TARGET_DIR, 13, 10]
END
INCLUDE "qa_motor_ramp.inc"
ORG $0F00
PROFILE:
CDATA 120, 255, 60, 0
