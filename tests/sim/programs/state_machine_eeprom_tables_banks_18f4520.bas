' A PIC18 state machine (SELECT CASE with lists, ranges and CASE ELSE, GOSUBs two deep) beside
' arrays placed across the ends of banks 2, 3 and 4 and indexed by expressions, the EEPROM written and
' read back as bytes, a CDATA word read by CREAD, a LOOKUP at an expression, VAL of a text array and a
' FLOAT product stored into a BYTE: every value sent over the USART.
' device: 18F4520
' xtal: 20
' cycles: 6000000
' serial: PORTC.6 19200
' expect-serial: "M=3 T=13 N=-17 H=00FF B=00001010 P=-3000\r\nE=200 L=1500 C=777 K=20 R=5\r\nX=1234 Y=60 Z=240\r\n"
DEVICE 18F4520
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM PAD1[250] AS BYTE
DIM PAD2[250] AS BYTE
DIM HI[40] AS BYTE AT $4F0
DIM HW[20] AS WORD AT $3F8
DIM TXT[12] AS BYTE AT $2FA
DIM ST AS BYTE, MODE AS BYTE
DIM T AS WORD, K AS BYTE
DIM N AS WORD
DIM D AS DWORD, D2 AS DWORD
DIM E AS BYTE, L AS WORD, C AS WORD, R AS BYTE
DIM X AS WORD, Y AS BYTE, Z AS BYTE
DIM FL AS FLOAT
TRISC = %10111111
T = 0
FOR ST = 0 TO 5
  GOSUB STEPIT
NEXT
N = 0 - 17
HRSOUT "M=", DEC MODE, " T=", DEC T, " N=", SDEC N, " H=", HEX4 255, " B=", BIN8 10
D = 0 - 3000
HRSOUT " P=", SDEC D, 13, 10
EWRITE 10, [200, 1500]
E = EREAD 10
L = EREAD(11) + EREAD(12) * 256
C = CREAD TBL + 2
K = 0
FOR ST = 0 TO 39
  HI[ST] = ST
NEXT
FOR ST = 0 TO 19
  HW[ST] = ST * 100 + HI[ST + 1]
NEXT
K = HI[39 - ST] + 1
R = LOOKUP K - 16, [1, 2, 3, 4, 5, 6, 7]
HRSOUT "E=", DEC E, " L=", DEC L, " C=", DEC C, " K=", DEC K, " R=", DEC R, 13, 10
STR TXT = "1234", 0
X = VAL(TXT, DEC)
FL = 2.5
FL = FL * 24
Y = FL
Z = HW[19] / 8
HRSOUT "X=", DEC X, " Y=", DEC Y, " Z=", DEC Z, 13, 10
END
STEPIT:
  SELECT CASE ST
    CASE 0
      MODE = 1
      T = T + 1
    CASE 1, 2
      MODE = 2
      GOSUB ADD2
    CASE 3 TO 4
      MODE = 3
      T = T + 3
    CASE ELSE
      GOSUB ADD2
  END SELECT
  RETURN
ADD2:
  T = T + 2
  RETURN
TBL: CDATA WORD 5, WORD 777, WORD 9
