// The USB firmware of INC/USB run in gpsim. gpsim models neither the 16C745 nor a USB module, so the
// firmware runs on a 16F877A, whose memory map matches the 16C745's where it counts (8K words in
// four pages, shared RAM at 70h-7Fh, general-purpose RAM at 190h-1EFh where the 16C745 has its USB
// registers and dual-port RAM). The test program plays the module and the host: it writes what the
// serial interface engine would (a SETUP packet, a finished IN or OUT transaction, the token's
// USTAT) and raises the interrupt through PIR1 bit 3, which on the 16F877A with its enable bit set
// interrupts just like the 16C745's USBIF. The firmware's answers are copied to RAM and compared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

// The 16C745's USB registers, dual-port RAM and bits, as its gputils header gives them.
constexpr const char* kModuleNames = R"(UIR equ 0x190
UIE equ 0x191
UEIR equ 0x192
UEIE equ 0x193
USTAT equ 0x194
UCTRL equ 0x195
UADDR equ 0x196
USWSTAT equ 0x197
UEP0 equ 0x198
UEP1 equ 0x199
UEP2 equ 0x19A
BD0OST equ 0x1A0
BD0OBC equ 0x1A1
BD0OAL equ 0x1A2
BD0IST equ 0x1A4
BD0IBC equ 0x1A5
BD0IAL equ 0x1A6
BD1OST equ 0x1A8
BD1OBC equ 0x1A9
BD1OAL equ 0x1AA
BD1IST equ 0x1AC
BD1IBC equ 0x1AD
BD1IAL equ 0x1AE
BD2OST equ 0x1B0
BD2OBC equ 0x1B1
BD2OAL equ 0x1B2
BD2IST equ 0x1B4
BD2IBC equ 0x1B5
BD2IAL equ 0x1B6
USB_RST equ 0
UERR equ 1
ACTIVITY equ 2
TOK_DNE equ 3
UIDLE equ 4
STALL equ 5
IN equ 2
ENDP0 equ 3
ENDP1 equ 4
SUSPND equ 1
DEV_ATT equ 3
PKT_DIS equ 4
EP_STALL equ 0
EP_IN_EN equ 1
EP_OUT_EN equ 2
EP_CTL_DIS equ 3
USBIF equ 3
USBIE equ 3
PID_ERR equ 0
CRC16 equ 2
)";

// The module and the host: macros that play them, and the interrupt vector the library writes.
constexpr const char* kModelAndVector = R"(BUF0 equ 0x30
BUF1 equ 0xA0
BUF2 equ 0x120

; the module raises its interrupt; the firmware runs before the next instruction but one
event macro
	banksel PIR1
	bsf PIR1,USBIF
	nop
	endm

; the host sends a SETUP packet to endpoint 0
setup macro r0, r1, r2, r3, r4, r5, r6, r7
	banksel BD0OST
	movlw r0
	movwf EP0#BUF
	movlw r1
	movwf EP0#BUF + 1
	movlw r2
	movwf EP0#BUF + 2
	movlw r3
	movwf EP0#BUF + 3
	movlw r4
	movwf EP0#BUF + 4
	movlw r5
	movwf EP0#BUF + 5
	movlw r6
	movwf EP0#BUF + 6
	movlw r7
	movwf EP0#BUF + 7
	movlw 8
	movwf BD0OBC
	movlw PID#SETUP
	movwf BD0OST
	clrf USTAT
	bsf UIR,TOK_DNE
	event
	endm

; the host has taken the IN packet of endpoint 0
in_done macro
	banksel BD0IST
	bcf BD0IST,BD#UOWN
	movlw 1 << IN
	movwf USTAT
	bsf UIR,TOK_DNE
	event
	endm

snap macro reg, dest
	banksel reg
	movf reg,w
	banksel dest
	movwf dest
	endm

carry macro dest
	clrf dest
	btfsc STATUS,C
	incf dest,f
	endm

	org 0
	goto main
	org 4
	movwf WSAVE
	movf STATUS,w
	clrf STATUS
	movwf SSAVE
	movf PCLATH,w
	movwf PSAVE
	movlw high usb@int
	movwf PCLATH
	goto usb@int
)";

