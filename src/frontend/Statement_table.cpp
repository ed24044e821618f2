// The statement table: every statement word with its place in the order of tests, its hooks, its
// core refusal and its handler. Rows are tested in table order within their step; the first match
// decides. A statement that gets a compiler of its own only fills in the handler of its row (a thin
// lambda where the handler needs arguments: the statement form of the value commands, the line
// number of the block statements, the per-core choice).
#include "frontend/Dispatcher.h"

#include "Compiler.h"
#include "commands/Adin.h"
#include "commands/Bit_commands.h"
#include "commands/Button.h"
#include "commands/Delays.h"
#include "commands/Hpwm.h"
#include "commands/I2c_commands.h"
#include "commands/Lcd_graphic.h"
#include "commands/Lcd_text.h"
#include "commands/Memory_commands.h"
#include "commands/One_wire_commands.h"
#include "commands/Pin_commands.h"
#include "commands/Power_line.h"
#include "commands/Pulse_commands.h"
#include "commands/Random_seed.h"
#include "commands/Serial_input.h"
#include "commands/Serial_output.h"
#include "commands/Shift_commands.h"
#include "commands/Tone_commands.h"
#include "commands/Usb_commands.h"
#include "commands/Variable_commands.h"
#include "control/Block_statements.h"
#include "control/Branch_branchl.h"
#include "control/Lookup_lookdown.h"
#include "control/Select_case.h"
#include "declarations/Declare_options.h"
#include "declarations/Device_declarations.h"
#include "declarations/Macros.h"
#include "declarations/Variable_declarations.h"
#include "emit/Code_pages.h"
#include "frontend/Dispatcher_statements.h"
#include "frontend/Keywords.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"
#include "statements/Assignment.h"
#include "statements/Data_tables.h"
#include "statements/For_next.h"
#include "statements/Inc_dec.h"
#include "statements/Inline_assembler.h"
#include "statements/Jumps.h"
#include "statements/Mnemonics.h"
#include "statements/Str_strn.h"
#include "statements/Typed_move_macros.h"
#include "symbols/LibraryRequests.h"

