' A serial relay controller on a 16F628A: commands arrive at 9600 baud on a software serial pin
' ("A1;" switches relay A on, "B0;" relay B off), a SELECT CASE acts on each one and counts the
' unknown ones, and after a quiet spell (the SERIN time-out) the controller sends its summary with
' SEROUT, the relay states read back from the port pins, and stops.
' device: 16F628A
' cycles: 3000000
' serial-in: PORTB.0 9600 at 3000 gap 20 "A1;B1;X5;A0;B1;"
' serial: PORTB.3 9600
' expect-serial: "OK 4 BAD 1 A=0 B=1\r"
' expect: GOOD = 4
' expect: BAD = 1
' expect-pin: PORTB.4 = 0
' expect-pin: PORTB.5 = 1
DEVICE 16F628A
XTAL 4
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, LVP_OFF, MCLRE_ON
SYMBOL RX_PIN = PORTB.0
SYMBOL TX_PIN = PORTB.3
SYMBOL RELAY_A = PORTB.4
SYMBOL RELAY_B = PORTB.5
SYMBOL BAUD = 84              ' 9600 baud, true levels
DIM CMD AS BYTE
DIM ARG AS BYTE
DIM GOOD AS BYTE
DIM BAD AS BYTE
CMCON = 7                     ' comparators off: port A and B digital
HIGH TX_PIN                   ' the line idles high
LOW RELAY_A
LOW RELAY_B
GOOD = 0 : BAD = 0
NEXT_COMMAND:
    SERIN RX_PIN, BAUD, 200, QUIET, [CMD, DEC ARG]
    SELECT CASE CMD
        CASE "A"
            IF ARG = 1 THEN
                HIGH RELAY_A
            ELSE
                LOW RELAY_A
            ENDIF
            INC GOOD
        CASE "B"
            IF ARG = 1 THEN HIGH RELAY_B ELSE LOW RELAY_B
            INC GOOD
        CASE ELSE
            INC BAD
    ENDSELECT
    GOTO NEXT_COMMAND
QUIET:
    SEROUT TX_PIN, BAUD, ["OK ", DEC GOOD, " BAD ", DEC BAD, " A=", DEC RELAY_A, " B=", DEC RELAY_B, 13]
    END

