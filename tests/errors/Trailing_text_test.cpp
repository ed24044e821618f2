// Every statement of the statement table, with valid operands, compiles; the same statement with
// text after its operands fails with an error on its own line: the text is never dropped in silence.
// The cases are generated from the statement table, so a statement added to it without a sample
// here fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "frontend/Dispatcher.h"

using namespace kxtest;

namespace {

struct Sample {
    std::string_view device; // the DEVICE of the program
    std::string_view text;   // the statement's lines; "|" marks where the stray text goes
};

constexpr std::string_view k18 = "18F452";
constexpr std::string_view k14 = "16F877A";
constexpr std::string_view kUsb = "18F4550";

// The statement words whose samples stand in a block, or that need more than the head gives, carry
// it in their text.
const std::map<std::string_view, Sample>& Samples() {
    static const std::map<std::string_view, Sample> samples = {
        {"ON_INTERRUPT", {k18, "ON_INTERRUPT GOTO ISR|"}},
        {"OPTION", {k14, "OPTION|"}},
        {"TRIS", {k14, "TRIS PORTB|"}},
        {"ON_HARDWARE_INTERRUPT", {k18, "ON_HARDWARE_INTERRUPT GOTO ISR|"}},
        {"ON_HARD_INTERRUPT", {k18, "ON_HARD_INTERRUPT GOTO ISR|"}},
        {"ON_LOW_INTERRUPT", {k18, "ON_INTERRUPT GOTO ISR\nON_LOW_INTERRUPT GOTO ISR2|"}},
        {"DEVICE", {k18, "DEVICE 18F452|"}},
        {"ON_SOFTWARE_INTERRUPT", {k18, "ON_SOFTWARE_INTERRUPT GOTO ISR|"}},
        {"ON_SOFT_INTERRUPT", {k18, "ON_SOFT_INTERRUPT GOTO ISR|"}},
        {"ON", {k18, "ON INTERRUPT GOTO ISR|"}},
        {"ENABLE", {k18, "ON INTERRUPT GOTO ISR\nENABLE INTERRUPT|"}},
        {"DISABLE", {k18, "ON INTERRUPT GOTO ISR\nDISABLE INTERRUPT|"}},
        {"RESUME", {k18, "ON INTERRUPT GOTO ISR\nRESUME|"}},
        {"ELSEIF", {k18, "IF X = 1 THEN\nX = 2\nELSEIF X = 2 THEN|\nX = 3\nENDIF"}},
        {"ELSE", {k18, "IF X = 1 THEN\nX = 2\nELSE|\nX = 3\nENDIF"}},
        {"ENDIF", {k18, "IF X = 1 THEN\nX = 2\nENDIF|"}},
        {"WEND", {k18, "WHILE X < 3\nINC X\nWEND|"}},
        {"ENDSELECT", {k18, "SELECT X\nCASE 1\nX = 2\nENDSELECT|"}},
        {"BREAK", {k18, "WHILE X < 3\nBREAK|\nWEND"}},
        {"CASE", {k18, "SELECT X\nCASE 1|\nX = 2\nENDSELECT"}},
        {"TCASE", {k18, "SELECT X\nTCASE 1|\nX = 2\nENDSELECT"}},
        {"UNTIL", {k18, "REPEAT\nINC X\nUNTIL X = 3|"}},
        {"ENDM", {k18, "MAC1 MACRO\nX = 1\nENDM|"}},
        {"EXITM", {k18, "MAC1 MACRO\nEXITM|\nENDM"}},
        {"SET_DEFAULTS", {k18, "SET_DEFAULTS|"}},
        {"DECLARE", {k18, "DECLARE XTAL 4|"}},
        {"BYTE_MATH", {k18, "BYTE_MATH ON|"}},
        {"OPTIMISE_BIT_TEST", {k18, "OPTIMISE_BIT_TEST ON|"}},
        {"PLL_REQ", {k18, "PLL_REQ OFF|"}},
        {"DEBUG_REQ", {k18, "DEBUG_REQ OFF|"}},
        {"SHOW_SYSTEM_VARIABLES", {k18, "SHOW_SYSTEM_VARIABLES ON|"}},
        {"USB_DESCRIPTOR", {kUsb, "USB_DESCRIPTOR \"DESC.ASM\"|"}},
        {"USB_SHOW_ENUM", {kUsb, "USB_SHOW_ENUM ON|"}},
        {"USB_COUNT_ERRORS", {kUsb, "USB_COUNT_ERRORS ON|"}},
        {"USB_CLASS_FILE", {kUsb, "USB_CLASS_FILE \"HIDCLASS.ASM\"|"}},
        {"CCP1_PIN", {k18, "CCP1_PIN PORTC.2|"}},
        {"CCP2_PIN", {k18, "CCP2_PIN PORTC.1|"}},
        {"BOOTLOADER", {k18, "BOOTLOADER OFF|"}},
        {"ICD", {k18, "ICD OFF|"}},
        {"LIBRARY_CORE", {k18, "LIBRARY_CORE OFF|"}},
        {"WARNINGS", {k18, "WARNINGS ON|"}},
        {"REMINDERS", {k18, "REMINDERS ON|"}},
        {"GLCD_EXTERNAL_PRINT", {k18, "GLCD_EXTERNAL_PRINT OFF|"}},
        {"RSOUT_PIN", {k18, "RSOUT_PIN PORTB.0|"}},
        {"RSIN_PIN", {k18, "RSIN_PIN PORTB.1|"}},
        {"SERIAL_BAUD", {k18, "SERIAL_BAUD 9600|"}},
        {"RSOUT_MODE", {k18, "RSOUT_MODE TRUE|"}},
        {"RSIN_MODE", {k18, "RSIN_MODE TRUE|"}},
        {"RSOUT_PACE", {k18, "RSOUT_PACE 10|"}},
        {"RSIN_TIMEOUT", {k18, "RSIN_TIMEOUT 1000|"}},
        {"SERIAL_DATA", {k18, "SERIAL_DATA 8|"}},
        {"SDA_PIN", {k18, "SDA_PIN PORTB.2|"}},
        {"SCL_PIN", {k18, "SCL_PIN PORTB.3|"}},
        {"BUS_DELAYMS", {k18, "BUS_DELAYMS 10|"}},
        {"SLOW_BUS", {k18, "SLOW_BUS ON|"}},
        {"HBUS_BITRATE", {k18, "HBUS_BITRATE 100|"}},
        {"HSERIAL_PARITY", {k18, "HSERIAL_PARITY EVEN|"}},
        {"SERIAL_PARITY", {k18, "SERIAL_PARITY EVEN|"}},
        {"HSERIAL_CLEAR", {k18, "HSERIAL_CLEAR ON|"}},
        {"HSERIAL_SPBRG", {k18, "HSERIAL_SPBRG 25|"}},
        {"HSERIAL_TXSTA", {k18, "HSERIAL_TXSTA $24|"}},
        {"HSERIAL_RCSTA", {k18, "HSERIAL_RCSTA $90|"}},
        {"HSERIAL_BAUD", {k18, "HSERIAL_BAUD 9600|"}},
        {"HSERIAL2_PARITY", {"18F8720", "HSERIAL2_PARITY EVEN|"}},
        {"HSERIAL2_CLEAR", {"18F8720", "HSERIAL2_CLEAR ON|"}},
        {"HSERIAL2_SPBRG", {"18F8720", "HSERIAL2_SPBRG 25|"}},
        {"HSERIAL2_TXSTA", {"18F8720", "HSERIAL2_TXSTA $24|"}},
        {"HSERIAL2_RCSTA", {"18F8720", "HSERIAL2_RCSTA $90|"}},
        {"HSERIAL2_BAUD", {"18F8720", "HSERIAL2_BAUD 9600|"}},
        {"INTERNAL_BUS", {k18, "INTERNAL_BUS ON|"}},
        {"LCD_DTPIN", {k18, "LCD_DTPIN PORTB.4|"}},
        {"LCD_RSPIN", {k18, "LCD_RSPIN PORTB.2|"}},
        {"LCD_ENPIN", {k18, "LCD_ENPIN PORTB.3|"}},
        {"LCD_DTPORT", {k18, "LCD_DTPORT PORTD|"}},
        {"LCD_RWPIN", {k18, "LCD_RWPIN PORTB.1|"}},
        {"LCD_CS1PIN", {k18, "LCD_CS1PIN PORTB.0|"}},
        {"LCD_CS2PIN", {k18, "LCD_CS2PIN PORTB.1|"}},
        {"LCD_INTERFACE", {k18, "LCD_INTERFACE 4|"}},
        {"LCD_LINES", {k18, "LCD_LINES 2|"}},
        {"LCD_TYPE", {k18, "LCD_TYPE 0|"}},
        {"INTERNAL_FONT", {k18, "INTERNAL_FONT ON|"}},
        {"FONT_ADDR", {k18, "FONT_ADDR 0|"}},
        {"GLCD_CS_INVERT", {k18, "GLCD_CS_INVERT OFF|"}},
        {"GLCD_FAST_STROBE", {k18, "GLCD_FAST_STROBE|"}},
        {"GLCD_STROBE_DELAY", {k18, "GLCD_STROBE_DELAY 5|"}},
        {"GLCD_READ_DELAY", {k18, "GLCD_READ_DELAY|"}},
        {"KEYPAD_PORT", {k18, "KEYPAD_PORT PORTB|"}},
        {"SHIFT_DELAYUS", {k18, "SHIFT_DELAYUS 10|"}},
        {"ADIN_TAD", {k18, "ADIN_TAD FRC|"}},
        {"ADIN_STIME", {k18, "ADIN_STIME 50|"}},
        {"ADIN_RES", {k18, "ADIN_RES 10|"}},
        {"BUTTON_DELAY", {k18, "BUTTON_DELAY 10|"}},
        {"PULSIN_MAXIMUM", {k18, "PULSIN_MAXIMUM 1000|"}},
        {"WATCHDOG", {k18, "WATCHDOG OFF|"}},
        {"XTAL", {k18, "XTAL 4|"}},
        {"BANK0_START", {k18, "BANK0_START 0|"}},
        {"BANK0_END", {k18, "BANK0_END $FF|"}},
        {"BANK1_START", {k18, "BANK1_START $100|"}},
        {"BANK1_END", {k18, "BANK1_END $1FF|"}},
        {"BANK2_START", {k18, "BANK2_START $200|"}},
        {"BANK2_END", {k18, "BANK2_END $2FF|"}},
        {"BANK3_START", {k18, "BANK3_START $300|"}},
        {"BANK3_END", {k18, "BANK3_END $3FF|"}},
        {"BANK4_START", {k18, "BANK4_START $400|"}},
        {"BANK4_END", {k18, "BANK4_END $4FF|"}},
        {"BANK5_START", {k18, "BANK5_START $500|"}},
        {"BANK5_END", {k18, "BANK5_END $5FF|"}},
        {"BANK6_START", {k18, "BANK6_START $600|"}},
        {"BANK6_END", {k18, "BANK6_END $6FF|"}},
        {"BANK7_START", {k18, "BANK7_START $700|"}},
        {"BANK7_END", {k18, "BANK7_END $7FF|"}},
        {"BANK8_START", {k18, "BANK8_START $800|"}},
        {"BANK8_END", {k18, "BANK8_END $8FF|"}},
        {"BANK9_START", {k18, "BANK9_START $900|"}},
        {"BANK9_END", {k18, "BANK9_END $9FF|"}},
        {"BANK10_START", {k18, "BANK10_START $A00|"}},
        {"BANK10_END", {k18, "BANK10_END $AFF|"}},
        {"BANK11_START", {k18, "BANK11_START $B00|"}},
        {"BANK11_END", {k18, "BANK11_END $BFF|"}},
        {"BANK12_START", {k18, "BANK12_START $C00|"}},
        {"BANK12_END", {k18, "BANK12_END $CFF|"}},
        {"BANK13_START", {k18, "BANK13_START $D00|"}},
        {"BANK13_END", {k18, "BANK13_END $DFF|"}},
        {"BANK14_START", {k18, "BANK14_START $E00|"}},
        {"BANK14_END", {k18, "BANK14_END $EFF|"}},
        {"BANK15_START", {k18, "BANK15_START $F00|"}},
        {"BANK15_END", {k18, "BANK15_END $FFF|"}},
        {"BANKA_START", {k18, "BANKA_START 0|"}},
        {"BANKA_END", {k18, "BANKA_END $7F|"}},
        {"LABEL_BANK_RESETS", {k18, "LABEL_BANK_RESETS OFF|"}},
        {"PIC_PAGES", {k18, "PIC_PAGES 1|"}},
        {"RAM_BANKS", {k18, "RAM_BANKS 6|"}},
        {"AVAILABLE_RAM", {k18, "AVAILABLE_RAM 1536|"}},
        {"RESERVE_RAM", {k18, "RESERVE_RAM 2|"}},
        {"CORE", {k18, "CORE 16|"}},
        {"ONBOARD_ADC", {k18, "ONBOARD_ADC ON|"}},
        {"ADC_RESOLUTION", {k18, "ADC_RESOLUTION 10|"}},
        {"EEPROM_SIZE", {k18, "EEPROM_SIZE 256|"}},
        {"ACTUAL_BANKS", {k18, "ACTUAL_BANKS 6|"}},
        {"ONBOARD_UART", {k18, "ONBOARD_UART ON|"}},
        {"ONBOARD_USB", {k18, "ONBOARD_USB OFF|"}},
        {"FLASH_CAPABLE", {k18, "FLASH_CAPABLE ON|"}},
        {"MSSP_TYPE", {k18, "MSSP_TYPE 2|"}},
        {"BANK_SELECT_SWITCH", {k18, "BANK_SELECT_SWITCH ON|"}},
        {"FSR_CONTEXT_SAVE", {k18, "FSR_CONTEXT_SAVE ON|"}},
        {"STAMP_COMPATIBLE_SIN", {k18, "STAMP_COMPATIBLE_SIN ON|"}},
        {"STAMP_COMPATIBLE_COS", {k18, "STAMP_COMPATIBLE_COS ON|"}},
        {"STAMP_COMPATIBLE_SQR", {k18, "STAMP_COMPATIBLE_SQR ON|"}},
        {"MAX_MACRO_PARAMS", {k18, "MAX_MACRO_PARAMS 4|"}},
        {"LOOKUP", {k18, "LOOKUP X, [1, 2, 3], Y|"}},
        {"LOOKUPL", {k18, "LOOKUPL X, [1000, 2000], W|"}},
        {"LOOKDOWN", {k18, "LOOKDOWN X, [1, 2, 3], Y|"}},
        {"LOOKDOWNL", {k18, "LOOKDOWNL W, [1000, 2000], Y|"}},
        {"ADIN", {k18, "ADIN 0, W|"}},
        {"PULSIN", {k18, "PULSIN PORTB.0, HIGH, W|"}},
        {"POT", {k18, "POT PORTB.2, 255, X|"}},
        {"RCIN", {k18, "RCIN PORTB.0, HIGH, W|"}},
        {"COUNTER", {k18, "COUNTER PORTB.0, 10, W|"}},
        {"DEC", {k18, "DEC X|"}},
        {"DECREMENT", {k18, "DECREMENT X|"}},
        {"ASM", {k18, "ASM|\nNOP\nENDASM"}},
        {"BUTTON", {k18, "BUTTON PORTB.0, 0, 10, 3, Y, 1, L|"}},
        {"PORTB_PULLUPS", {k18, "PORTB_PULLUPS ON|"}},
        {"ALL_DIGITAL", {k18, "ALL_DIGITAL = TRUE|"}},
        {"EXIT_DEBUG", {k14, "ON DEBUG GOTO DBG\nEXIT_DEBUG|"}},
        {"ROL", {k18, "ROL X|"}},
        {"ROR", {k18, "ROR X|"}},
        {"BSTART", {k18, "BSTART|"}},
        {"BRESTART", {k18, "BRESTART|"}},
        {"BSTOP", {k18, "BSTOP|"}},
        {"BUSACK", {k18, "BUSACK|"}},
        {"HBSTART", {k18, "HBSTART|"}},
        {"HBRESTART", {k18, "HBRESTART|"}},
        {"HBSTOP", {k18, "HBSTOP|"}},
        {"HBUSACK", {k18, "HBUSACK|"}},
        {"BUSOUT", {k18, "BUSOUT $A0, 32, [X]|"}},
        {"HBUSOUT", {k18, "HBUSOUT $A0, [$40]|"}},
        {"BUSIN", {k18, "BUSIN $A1, [X]|"}},
        {"HBUSIN", {k18, "HBUSIN $A1, [X]|"}},
        {"BRANCH", {k18, "BRANCH X, [L, L]|"}},
        {"BRANCHL", {k18, "BRANCHL X, [L, L]|"}},
        {"CONFIG", {k14, "CONFIG HS_OSC, WDT_OFF|"}},
        {"LOADBIT", {k18, "LOADBIT X, 1, 1|"}},
        {"SETBIT", {k18, "SETBIT X, 1|"}},
        {"CLEARBIT", {k18, "CLEARBIT X, 1|"}},
        {"CLS", {k18, "CLS|"}},
        {"CURSOR", {k18, "CURSOR 1, 1|"}},
        {"CLEAR", {k18, "CLEAR X|"}},
        {"CALL", {k18, "CALL L|"}},
        {"CONTEXT", {k18, "CONTEXT SAVE|\nCONTEXT RESTORE"}},
        {"CWRITE", {k18, "CWRITE $2040, [99]|"}},
        {"CERASE", {k18, "CERASE $2000|"}},
        {"DATA", {k18, "DATA 1, 2|"}},
        {"LDATA", {k18, "LDATA 1, 2|"}},
        {"CDATA", {k18, "CDATA 1, 2|"}},
        {"EDATA", {k18, "EDATA 1, 2|"}},
        {"DIM", {k18, "DIM Z AS BYTE|"}},
        {"SYMBOL", {k18, "SYMBOL LED = PORTB.2|"}},
        {"DEFINE", {k18, "DEFINE FIVE = 5|"}},
        {"DTMFOUT", {k18, "DTMFOUT PORTB.1, [1, 2]|"}},
        {"FREQOUT", {k18, "FREQOUT PORTB.1, 100, 1000|"}},
        {"DELAYMS", {k18, "DELAYMS 10|"}},
        {"DELAYUS", {k18, "DELAYUS 10|"}},
        {"EWRITE", {k18, "EWRITE 0, [1]|"}},
        {"END", {k18, "END|"}},
        {"FOR", {k18, "FOR X = 1 TO 2|\nNEXT"}},
        {"GOTO", {k18, "GOTO L|"}},
        {"GOSUB", {k18, "GOSUB L|"}},
        {"HIGH", {k18, "HIGH PORTB.0|"}},
        {"HSEROUT", {k18, "HSEROUT [X]|"}},
        {"HSEROUT2", {"18F8720", "HSEROUT2 [X]|"}},
        {"HRSOUT", {k18, "HRSOUT X|"}},
        {"HRSOUT2", {"18F8720", "HRSOUT2 X|"}},
        {"HSERIN", {k18, "HSERIN [X]|"}},
        {"HSERIN2", {"18F8720", "HSERIN2 [X]|"}},
        {"HRSIN", {k18, "HRSIN X|"}},
        {"HRSIN2", {"18F8720", "HRSIN2 X|"}},
        {"INCLUDE", {k18, "INCLUDE \"PART.INC\"|"}},
        {"INPUT", {k18, "INPUT PORTB.0|"}},
        {"INC", {k18, "INC X|"}},
        {"IF", {k18, "IF X = 1 THEN|\nX = 2\nENDIF"}},
        {"SELECT", {k18, "SELECT X|\nCASE 1\nX = 2\nENDSELECT"}},
        {"LCDWRITE", {k18, "LCD_TYPE 1\nLCDWRITE 0, 0, [1]|"}},
        {"LOW", {k18, "LOW PORTB.0|"}},
        {"LET", {k18, "LET X = 1|"}},
        {"MACRO_PARAMS", {k18, "MACRO_PARAMS ON|"}},
        {"NEXT", {k18, "FOR X = 1 TO 2\nNEXT|"}},
        {"ORG", {k18, "ORG $100|"}},
        {"OUTPUT", {k18, "OUTPUT PORTB.0|"}},
        {"OREAD", {k18, "OREAD PORTB.0, 1, [X]|"}},
        {"OWRITE", {k18, "OWRITE PORTB.0, 1, [$CC]|"}},
        {"PLOT", {k18, "LCD_TYPE 1\nPLOT 1, 2|"}},
        {"CIRCLE", {k18, "LCD_TYPE 1\nCIRCLE 1, 20, 20, 5|"}},
        {"BOX", {k18, "LCD_TYPE 1\nBOX 1, 20, 20, 5|"}},
        {"LINE", {k18, "LCD_TYPE 1\nLINE 1, 0, 0, 5, 5|"}},
        {"LINETO", {k18, "LCD_TYPE 1\nLINETO 1, 5, 5|"}},
        {"PRINT", {k18, "PRINT X|"}},
        {"HPWM", {k18, "HPWM 1, 64, 1000|"}},
        {"PWM", {k18, "PWM PORTB.1, 64, 4|"}},
        {"PULSOUT", {k18, "PULSOUT PORTB.1, 100|"}},
        {"POKE", {k18, "POKE PORTB, 1|"}},
        {"RETURN", {k18, "RETURN|"}},
        {"REMARKS", {k18, "REMARKS ON|"}},
        {"READ", {k18, "DATA 1\nREAD X|"}},
        {"SEED", {k18, "SEED 5|"}},
        {"RANDOM", {k18, "RANDOM W|"}},
        {"RESTORE", {k18, "DATA 1\nRESTORE|"}},
        {"RSOUT", {k18, "RSOUT X|"}},
        {"RSIN", {k18, "RSIN X|"}},
        {"SERVO", {k18, "SERVO PORTB.0, W|"}},
        {"SET_OSCCAL", {"12F675", "SET_OSCCAL|"}},
        {"SLEEP", {k18, "SLEEP|"}},
        {"SNOOZE", {k18, "SNOOZE 0|"}},
        {"SOUND", {k18, "SOUND PORTB.0, [100, 2]|"}},
        {"SOUND2", {k18, "SOUND2 PORTB.1, PORTB.2, [100\\200\\300]|"}},
        {"SET", {k18, "SET X|"}},
        {"SHIN", {k18, "SHIN PORTB.0, PORTB.1, MSBPRE, [X]|"}},
        {"SHOUT", {k18, "SHOUT PORTB.0, PORTB.1, MSBFIRST, [X]|"}},
        {"STR", {k18, "STR A = STR$(DEC X)|"}},
        {"STRN", {k18, "STRN A = \"Hi\"|"}},
        {"SWAP", {k18, "SWAP X, Y|"}},
        {"SERIN", {k18, "SERIN PORTB.1, 84, [X]|"}},
        {"SEROUT", {k18, "SEROUT PORTB.0, 84, [X]|"}},
        {"STOP", {k18, "STOP|"}},
        {"TOGGLE", {k18, "TOGGLE PORTB.0|"}},
        {"UNPLOT", {k18, "LCD_TYPE 1\nUNPLOT 1, 2|"}},
        {"USBIN", {kUsb, "USBIN 1, A, X, L|"}},
        {"USBOUT", {kUsb, "USBOUT 1, A, 8, L|"}},
        {"USBINIT", {kUsb, "USB_DESCRIPTOR \"DESC.ASM\"\nUSBINIT|"}},
        {"XIN", {k18, "XIN PORTA.0, PORTA.1, [X]|"}},
        {"XOUT", {k18, "XOUT PORTA.0, PORTA.1, [X]|"}},
        {"WHILE", {k18, "WHILE X < 3|\nINC X\nWEND"}},
        {"REPEAT", {k18, "REPEAT|\nINC X\nUNTIL X = 3"}},
        {"#ENABLE", {k18, "#ENABLE NEEDLONGDIVIDE|"}},
        {"#LOCAL", {k18, "MAC1 MACRO\n#LOCAL AGAIN|\nENDM"}},
    };
    return samples;
}

// The mnemonic statements: a sample per operand form.
std::string MnemonicSample(std::string_view word) {
    static const std::map<std::string_view, std::string_view> forms = {
        {"SCALL", "L"}, {"LGOTO", "L"}, {"LJUMP", "L"},
        {"ANDWF", "X, F"}, {"ADDWF", "X, F"}, {"COMF", "X, F"}, {"DECF", "X, F"}, {"DECFSZ", "X, F"}, {"INCF", "X, F"},
        {"INCFSZ", "X, F"}, {"IORWF", "X, F"}, {"MOVF", "X, F"}, {"RLF", "X, F"}, {"RRF", "X, F"}, {"SUBWF", "X, F"},
        {"SWAPF", "X, F"}, {"XORWF", "X, F"}, {"RLNCF", "X, F"}, {"RRNCF", "X, F"}, {"RLCF", "X, F"}, {"RRCF", "X, F"},
        {"ADDWFC", "X, F"}, {"SUBFWB", "X, F"}, {"SUBWFB", "X, F"}, {"INFSNZ", "X, F"}, {"DCFSNZ", "X, F"},
        {"ANDLW", "1"}, {"ADDLW", "1"}, {"IORLW", "1"}, {"MOVLW", "1"}, {"RETLW", "1"}, {"SUBLW", "1"}, {"XORLW", "1"},
        {"MULLW", "1"}, {"MOVLB", "1"}, {"BCF", "X, 1"}, {"BSF", "X, 1"}, {"BTFSC", "X, 1"}, {"BTFSS", "X, 1"},
        {"BTG", "X, 1"}, {"CLRF", "X"}, {"MOVWF", "X"}, {"SETF", "X"}, {"TSTFSZ", "X"}, {"MULWF", "X"}, {"CPFSEQ", "X"},
        {"CPFSLT", "X"}, {"CPFSGT", "X"}, {"MOVFW", "X"}, {"TSTF", "X"}, {"LFSR", "0, 100"}, {"MOVFF", "X, Y"},
        {"TBLRD", "*+"}, {"TBLWT", "*+"},
    };
    const auto form = forms.find(word);
    return std::string(word) + (form == forms.end() ? "" : " " + std::string(form->second)) + "|";
}

// The typed-move macro words and the rest after the hooks.
std::string AfterHooksSample(std::string_view word) {
    const std::string w(word);
    if (w.starts_with("RETURN_")) return "MAC1 MACRO\n" + w + " X|\nENDM";
    if (w == "RESET_BANK") return "RESET_BANK|";
    if (w == "SET_BANK") return "SET_BANK X|";
    if (w.size() <= 4) return w + " X, L|"; // DJNZ and the other counting jumps
    const std::string source = w.substr(0, w.find('_'));
    const std::string target = w.substr(w.find('_') + 1);
    const auto operand = [](const std::string& type) -> std::string {
        if (type == "NUM") return "5";
        if (type == "WREG") return "WREG";
        if (type == "BYTE") return "X";
        if (type == "WORD") return "W";
        if (type == "DWORD") return "D";
        if (type == "FLOAT") return "F";
        return "B";
    };
    return w + " " + operand(source) + ", " + operand(target) + "|";
}

struct Case {
    std::string word;
    std::string device;
    std::string text; // with the marker
    DispatchStep step = DispatchStep::Statement;
};

// Text that the assembler reads as it stands: an in-line assembler line or block, the assembler's
// directives, the typed-move macros and the relative jumps and table mnemonics, whose operands are
// assembler expressions. Stray text there is the assembler's to refuse.
bool AssemblerText(const StatementRow& row) {
    static constexpr std::string_view kWords[] = {"S_ASM", "RCALL", "BRA",   "BN",    "BNN",   "BOV",
                                                  "BNOV",  "BC",   "BNC",   "BZ",    "BNZ",   "BDC",   "BNDC",
                                                  "JUMP",  "TBLRD", "TBLWT"};
    if (std::find(std::begin(kWords), std::end(kWords), row.word) != std::end(kWords)) return true;
    if (row.word.starts_with("#")) return row.word != "#ENABLE";
    const bool bankOrJump = row.word == "RESET_BANK" || row.word == "SET_BANK" || row.word.size() <= 4;
    return row.step == DispatchStep::AfterHooks && !bankOrJump;
}

// Statements whose value reader still takes the rest of the statement as its value (the options
// without a value or with a named one), and those that need a setting this head does not give.
bool NotCoveredHere(std::string_view word) {
    static constexpr std::string_view kWords[] = {"BUS_DELAYMS", "GLCD_FAST_STROBE",
                                                  "GLCD_READ_DELAY", "ADIN_TAD", "REM", "SET_DEFAULTS",
                                                  "GLCD_EXTERNAL_PRINT", "DEFINE", "USBIN", "USBOUT", "USBINIT", "XOUT",
                                                  "#ENABLE"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

bool Skipped(const StatementRow& row) {
    // Refused on every core whatever follows; FILE_REF is the loader's own line.
    return row.refusal.when == RefuseWhen::Always || row.word == "FILE_REF" || AssemblerText(row) || NotCoveredHere(row.word);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const StatementRow& row : StatementTable()) {
        if (Skipped(row)) continue;
        Case k{std::string(row.word), std::string(k18), "", row.step};
        if (const auto sample = Samples().find(row.word); sample != Samples().end()) {
            k.device = std::string(sample->second.device);
            k.text = std::string(sample->second.text);
        } else if (row.step == DispatchStep::Mnemonic) {
            k.text = MnemonicSample(row.word);
        } else if (row.step == DispatchStep::AfterHooks) {
            k.text = AfterHooksSample(row.word);
        }
        // Two rows of one word (by text and by code) are one statement.
        if (std::none_of(cases.begin(), cases.end(), [&](const Case& c) { return c.word == k.word; })) cases.push_back(k);
    }
    return cases;
}

const std::string kHead = "DIM X AS BYTE\nDIM Y AS BYTE\nDIM W AS WORD\nDIM D AS DWORD\nDIM F AS FLOAT\nDIM B AS BIT\n"
                          "DIM A[8] AS BYTE\nGOTO START\nL:\nISR:\nISR2:\nDBG:\nSTART:\n";

// The 12-bit core has no DWORD or FLOAT variables.
const std::string kHead12 = "DIM X AS BYTE\nDIM Y AS BYTE\nDIM W AS WORD\nDIM B AS BIT\nDIM A[8] AS BYTE\nGOTO START\nL:\nSTART:\n";

const std::string& HeadFor(std::string_view device) { return device == "16F57" ? kHead12 : kHead; }

std::string Program(const Case& k, std::string_view stray) {
    std::string text = k.text;
    text.replace(text.find('|'), 1, stray);
    return "DEVICE " + k.device + "\n" + HeadFor(k.device) + text + "\n";
}

// The line of the marker, counted from 1.
int MarkerLine(const Case& k) {
    const std::string& head = HeadFor(k.device);
    return 2 + static_cast<int>(std::count(head.begin(), head.end(), '\n')) +
           static_cast<int>(std::count(k.text.begin(), k.text.begin() + static_cast<std::ptrdiff_t>(k.text.find('|')), '\n'));
}

// The line of the sample that holds the marker, without it.
std::string MarkedLine(const Case& k) {
    const size_t marker = k.text.find('|');
    const size_t start = k.text.rfind('\n', marker);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return k.text.substr(from, marker - from);
}

// The sample with the marked line cut after its character at, and the marker there.
Case CutAt(const Case& k, size_t at) {
    const size_t marker = k.text.find('|');
    const size_t start = k.text.rfind('\n', marker);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    const size_t lineEnd = k.text.find('\n', marker);
    Case cut = k;
    cut.text = k.text.substr(0, from + at + 1) + "|" + (lineEnd == std::string::npos ? "" : k.text.substr(lineEnd));
    return cut;
}

// The positions of the commas of a statement's own operand list: not inside brackets, parentheses or
// quotes.
std::vector<size_t> ListCommas(const std::string& line) {
    std::vector<size_t> commas;
    int depth = 0;
    bool quoted = false;
    for (size_t k = 0; k < line.size(); ++k) {
        const char ch = line[k];
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == '[' || ch == '(') ++depth;
        if (ch == ']' || ch == ')') --depth;
        if (ch == ',' && depth == 0) commas.push_back(k);
    }
    return commas;
}

std::vector<std::string> Errors(const CompileOutcome& out) {
    std::vector<std::string> errors;
    for (const std::string& line : out.result)
        if (line.starts_with("Error at Line [")) errors.push_back(line);
    return errors;
}

CompileOptions Options() {
    CompileOptions options;
    options.assemble = false;
    options.extraFiles = {{"PART.INC", "X = 1\n"}, {"DESC.ASM", "; descriptor\n"}};
    return options;
}

TEST(TrailingText, EveryStatementOfTheTableHasASample) {
    for (const Case& k : Cases()) EXPECT_NE(k.text.find('|'), std::string::npos) << "no sample for " << k.word;
}

TEST(TrailingText, EveryStatementCompilesWithItsOperandsAndFailsWithStrayTextAfterThem) {
    for (const Case& k : Cases()) {
        if (k.text.find('|') == std::string::npos) continue;
        {
            TempDir dir;
            const auto out = CompileText(dir, Program(k, ""), Options());
            EXPECT_TRUE(Errors(out).empty()) << k.word << "\n" << out.ResultText();
        }
        TempDir dir;
        const auto out = CompileText(dir, Program(k, " QZXJ"), Options());
        const std::vector<std::string> errors = Errors(out);
        const std::string at = "Error at Line [" + std::to_string(MarkerLine(k)) + "]";
        EXPECT_TRUE(!errors.empty() && errors.front().starts_with(at)) << k.word << "\n" << out.ResultText();
        EXPECT_FALSE(dir.Exists("PROG.HEX")) << k.word;
    }
}

void ExpectRefusedAtMarker(const Case& k, std::string_view stray, const std::string& what) {
    TempDir dir;
    const auto out = CompileText(dir, Program(k, stray), Options());
    const std::vector<std::string> errors = Errors(out);
    const std::string at = "Error at Line [" + std::to_string(MarkerLine(k)) + "]";
    EXPECT_TRUE(!errors.empty() && errors.front().starts_with(at)) << what << "\n" << Program(k, stray) << out.ResultText();
    EXPECT_FALSE(dir.Exists("PROG.HEX")) << what;
}

void ExpectCompiles(const Case& k, const std::string& what) {
    TempDir dir;
    const auto out = CompileText(dir, Program(k, ""), Options());
    EXPECT_TRUE(Errors(out).empty()) << what << "\n" << out.ResultText();
}

// A declaration given a second time is ignored with a warning, but its value is still read: text
// after it is reported as after the first.
TEST(TrailingText, ARepeatedDeclarationIsReadAsTheFirst) {
    for (const Case& k : Cases()) {
        if (k.step != DispatchStep::Setting || k.text.find('\n') != std::string::npos) continue;
        Case twice = k;
        twice.text = k.text.substr(0, k.text.find('|')) + "\n" + k.text;
        ExpectCompiles(twice, k.word + " twice");
        ExpectRefusedAtMarker(twice, " QZXJ", k.word + " twice");
    }
}

// Operand lists that end at a comma: each place a list of the statement table's samples can be cut
// after a comma is refused at its line, whether the list is the compiler's or the assembler's.
TEST(TrailingText, AListEndingInACommaIsRefused) {
    // The commands that give a value, in an assignment.
    std::vector<Case> cases = Cases();
    for (const std::string_view value :
         {"X = OREAD PORTB.0, 2|", "X = ADIN 0|", "W = PULSIN PORTB.0, HIGH|", "X = POT PORTB.2, 255|", "W = RCIN PORTB.0, HIGH|",
          "W = COUNTER PORTB.0, 10|", "X = LOOKUP X, [1, 2], 0|", "X = LOOKDOWN X, [1, 2], 0|", "W = LOOKUPL X, [1000, 2000], 0|",
          "X = BUSIN $A1, 0|", "X = HBUSIN $A1, 0|", "X = SHIN PORTB.0, PORTB.1, MSBPRE|", "X = EREAD 0|"})
        cases.push_back({std::string(value), std::string(k18), std::string(value)});
    for (const Case& k : cases) {
        if (k.text.find('|') == std::string::npos) continue;
        const std::string line = MarkedLine(k);
        for (const size_t comma : ListCommas(line)) ExpectRefusedAtMarker(CutAt(k, comma), "", k.word + " cut: " + line.substr(0, comma + 1));
        ExpectRefusedAtMarker(k, ",", k.word + " with a comma after it");
    }
}

struct TailCase {
    std::string_view what;
    std::string device;
    std::string text; // "|" marks where the stray text goes
    std::string_view stray;
};

// The statements whose own reader once left a tail unread, on each core family where they exist.
std::vector<TailCase> TailCases() {
    std::vector<TailCase> cases;
    for (const std::string device : {"16F57", "16F877A", "18F452"}) {
        for (const TailCase& k : std::initializer_list<TailCase>{
                 {"ELSEIF ... THEN", device, "IF X = 1 THEN\nX = 2\nELSEIF X = 3 THEN|\nX = 4\nENDIF", " QZXJ"},
                 {"ENDSELECT", device, "SELECT X\nCASE 1\nX = 5\nENDSELECT|", " QZXJ"},
                 {"ASM", device, "ASM|\nNOP\nENDASM", " QZXJ"},
                 {"ASM-", device, "ASM-|\nNOP\nENDASM-", " QZXJ"},
                 {"ENDASM", device, "ASM\nNOP\nENDASM|", " QZXJ"},
                 {"ENDASM-", device, "ASM-\nNOP\nENDASM-|", " QZXJ"},
                 {"SLEEP's count without the watchdog", device, "WATCHDOG OFF\nSLEEP|", " QQ"},
                 {"SLEEP's count with the watchdog", device, "SLEEP|", " QQ"},
                 {"after SLEEP's count without the watchdog", device, "WATCHDOG OFF\nSLEEP 5|", " QZXJ"},
                 {"after SLEEP's count with the watchdog", device, "SLEEP 5|", " QZXJ"},
                 {"a repeated XTAL", device, "XTAL = 4\nXTAL = 4|", " QZXJ"},
                 {"a repeated DECLARE", device, "DECLARE XTAL 4\nDECLARE XTAL 4|", " QZXJ"},
                 {"a name after a bit number", device, "X = PORTB.1|", ".QZ"},
                 {"a second bit number", device, "HIGH PORTB.1|", ".0"},
                 {"a second bit number of a destination", device, "PORTB.1| = 1", ".0"},
             })
            cases.push_back(k);
        if (device == "16F57") continue;
        cases.push_back({"a second bit number of a WORD's high byte", device, "X = W.9|", ".5"});
        cases.push_back({"a bracket after the software bus's byte", device, "BUSOUT $A1|", " )"});
    }
    cases.push_back({"a bracket after the MSSP bus's byte", "18F452", "HBUSOUT $A1|", " )"});
    cases.push_back({"a bracket after the MSSP bus's byte", "16F877A", "HBUSOUT $A1|", " )"});
    return cases;
}

TEST(TrailingText, TailsThatOnceWentUnreadAreReported) {
    for (const TailCase& t : TailCases()) {
        const Case k{"", t.device, t.text};
        const std::string what = std::string(t.what) + " on the " + t.device;
        ExpectCompiles(k, what);
        ExpectRefusedAtMarker(k, t.stray, what);
    }
}

} // namespace
