' Number items in BUSOUT lists on the 12-bit core's software I2C bus, GPIO.0 (SDA) and GPIO.1 (SCL),
' written as text into a 24xx EEPROM and read back: DEC of a word, DEC3 of a byte and "@" between
' quoted text, a list that ends in a number (the transfer is then stopped after its digits), and a
' list without an address whose digits themselves start the transfer (the first digit, "5", is the
' EEPROM address 53 and the second is written there). The bus sender's control byte and acknowledge
' bit must survive the decimal printer, and the printer's count must survive the sender.
' device: 12F509
' xtal: 4
' cycles: 400000
' gpsim: module library libgpsim_modules
' gpsim: module load e24xx024 EE
' gpsim: module load pullup PSDA
' gpsim: module load pullup PSCL
' gpsim: node nSDA
' gpsim: node nSCL
' gpsim: attach nSDA gpio0 EE.SDA PSDA.pin
' gpsim: attach nSCL gpio1 EE.SCL PSCL.pin
' expect: R1 = $3132
' expect: R2 = $3334
' expect: R3 = $2F31
' expect: R4 = $3037
' expect: R5 = $2F30
' expect: R6 = $3635
' expect: R7 = $3533
' expect: R8 = 48
DEVICE 12F509
XTAL 4
DECLARE SDA_PIN GPIO.0
DECLARE SCL_PIN GPIO.1
DIM W AS WORD, B AS BYTE, B2 AS BYTE
DIM R1 AS WORD, R2 AS WORD, R3 AS WORD, R4 AS WORD
DIM R5 AS WORD, R6 AS WORD, R7 AS WORD, R8 AS BYTE
GPIO = 0
W = 1234
B = 107
B2 = 0
BUSOUT $A0, 32, [DEC W, "/", DEC3 B]
BUSOUT $A0, 40, ["/", @B2, DEC W + 64301]
BUSOUT $A0, [DEC 50]
BUSOUT $A0, [32]
BUSIN $A1, [R1, R2, R3, R4, R5, R6, R7]
BUSOUT $A0, [53]
BUSIN $A1, [R8]
END
