; FLOAT variables as the compiler lays them out: the exponent (biased by 127) at the name, the sign and
; fraction bits 22-16 at NAMEH, bits 15-8 at NAMEHH, bits 7-0 at NAMEHHH. The program stores -2.5 in bank 0
; and 0.1 (rounded to the nearest float) in bank 1; the harness must decode both.
; device: 16F877A
; end: Finish
; cycles: 1000
; expect-float: NEG = -2.5
; expect-float: TENTH = 0.1
; expect-float: TENTH = 0.1 ~ 1e-8
; expect: TENTH = $CDCC4C7B
	LIST p=16F877A, r=dec
	#include <p16f877a.inc>
	__CONFIG _XT_OSC & _WDT_OFF & _LVP_OFF & _PWRTE_ON & _BOREN_OFF

	CBLOCK 0x20
	Neg
	NegH
	NegHH
	NegHHH
	ENDC
	CBLOCK 0xA0
	Tenth
	TenthH
	TenthHH
	TenthHHH
	ENDC

	ORG 0
	Goto Start
Start	Movlw 128		; 2.5 = 1.25 * 2^1
	Movwf Neg
	Movlw 0x80 | 0x20	; sign, and the fraction's .25
	Movwf NegH
	Clrf NegHH
	Clrf NegHHH
	Bsf STATUS,RP0
	Movlw 123		; 0.1 = 1.6 * 2^-4
	Movwf Tenth
	Movlw 0x4C
	Movwf TenthH
	Movlw 0xCC
	Movwf TenthHH
	Movlw 0xCD
	Movwf TenthHHH
	Bcf STATUS,RP0
Finish	Goto Finish
	END
