; USB_CH9.ASM: USB firmware for the 16C745 and 16C765: the interrupt service that enumerates the
; device through the standard requests of endpoint 0, and the data endpoints 1 and 2 that the
; program reaches through Init@USB, GetUSB1, GetUSB2, PutUSB1 and PutUSB2 (see USB_DEFS.INC).
;
; The class file must provide usb@class (a class request, SETUP in SETUP#...) and usb@clsdesc
; (GET_DESCRIPTOR of a type this file does not know); both end by jumping to usb@ack, usb@send1,
; usb@desc, usb@desclen, usb@stall0 or usb@svc. The descriptor file must provide Dev@Desc,
; Cfg@Desc, Str@Tab (low and high byte of each string descriptor's address), STR@COUNT,
; CONFIG#COUNT and INTERFACE#COUNT, every descriptor written with dt.
;
; Banks: the firmware's variables lie in bank 2 and the module's registers in bank 3, so the
; firmware runs with RP1 set and toggles RP0; the dual-port RAM and the variables are both
; reached through FSR with IRP set. Everything here stands in page 3: the compiler's calls set
; PCLATH for it, and descriptor reads leave PCLATH on a page-3 address.

; ---------------------------------------------------------------------------------------------
; Program side.

Init@USB
	bcf PIR1,USBIF
	bsf STATUS,RP0
	bsf STATUS,RP1			; bank 3
	clrf UIE
	clrf UIR
	clrf UEIR
	movlw USB#ERRORS
	movwf UEIE
	clrf UADDR
	clrf UEP0
	clrf UEP1
	clrf UEP2
	bcf STATUS,RP0			; bank 2
	clrf _USB_CURR_CONFIG
	clrf _USB_STATUS_DEVICE
	clrf _USB_DEV_REQ
	clrf _IS_IDLE
	clrf _USB_INTERFACE
	clrf _USB_INTERFACE#1
	clrf _USB_INTERFACE#2
	ifdef COUNT#ERRORS
	movlw low _USB_PID_ERR
	movwf FSR
	bsf STATUS,IRP
	movlw 16
	movwf _USB_COUNTER
	clrf INDF
	incf FSR,f
	decfsz _USB_COUNTER,f
	goto $ - 3
	bcf STATUS,IRP
	endif
	movlw POWERED#STATE
	call usb@state
	bsf STATUS,RP0			; bank 3
	movlw USB#EVENTS
	movwf UIE
	bsf UCTRL,DEV_ATT		; the pull-up on D- shows the device to the host
	bcf STATUS,RP1			; bank 1
	ifdef SHOW#ENUM#STATUS
	clrf TRISB			; the device state appears on PORTB
	endif
	bsf PIE1,USBIE
	bcf STATUS,RP0			; bank 0
	bsf INTCON,PEIE
	bsf INTCON,GIE
	return

GetUSB1
	movlw low BD1OST
	goto usb@get
GetUSB2
	movlw low BD2OST
usb@get
	bsf STATUS,RP1			; bank 2; IRP is still the caller's
	call usb@caller
	movf FSR,w
	movwf _DEST_PTR
	call usb@ready
	btfss STATUS,C
	goto usb@fail			; nothing received yet
	incf FSR,f
	movf INDF,w
	andlw 0x0F
	movwf _BYTE_COUNTER		; bytes received
	incf FSR,f
	movf INDF,w
	movwf _SOURCE_PTR
	movf _BYTE_COUNTER,f
	btfsc STATUS,Z
	goto usb@rearm
usb@g1
	bsf STATUS,IRP
	movf _SOURCE_PTR,w
	movwf FSR
	movf INDF,w
	movwf TEMP2
	movf _DEST_PTR,w
	call usb@user
	movf TEMP2,w
	movwf INDF
	incf _SOURCE_PTR,f
	incf _DEST_PTR,f
	decfsz _BYTE_COUNTER,f
	goto usb@g1
usb@rearm				; the buffer goes back to the engine for the next packet
	call usb@bd
	movf INDF,w
	andlw 1 << BD#DATA1
	xorlw BD#ARM1			; the other data toggle
	movwf TEMP2
	incf FSR,f
	movf INDF,w
	andlw 0x0F
	movwf _BYTE_COUNTER
	movlw EP#SIZE
	movwf INDF
	decf FSR,f
	movf TEMP2,w
	movwf INDF
	movf _BYTE_COUNTER,w		; the count for the caller
	goto usb@done

PutUSB1
	bsf STATUS,RP1			; bank 2
	movwf _BYTE_COUNTER
	movlw low BD1IST
	goto usb@put
PutUSB2
	bsf STATUS,RP1
	movwf _BYTE_COUNTER
	movlw low BD2IST
usb@put
	call usb@caller
	movf FSR,w
	movwf _SOURCE_PTR
	movlw EP#SIZE + 1
	subwf _BYTE_COUNTER,w
	movlw EP#SIZE
	btfsc STATUS,C
	movwf _BYTE_COUNTER		; a packet holds 8 bytes at most
	call usb@ready
	btfss STATUS,C
	goto usb@fail			; the packet before is still waiting for the host
	incf FSR,f
	movf _BYTE_COUNTER,w
	movwf INDF
	incf FSR,f
	movf INDF,w
	movwf _DEST_PTR
	movf _BYTE_COUNTER,f
	btfsc STATUS,Z
	goto usb@send
usb@p1
	movf _SOURCE_PTR,w
	call usb@user
	movf INDF,w
	movwf TEMP2
	bsf STATUS,IRP
	movf _DEST_PTR,w
	movwf FSR
	movf TEMP2,w
	movwf INDF
	incf _SOURCE_PTR,f
	incf _DEST_PTR,f
	decfsz _BYTE_COUNTER,f
	goto usb@p1
usb@send				; the engine sends it at the host's next IN token
	call usb@bd
	movf INDF,w
	andlw 1 << BD#DATA1
	xorlw BD#ARM1
	movwf INDF
usb@done
	bsf STATUS,C
	goto usb@leave
usb@fail
	bcf STATUS,C
usb@leave
	bcf STATUS,RP0
	bcf STATUS,RP1			; bank 0, as the library's routines leave it
	return

; W = the endpoint's buffer descriptor, whose address leaves bit 0 free for the caller's IRP.
usb@caller
	movwf _RP_SAVE
	btfsc STATUS,IRP
	bsf _RP_SAVE,0
	return

; FSR = the caller's buffer at W, with the caller's IRP.
usb@user
	movwf FSR
	bcf STATUS,IRP
	btfsc _RP_SAVE,0
	bsf STATUS,IRP
	return

; FSR = the endpoint's buffer descriptor; carry set when the device is configured and the
; program owns the descriptor (a packet came in, or the last one went out).
usb@ready
	bsf STATUS,RP0
	movf USWSTAT,w
	bcf STATUS,RP0
	andlw 3
	xorlw CONFIG#STATE
	bcf STATUS,C
	btfss STATUS,Z
	return
	call usb@bd
	btfss INDF,BD#UOWN
	bsf STATUS,C
	return

usb@bd
	movf _RP_SAVE,w
	andlw 0xFE
	movwf FSR
	bsf STATUS,IRP
	return

; W = the new device state, into USWSTAT (and PORTB when the enumeration is shown). Bank 2.
usb@state
	bsf STATUS,RP0
	movwf USWSTAT
	bcf STATUS,RP0
	ifdef SHOW#ENUM#STATUS
	bcf STATUS,RP1
	movwf PORTB
	bsf STATUS,RP1
	endif
	return

; ---------------------------------------------------------------------------------------------
; The interrupt: the library's vector has saved W, STATUS and PCLATH and cleared STATUS. A program
; with a handler of its own (ON_INTERRUPT) has it named by BASIC#HANDLER: it runs after every
; USB event has been served and leaves through CONTEXT RESTORE.

usb@int
	movf FSR,w
	movwf TEMP
usb@svc					; until no enabled event is left
	clrf STATUS
	bcf PIR1,USBIF
	bsf STATUS,RP0
	bsf STATUS,RP1			; bank 3
	movf UIR,w
	andwf UIE,w
	bcf STATUS,RP0			; bank 2
	movwf _USBMASKEDINTERRUPTS
	btfsc _USBMASKEDINTERRUPTS,USB_RST
	goto usb@reset
	btfsc _USBMASKEDINTERRUPTS,TOK_DNE
	goto usb@token
	btfsc _USBMASKEDINTERRUPTS,UIDLE
	goto usb@idle
	btfsc _USBMASKEDINTERRUPTS,ACTIVITY
	goto usb@wake
	btfsc _USBMASKEDINTERRUPTS,STALL
	goto usb@stall
	btfsc _USBMASKEDINTERRUPTS,UERR
	goto usb@error
	clrf STATUS
	movf TEMP,w
	movwf FSR
	ifdef BASIC#HANDLER
	movlw high BASIC#HANDLER	; the program's own handler runs next, from the same saved context
	movwf PCLATH
	goto BASIC#HANDLER
	else
	movf PSAVE,w
	movwf PCLATH
	movf SSAVE,w
	movwf STATUS
	swapf WSAVE,f
	swapf WSAVE,w			; W back without touching the flags
	retfie
	endif

usb@reset
	bsf STATUS,RP0			; bank 3
	bcf UIR,TOK_DNE			; four times: a reset empties the token FIFO
	bcf UIR,TOK_DNE
	bcf UIR,TOK_DNE
	bcf UIR,TOK_DNE
	clrf UIR
	clrf UADDR
	clrf UEP1
	clrf UEP2
	movlw EP#CONTROL
	movwf UEP0
	movlw low EP0#BUF
	movwf BD0OAL
	movwf BD0IAL
	movlw EP#SIZE
	movwf BD0OBC
	movlw BD#SETUP
	movwf BD0OST
	clrf BD0IST
	bcf UCTRL,SUSPND
	bcf UCTRL,PKT_DIS
	movlw USB#EVENTS
	movwf UIE
	bcf STATUS,RP0			; bank 2
	clrf _USB_CURR_CONFIG
	clrf _USB_DEV_REQ
	clrf _IS_IDLE
	clrf _USB_INTERFACE
	clrf _USB_INTERFACE#1
	clrf _USB_INTERFACE#2
	movlw DEFAULT#STATE
	call usb@state
	goto usb@svc

usb@idle				; no bus activity for 3 ms: suspend until there is some
	bsf STATUS,RP0
	bcf UIR,UIDLE
	bsf UIE,ACTIVITY
	bsf UCTRL,SUSPND
	bcf STATUS,RP0
	bsf _IS_IDLE,0
	goto usb@svc

usb@wake
	bsf STATUS,RP0
	bcf UCTRL,SUSPND
	bcf UIR,ACTIVITY
	bcf UIE,ACTIVITY
	bcf STATUS,RP0
	clrf _IS_IDLE
	goto usb@svc

usb@stall				; the STALL has gone out: endpoint 0 takes the next SETUP
	bsf STATUS,RP0
	bcf UIR,STALL
	bcf UEP0,EP_STALL
	bcf STATUS,RP0
	goto usb@svc

usb@error
	bsf STATUS,RP0
	movf UEIR,w
	andwf UEIE,w
	clrf UEIR
	bcf UIR,UERR
	bcf STATUS,RP0
	movwf _USBMASKEDERRORS
	ifdef COUNT#ERRORS
	movlw low _USB_PID_ERR		; one 16-bit counter for each error bit, lowest bit first
	movwf FSR
	bsf STATUS,IRP
usb@er1
	bcf STATUS,C
	rrf _USBMASKEDERRORS,f
	btfss STATUS,C
	goto usb@er2
	incf INDF,f
	btfss STATUS,Z
	goto usb@er2
	incf FSR,f
	incf INDF,f
	decf FSR,f
usb@er2
	incf FSR,f
	incf FSR,f
	movf _USBMASKEDERRORS,f
	btfss STATUS,Z
	goto usb@er1
	endif
	goto usb@svc

; A transaction of the token FIFO is done. Endpoints 1 and 2 need nothing here: GetUSB and
; PutUSB find the outcome in their buffer descriptors.
usb@token
	bsf STATUS,RP0
	movf USTAT,w
	bcf UIR,TOK_DNE			; the FIFO moves on to the next token
	bcf STATUS,RP0
	movwf _USB_USTAT
	andlw (1 << ENDP1) | (1 << ENDP0)
	btfss STATUS,Z
	goto usb@svc
	btfsc _USB_USTAT,IN
	goto usb@ep0in
	bsf STATUS,RP0
	movf BD0OST,w
	bcf STATUS,RP0
	movwf _BUFFER_DESCRIPTOR
	andlw PID#MASK
	xorlw PID#SETUP
	btfss STATUS,Z
	goto usb@ep0out
	movlw low EP0#BUF
	movwf _HID_SOURCE_PTR
	movlw low _BUFFER_DATA
	movwf _HID_DEST_PTR
	movlw 8
	call usb@copy
	bsf STATUS,RP0
	movlw EP#SIZE
	movwf BD0OBC
	movlw BD#SETUP
	movwf BD0OST
	clrf BD0IST			; IN data of an abandoned transfer is dropped
	bcf UEP0,EP_STALL
	bcf UCTRL,PKT_DIS		; the engine holds every packet after a SETUP until this
	bcf STATUS,RP0
	movlw 1 << BD#DATA1		; the first data packet after a SETUP is DATA1
	movwf _PIDS
	clrf _USB_DEV_REQ
	movf SETUP#TYPE,w
	andlw 0x60
	btfsc STATUS,Z
	goto usb@std
	xorlw 0x20
	btfsc STATUS,Z
	goto usb@class
	goto usb@stall0

usb@ep0out				; a status stage, or the data stage of a class request
	bsf STATUS,RP0
	movlw EP#SIZE
	movwf BD0OBC
	movlw BD#SETUP
	movwf BD0OST
	bcf STATUS,RP0
	movf _USB_DEV_REQ,w
	xorlw REQ#CLASS_OUT
	btfss STATUS,Z
	goto usb@svc
	clrf _USB_DEV_REQ
	goto usb@ack

usb@ep0in				; the host took our IN packet
	movf _USB_DEV_REQ,w
	xorlw REQ#SET_ADDRESS
	btfsc STATUS,Z
	goto usb@addr
	xorlw REQ#SET_ADDRESS ^ REQ#GET_DESCRIPTOR
	btfsc STATUS,Z
	call usb@dnext
	goto usb@svc

usb@addr				; the new address counts once its status stage is over
	clrf _USB_DEV_REQ
	movf _USB_ADDRESS_PENDING,w
	bsf STATUS,RP0
	movwf UADDR
	bcf STATUS,RP0
	movlw ADDRESS#STATE
	btfsc STATUS,Z
	movlw DEFAULT#STATE
	call usb@state
	goto usb@svc

; The standard requests.
usb@std
	movf SETUP#REQUEST,w
	xorlw REQ#GET_DESCRIPTOR
	btfsc STATUS,Z
	goto usb@getdesc
	xorlw REQ#GET_DESCRIPTOR ^ REQ#SET_ADDRESS
	btfsc STATUS,Z
	goto usb@setaddr
	xorlw REQ#SET_ADDRESS ^ REQ#SET_CONFIGURATION
	btfsc STATUS,Z
	goto usb@setcfg
	xorlw REQ#SET_CONFIGURATION ^ REQ#GET_CONFIGURATION
	btfsc STATUS,Z
	goto usb@getcfg
	xorlw REQ#GET_CONFIGURATION ^ REQ#GET_STATUS
	btfsc STATUS,Z
	goto usb@getstat
	xorlw REQ#GET_STATUS ^ REQ#SET_FEATURE
	btfsc STATUS,Z
	goto usb@setfeat
	xorlw REQ#SET_FEATURE ^ REQ#CLEAR_FEATURE
	btfsc STATUS,Z
	goto usb@clrfeat
	xorlw REQ#CLEAR_FEATURE ^ REQ#GET_INTERFACE
	btfsc STATUS,Z
	goto usb@getif
	xorlw REQ#GET_INTERFACE ^ REQ#SET_INTERFACE
	btfsc STATUS,Z
	goto usb@setif
usb@stall0				; the host gets a STALL for its request
	bsf STATUS,RP0
	bsf UEP0,EP_STALL
	bcf STATUS,RP0
	goto usb@svc

usb@setaddr
	movf SETUP#VALUE,w
	andlw 0x7F
	movwf _USB_ADDRESS_PENDING
	movlw REQ#SET_ADDRESS
	movwf _USB_DEV_REQ
usb@ack					; a status stage of no data
	movlw 0
	call usb@arm
	goto usb@svc

usb@setcfg
	movf SETUP#VALUE,w
	sublw CONFIG#COUNT
	btfss STATUS,C
	goto usb@stall0			; no such configuration
	movf SETUP#VALUE,w
	movwf _USB_CURR_CONFIG
	btfsc STATUS,Z
	goto usb@unconf
	bsf STATUS,RP0
	movlw low EP1#OUTBUF
	movwf BD1OAL
	movlw low EP1#INBUF
	movwf BD1IAL
	movlw low EP2#OUTBUF
	movwf BD2OAL
	movlw low EP2#INBUF
	movwf BD2IAL
	movlw EP#SIZE
	movwf BD1OBC
	movwf BD2OBC
	movlw BD#ARM0			; ready for the first packet, DATA0
	movwf BD1OST
	movwf BD2OST
	movlw 1 << BD#DATA1		; the program's: the first packet it sends is DATA0
	movwf BD1IST
	movwf BD2IST
	movlw EP#DATA
	movwf UEP1
	movwf UEP2
	bcf STATUS,RP0
	movlw CONFIG#STATE
	call usb@state
	goto usb@ack
usb@unconf
	bsf STATUS,RP0
	clrf UEP1
	clrf UEP2
	bcf STATUS,RP0
	movlw ADDRESS#STATE
	call usb@state
	goto usb@ack

usb@getcfg
	movf _USB_CURR_CONFIG,w
usb@send1				; W = a one-byte answer
	bsf STATUS,RP0
	movwf EP0#BUF
	bcf STATUS,RP0
	movlw 1
	call usb@arm
	goto usb@svc

usb@getstat
	movf SETUP#TYPE,w
	andlw 0x1F			; the recipient
	btfsc STATUS,Z
	goto usb@devstat
	xorlw 2
	btfsc STATUS,Z
	goto usb@epstat
	movlw 0				; an interface has no status bits
	goto usb@send2
usb@epstat
	call usb@uep
	btfss STATUS,C
	goto usb@stall0
	movf INDF,w
	andlw 1 << EP_STALL		; halted: bit 0 in both
	goto usb@send2
usb@devstat
	movf _USB_STATUS_DEVICE,w
usb@send2
	bsf STATUS,RP0
	movwf EP0#BUF
	clrf EP0#BUF + 1
	bcf STATUS,RP0
	movlw 2
	call usb@arm
	goto usb@svc

usb@setfeat
	movlw 0xFF
	goto usb@feat
usb@clrfeat
	movlw 0
usb@feat
	movwf _USB_OUTER		; all ones to set, zero to clear
	movf SETUP#TYPE,w
	andlw 0x1F
	btfsc STATUS,Z
	goto usb@devfeat
	xorlw 2
	btfss STATUS,Z
	goto usb@stall0
	movf SETUP#VALUE,f		; ENDPOINT_HALT
	btfss STATUS,Z
	goto usb@stall0
	call usb@uep
	btfss STATUS,C
	goto usb@stall0
	bcf INDF,EP_STALL
	btfsc _USB_OUTER,0
	bsf INDF,EP_STALL
	goto usb@ack
usb@devfeat
	movf SETUP#VALUE,w
	xorlw 1				; DEVICE_REMOTE_WAKEUP
	btfss STATUS,Z
	goto usb@stall0
	bcf _USB_STATUS_DEVICE,1
	btfsc _USB_OUTER,0
	bsf _USB_STATUS_DEVICE,1
	goto usb@ack

; FSR = UEPn of the endpoint in wIndex; carry clear past endpoint 2.
usb@uep
	movf SETUP#INDEX,w
	andlw 0x0F
	addlw low UEP0
	movwf FSR
	bsf STATUS,IRP
	sublw low UEP2
	return

usb@getif
	call usb@ifx
	btfss STATUS,C
	goto usb@stall0
	movf INDF,w
	goto usb@send1
usb@setif
	call usb@ifx
	btfss STATUS,C
	goto usb@stall0
	movf SETUP#VALUE,w
	movwf INDF
	goto usb@ack

; FSR = the alternate setting of the interface in wIndex; carry clear past the last interface.
usb@ifx
	movf SETUP#INDEX,w
	addlw low _USB_INTERFACE
	movwf FSR
	bsf STATUS,IRP
	movf SETUP#INDEX,w
	sublw INTERFACE#COUNT - 1
	return

usb@getdesc
	movf SETUP#VALUEH,w
	xorlw DESC#DEVICE
	btfsc STATUS,Z
	goto usb@devdesc
	xorlw DESC#DEVICE ^ DESC#CONFIG
	btfsc STATUS,Z
	goto usb@cfgdesc
	xorlw DESC#CONFIG ^ DESC#STRING
	btfsc STATUS,Z
	goto usb@strdesc
	goto usb@clsdesc
usb@devdesc
	movlw low Dev@Desc
	movwf EP0_START
	movlw high Dev@Desc
	movwf EP0_STARTH
	goto usb@desclen
usb@cfgdesc				; with its interface, class and endpoint descriptors
	movf SETUP#VALUE,f
	btfss STATUS,Z
	goto usb@stall0
	movlw low (Cfg@Desc + 2)
	movwf EP0_START
	movlw high (Cfg@Desc + 2)
	movwf EP0_STARTH
	call usb@rdb			; the total length
	movwf _EP0_END
	movlw low Cfg@Desc
	movwf EP0_START
	movlw high Cfg@Desc
	movwf EP0_STARTH
	movf _EP0_END,w
	goto usb@desc
usb@strdesc
	movlw STR@COUNT
	subwf SETUP#VALUE,w
	btfsc STATUS,C
	goto usb@stall0			; no such string
	bcf STATUS,C
	rlf SETUP#VALUE,w
	addlw low Str@Tab
	movwf EP0_START
	movlw high Str@Tab
	btfsc STATUS,C
	addlw 1
	movwf EP0_STARTH
	call usb@rdb
	movwf _USB_OUTER
	incf EP0_START,f
	btfsc STATUS,Z
	incf EP0_STARTH,f
	call usb@rdb
	movwf EP0_STARTH
	movf _USB_OUTER,w
	movwf EP0_START
usb@desclen				; a descriptor whose first byte is its length
	call usb@rdb
usb@desc				; W = the descriptor's length, EP0_START:EP0_STARTH its address
	movwf _EP0_END
	movf SETUP#LENGTH,w
	iorwf SETUP#LENGTHH,w
	btfsc STATUS,Z
	goto usb@ack			; nothing asked: the status stage alone
	clrf _EP0_MAXLENGTH
	movf SETUP#LENGTHH,f
	btfss STATUS,Z
	goto usb@short
	movf SETUP#LENGTH,w
	subwf _EP0_END,w
	btfss STATUS,C
	goto usb@short
	movf SETUP#LENGTH,w		; the host asked for less: it gets what it asked for
	movwf _EP0_END
	goto usb@dgo
usb@short				; shorter than asked: a last full packet needs a zero-length one
	bsf _EP0_MAXLENGTH,0
usb@dgo
	movlw REQ#GET_DESCRIPTOR
	movwf _USB_DEV_REQ
	call usb@dnext
	goto usb@svc

; The next packet of a descriptor into the endpoint 0 buffer.
usb@dnext
	movf _EP0_END,w
	btfsc STATUS,Z
	goto usb@dlast
	sublw EP#SIZE
	movlw EP#SIZE
	btfsc STATUS,C
	movf _EP0_END,w
	subwf _EP0_END,f
	movwf _BUF_INDEX
	xorlw EP#SIZE
	btfss STATUS,Z
	clrf _EP0_MAXLENGTH		; a short packet ends the transfer by itself
	movf _BUF_INDEX,w
	movwf _USB_COUNTER
	movlw low EP0#BUF
	movwf _HID_DEST_PTR
usb@dn1
	call usb@rdb
	movwf _USB_INNER
	bsf STATUS,IRP
	movf _HID_DEST_PTR,w
	movwf FSR
	movf _USB_INNER,w
	movwf INDF
	incf _HID_DEST_PTR,f
	incf EP0_START,f
	btfsc STATUS,Z
	incf EP0_STARTH,f
	decfsz _USB_COUNTER,f
	goto usb@dn1
	movf _BUF_INDEX,w
	goto usb@arm
usb@dlast
	btfss _EP0_MAXLENGTH,0
	goto usb@dend
	clrf _EP0_MAXLENGTH
	movlw 0
	goto usb@arm
usb@dend
	clrf _USB_DEV_REQ
	return

; W = the byte of program memory at EP0_STARTH:EP0_START (a dt table entry).
usb@rdb
	movf EP0_STARTH,w
	movwf PCLATH
	movf EP0_START,w
	movwf PCL

; W bytes of the endpoint 0 buffer go to the host with the current data toggle.
usb@arm
	bsf STATUS,RP0
	movwf BD0IBC
	bcf STATUS,RP0
	movf _PIDS,w
	iorlw (1 << BD#UOWN) | (1 << BD#DTSEN)
	bsf STATUS,RP0
	movwf BD0IST
	bcf STATUS,RP0
	movlw 1 << BD#DATA1
	xorwf _PIDS,f
	return

; W bytes (1 to 255) from _HID_SOURCE_PTR to _HID_DEST_PTR, both in banks 2 and 3.
usb@copy
	movwf _USB_COUNTER
	bsf STATUS,IRP
usb@cp1
	movf _HID_SOURCE_PTR,w
	movwf FSR
	movf INDF,w
	movwf _USB_INNER
	movf _HID_DEST_PTR,w
	movwf FSR
	movf _USB_INNER,w
	movwf INDF
	incf _HID_SOURCE_PTR,f
	incf _HID_DEST_PTR,f
	decfsz _USB_COUNTER,f
	goto usb@cp1
	return
; end of USB_CH9.ASM
