' BUSOUT and BUSIN on the software I2C bus with a 24xx EEPROM on PORTC.4 (SDA) and PORTC.3 (SCL).
' The EEPROM holds known bytes at $40, so the reads are checked against data the program did not
' write; then bytes, a word (high byte first), a string, an expression (computed as a word, so two
' bytes) and a STR array are written
' and read back. The EEPROM model ignores a repeated start, so reads set the address with one
' transfer and read with a start, the read control byte and raw reads acknowledged by BUSACK.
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
' expect: N1 = 49
' expect: N2 = 50
' expect: N3 = 51
' expect: N4 = 36
' expect: N5 = 70
' expect: E0 = $BEEF
' expect: E1 = 30
' expect: E2 = $77
' expect: C0 = 10
' expect: C1 = 20
' expect: C2 = 30
' expect: ACKED = 0
DEVICE 16F877A
XTAL 4
DECLARE SDA_PIN PORTC.4
DECLARE SCL_PIN PORTC.3
DIM P1 AS BYTE, P2 AS WORD, P3 AS BYTE, Q1 AS BYTE, Q2 AS BYTE
DIM R1 AS BYTE, R2 AS WORD, R3 AS BYTE, R4 AS BYTE, R5 AS BYTE, R6 AS BYTE
DIM W AS WORD, B AS BYTE, ACKED AS BYTE
DIM A[3] AS BYTE, C[3] AS BYTE
DIM L1 AS BYTE, L2 AS WORD, L3 AS BYTE
DIM N1 AS BYTE, N2 AS BYTE, N3 AS BYTE, N4 AS BYTE, N5 AS BYTE
DIM WA[2] AS WORD, WB[2] AS WORD, AB[3] AS BYTE, K AS BYTE
DIM E0 AS WORD, E1 AS BYTE, E2 AS BYTE
DIM C0 AS BYTE, C1 AS BYTE, C2 AS BYTE
PORTC = 0
' Known bytes: the address pointer, then a raw read of a byte, a word and a byte.
BUSOUT $A0, [$40]
BSTART
BUSOUT $A1
P1 = BUSIN
BUSACK
P2 = BUSIN
BUSACK
BUSIN P3
BSTOP
' Writes: a byte, a word, a two-character string and an expression after the address 16.
W = $1234
B = 100
BUSOUT $A0, 16, [$5A, W, "Hi", B * 2 + 1]
ACKED = PP4 & 1
A[0] = 10 : A[1] = 20 : A[2] = 30
BUSOUT $A0, 32, [STR A\3]
' Read back the first write.
BUSOUT $A0, [16]
BSTART
BUSOUT $A1
R1 = BUSIN
BUSACK
R2 = BUSIN
BUSACK
R3 = BUSIN
BUSACK
R4 = BUSIN
BUSACK
R5 = BUSIN
BUSACK
R6 = BUSIN
BSTOP
' The STR array, read with acknowledges between its bytes.
BUSOUT $A0, [32]
BSTART
BUSOUT $A1
BUSIN STR C\3
BSTOP
' The list form with no address: a current-address read, the last byte not acknowledged and
' followed by the stop condition.
BUSOUT $A0, [16]
BUSIN $A1, [L1, L2]
BUSOUT $A0, [18]
BUSIN $A1, [L3]
' Number items go out as text through the character driver, and the stop follows the last one.
BUSOUT $A0, 48, [DEC B + 23, IHEX 15]
BUSOUT $A0, [48]
BSTART
BUSOUT $A1
N1 = BUSIN
BUSACK
N2 = BUSIN
BUSACK
N3 = BUSIN
BUSACK
N4 = BUSIN
BUSACK
N5 = BUSIN
BSTOP
' Array elements, with constant and variable indexes, as items and as targets.
WA[1] = $BEEF
K = 2
BUSOUT $A0, 56, [WA[1], A[K], $77]
BUSOUT $A0, [56]
BUSIN $A1, [WB[K - 1], AB[K], AB[0]]
E0 = WB[1] : E1 = AB[2] : E2 = AB[0]
C0 = C[0] : C1 = C[1] : C2 = C[2]
' BUSIN as an operand, raw: first in a sum that goes on, then last in a product.
BUSOUT $A0, [$40]
BSTART
BUSOUT $A1
Q1 = BUSIN + 1
BUSACK
Q2 = 2 * BUSIN
BSTOP
END
