' A command that yields a value stands as the whole value of an array element: EREAD, READ,
' LOOKUP, LOOKDOWN, ABS, DIG, GETBIT, PEEK and ADIN into BYTE and WORD elements at constant,
' variable and expression indexes, one with a "-" before it; the elements around each stay as they
' were.
' device: 16F877A 18F452
' gpsim: module library libgpsim_modules
' gpsim: module load pullup V0
' gpsim: V0.resistance = 100
' gpsim: V0.voltage = 1.4663
' gpsim: node nAn0
' gpsim: attach nAn0 porta0 V0.pin
' expect: WORDS#0 = 300
' expect: WORDS#1 = $1234
' expect: WORDS#2 = 1234
' expect: WORDS#3 = -1234
' expect: WORDS#4 = $AAAA
' expect: BYTES#0 = 9
' expect: BYTES#1 = 30
' expect: BYTES#2 = 2
' expect: BYTES#3 = 4
' expect: BYTES#4 = 1
' expect: BYTES#5 = 77
' expect: BYTES#6 = $55
DEVICE 16F877A
XTAL 4
EDATA $34, $12
DIM WORDS[5] AS WORD
DIM BYTES[7] AS BYTE
DIM I AS BYTE
DIM W AS WORD                 ' -1234 is 64302 as a WORD
DIM MARK AS BYTE
DATA 9, 8
ADCON1 = %10000000
WORDS[4] = $AAAA
BYTES[6] = $55
I = 0
WORDS[I] = ADIN 0
WORDS[I + 1] = EREAD 0
W = -1234
WORDS[2] = ABS W
WORDS[I + 3] = -ABS W
BYTES[I] = READ
I = 2
BYTES[I - 1] = LOOKUP I, [10, 20, 30, 40]
BYTES[I] = LOOKDOWN 30, [10, 20, 30]
BYTES[3] = DIG W, 3
W = %100
BYTES[I + 2] = GETBIT W, 2
MARK = 77
W = VARPTR(MARK)
BYTES[5] = PEEK W
END
