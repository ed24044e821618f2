' An incubator's PI loop on a 16F877A: eight sensor counts come from LOOKUPL, each becomes a FLOAT
' temperature (counts * 0.125 - 10), the error from a 37.5 degree set point drives a proportional
' and an integral term, the output is clamped with FLOAT comparisons and truncated into a BYTE duty
' kept in an array in bank 2 and written to PORTB, BRANCH counts the phases chosen by the error's
' size, and the duties, their WORD sum and the last error and integral leave over the USART.
' device: 16F877A
' xtal: 20
' cycles: 340000
' serial: PORTC.6 19200
' expect-serial: "D=56,51,33,19,8,5,8,10, S=190 H=2 N=2 K=4 E=-0.5 I=24.125\r\n"
' expect: SUM = 190
' expect: DUTY#0 = 56
' expect: DUTY#7 = 10
' expect: HEATING = 2
' expect: NEAR = 2
' expect: HOLDING = 4
' expect: PORTB = 10
' expect-float: INTEG = 24.125
' expect-float: ERR = -0.5
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM SCRATCH[80] AS BYTE
DIM SPARE[80] AS BYTE
DIM I AS BYTE
DIM COUNTS AS WORD
DIM TEMP AS FLOAT
DIM ERR AS FLOAT
DIM INTEG AS FLOAT
DIM DRIVE AS FLOAT
DIM SP AS FLOAT
DIM KP AS FLOAT
DIM KI AS FLOAT
DIM PHASE AS BYTE
DIM HEATING AS BYTE
DIM NEAR AS BYTE
DIM HOLDING AS BYTE
DIM DUTY[8] AS BYTE
DIM D AS BYTE
DIM SUM AS WORD
TRISC.6 = 0
TRISB = 0
SP = 37.5 : KP = 4.0 : KI = 0.5
INTEG = 0
HEATING = 0 : NEAR = 0 : HOLDING = 0
FOR I = 0 TO 7
    LOOKUPL I, [280, 300, 340, 370, 390, 395, 388, 384], COUNTS
    TEMP = COUNTS * 0.125
    TEMP = TEMP - 10.0
    ERR = SP - TEMP
    INTEG = INTEG + ERR
    DRIVE = KP * ERR
    TEMP = KI * INTEG
    DRIVE = DRIVE + TEMP
    IF DRIVE < 0 THEN
        D = 0
    ELSEIF DRIVE > 255 THEN
        D = 255
    ELSE
        D = DRIVE
    ENDIF
    DUTY[I] = D
    PORTB = D
    IF ERR > 5.0 THEN
        PHASE = 0
    ELSEIF ERR > 1.0 THEN
        PHASE = 1
    ELSE
        PHASE = 2
    ENDIF
    BRANCH PHASE, [P_HEAT, P_NEAR, P_HOLD]
P_HEAT:
    INC HEATING
    GOTO P_DONE
P_NEAR:
    INC NEAR
    GOTO P_DONE
P_HOLD:
    INC HOLDING
P_DONE:
NEXT
SUM = 0
HRSOUT "D="
FOR I = 0 TO 7
    SUM = SUM + DUTY[I]
    HRSOUT DEC DUTY[I], ","
NEXT
HRSOUT " S=", DEC SUM, " H=", DEC HEATING, " N=", DEC NEAR, " K=", DEC HOLDING
HRSOUT " E=", DEC1 ERR, " I=", DEC3 INTEG, 13, 10
END
