' A cold-store logger on a 16F877A: a DS18B20 on PORTB.0 is read with OWRITE and OREAD (convert,
' wait for the sensor's ready bit, read the nine scratchpad bytes into an array), the CRC-8 of the
' scratchpad is checked in BASIC, each good reading is logged as a WORD to a 24xx I2C EEPROM with
' BUSOUT and read back with BUSIN, and the log is reported in signed tenths of a degree over the
' hardware serial port. The simulated sensor reports in half degrees: -10.0 reads as -19.
' device: 16F877A
' xtal: 4
' cycles: 4000000
' gpsim: module library libgpsim_extras
' gpsim: module library libgpsim_modules
' gpsim: module load ds18b20 T1
' gpsim: module load pullup RPU
' gpsim: RPU.resistance = 4700
' gpsim: T1.temperature = -10.0
' gpsim: node nDQ
' gpsim: attach nDQ portb0 T1.pin RPU.pin
' gpsim: module load e24xx024 EE
' gpsim: module load pullup PSDA
' gpsim: module load pullup PSCL
' gpsim: node nSDA
' gpsim: node nSCL
' gpsim: attach nSDA portc4 EE.SDA PSDA.pin
' gpsim: attach nSCL portc3 EE.SCL PSCL.pin
' serial: PORTC.6 9600
' expect-serial: "T0=-9.5 T1=-9.5 T2=-9.5 OK=3\r\n"
' expect: GOOD = 3
' expect: PAD#0 = $ED
' expect: PAD#1 = $FF
' expect: LOGGED#0 = $FF
' expect: LOGGED#1 = $ED
' expect: LOGGED#5 = $ED
' expect: RAW = -19
' expect: TENTHS = 95
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA $24           ' BRGH: 9600 baud needs the fast rate at 4 MHz
DECLARE SDA_PIN PORTC.4
DECLARE SCL_PIN PORTC.3
SYMBOL DQ = PORTB.0
SYMBOL SAMPLES = 3
DIM PAD[9] AS BYTE
DIM LOGGED[6] AS BYTE
DIM RAW AS WORD
DIM TENTHS AS WORD
DIM SAMPLE AS BYTE
DIM ADDR AS BYTE
DIM CRC AS BYTE
DIM B AS BYTE
DIM I AS BYTE
DIM J AS BYTE
DIM MIX AS BYTE
DIM GOOD AS BYTE
DIM READY AS BIT
DIM WHOLE AS WORD
DIM FRACTION AS BYTE
PORTC = 0
TRISC.6 = 0
GOOD = 0
FOR SAMPLE = 0 TO SAMPLES - 1
    GOSUB READ_SENSOR
    GOSUB CHECK_CRC
    IF CRC = PAD[8] THEN
        INC GOOD
        RAW.LOWBYTE = PAD[0]
        RAW.HIGHBYTE = PAD[1]
        ADDR = SAMPLE * 2
        BUSOUT $A0, ADDR, [RAW]
        DELAYMS 5                 ' the EEPROM's write cycle
    ENDIF
NEXT
' Read the whole log back from address 0
BUSOUT $A0, [0]
BUSIN $A1, [STR LOGGED\6]
FOR SAMPLE = 0 TO SAMPLES - 1
    I = SAMPLE * 2
    RAW = LOGGED[I] * 256 + LOGGED[I + 1]     ' the word went out high byte first
    TENTHS = RAW * 5
    HSEROUT ["T", DEC SAMPLE, "="]
    IF TENTHS.15 = 1 THEN
        HSEROUT ["-"]
        TENTHS = -TENTHS
    ENDIF
    WHOLE = TENTHS / 10
    FRACTION = TENTHS // 10
    HSEROUT [DEC WHOLE, ".", DEC FRACTION, " "]
NEXT
HSEROUT ["OK=", DEC GOOD, 13, 10]
END

' Start a conversion, wait for it, and read the scratchpad
READ_SENSOR:
    OWRITE DQ, 1, [$CC, $44]
    REPEAT
        OREAD DQ, 4, [READY]
    UNTIL READY = 1
    OWRITE DQ, 1, [$CC, $BE]
    OREAD DQ, 2, [STR PAD\9]
    RETURN

' The Dallas CRC-8 (polynomial $8C, reflected) of the first eight scratchpad bytes
CHECK_CRC:
    CRC = 0
    FOR I = 0 TO 7
        B = PAD[I]
        FOR J = 0 TO 7
            MIX = CRC ^ B
            MIX = MIX & 1
            CRC = CRC >> 1
            IF MIX = 1 THEN CRC = CRC ^ $8C
            B = B >> 1
        NEXT
    NEXT
    RETURN
