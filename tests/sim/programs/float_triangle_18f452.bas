' Right-triangle arithmetic in FLOAT on a PIC18: squares summed in steps (an expression of FLOAT
' values holds at most three operands), SQR, ATAN scaled to degrees, LOG, a FLOAT into a WORD through
' a product and a negative FLOAT into a BYTE, each printed by HRSOUT (DEC2 truncates).
' device: 18F452
' xtal: 20
' cycles: 4000000
' serial: PORTC.6 19200
' expect-serial: "H=5.00 A=36.86 L=0.69 R=12 N=-3\r\n"
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM AX AS FLOAT, BX AS FLOAT, HY AS FLOAT, ANG AS FLOAT, LG AS FLOAT
DIM R AS WORD
DIM N AS BYTE
DIM NS AS FLOAT, T1 AS FLOAT, T2 AS FLOAT, T3 AS FLOAT
TRISC = %10111111
AX = 3
BX = 4.0
T1 = AX * AX
T2 = BX * BX
T3 = T1 + T2
HY = SQR(T3)
ANG = ATAN(AX / BX) * 57.29578
LG = LOG(2.0)
R = HY * 2.5
NS = -3.7
N = NS
HRSOUT "H=", DEC2 HY, " A=", DEC2 ANG, " L=", DEC2 LG, " R=", DEC R, " N=", SDEC N, 13, 10
END