// Enumeration and the data endpoints, with the results in bank 0.
constexpr const char* kEnumeration = R"(	cblock 0x40
	R_RESET_STATE, R_UEP0, R_BD0OST, R_BD0OBC
	R_P1_ST, R_P1_BC, R_P1_D0, R_P1_D7, R_P2_ST, R_P2_BC, R_P2_D0, R_P3_ST, R_P3_BC, R_P3_D0, R_P4_ST, R_DEVREQ
	R_ADDR_BEFORE, R_ADDR_BC, R_ADDR, R_ADDR_STATE
	R_CFG_STATE, R_UEP1, R_BD1OST, R_BD1IST
	R_CFG_BC1, R_CFG_LEN, R_CFG_BC2, R_CFG_D8, R_STR_LEN, R_STR_K, R_REP_D0, R_STALL, R_STATUS_BC, R_NOTHING_BC, R_NOTHING_ST
	R_GET_W, R_GET_C, R_BUF0_0, R_BUF0_4, R_BD1OST_AFTER, R_GET2_C
	R_GET3_W, R_B2_0, R_B2_2, R_BD2OST_AFTER
	R_PUT_C, R_PUT_BC, R_PUT_ST, R_PUT_D0, R_PUT_D2, R_PUT2_C
	endc
main
	bsf STATUS,IRP
	movlw 0x90
	movwf FSR
wipe	clrf INDF
	incf FSR,f
	movlw 0xF0
	xorwf FSR,w
	btfss STATUS,Z
	goto wipe
	clrf STATUS
	movlw high Init@USB
	movwf PCLATH
	call Init@USB
	clrf PCLATH

	banksel UIR
	bsf UIR,USB_RST
	event
	snap USWSTAT, R_RESET_STATE
	snap UEP0, R_UEP0
	snap BD0OST, R_BD0OST
	snap BD0OBC, R_BD0OBC

	setup 0x80, 6, 0, 1, 0, 0, 64, 0
	snap BD0IST, R_P1_ST
	snap BD0IBC, R_P1_BC
	snap EP0#BUF, R_P1_D0
	snap EP0#BUF + 7, R_P1_D7
	in_done
	snap BD0IST, R_P2_ST
	snap BD0IBC, R_P2_BC
	snap EP0#BUF, R_P2_D0
	in_done
	snap BD0IST, R_P3_ST
	snap BD0IBC, R_P3_BC
	snap EP0#BUF, R_P3_D0
	in_done
	snap BD0IST, R_P4_ST
	snap _USB_DEV_REQ, R_DEVREQ

	setup 0x00, 5, 5, 0, 0, 0, 0, 0
	snap UADDR, R_ADDR_BEFORE
	snap BD0IBC, R_ADDR_BC
	in_done
	snap UADDR, R_ADDR
	snap USWSTAT, R_ADDR_STATE

	setup 0x00, 9, 1, 0, 0, 0, 0, 0
	snap USWSTAT, R_CFG_STATE
	snap UEP1, R_UEP1
	snap BD1OST, R_BD1OST
	snap BD1IST, R_BD1IST
	in_done

	setup 0x80, 6, 0, 2, 0, 0, 9, 0
	snap BD0IBC, R_CFG_BC1
	snap EP0#BUF + 2, R_CFG_LEN
	in_done
	snap BD0IBC, R_CFG_BC2
	snap EP0#BUF, R_CFG_D8
	in_done

	setup 0x80, 6, 2, 3, 9, 4, 255, 0
	snap EP0#BUF, R_STR_LEN
	snap EP0#BUF + 2, R_STR_K

	setup 0x81, 6, 0, 0x22, 0, 0, 255, 0
	snap EP0#BUF, R_REP_D0

	setup 0x80, 0, 0, 0, 0, 0, 2, 0
	snap BD0IBC, R_STATUS_BC

	setup 0x80, 6, 0, 1, 0, 0, 0, 0
	snap BD0IBC, R_NOTHING_BC
	snap BD0IST, R_NOTHING_ST

	setup 0x00, 7, 0, 0, 0, 0, 0, 0
	snap UEP0, R_STALL

	banksel EP1#OUTBUF
	movlw 11
	movwf EP1#OUTBUF
	movlw 55
	movwf EP1#OUTBUF + 4
	movlw 5
	movwf BD1OBC
	movlw (1 << BD#DATA1) | (1 << 2)
	movwf BD1OST
	clrf STATUS
	movlw BUF0
	movwf FSR
	movlw high GetUSB1
	movwf PCLATH
	call GetUSB1
	clrf PCLATH
	movwf R_GET_W
	carry R_GET_C
	snap BUF0, R_BUF0_0
	snap BUF0 + 4, R_BUF0_4
	snap BD1OST, R_BD1OST_AFTER
	clrf STATUS
	movlw BUF0
	movwf FSR
	movlw high GetUSB1
	movwf PCLATH
	call GetUSB1
	clrf PCLATH
	carry R_GET2_C

	banksel EP2#OUTBUF
	movlw 7
	movwf EP2#OUTBUF
	movlw 9
	movwf EP2#OUTBUF + 2
	movlw 3
	movwf BD2OBC
	movlw 1 << 2
	movwf BD2OST
	clrf STATUS
	bsf STATUS,IRP
	movlw low BUF2
	movwf FSR
	movlw high GetUSB2
	movwf PCLATH
	call GetUSB2
	clrf PCLATH
	bcf STATUS,IRP
	movwf R_GET3_W
	snap BUF2, R_B2_0
	snap BUF2 + 2, R_B2_2
	snap BD2OST, R_BD2OST_AFTER

	banksel BUF1
	movlw 0x31
	movwf BUF1
	movlw 0x33
	movwf BUF1 + 2
	clrf STATUS
	movlw BUF1
	movwf FSR
	movlw 3
	bsf PCLATH,3
	bsf PCLATH,4
	call PutUSB1
	clrf PCLATH
	carry R_PUT_C
	snap BD1IBC, R_PUT_BC
	snap BD1IST, R_PUT_ST
	snap EP1#INBUF, R_PUT_D0
	snap EP1#INBUF + 2, R_PUT_D2
	clrf STATUS
	movlw BUF1
	movwf FSR
	movlw 3
	bsf PCLATH,3
	bsf PCLATH,4
	call PutUSB1
	clrf PCLATH
	carry R_PUT2_C
finish
	goto finish
	END
)";

