' ADIN converts a channel with the device's 10-bit resolution: AN0 at 1.4663 V reads 300 and AN1 at
' 3.9101 V reads 800 (VDD = 5 V, right justified by the program's ADCON1), into a WORD, through the
' value form with the channel in a variable, and the low byte into a BYTE. In a three-operand sum the
' first step's result waits in a temporary while the converter routine, which works in PP7, runs.
' device: 18F452
' gpsim: module library libgpsim_modules
' gpsim: module load pullup V0
' gpsim: V0.resistance = 100
' gpsim: V0.voltage = 1.4663
' gpsim: node nAn0
' gpsim: attach nAn0 porta0 V0.pin
' gpsim: module load pullup V1
' gpsim: V1.resistance = 100
' gpsim: V1.voltage = 3.9101
' gpsim: node nAn1
' gpsim: attach nAn1 porta1 V1.pin
' expect: FIRST = 300
' expect: SECOND = 800
' expect: LOWPART = 32
' expect: SUM = 1100
' expect: MIXED = 1400
DEVICE 18F452
XTAL 20
DIM FIRST AS WORD, SECOND AS WORD, SUM AS WORD, LOWPART AS BYTE, CHANNEL AS BYTE, MIXED AS WORD
ADCON1 = %10000000
ADIN 0, FIRST
CHANNEL = 1
SECOND = ADIN CHANNEL
ADIN 1, LOWPART
SUM = FIRST + ADIN 1
MIXED = FIRST * 2 + ADIN 1
END
