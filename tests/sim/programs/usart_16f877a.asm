; Hardware USART at 9600 baud on a 4 MHz 16F877A. The program ends straight after its last TXREG write, as
; a compiled HSEROUT followed by END does, so the last two bytes are still leaving the UART when the run
; reaches the end: the harness must keep listening.
; device: 16F877A
; xtal: 4
; end: Finish
; cycles: 20000
; serial: PORTC.6 9600
; expect-serial: "HI\r\n"
	LIST p=16F877A, r=dec
	#include <p16f877a.inc>
	__CONFIG _XT_OSC & _WDT_OFF & _LVP_OFF & _PWRTE_ON & _BOREN_OFF

	CBLOCK 0x20
	Index
	ENDC

	ORG 0
	Goto Start
Message	Addwf PCL,F
	Retlw 'H'
	Retlw 'I'
	Retlw 13
	Retlw 10

Start	Bsf STATUS,RP0
	Movlw 25		; 4 MHz / (16 * (25 + 1)) = 9615 baud
	Movwf SPBRG
	Movlw (1 << TXEN) | (1 << BRGH)
	Movwf TXSTA
	Bcf TRISC,6		; gpsim drives the TX pin only when its TRIS bit is clear
	Bcf STATUS,RP0
	Bsf RCSTA,SPEN

	Clrf Index
Next	Movf Index,W
	Call Message
WaitTx	Btfss PIR1,TXIF
	Goto WaitTx
	Movwf TXREG
	Incf Index,F
	Movlw 4
	Subwf Index,W
	Skpz
	Goto Next
Finish	Goto Finish
	END