// Bus errors counted per kind (USB_COUNT_ERRORS), the state shown on PORTB (USB_SHOW_ENUM), and
// the program's own handler (ON_INTERRUPT) run after each USB interrupt.
constexpr const char* kErrorsAndState = R"(
	cblock 0x40
	R_PORTB, R_TRISB, R_HANDLED
	endc
; the program's own handler: counts its visits and leaves as CONTEXT RESTORE does
user@isr
	clrf STATUS
	incf R_HANDLED,f
	movf PSAVE,w
	movwf PCLATH
	movf SSAVE,w
	movwf STATUS
	swapf WSAVE,f
	swapf WSAVE,w
	retfie
main
	clrf R_HANDLED
	clrf STATUS
	movlw high Init@USB
	movwf PCLATH
	call Init@USB
	clrf PCLATH
	banksel UIR
	bsf UIR,USB_RST
	event
	snap PORTB, R_PORTB
	snap TRISB, R_TRISB
	banksel UEIR
	movlw (1 << PID_ERR) | (1 << CRC16)
	movwf UEIR
	bsf UIR,UERR
	event
	banksel UEIR
	movlw 1 << PID_ERR
	movwf UEIR
	bsf UIR,UERR
	event
finish
	goto finish
	END
)";

// The RAM names of the firmware as the compiler places them on a 16C745: the equates of a USB
// program's library file.
std::string CompilerRamEquates() {
    kxtest::TempDir dir;
    const auto out = kxtest::CompileText(dir, "DEVICE 16C745\nXTAL = 24\nDECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\nUSBINIT\n");
    std::string equates;
    bool inside = false;
    for (const std::string& line : out.library) {
        if (line.rfind("TEMP = ", 0) == 0) inside = true;
        if (inside) equates += line + "\n";
        if (line.rfind("_USB_BTS_ERRH = ", 0) == 0) break;
    }
    return equates;
}

// The firmware from 1800h with the library's defines, then the test program.
std::string FirmwareProgram(const std::string& defines, const char* program) {
    const std::string usb = kxtest::BuildDir() + "INC/USB/";
    std::string text = "\tLIST P=16F877A, r=DEC\n\t#include <p16f877a.inc>\n\t__CONFIG _HS_OSC & _WDT_OFF & _LVP_OFF\n" + defines;
    text += kModuleNames;
    text += CompilerRamEquates();
    text += "\torg 0x1800\n";
    for (const char* name : {"USB_DEFS.INC", "USB_CH9.ASM", "HIDCLASS.ASM", "HID_DESC.ASM"}) text += "\t#include \"" + usb + name + "\"\n";
    return text + kModelAndVector + program;
}

kxsim::SimOptions FirmwareRun() {
    kxsim::SimOptions options;
    options.device = "16F877A";
    options.xtalMHz = 24;
    options.end = "finish";
    options.cycleLimit = 200'000;
    return options;
}

