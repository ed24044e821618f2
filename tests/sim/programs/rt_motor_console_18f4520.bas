' A stepper profile console on an 18F4520: commands arrive over the USART (S speed, A acceleration,
' T turns, R compute, Q report; anything else is counted as bad), SELECT CASE dispatches on the
' command letter, HSERIN reads the decimal arguments, a GOSUB builds the ramp into a WORD array with
' MIN capping the last step, sums it into a DWORD, works out the cruise length and time with DWORD
' products and quotients, flags a partial last step with a bit, keeps the settings in the EEPROM,
' and the report goes back in decimal and hexadecimal.
' device: 18F4520
' xtal: 20
' cycles: 1000000
' serial-in: PORTC.7 9600 at 3000 gap 30 "S1200;A150;T5;RxA500;RQ"
' serial: PORTC.6 9600
' expect-serial: "N=3 D=2700 F=5400 C=10600 M=8833 L=$04B0 P=1 B=1 E=1200,500,5\r\n"
' expect: SPEED = 1200
' expect: ACCEL = 500
' expect: TURNS = 5
' expect: STEPS = 3
' expect: DIST = 2700
' expect: FIRST = 5400
' expect: CRUISE = 10600
' expect: MS = 8833
' expect: BAD = 1
' expect: RAMP#0 = 500
' expect: RAMP#1 = 1000
' expect: RAMP#2 = 1200
' expect: RAMP#7 = 1200
DEVICE 18F4520
XTAL 20
DECLARE HSERIAL_BAUD 9600
DIM RAMP[16] AS WORD
DIM CMD AS BYTE
DIM SPEED AS WORD
DIM ACCEL AS WORD
DIM TURNS AS BYTE
DIM STEPS AS BYTE
DIM K AS BYTE
DIM DIST AS DWORD
DIM FIRST AS DWORD
DIM RUNS AS BYTE
DIM TOTAL AS DWORD
DIM CRUISE AS DWORD
DIM MS AS DWORD
DIM BAD AS BYTE
DIM FLAGS AS BYTE
DIM PARTIAL AS FLAGS.0
DIM E0 AS WORD
DIM E1 AS WORD
DIM E2 AS BYTE
TRISC.6 = 0
BAD = 0 : RUNS = 0 : FLAGS = 0
NEXTCMD:
    HSERIN [CMD]
    SELECT CASE CMD
        CASE "S" : HSERIN [DEC SPEED]
        CASE "A" : HSERIN [DEC ACCEL]
        CASE "T" : HSERIN [DEC TURNS]
        CASE "R" : GOSUB PROFILE
        CASE "Q" : GOTO REPORT
        CASE ELSE : INC BAD
    ENDSELECT
    GOTO NEXTCMD

REPORT:
    EWRITE 0, [SPEED, ACCEL, TURNS]
    E0 = EREAD 0
    E1 = EREAD 2
    E2 = EREAD 4
    HRSOUT "N=", DEC STEPS, " D=", DEC DIST, " F=", DEC FIRST, " C=", DEC CRUISE, " M=", DEC MS
    HRSOUT " L=$", HEX4 RAMP[STEPS - 1], " P=", DEC PARTIAL, " B=", DEC BAD
    HRSOUT " E=", DEC E0, ",", DEC E1, ",", DEC E2, 13, 10
    END

PROFILE:
    STEPS = SPEED / ACCEL
    PARTIAL = 0
    IF SPEED // ACCEL <> 0 THEN
        INC STEPS
        PARTIAL = 1
    ENDIF
    DIST = 0
    FOR K = 1 TO STEPS
        RAMP[K - 1] = K * ACCEL MIN SPEED
        DIST = DIST + RAMP[K - 1]
    NEXT
    FOR K = STEPS TO 15
        RAMP[K] = SPEED
    NEXT
    INC RUNS
    IF RUNS = 1 THEN FIRST = DIST
    TOTAL = TURNS * 3200
    CRUISE = TOTAL - DIST * 2
    MS = CRUISE * 1000 / SPEED
    RETURN