namespace {

using enum DispatchStep;
using enum MatchBy;

// These four short names keep each table row on one line. They are constants of this file: the
// using enum lines above open DispatchStep and MatchBy but not Hooks, so an enumerator of either
// one called None, D, DS or DSNot12 would clash with them. A row with None asks for no hook. That
// covers statements which only declare or set something, such as CONFIG and DATA, and also every
// row of the AllPasses, InterruptControl, Setting, Mnemonic and AfterHooks steps.
constexpr Hooks None = Hooks::None;
// The debug hook without the poll. Five rows use it: ORG, REPEAT, SET_OSCCAL, USBIN and USBOUT.
// REPEAT pairs with UNTIL, whose row has DS, so the two ends of that loop differ on purpose in the
// table. Giving one of the five rows DS instead would ask for a poll at that statement as well.
// The choice is made by the row alone; the handler is given no sign of which hooks its row asked
// for.
constexpr Hooks D = Hooks::Debug;
// Debug hook and poll together, the usual value for a statement keyword that makes code to run.
// Outside the Statement step only UNTIL has it. Related words do not always share it: BSTART and
// HBSTART take both hooks, while the restart, stop and acknowledge rows beside them take none, and
// END, STOP, LET and INCLUDE take none either. A new row therefore needs its own decision here and
// should not simply copy the value of its neighbour.
constexpr Hooks DS = Hooks::DebugAndPoll;
// Used by BUTTON, PRINT, RSIN and RSOUT alone. Their rows carry kNoRefusal, so the statement
// itself is compiled on the 12-bit core too, and only its hooks depend on the core. Rows such as
// CURSOR and SERIN are a different case: they have DS, but On12 refuses the whole statement on
// that core, and a refused statement gets no hooks, so they need no exception of this kind.
constexpr Hooks DSNot12 = Hooks::DebugAndPollNot12;

// Takes the defaults of CoreRefusal: when is Never, for which RefusalApplies returns false on
// every device, so the code 0 and the empty text are mere fillers. Rows have to name it because
// their fields are given by position and the handler comes after the refusal; leaving it out would
// put the handler in the refusal's place. A row with this value must have a real handler, since no
// refusal stops the statement before the call.
constexpr CoreRefusal kNoRefusal{};
// Error 11: the text followed by " not supported with 12-bit core devices".
constexpr CoreRefusal On12(std::string_view text) { return {RefuseWhen::Core12, 11, text}; }
// The empty text stands for the statement word, so one constant serves many rows: ADDLW on the
// 12-bit core gives "ADDLW not supported with 12-bit core devices". On12 is for rows that spell
// the text out, and is needed where it is more than the word, as in "CURSOR command" or "STRN
// command". The rows with this constant are the mnemonics ADDLW, RETFIE and SUBLW, the DWORD moves
// without a FLOAT side, FLOAT_FLOAT and the RETURN_ words.
constexpr CoreRefusal kWordOn12{RefuseWhen::Core12, 11, {}};
// Error 16: the statement word followed by " only supported on 16-bit core devices".
constexpr CoreRefusal kNeeds16{RefuseWhen::Core12Or14, 16, {}};
// Error 28: the statement word followed by " macro call is only supported with 16-bit core devices".
constexpr CoreRefusal kMacroWordNeeds16{RefuseWhen::Core12Or14, 28, {}};
// Words of other dialects that this language spells differently: error 1 on every core.
constexpr CoreRefusal Unsupported(std::string_view text) { return {RefuseWhen::Always, 1, text}; }
// Depends on the device's USB field and not on its core: RefusalApplies refuses unless OnboardUsb
// is exactly 1, so 0 and any other value both give error 24 in place of the statement. The empty
// text again stands for the word, here USBIN or USBOUT, the two rows that use this constant.
// USBINIT has kNoRefusal, so the table makes no such check for it and its handler is reached
// whatever the field holds.
constexpr CoreRefusal kNeedsUsb{RefuseWhen::NoOnboardUsb, 24, {}};

// A handler that needs nothing but the compiler.
template <void (*Compile)(Compiler&)>
void Plain(Compiler& c, const std::string&) {
    // Compile is a template argument, so each use in the table, such as Plain<CompileRol>, is a
    // function of its own with the two parameters that a row's handler must have. The second one,
    // the exit label, goes no further: a statement that needs it must have a wrapper that passes
    // it on, as IF and SELECT do. Compile must take exactly one parameter, since default arguments
    // are no part of a function's type; CALL and SCALL therefore use lambdas, which give
    // CompileCall 1 and 0.
    Compile(c);
}

// The last pass keeps the rows that DIM entered before it: it passes over the declaration's text, so
// that a statement after it on the line is compiled as in the passes before.
void CompileDimBeforePassFour(Compiler& c, const std::string&) {
    // The return ends the function, so exactly one of the two lines deals with the declaration's
    // text. After CompileDim has taken it, falling through would let ReadStatementText swallow
    // what follows, for instance a second statement on the same line. In the last pass the test
    // fails and CompileDim is not called, because entering the names again would change the symbol
    // table which that pass is meant to keep. Returning the call is allowed because CompileDim,
    // like this function, is void.
    if (c.PassNumber != PassKind::WriteOutput) return CompileDim(c);
    // Called for its effect on the cursor; nothing is kept from it. When a handler starts, the
    // head scanner has taken only the statement word, here DIM, and the rest of the declaration
    // still lies ahead. Without this call that text would be left unread when the handler returns,
    // and would stand in the way of the next statement.
    ReadStatementText(c);
}

// Handler of the SELECT row. It needs a wrapper of its own because CompileSelectCase takes the
// place of the statement besides the exit label. The label comes from the caller of the handler
// and goes through unchanged, as it does for IF and for a macro definition; the WHILE and REPEAT
// wrappers leave it out. The other words of the block have rows too: ENDSELECT goes to
// LeaveToEnclosingBlock, and a CASE or TCASE met by the dispatcher goes to CompileMisplacedCase.
void CompileSelectStatement(Compiler& c, const std::string& exitLabel) {
    // Arguments are worked out before the call, so StatementPlace is read while the compiler still
    // stands on the SELECT line. CompileSelectCase then goes on through the lines of the block,
    // and by its end the current line is a later one. A place taken only at that point would send
    // a message about an unclosed block to the wrong line. The same holds for the wrappers below
    // that pass StatementPlace, so the call should stay here in the argument list.
    CompileSelectCase(c, StatementPlace(c), exitLabel);
}

// The mnemonic statements and the counting jumps compile by their statement word.
constexpr StatementHandler kMnemonic = Plain<CompileMnemonicStatement>;
// One handler for eight rows, DJNZ to IJC. No argument tells it which row matched, so it has only
// the compiler's statement word to go by, and nothing may change that word between the match and
// the call. A new jump of this kind needs two changes: a row in the table and support for its word
// in CompileCountingJump. These rows are matched by token code, while those of kMnemonic, which
// share a handler in the same way, are matched by text because mnemonics are not keywords.
constexpr StatementHandler kCountingJump = Plain<CompileCountingJump>;

// The one-step I2C conditions compile by their statement word.
void CompileBusConditionStatement(Compiler& c, const std::string&) { CompileBusCondition(c, c.cur.StatementWord); }
// Serves eight rows: BSTART, BRESTART, BSTOP and BUSACK, and the same four with an H in front.
// Plain cannot be used for them because CompileBusCondition takes the word as a second parameter.
// The function itself is the same for all eight, so the word passed is what separates a start from
// a stop, or BSTOP from HBSTOP. What differs in the rows is the hooks: the two start conditions
// have DS and the other six have None.
constexpr StatementHandler kBusCondition = CompileBusConditionStatement;

// DECLARE and the bare option words: ApplyDeclare with 1 after DECLARE, with 0 for an option word.
void CompileDeclare(Compiler& c, const std::string&) { ApplyDeclare(c, 1); }
// Shared by every bare option word, so ApplyDeclare has to find out from the compiler's state
// which option is meant. The flag tells it where to look. In DECLARE XTAL the statement word is
// DECLARE and the option's name is still to be read; in a line that begins with XTAL the statement
// word is already the option. Swapping the two flags would make it take the wrong word for the
// name. An option without a row of its own can be reached only through the DECLARE row.
void ApplyDeclareOption(Compiler& c, const std::string&) { ApplyDeclare(c, 0); }

// Has no row in the table and is reached through kIndirect. In a line of the form name MACRO the
// statement word is the name the program gives its macro, which no fixed list of words can hold,
// so the dispatcher has to recognise the form by other means than a row. It keeps the common
// handler signature all the same, so that it can be called like any other handler and is given the
// exit label.
void CompileMacroDefinitionStatement(Compiler& c, const std::string& exitLabel) {
    // The statement word passed here is the macro's name and not the word MACRO, which comes after
    // it on the line. The place is that of the head line, taken before the call, while the head is
    // still the current line; once the body has been read the current line is a later one. The
    // exit label is handed on unchanged for the statements that the definition may hold.
    CompileMacroDefinition(c, c.cur.StatementWord, StatementPlace(c), exitLabel);
}

// The block statements report an unclosed block at their own line and file.
void CompileIfStatement(Compiler& c, const std::string& exitLabel) { CompileIf(c, StatementPlace(c), exitLabel); }
// Drops the exit label it is given, unlike the IF and SELECT wrappers, so CompileWhile receives
// nothing about an enclosing block's exit from here. The place is fixed before the call, on the
// WHILE line. The closing WEND is not handled by this function: it has its own row in the
// BlockWord step, with LeaveToEnclosingBlock as its handler. Anyone adding a loop statement has to
// supply both parts, a wrapper like this one and a row for the closing word.
void CompileWhileStatement(Compiler& c, const std::string&) { CompileWhile(c, StatementPlace(c)); }
// Built like the WHILE wrapper, with the place taken on the REPEAT line and the exit label
// dropped. The rows of the two loops differ, though: WHILE has DS, and its closing word WEND has
// no hooks, whereas REPEAT has only D and its closing word UNTIL has DS. So in both loops the poll
// is asked for by the row of the word that carries the condition, and that should be kept when
// either pair of rows is changed.
void CompileRepeatStatement(Compiler& c, const std::string&) { CompileRepeat(c, StatementPlace(c)); }

// Reached through kIndirect as well, because here the statement word is the name of a macro that
// the program defined. MacroCallForm::Statement tells CompileMacroCall that the call stands as a
// statement of its own, and the name is passed separately. A macro can be called this way only if
// its name is not decided earlier by a table row: a macro named COS, for example, is caught by the
// UNTIL row, whose token code it shares.
void CompileMacroCallStatement(Compiler& c, const std::string&) { CompileMacroCall(c, MacroCallForm::Statement, c.cur.StatementWord); }

// Fields by position: word, how it is matched, step, hooks, refusal, handler. A null handler is
// allowed only beside a refusal that always applies; all nine such rows, I2CWRITE to PEEKCODE, use
// Unsupported, so the handler is never needed. CERASE shows a partial refusal: on a 12-bit or
// 14-bit core RefusalApplies returns true and error 1 is reported, on the 16-bit core
// CompileCerase runs. Lambdas here must capture nothing, or they could not serve as handlers in a
// constant table. Keep a Code row below any Text row of its step that shares its token code.
constexpr StatementRow kStatementTable[] = {
    // Compiled in every pass, pass 1 included. ON_SOFTWARE_INTERRUPT shares their token code, so
    // these are tested as text.
    {"ON_INTERRUPT", Text, AllPasses, None, kNoRefusal, Plain<CompileOnInterrupt>},
    {"ON_HARDWARE_INTERRUPT", Text, AllPasses, None, kNoRefusal, Plain<CompileOnInterrupt>},
    {"ON_HARD_INTERRUPT", Text, AllPasses, None, kNoRefusal, Plain<CompileOnInterrupt>},
    {"ON_LOW_INTERRUPT", Text, AllPasses, None, kNoRefusal, Plain<CompileOnLowInterrupt>},
    {"DEVICE", Text, AllPasses, None, kNoRefusal, Plain<CompileDevice>},

    // Interrupt control. ENABLE is tested as text: DT and DW share its code.
    {"ON_SOFTWARE_INTERRUPT", Text, InterruptControl, None, kNoRefusal, Plain<CompileOnSoftwareInterrupt>},
    {"ON_SOFT_INTERRUPT", Text, InterruptControl, None, kNoRefusal, Plain<CompileOnSoftwareInterrupt>},
    {"ON", Text, InterruptControl, None, kNoRefusal, CompileOn},
    {"ENABLE", Text, InterruptControl, None, kNoRefusal, CompileEnable},
    {"DISABLE", Text, InterruptControl, None, kNoRefusal, CompileDisable},
    {"RESUME", Code, InterruptControl, None, kNoRefusal, CompileResume},

    // Block words. UNTIL's code is shared by COS, which therefore never reaches a macro of that name.
    {"ELSEIF", Code, BlockWord, None, kNoRefusal, LeaveToEnclosingBlock},
    {"ELSE", Code, BlockWord, None, kNoRefusal, CompileElse},
    {"ENDIF", Code, BlockWord, None, kNoRefusal, LeaveToEnclosingBlock},
    {"WEND", Code, BlockWord, None, kNoRefusal, LeaveToEnclosingBlock},
    {"ENDSELECT", Code, BlockWord, None, kNoRefusal, LeaveToEnclosingBlock},
    {"BREAK", Code, BlockWord, None, kNoRefusal, CompileBreak},
    {"CASE", Code, BlockWord, None, kNoRefusal, CompileMisplacedCase},
    {"TCASE", Code, BlockWord, None, kNoRefusal, CompileMisplacedCase},
    {"UNTIL", Code, BlockWord, DS, kNoRefusal, LeaveToEnclosingBlock},

    // Declarations and settings: no hooks.
    {"ENDM", Text, Setting, None, kNoRefusal, CompileEndm},
    {"EXITM", Text, Setting, None, kNoRefusal, CompileExitm},
    {"FILE_REF", Text, Setting, None, kNoRefusal, [](Compiler& c, const std::string&) { CompileFileRef(c); }},
    {"SET_DEFAULTS", Text, Setting, None, kNoRefusal, Plain<ApplyDefaultsFile>},
    {"DECLARE", Text, Setting, None, kNoRefusal, CompileDeclare},
    {"BYTE_MATH", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"OPTIMISE_BIT_TEST", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"PLL_REQ", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"DEBUG_REQ", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"SHOW_SYSTEM_VARIABLES", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"USB_DESCRIPTOR", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"USB_SHOW_ENUM", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"USB_COUNT_ERRORS", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"USB_CLASS_FILE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"CCP1_PIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"CCP2_PIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BOOTLOADER", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"ICD", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LIBRARY_CORE", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"WARNINGS", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"REMINDERS", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"GLCD_EXTERNAL_PRINT", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"RSOUT_PIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"RSIN_PIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"SERIAL_BAUD", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"RSOUT_MODE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"RSIN_MODE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"RSOUT_PACE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"RSIN_TIMEOUT", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"SERIAL_DATA", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"SDA_PIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"SCL_PIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BUS_DELAYMS", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"SLOW_BUS", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HBUS_BITRATE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL_PARITY", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"SERIAL_PARITY", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL_CLEAR", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL_SPBRG", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL_TXSTA", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL_RCSTA", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL_BAUD", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL2_PARITY", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL2_CLEAR", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL2_SPBRG", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL2_TXSTA", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL2_RCSTA", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"HSERIAL2_BAUD", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"INTERNAL_BUS", Code, Setting, None, kNoRefusal, ApplyDeclareOption}, // and BUS_SCL
    {"LCD_DTPIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_RSPIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_ENPIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_DTPORT", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_RWPIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_CS1PIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_CS2PIN", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_INTERFACE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_LINES", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LCD_TYPE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"INTERNAL_FONT", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"FONT_ADDR", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"GLCD_CS_INVERT", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"GLCD_FAST_STROBE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"GLCD_STROBE_DELAY", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"GLCD_READ_DELAY", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"KEYPAD_PORT", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"SHIFT_DELAYUS", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"ADIN_TAD", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"ADIN_STIME", Code, Setting, None, kNoRefusal, ApplyDeclareOption}, // and ADIN_DELAY
    {"ADIN_RES", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BUTTON_DELAY", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"PULSIN_MAXIMUM", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"WATCHDOG", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"XTAL", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK0_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK0_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK1_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK1_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK2_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK2_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK3_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK3_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK4_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK4_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK5_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK5_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK6_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK6_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK7_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK7_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK8_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK8_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK9_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK9_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK10_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK10_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK11_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK11_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK12_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK12_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK13_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK13_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK14_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK14_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK15_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK15_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANKA_START", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANKA_END", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"LABEL_BANK_RESETS", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"PIC_PAGES", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"RAM_BANKS", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"AVAILABLE_RAM", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"RESERVE_RAM", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"CORE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"ONBOARD_ADC", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"ADC_RESOLUTION", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"EEPROM_SIZE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"ACTUAL_BANKS", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"ONBOARD_UART", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"ONBOARD_USB", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"FLASH_CAPABLE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"MSSP_TYPE", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"BANK_SELECT_SWITCH", Code, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"FSR_CONTEXT_SAVE", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"STAMP_COMPATIBLE_SIN", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"STAMP_COMPATIBLE_COS", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"STAMP_COMPATIBLE_SQR", Text, Setting, None, kNoRefusal, ApplyDeclareOption},
    {"MAX_MACRO_PARAMS", Text, Setting, None, kNoRefusal, ApplyDeclareOption},

    // The statement keywords. The value commands (LOOKUP ... COUNTER, RANDOM) take their statement
    // form: value flag 0, destination type 0, a fresh empty destination-name buffer, bit 0.
    {"LOOKUP", Code, Statement, DS, kNoRefusal, Plain<CompileLookupStatement>},
    {"LOOKUPL", Code, Statement, DS, kNoRefusal, Plain<CompileLookupLStatement>},
    {"LOOKDOWN", Code, Statement, DS, kNoRefusal, Plain<CompileLookdownStatement>},
    {"LOOKDOWNL", Code, Statement, DS, kNoRefusal, Plain<CompileLookdownLStatement>},
    {"ADIN", Code, Statement, DS, kNoRefusal, Plain<CompileAdinStatement>},
    {"PULSIN", Code, Statement, DS, kNoRefusal, Plain<CompilePulsinStatement>},
    {"POT", Code, Statement, DS, kNoRefusal, Plain<CompilePotStatement>},
    {"RCIN", Code, Statement, DS, kNoRefusal, Plain<CompileRcinStatement>},
    {"COUNTER", Code, Statement, DS, kNoRefusal, Plain<CompileCounterStatement>},
    {"DEC", Text, Statement, DS, kNoRefusal, Plain<CompileDec>},
    {"DECREMENT", Text, Statement, DS, kNoRefusal, Plain<CompileDec>},
    // Also the ASM- form: the head scanner stops at the minus. The block copier reads its lines
    // itself, and the statement word becomes "NULL" afterwards.
    {"ASM", Text, Statement, DS, kNoRefusal, Plain<CopyAsmBlock>},
    {"BUTTON", Code, Statement, DSNot12, kNoRefusal, Plain<CompileButton>},
    {"PORTB_PULLUPS", Code, Statement, None, kNoRefusal, CompilePortbPullups},
    {"ALL_DIGITAL", Code, Statement, None, kNoRefusal, CompileAllDigital},
    {"EXIT_DEBUG", Text, Statement, None, On12("EXIT_DEBUG"), CompileExitDebug},
    {"ROL", Code, Statement, DS, kNoRefusal, Plain<CompileRol>},
    {"ROR", Code, Statement, DS, kNoRefusal, Plain<CompileRor>},
    {"BSTART", Code, Statement, DS, kNoRefusal, kBusCondition},
    {"BRESTART", Code, Statement, None, kNoRefusal, kBusCondition},
    {"BSTOP", Code, Statement, None, kNoRefusal, kBusCondition},
    {"BUSACK", Code, Statement, None, kNoRefusal, kBusCondition},
    {"HBSTART", Code, Statement, DS, kNoRefusal, kBusCondition},
    {"HBRESTART", Code, Statement, None, kNoRefusal, kBusCondition},
    {"HBSTOP", Code, Statement, None, kNoRefusal, kBusCondition},
    {"HBUSACK", Code, Statement, None, kNoRefusal, kBusCondition},
    {"BUSOUT", Code, Statement, DS, kNoRefusal, Plain<CompileBusout>},
    {"HBUSOUT", Code, Statement, DS, kNoRefusal, Plain<CompileHbusout>},
    {"I2CWRITE", Code, Statement, None, Unsupported("I2CWRITE command not supported. Use BUSOUT instead"), nullptr},
    {"BUSIN", Code, Statement, DS, kNoRefusal, Plain<CompileBusin>},
    {"HBUSIN", Code, Statement, DS, kNoRefusal, Plain<CompileHbusin>},
    {"I2CREAD", Code, Statement, None, Unsupported("I2CREAD command not supported. Use BUSIN instead"), nullptr},
    {"BRANCH", Code, Statement, DS, kNoRefusal, Plain<CompileBranch>},
    {"BRANCHL", Code, Statement, DS, kNoRefusal, Plain<CompileBranchL>},
    {"CONFIG", Code, Statement, None, kNoRefusal, Plain<CompileConfig>},
    {"LOADBIT", Code, Statement, DS, kNoRefusal, Plain<CompileLoadBit>},
    {"SETBIT", Code, Statement, DS, kNoRefusal, Plain<CompileSetBit>},
    {"CLEARBIT", Code, Statement, DS, kNoRefusal, Plain<CompileClearBit>},
    {"CLS", Code, Statement, DS, kNoRefusal, Plain<CompileCls>},
    {"CURSOR", Code, Statement, DS, On12("CURSOR command"), Plain<CompileCursor>},
    {"CLEAR", Code, Statement, DS, kNoRefusal, Plain<CompileClear>},
    {"CALL", Code, Statement, DS, kNoRefusal, [](Compiler& c, const std::string&) { CompileCall(c, 1); }},
    {"CONTEXT", Code, Statement, None, On12("CONTEXT"), Plain<CompileContext>},
    {"WRITECODE", Text, Statement, None, Unsupported("WRITECODE not supported. Use CWRITE instead"), nullptr},
    {"READCODE", Text, Statement, None, Unsupported("READCODE not supported. Use CREAD instead"), nullptr},
    {"ERASECODE", Text, Statement, None, Unsupported("ERASECODE not supported. Use CERASE instead"), nullptr},
    {"CWRITE", Code, Statement, DS, On12("CWRITE"), Plain<CompileCwrite>},
    {"CERASE", Code, Statement, DS, {RefuseWhen::Core12Or14, 1, "CERASE only supported with 18 series devices"}, Plain<CompileCerase>},
    {"DATA", Code, Statement, None, On12("DATA"), Plain<CompileData>},
    {"LDATA", Code, Statement, None, On12("LDATA"), Plain<CompileLdata>},
    {"CDATA", Code, Statement, None, On12("CDATA"), Plain<CompileCdata>},
    {"EDATA", Code, Statement, None, On12("EDATA"), Plain<CompileEdata>},
    {"EEPROM", Text, Statement, None, Unsupported("EEPROM command not supported. Use EDATA instead"), nullptr},
    // DIM enters rows in passes 2 and 3 only: pass 4 keeps the symbol table of pass 3.
    {"DIM", Code, Statement, None, kNoRefusal, CompileDimBeforePassFour},
    {"SYMBOL", Code, Statement, None, kNoRefusal, Plain<CompileSymbol>},
    {"DEFINE", Code, Statement, None, kNoRefusal, Plain<CompileDefine>},
    {"DTMFOUT", Code, Statement, DS, On12("DTMFOUT"), Plain<CompileDtmfout>},
    {"FREQOUT", Code, Statement, DS, On12("FREQOUT"), Plain<CompileFreqout>},
    {"DELAYMS", Code, Statement, DS, kNoRefusal, Plain<CompileDelayMs>},
    {"DELAYUS", Code, Statement, DS, kNoRefusal, Plain<CompileDelayUs>},
    {"WRITE", Text, Statement, None, Unsupported("WRITE command not supported. Use EWRITE instead"), nullptr},
    {"EWRITE", Code, Statement, DS, On12("EWRITE"), Plain<CompileEwrite>},
    {"END", Code, Statement, None, kNoRefusal, CompileEnd},
    {"FOR", Code, Statement, DS, kNoRefusal, CompileForNext},
    {"GOTO", Code, Statement, DS, kNoRefusal, Plain<CompileGotoStatement>},
    {"GOSUB", Code, Statement, DS, kNoRefusal, Plain<CompileGosub>},
    {"HIGH", Code, Statement, DS, kNoRefusal, Plain<CompileHigh>},
    {"HSEROUT", Code, Statement, DS, kNoRefusal, Plain<CompileHserout>},
    {"HSEROUT2", Code, Statement, DS, kNoRefusal, Plain<CompileHserout2>},
    {"HRSOUT", Code, Statement, DS, kNoRefusal, Plain<CompileHrsout>},
    {"HRSOUT2", Code, Statement, DS, kNoRefusal, Plain<CompileHrsout2>},
    {"HSERIN", Code, Statement, DS, kNoRefusal, Plain<CompileHserin>},
    {"HSERIN2", Code, Statement, DS, kNoRefusal, Plain<CompileHserin2>},
    {"HRSIN", Code, Statement, DS, kNoRefusal, Plain<CompileHrsin>},
    {"HRSIN2", Code, Statement, DS, kNoRefusal, Plain<CompileHrsin2>},
    // The loader has already put the included file's lines in place.
    {"INCLUDE", Code, Statement, None, kNoRefusal, CompileInclude},
    {"INPUT", Code, Statement, DS, kNoRefusal, Plain<CompileInput>},
    {"INC", Code, Statement, DS, kNoRefusal, Plain<CompileInc>},
    {"IF", Code, Statement, DS, kNoRefusal, CompileIfStatement},
    {"SELECT", Code, Statement, DS, kNoRefusal, CompileSelectStatement},
    {"LCDWRITE", Code, Statement, DS, On12("LCDWRITE"), Plain<CompileLcdWrite>},
    {"LOW", Code, Statement, DS, kNoRefusal, Plain<CompileLow>},
    {"LET", Code, Statement, None, kNoRefusal, CompileLet},
    {"MACRO_PARAMS", Text, Statement, None, kNoRefusal, Plain<CompileMacroParamsSwitch>},
    {"NEXT", Code, Statement, DS, kNoRefusal, LeaveToEnclosingBlock},
    {"ORG", Code, Statement, D, kNoRefusal, Plain<CompileOrg>},
    {"OUTPUT", Code, Statement, DS, kNoRefusal, Plain<CompileOutput>},
    {"OREAD", Code, Statement, DS, kNoRefusal, Plain<CompileOread>},
    {"OWRITE", Code, Statement, DS, kNoRefusal, Plain<CompileOwrite>},
    {"PLOT", Code, Statement, DS, On12("PLOT"), Plain<CompilePlot>},
    {"CIRCLE", Code, Statement, DS, On12("CIRCLE"), Plain<CompileCircle>},
    {"BOX", Code, Statement, DS, On12("BOX"), Plain<CompileBox>},
    {"LINE", Code, Statement, DS, On12("LINE"), Plain<CompileLine>},
    {"LINETO", Code, Statement, DS, On12("LINETO"), Plain<CompileLineTo>},
    {"PRINT", Code, Statement, DSNot12, kNoRefusal, Plain<CompilePrint>},
    {"HPWM", Code, Statement, DS, kNoRefusal, Plain<CompileHpwm>},
    {"PWM", Code, Statement, DS, kNoRefusal, Plain<CompilePwm>},
    {"PULSOUT", Code, Statement, DS, kNoRefusal, Plain<CompilePulsout>},
    {"POKE", Code, Statement, DS, kNoRefusal, Plain<CompilePoke>},
    {"POKECODE", Text, Statement, None, Unsupported("POKECODE command not supported"), nullptr},
    {"PEEKCODE", Text, Statement, None, Unsupported("PEEKCODE command not supported"), nullptr},
    {"RETURN", Code, Statement, DS, kNoRefusal, Plain<CompileReturn>},
    {"REMARKS", Code, Statement, None, kNoRefusal, Plain<CompileRemarks>},
    {"READ", Code, Statement, DS, On12("READ"), Plain<CompileRead>},
    {"SEED", Code, Statement, DS, kNoRefusal, Plain<CompileSeed>},
    {"RANDOM", Code, Statement, DS, kNoRefusal, Plain<CompileRandomStatement>},
    {"RESTORE", Code, Statement, DS, On12("RESTORE"), Plain<CompileRestore>},
    {"REM", Code, Statement, None, kNoRefusal, CompileRem},
    {"RSOUT", Code, Statement, DSNot12, kNoRefusal, Plain<CompileRsout>},
    {"RSIN", Code, Statement, DSNot12, kNoRefusal, Plain<CompileRsin>},
    {"SERVO", Code, Statement, DS, kNoRefusal, Plain<CompileServo>},
    {"SET_OSCCAL", Code, Statement, D, kNoRefusal, Plain<CompileSetOscCal>},
    {"SLEEP", Code, Statement, DS, kNoRefusal, Plain<CompileSleep>},
    {"SNOOZE", Code, Statement, DS, kNoRefusal, Plain<CompileNap>},
    {"SOUND", Code, Statement, DS, kNoRefusal, Plain<CompileSound>},
    {"SOUND2", Code, Statement, DS, kNoRefusal, Plain<CompileSound2>},
    {"SET", Code, Statement, DS, kNoRefusal, Plain<CompileSet>},
    {"SHIN", Code, Statement, DS, kNoRefusal, Plain<CompileShin>},
    {"SHOUT", Code, Statement, DS, kNoRefusal, Plain<CompileShout>},
    {"STR", Code, Statement, DS, On12("STR command"), Plain<CompileStr>},
    {"STRN", Code, Statement, DS, On12("STRN command"), Plain<CompileStrn>},
    {"SWAP", Code, Statement, DS, kNoRefusal, Plain<CompileSwap>},
    {"SERIN", Code, Statement, DS, On12("SERIN"), Plain<CompileSerin>},
    {"SEROUT", Code, Statement, DS, On12("SEROUT"), Plain<CompileSerout>},
    {"STOP", Code, Statement, None, kNoRefusal, CompileStop},
    {"TOGGLE", Code, Statement, DS, kNoRefusal, Plain<CompileToggle>},
    {"UNPLOT", Code, Statement, DS, On12("UNPLOT"), Plain<CompileUnplot>},
    {"USBIN", Code, Statement, D, kNeedsUsb, Plain<CompileUsbIn>},
    {"USBOUT", Code, Statement, D, kNeedsUsb, Plain<CompileUsbOut>},
    {"USBINIT", Code, Statement, None, kNoRefusal, CompileUsbInit},
    {"XIN", Code, Statement, DS, On12("XIN"), Plain<CompileXin>},
    {"XOUT", Code, Statement, DS, On12("XOUT"), Plain<CompileXout>},
    {"WHILE", Code, Statement, DS, kNoRefusal, CompileWhileStatement},
    {"REPEAT", Code, Statement, D, kNoRefusal, CompileRepeatStatement},
    {"S_ASM", Code, Statement, DS, kNoRefusal, Plain<EmitInlineAsmLine>}, // a line that begins with "@"
    {"#ENABLE", Text, Statement, None, kNoRefusal, Plain<CompileEnableRoutine>},
    {"#LOCAL", Text, Statement, None, kNoRefusal, Plain<CompileLocal>},
    {"#ERROR", Text, Statement, None, kNoRefusal, Plain<CompileErrorDirective>},
    {"#INCLUDE", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#IF", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#ELSE", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#ENDIF", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#DEFINE", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#UNDEFINE", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#IFDEF", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#IFNDEF", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#WHILE", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},
    {"#ENDW", Text, Statement, None, kNoRefusal, Plain<CompileAssemblerDirective>},

    // PIC mnemonics and pseudo-instructions written as statements: copied with the program's own
    // operand names, no hooks. None of them is a keyword, so none is protected. The 16-bit-only
    // words that read their operand before refusing (BTG, TSTFSZ, MULLW, MULWF, MOVLB, CPFSEQ,
    // CPFSLT, CPFSGT) make that refusal in their handler.
    {"ANDWF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"ANDLW", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"ADDWF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"ADDLW", Text, Mnemonic, None, kWordOn12, kMnemonic},
    {"BCF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BSF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BTFSC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BTFSS", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CLRF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CLRW", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CLRWDT", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"COMF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"DECF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"DECFSZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"INCF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"INCFSZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"IORLW", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"IORWF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"MOVLW", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"MOVF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"MOVWF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"NOP", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"OPTION", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"RETFIE", Text, Mnemonic, None, kWordOn12, kMnemonic},
    {"RET", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"RETLW", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"RLF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"RRF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SUBLW", Text, Mnemonic, None, kWordOn12, kMnemonic},
    {"SUBWF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SWAPF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"TRIS", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"XORLW", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"XORWF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SETF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"RCALL", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BRA", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BN", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"BNN", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"BOV", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"BNOV", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"BTG", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"TSTFSZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"MULLW", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"LFSR", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"MULWF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"MOVLB", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CPFSEQ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CPFSLT", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CPFSGT", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"INFSNZ", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"DCFSNZ", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"RLNCF", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"RRNCF", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"RLCF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"RRCF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"ADDWFC", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"SUBFWB", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"SUBWFB", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"MOVFF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"TBLRD", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"TBLWT", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"DAW", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"RESET", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"PUSH", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"POP", Text, Mnemonic, None, kNeeds16, kMnemonic},
    {"MOVFW", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"TSTF", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BNC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BNZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BDC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"BNDC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CLRC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CLRDC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"CLRZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SETC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SETDC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SETZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SKIP", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SKPC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SKPDC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SKPZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SKPNC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SKPNDC", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SKPNZ", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"JUMP", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"SCALL", Text, Mnemonic, None, kNoRefusal, [](Compiler& c, const std::string&) { CompileCall(c, 0); }},
    {"LGOTO", Text, Mnemonic, None, kNoRefusal, kMnemonic},
    {"LJUMP", Text, Mnemonic, None, kNoRefusal, kMnemonic},

    // After the hooks: the typed-move macro words and the RETURN_ words (the ones that handle
    // DWORD or FLOAT need more than the 12-bit core; FLOAT ones mostly the 16-bit core), then the
    // bank statements and the counting jumps.
    {"NUM_WREG", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"NUM_BYTE", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"NUM_WORD", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"NUM_BIT", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"BYTE_WREG", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"BYTE_BYTE", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"BYTE_WORD", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"BYTE_BIT", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"WORD_WREG", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"WORD_BYTE", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"WORD_WORD", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"WORD_BIT", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"BIT_WREG", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"BIT_BYTE", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"BIT_WORD", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"BIT_BIT", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"WREG_BYTE", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"WREG_WORD", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"WREG_BIT", Text, AfterHooks, None, kNoRefusal, Plain<CompileTypedMoveMacro>},
    {"NUM_DWORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"BYTE_DWORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"WORD_DWORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"BIT_DWORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"WREG_DWORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"DWORD_WREG", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"DWORD_BYTE", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"DWORD_WORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"DWORD_DWORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"DWORD_BIT", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"NUM_FLOAT", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"BYTE_FLOAT", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"DWORD_FLOAT", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"WORD_FLOAT", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"BIT_FLOAT", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"WREG_FLOAT", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"FLOAT_WREG", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"FLOAT_BYTE", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"FLOAT_WORD", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"FLOAT_DWORD", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"FLOAT_FLOAT", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"FLOAT_BIT", Text, AfterHooks, None, kMacroWordNeeds16, Plain<CompileTypedMoveMacro>},
    {"RETURN_WREG", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"RETURN_BIT", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"RETURN_BYTE", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"RETURN_WORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"RETURN_DWORD", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"RETURN_FLOAT", Text, AfterHooks, None, kWordOn12, Plain<CompileTypedMoveMacro>},
    {"RESET_BANK", Text, AfterHooks, None, kNoRefusal, CompileResetBank},
    {"SET_BANK", Text, AfterHooks, None, kNoRefusal, CompileSetBank},
    {"DJNZ", Code, AfterHooks, None, kNoRefusal, kCountingJump},
    {"IJNZ", Code, AfterHooks, None, kNoRefusal, kCountingJump},
    {"DJZ", Code, AfterHooks, None, kNoRefusal, kCountingJump},
    {"IJZ", Code, AfterHooks, None, kNoRefusal, kCountingJump},
    {"DJNC", Code, AfterHooks, None, kNoRefusal, kCountingJump},
    {"IJNC", Code, AfterHooks, None, kNoRefusal, kCountingJump},
    {"DJC", Code, AfterHooks, None, kNoRefusal, kCountingJump},
    {"IJC", Code, AfterHooks, None, kNoRefusal, kCountingJump},
};

// Handlers for statements that are not found by a fixed word. A macro definition and a macro call
// begin with a name chosen by the program, and an assignment begins with the name of what it
// assigns to; an assignment written with LET has a row of its own, which goes to CompileLet.
// OnDebug and Assignment need only the compiler, so Plain serves them and the exit label is
// dropped. The named initialisers must stay in the order in which IndirectHandlers declares its
// members, and a member left out here would silently take its default.
constexpr IndirectHandlers kIndirect{
    .MacroDefinition = CompileMacroDefinitionStatement,
    .MacroCall = CompileMacroCallStatement,
    .OnDebug = Plain<CompileOnDebug>,
    .Assignment = Plain<CompileAssignment>,
};

} // namespace

// The only way to the table from other files, since the array itself has internal linkage. The
// span copies nothing and stays valid for the whole run, because it refers to a constant with
// static lifetime. Its length comes from the array type, so a new row needs no count to be
// changed. Callers get the rows in the order written above and must test them from front to back
// within a step, as that order decides between rows which could both match.
std::span<const StatementRow> StatementTable() { return kStatementTable; }

// Returns a reference to the one constant set, so callers may keep it as long as they like and
// cannot change a handler through it. Like the table, the set is built at compile time and is
// ready before any code runs, which makes it usable even during the start-up of other files. The
// dispatcher turns to these members for forms that no row describes, so a change of a handler's
// signature has to be made here as well as in the rows.
const IndirectHandlers& Indirect() { return kIndirect; }
