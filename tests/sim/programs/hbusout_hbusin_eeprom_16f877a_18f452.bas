' HBUSOUT and HBUSIN on the MSSP module with a 24xx EEPROM on PORTC.4 (SDA) and PORTC.3 (SCL).
' The EEPROM holds known bytes at $40, so the reads are checked against data the program did not
' write; then bytes, a word (high byte first), a string, an expression (computed as a word, so two
' bytes) and a STR array are written
' and read back. The EEPROM model ignores a repeated start, so reads set the address with one
' transfer and read with a start, the read control byte and raw reads acknowledged by HBUSACK.
' device: 16F877A 18F452
' xtal: 4
' cycles: 600000
' gpsim: module library libgpsim_modules
' gpsim: module load e24xx024 EE
' gpsim: module load pullup PSDA
' gpsim: module load pullup PSCL
' gpsim: node nSDA
' gpsim: node nSCL
' gpsim: attach nSDA portc4 EE.SDA PSDA.pin
' gpsim: attach nSCL portc3 EE.SCL PSCL.pin
' gpsim: EE.eeData[0x40] = 0xC3
' gpsim: EE.eeData[0x41] = 0x12
' gpsim: EE.eeData[0x42] = 0x81
' gpsim: EE.eeData[0x43] = 0x7E
' expect: P1 = $C3
' expect: Q1 = $C4
' expect: Q2 = $24
' expect: P2 = $1281
' expect: P3 = $7E
' expect: R1 = $5A
' expect: R2 = $1234
' expect: R3 = 72
' expect: R4 = 105
' expect: R5 = 0
' expect: R6 = 201
' expect: L1 = $5A
' expect: L2 = $1234
' expect: L3 = $34
' expect: NACKED = 1
' expect: N1 = 49
' expect: N2 = 50
' expect: N3 = 51
' expect: N4 = 36
' expect: N5 = 70
' expect: C0 = 10
' expect: C1 = 20
' expect: C2 = 30
' expect: ACKED = 0
DEVICE 16F877A
XTAL 4
DECLARE SCL_PIN PORTC.3
DIM P1 AS BYTE, P2 AS WORD, P3 AS BYTE, Q1 AS BYTE, Q2 AS BYTE
DIM R1 AS BYTE, R2 AS WORD, R3 AS BYTE, R4 AS BYTE, R5 AS BYTE, R6 AS BYTE
DIM W AS WORD, B AS BYTE, ACKED AS BYTE
DIM A[3] AS BYTE, C[3] AS BYTE
DIM NACKED AS BYTE
DIM L1 AS BYTE, L2 AS WORD, L3 AS BYTE
DIM N1 AS BYTE, N2 AS BYTE, N3 AS BYTE, N4 AS BYTE, N5 AS BYTE
DIM C0 AS BYTE, C1 AS BYTE, C2 AS BYTE
PORTC = 0
' Known bytes: the address pointer, then a raw read of a byte, a word and a byte.
HBUSOUT $A0, [$40]
HBSTART
HBUSOUT $A1
P1 = HBUSIN
HBUSACK
P2 = HBUSIN
HBUSACK
HBUSIN P3
HBSTOP
' Writes: a byte, a word, a two-character string and an expression after the address 16.
W = $1234
B = 100
HBUSOUT $A0, 16, [$5A, W, "Hi", B * 2 + 1]
ACKED = PP4 & 1
A[0] = 10 : A[1] = 20 : A[2] = 30
HBUSOUT $A0, 32, [STR A\3]
' Read back the first write.
HBUSOUT $A0, [16]
HBSTART
HBUSOUT $A1
R1 = HBUSIN
HBUSACK
R2 = HBUSIN
HBUSACK
R3 = HBUSIN
HBUSACK
R4 = HBUSIN
HBUSACK
R5 = HBUSIN
HBUSACK
R6 = HBUSIN
HBSTOP
' The STR array, read with acknowledges between its bytes.
HBUSOUT $A0, [32]
HBSTART
HBUSOUT $A1
HBUSIN STR C\3
HBSTOP
' The list form with no address: a current-address read, the last byte not acknowledged and
' followed by the stop condition.
HBUSOUT $A0, [16]
HBUSIN $A1, [L1, L2]
HBUSOUT $A0, [18]
HBUSIN $A1, [L3]
' The module answered the last byte with a not-acknowledge (ACKDT set) before the stop.
NACKED = SSPCON2.5
' Number items go out as text through the character driver, and the stop follows the last one.
HBUSOUT $A0, 48, [DEC B + 23, IHEX 15]
HBUSOUT $A0, [48]
HBSTART
HBUSOUT $A1
N1 = HBUSIN
HBUSACK
N2 = HBUSIN
HBUSACK
N3 = HBUSIN
HBUSACK
N4 = HBUSIN
HBUSACK
N5 = HBUSIN
HBSTOP
C0 = C[0] : C1 = C[1] : C2 = C[2]
' HBUSIN as an operand, raw: first in a sum that goes on, then last in a product.
HBUSOUT $A0, [$40]
HBSTART
HBUSOUT $A1
Q1 = HBUSIN + 1
HBUSACK
Q2 = 2 * HBUSIN
HBSTOP
END
