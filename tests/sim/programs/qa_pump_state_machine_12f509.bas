' A tank pump controller on a 12F509: a state machine (IDLE, FILL, HOLD, DRAIN) stepped by
' events read with LOOKUP from a test script, a NAP between ticks (the watchdog wakes the device,
' whose start-up code resumes after the NAP with the RAM kept), GOSUBs for the outputs and the log,
' WORD run-time maths (the code runs into the second code page) and a report of each transition
' on a software serial pin.
' device: 12F509
' cycles: 6000000
' end: FINISH
' serial: GPIO.5 9600
' expect-serial: "S1 @0\rS2 @3\rS3 @4\rS0 @6\rS1 @7\rS2 @8\rS3 @9\rS0 @11\rC=2 T=900 A=450 F=1\r"
' expect: CYCLES = 2
' expect: RUN_TIME = 900
' expect: AVERAGE = 450
' expect: STEPS = 6
' expect: HISTORY#0 = 1
' expect: HISTORY#3 = 0
' expect: HISTORY#5 = 2
' expect: STATE = 0
' expect-pin: GPIO.0 = 0
' expect-pin: GPIO.1 = 0
' expect-pin: GPIO.2 = 1
DEVICE 12F509
XTAL 4
DECLARE WATCHDOG ON
DECLARE RSOUT_PIN GPIO.5
DECLARE SERIAL_BAUD 9600
DECLARE RSOUT_MODE TRUE
CONFIG IntRC_OSC, WDT_ON, MCLRE_OFF, CP_OFF
SYMBOL PUMP = GPIO.0
SYMBOL VALVE = GPIO.1
SYMBOL FAULT_LED = GPIO.2
SYMBOL IDLE = 0
SYMBOL FILL = 1
SYMBOL HOLD = 2
SYMBOL DRAIN = 3
DIM STATE AS BYTE
DIM TICK AS BYTE
DIM EVENT AS BYTE
DIM RUN_TIME AS WORD
DIM CYCLES AS BYTE
DIM AVERAGE AS WORD
DIM HISTORY[6] AS BYTE
DIM STEPS AS BYTE
DIM FLAGS AS BYTE
DIM FAULT AS FLAGS.0
DIM CHANGED AS FLAGS.1
OPTION_REG = %11011111        ' GP2 is a pin, not the timer's clock input
HIGH GPIO.5                   ' the serial line idles high
STATE = IDLE
RUN_TIME = 0 : CYCLES = 0 : STEPS = 0 : FLAGS = 0
GOSUB OUTPUTS
FOR TICK = 0 TO 11
    ' The events of the test script: 1 start, 2 full, 3 empty, 4 timer
    LOOKUP TICK, [1, 0, 0, 2, 4, 0, 3, 1, 2, 4, 0, 3], EVENT
    CHANGED = 0
    SELECT CASE STATE
        CASE IDLE
            IF EVENT = 1 THEN STATE = FILL : CHANGED = 1
        CASE FILL
            RUN_TIME = RUN_TIME + 150
            IF EVENT = 2 THEN STATE = HOLD : CHANGED = 1
        CASE HOLD
            IF EVENT = 4 THEN STATE = DRAIN : CHANGED = 1
        CASE DRAIN
            RUN_TIME = RUN_TIME + 75
            IF EVENT = 3 THEN
                STATE = IDLE
                INC CYCLES
                CHANGED = 1
            ENDIF
    ENDSELECT
    IF CHANGED = 1 THEN GOSUB TRANSITION
    NAP 0
NEXT TICK
IF RUN_TIME > 800 THEN FAULT = 1   ' the pump ran too long in all
AVERAGE = RUN_TIME / CYCLES
GOSUB OUTPUTS
RSOUT "C=", DEC CYCLES, " T=", DEC RUN_TIME, " A=", DEC AVERAGE, " F=", DEC FAULT, 13
FINISH:
END

TRANSITION:
    IF STEPS < 6 THEN HISTORY[STEPS] = STATE : INC STEPS
    GOSUB OUTPUTS
    RSOUT "S", DEC STATE, " @", DEC TICK, 13
    RETURN

OUTPUTS:
    PUMP = 0 : VALVE = 0
    IF STATE = FILL THEN PUMP = 1
    IF STATE = DRAIN THEN VALVE = 1
    FAULT_LED = FAULT
    RETURN
