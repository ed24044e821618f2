; HIDCLASS.ASM: the HID class requests of endpoint 0 and the HID and report descriptors, for a
; device of one HID interface whose reports travel on the interrupt endpoints 1 and 2 (USBIN and
; USBOUT). Reached from USB_CH9.ASM through usb@class and usb@clsdesc; the descriptor file
; provides Hid@Desc (inside the configuration descriptor), Rep@Desc and REP@LEN.

	if INTERFACE#COUNT > 1
	error "HIDCLASS.ASM serves a device of one interface"
	endif

; The interface bytes of the interfaces that a one-interface device does not have keep the
; idle rate and the protocol.
HID#IDLE	equ _USB_INTERFACE#1
HID#PROTOCOL	equ _USB_INTERFACE#2

HID#GET_REPORT		equ 1
HID#GET_IDLE		equ 2
HID#GET_PROTOCOL	equ 3
HID#SET_REPORT		equ 9
HID#SET_IDLE		equ 10
HID#SET_PROTOCOL	equ 11

usb@class
	movf SETUP#REQUEST,w
	xorlw HID#GET_REPORT
	btfsc STATUS,Z
	goto hid@getrep
	xorlw HID#GET_REPORT ^ HID#SET_REPORT
	btfsc STATUS,Z
	goto hid@setrep
	xorlw HID#SET_REPORT ^ HID#GET_IDLE
	btfsc STATUS,Z
	goto hid@getidle
	xorlw HID#GET_IDLE ^ HID#SET_IDLE
	btfsc STATUS,Z
	goto hid@setidle
	xorlw HID#SET_IDLE ^ HID#GET_PROTOCOL
	btfsc STATUS,Z
	goto hid@getproto
	xorlw HID#GET_PROTOCOL ^ HID#SET_PROTOCOL
	btfsc STATUS,Z
	goto hid@setproto
	goto usb@stall0

; The last input report that the program handed to endpoint 1, cut to the asked length.
hid@getrep
	movlw low EP1#INBUF
	movwf _HID_SOURCE_PTR
	movlw low EP0#BUF
	movwf _HID_DEST_PTR
	movlw EP#SIZE
	call usb@copy
	movlw EP#SIZE
	movwf _BUF_INDEX
	movf SETUP#LENGTHH,f
	btfss STATUS,Z
	goto hid@rep8
	movf SETUP#LENGTH,w
	sublw EP#SIZE - 1
	btfss STATUS,C
	goto hid@rep8
	movf SETUP#LENGTH,w
	movwf _BUF_INDEX
hid@rep8
	movf _BUF_INDEX,w
	call usb@arm
	goto usb@svc

; An output report on endpoint 0: its data stage is taken and dropped (the program reads its
; reports from the OUT endpoint), then the status stage answers.
hid@setrep
	movf SETUP#LENGTH,w
	iorwf SETUP#LENGTHH,w
	btfsc STATUS,Z
	goto usb@ack
	movlw REQ#CLASS_OUT
	movwf _USB_DEV_REQ
	goto usb@svc

hid@getidle
	movf HID#IDLE,w
	goto usb@send1
hid@setidle
	movf SETUP#VALUEH,w
	movwf HID#IDLE
	goto usb@ack
hid@getproto
	movf HID#PROTOCOL,w
	goto usb@send1
hid@setproto
	movf SETUP#VALUE,w
	movwf HID#PROTOCOL
	goto usb@ack

usb@clsdesc
	movf SETUP#VALUEH,w
	xorlw DESC#HID
	btfsc STATUS,Z
	goto hid@hid
	xorlw DESC#HID ^ DESC#REPORT
	btfss STATUS,Z
	goto usb@stall0
	movlw low Rep@Desc
	movwf EP0_START
	movlw high Rep@Desc
	movwf EP0_STARTH
	movlw REP@LEN
	goto usb@desc
hid@hid
	movlw low Hid@Desc
	movwf EP0_START
	movlw high Hid@Desc
	movwf EP0_STARTH
	goto usb@desclen
; end of HIDCLASS.ASM
