' A PIC18 program whose WORD straddles the end of the access RAM ($7F/$80), whose DWORD straddles the end
' of bank 0, and whose BYTE and WORD arrays cross the ends of banks 1 and 2: filled and summed in FOR
' loops (one counting down), a DWORD sum of an element, a variable and a constant, a 32-bit product
' divided, and the results sent over the USART.
' device: 18F4520
' xtal: 20
' cycles: 3000000
' serial: PORTC.6 19200
' expect-serial: "S=590 W=10000 D=89800 X=03E8 B=300\r\nQ=1000000 A=37\r\n"
DEVICE 18F4520
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM WX AS WORD AT $7F
DIM DX AS DWORD AT $FE
DIM BX AS BYTE AT $5F
DIM BY AS BYTE AT $60
DIM ARR[20] AS BYTE AT $1F6
DIM WA[10] AS WORD AT $2FA
DIM I AS BYTE, J AS BYTE
DIM S AS WORD
DIM SD AS DWORD
DIM SG AS WORD
DIM F AS FLOAT
TRISC = %10111111
WX = 1000
DX = 70000
BX = 200
BY = 100
FOR I = 0 TO 19
  ARR[I] = I * 3 + 1
NEXT
S = 0
FOR I = 19 TO 0 STEP -1
  S = S + ARR[I]
NEXT
FOR J = 0 TO 9
  WA[J] = J * 1000 + WX
NEXT
SD = WA[9] * 2
SD = SD + DX - BX
HRSOUT "S=", DEC S, " W=", DEC WA[9], " D=", DEC SD, " X=", HEX4 WX, " B=", DEC BX + BY, 13, 10
SD = DX * BY
SD = SD / 7
J = 7
HRSOUT "Q=", DEC SD, " A=", DEC ARR[J + 5], 13, 10
END
