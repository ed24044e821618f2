' A thermometer-style report on a PIC18: FLOAT arithmetic printed with DEC2, a WORD scaled by a float
' literal, SDEC of negative WORDs and DWORDs, HEX8 and BIN32 (a constant below 65536 prints sixteen
' binary digits), a negative DWORD stored into a WORD, a text array across a bank end counted by
' WHILE, and a SELECT CASE of negative DWORD ranges.
' device: 18F4520
' xtal: 20
' cycles: 4000000
' serial: PORTC.6 19200
' expect-serial: "T=98.60 V=1234 N=-250 P=-40000 H=0001ADB0 B=0000000000001010 Q=-12 R=65514\r\nS=Hello K=5 M=3\r\n"
DEVICE 18F4520
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM PAD[250] AS BYTE
DIM TXT[8] AS BYTE AT $1FC
DIM RAW AS WORD AT $7F
DIM F AS FLOAT AT $4FE
DIM TC AS FLOAT
DIM D AS DWORD, D2 AS DWORD
DIM W AS WORD, N AS WORD
DIM K AS BYTE, M AS BYTE
TRISC = %10111111
TC = 37.0
F = TC * 1.8 + 32.0
F = F + 0.005
RAW = 4936
W = RAW * 0.25
N = 0 - 250
D = N
D = 0 - 40000
D2 = 110000
W = 5
HRSOUT "T=", DEC2 F, " V=", DEC RAW / 4, " N=", SDEC N, " P=", SDEC D, " H=", HEX8 D2, " B=", BIN32 10
D = 0 - 12
RAW = D
HRSOUT " Q=", SDEC D, " R=", DEC RAW - 10 + 0, 13, 10
STR TXT = "Hello", 0
K = 0
WHILE TXT[K] <> 0
  INC K
WEND
SELECT CASE D
  CASE < -100
    M = 1
  CASE -100 TO -20
    M = 2
  CASE -19 TO 0
    M = 3
  CASE ELSE
    M = 4
END SELECT
HRSOUT "S=", STR TXT, " K=", DEC K, " M=", DEC M, 13, 10
END