TEST(UsbFirmware, EnumeratesAndMovesPackets) {
    kxsim::SimOptions options = FirmwareRun();
    struct Expect {
        const char* name;
        int value;
        const char* why;
    };
    const Expect expected[] = {
        // a bus reset: default state, endpoint 0 for control transfers, its OUT buffer given to the engine
        {"R_RESET_STATE", 1, "default state"},
        {"R_UEP0", 0x06, "endpoint 0 in and out"},
        {"R_BD0OST", 0x80, "endpoint 0 OUT armed"},
        {"R_BD0OBC", 8, "for 8 bytes"},
        // GET_DESCRIPTOR of the device, 64 asked: 18 bytes in packets of 8, 8 and 2, DATA1 first
        {"R_P1_ST", 0xC8, "first packet DATA1"},
        {"R_P1_BC", 8, "first packet 8 bytes"},
        {"R_P1_D0", 18, "bLength"},
        {"R_P1_D7", 8, "endpoint 0 size"},
        {"R_P2_ST", 0x88, "second packet DATA0"},
        {"R_P2_BC", 8, "second packet 8 bytes"},
        {"R_P2_D0", 0x09, "vendor ID low byte"},
        {"R_P3_ST", 0xC8, "third packet DATA1"},
        {"R_P3_BC", 2, "the last 2 bytes: a short packet ends it"},
        {"R_P3_D0", 0, "no serial number string"},
        {"R_P4_ST", 0x48, "nothing more armed"},
        {"R_DEVREQ", 0, "transfer over"},
        // SET_ADDRESS 5: the status stage first, then the address
        {"R_ADDR_BEFORE", 0, "address waits for the status stage"},
        {"R_ADDR_BC", 0, "zero-length status"},
        {"R_ADDR", 5, "address set"},
        {"R_ADDR_STATE", 2, "addressed state"},
        // SET_CONFIGURATION 1
        {"R_CFG_STATE", 3, "configured state"},
        {"R_UEP1", 0x0E, "endpoint 1 for data"},
        {"R_BD1OST", 0x88, "endpoint 1 OUT armed, DATA0"},
        {"R_BD1IST", 0x40, "endpoint 1 IN the program's"},
        // GET_DESCRIPTOR of the configuration, 9 asked: 8 and 1
        {"R_CFG_BC1", 8, "first packet"},
        {"R_CFG_LEN", 41, "total length"},
        {"R_CFG_BC2", 1, "cut to the asked length"},
        {"R_CFG_D8", 50, "bMaxPower"},
        // strings through the string table; the report descriptor through the class file
        {"R_STR_LEN", 22, "product string length"},
        {"R_STR_K", 'K', "its first character"},
        {"R_REP_D0", 0x06, "report descriptor"},
        {"R_STATUS_BC", 2, "GET_STATUS answers 2 bytes"},
        {"R_NOTHING_BC", 0, "a descriptor of 0 bytes asked: the status stage alone"},
        {"R_NOTHING_ST", 0xC8, "armed, DATA1"},
        {"R_STALL", 0x07, "an unknown request stalls endpoint 0"},
        // GetUSB1: 5 bytes into a bank-0 buffer, the count in W, carry set, re-armed with DATA0
        {"R_GET_W", 5, "count"},
        {"R_GET_C", 1, "carry set"},
        {"R_BUF0_0", 11, "first byte"},
        {"R_BUF0_4", 55, "fifth byte"},
        {"R_BD1OST_AFTER", 0x88, "re-armed, other toggle"},
        {"R_GET2_C", 0, "nothing new: carry clear"},
        // GetUSB2 into a bank-2 buffer
        {"R_GET3_W", 3, "count"},
        {"R_B2_0", 7, "first byte in bank 2"},
        {"R_B2_2", 9, "third byte in bank 2"},
        {"R_BD2OST_AFTER", 0xC8, "re-armed with DATA1"},
        // PutUSB1 from a bank-1 buffer, then busy
        {"R_PUT_C", 1, "handed over"},
        {"R_PUT_BC", 3, "count"},
        {"R_PUT_ST", 0x88, "first packet DATA0, the engine's"},
        {"R_PUT_D0", 0x31, "first byte"},
        {"R_PUT_D2", 0x33, "third byte"},
        {"R_PUT2_C", 0, "busy: carry clear"},
    };
    for (const Expect& e : expected) options.expect.push_back({{e.name, 1}, e.value, true, std::to_string(e.value) + " (" + e.why + ")"});
    const auto outcome = kxsim::RunSimAssembler(FirmwareProgram("", kEnumeration), options, "USBFW.asm");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// Two bus-error interrupts, the first with two kinds: each kind's 16-bit counter counts its own.
TEST(UsbFirmware, CountsBusErrorsShowsTheStateAndRunsTheProgramsHandler) {
    kxsim::SimOptions options = FirmwareRun();
    options.expect = {{{"R_PORTB", 1}, 1, false, "1 (the default state after the reset)"},
                      {{"R_TRISB", 1}, 0, false, "0 (PORTB made an output)"},
                      {{"_USB_PID_ERR", 2}, 2, false, "2"},
                      {{"_USB_CRC5_ERR", 2}, 0, false, "0"},
                      {{"_USB_CRC16_ERR", 2}, 1, false, "1"},
                      {{"R_HANDLED", 1}, 3, false, "3 (the handler after each of the three interrupts)"}};
    const auto outcome = kxsim::RunSimAssembler(FirmwareProgram("\t#define SHOW#ENUM#STATUS 1\n\t#define COUNT#ERRORS 1\n\t#define BASIC#HANDLER user@isr\n", kErrorsAndState), options, "USBERR.asm");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
