' HRSIN with a time-out and a parity label in its header, as a statement and as a value, with
' HSERIAL_PARITY EVEN: bit 7 of each byte is its parity bit and is cleared in the byte stored; a
' byte with an odd count of ones jumps to the parity label before it is stored, and a time-out
' with nothing arriving jumps to the time-out label.
' device: 18F452
' xtal: 20
' cycles: 900000
' serial-in: PORTC.7 9600 at 3000 gap 2 "A\xC3\x43"
' expect: GOODA = 65
' expect: GOODC = 67
' expect: BADC = 0
' expect: PARITYSEEN = 1
' expect: TIMEDOUT = 1
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DECLARE HSERIAL_PARITY EVEN
DIM GOODA AS BYTE
DIM GOODC AS WORD
DIM BADC AS BYTE
DIM PARITYSEEN AS BYTE
DIM TIMEDOUT AS BYTE
DIM NEVER AS BYTE
GOODA = HRSIN, {100, NoByte, BadParity}
HRSIN {100, NoByte, BadParity}, GOODC, BADC
END
BadParity:
PARITYSEEN = 1
NEVER = HRSIN, {5, NoByte}
END
NoByte:
TIMEDOUT = 1
END
