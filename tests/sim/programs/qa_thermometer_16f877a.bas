' A three-sensor thermometer and logger on a 16F877A: LM35-style sensors on AN0 to AN2 (10 mV per
' degree, 5 V reference), each converted with ADIN in an order read from DATA, scaled to tenths of a
' degree with FLOAT maths, logged to the data EEPROM as WORDs, read back, summed in a DWORD, graded
' by SELECT CASE into a LOOKUP letter, an alarm bit and LED when a sensor is over the limit, and a
' report line sent over the hardware serial port.
'' device: 16F877A
' xtal: 20
' cycles: 3000000
' gpsim: module library libgpsim_modules
' gpsim: module load pullup V0
' gpsim: V0.resistance = 100
' gpsim: V0.voltage = 0.224829
' gpsim: node nAn0
' gpsim: attach nAn0 porta0 V0.pin
' gpsim: module load pullup V1
' gpsim: V1.resistance = 100
' gpsim: V1.voltage = 0.298143
' gpsim: node nAn1
' gpsim: attach nAn1 porta1 V1.pin
' gpsim: module load pullup V2
' gpsim: V2.resistance = 100
' gpsim: V2.voltage = 0.400782
' gpsim: node nAn2
' gpsim: attach nAn2 porta2 V2.pin
' serial: PORTC.6 9600
' expect-serial: "T0=224 T1=298 T2=400 AV=307 H MAX=2\r\n"
' expect: TOTAL = 922
' expect: AVERAGE = 307
' expect: GRADE = 2
' expect: HOTTEST = 2
' expect: LOGGED#1 = 298
' expect-pin: PORTB.1 = 1
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 9600
SYMBOL ALARM_LED = PORTB.1
SYMBOL SENSORS = 3
LIMIT CON 350                 ' 35.0 degrees
DIM TENTHS[SENSORS] AS WORD
DIM LOGGED[SENSORS] AS WORD
DIM RAW AS WORD
DIM I AS BYTE
DIM CH AS BYTE
DIM ADDR AS BYTE
DIM TOTAL AS DWORD
DIM AVERAGE AS WORD
DIM CELSIUS AS FLOAT
DIM FLAGS AS BYTE
DIM OVERHEAT AS FLAGS.0
DIM GRADE AS BYTE
DIM LETTER AS BYTE
DIM HOTTEST AS BYTE
DATA 2, 0, 1                  ' the order the channels are scanned in
ADCON1 = %10000000            ' right justified, all of port A analogue
TRISC.6 = 0
LOW ALARM_LED
FLAGS = 0
FOR I = 0 TO SENSORS - 1
    READ CH
    RAW = ADIN CH
    GOSUB TO_TENTHS
    TENTHS[CH] = RAW
    ADDR = CH * 2
    EWRITE ADDR, [RAW]
NEXT I
' Read the log back and find the hottest sensor
TOTAL = 0
HOTTEST = 0
I = 0
WHILE I < SENSORS
    ADDR = I * 2
    LOGGED[I] = EREAD ADDR
    TOTAL = TOTAL + LOGGED[I]
    IF LOGGED[I] > LOGGED[HOTTEST] THEN HOTTEST = I
    IF LOGGED[I] > LIMIT THEN OVERHEAT = 1
    INC I
WEND
AVERAGE = TOTAL / SENSORS
SELECT CASE AVERAGE
    CASE < 200
        GRADE = 0
    CASE 200 TO 299
        GRADE = 1
    CASE ELSE
        GRADE = 2
ENDSELECT
LOOKUP GRADE, ["CWH"], LETTER
IF OVERHEAT = 1 THEN HIGH ALARM_LED
HSEROUT ["T0=", DEC TENTHS[0], " T1=", DEC TENTHS[1], " T2=", DEC TENTHS[2], _
         " AV=", DEC AVERAGE, " ", LETTER, " MAX=", DEC HOTTEST, 13, 10]
END

' RAW (0 to 1023) into tenths of a degree: RAW * 5000 / 1023
TO_TENTHS:
    CELSIUS = RAW
    CELSIUS = CELSIUS * 5000
    CELSIUS = CELSIUS / 1023
    RAW = CELSIUS
    RETURN
