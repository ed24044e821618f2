// The compilation context: all state of one compilation lives here and is passed explicitly as
// the first argument of every function that reads or changes it. There are no mutable globals,
// so several compilations can run one after another in one process.
//
// Each member's type is declared by the unit that owns it; add a subsystem's state as a member
// of its own type rather than loose fields here.
#pragma once

#include <cstdint>
#include <string>

#include "RunState.h"
#include "control/ControlState.h"
#include "declarations/DeclarationState.h"
#include "emit/BankJoinState.h"
#include "emit/EmitState.h"
#include "expr/ExprState.h"
#include "frontend/FrontendState.h"
#include "statements/StatementState.h"
#include "symbols/DeviceState.h"
#include "symbols/LibraryRequestState.h"
#include "symbols/OperandState.h"
#include "symbols/SettingsState.h"
#include "symbols/SymbolState.h"

struct Compiler {
    Paths paths;
    Options opt;
    UiHooks ui;
    DriverState drv;
    Source source;
    Cursor cur;
    Messages msg;
    AsmOutput out;
    BankJoins joins;            // the ways into the labels of the blocks, and the banks they leave with
    Device device;
    Settings set;
    SymbolTable symbols;
    LabelTable labels;
    MacroTable macros;
    LibraryRequests need;
    RoutineChoices choices;     // what the pass before needed of the library, for inline forms
    LabelCounters counters;
    StatementState stmt;
    GosubNesting gosub;         // the GOSUB nesting, measured after pass 1
    HandlerWorkBytes handlerWork; // what each interrupt handler changes, carried from pass to pass
    LiteralBuffers lit;         // texts of the last literal and float constant
    ArrayIndexState arrayIndex; // the array index last parsed
    ExprState expr;             // look-ahead of the expression readers
    DeclarationState decl;      // interrupt handlers, BIT packing, temporaries, fuses and calibration
    ConditionState cond;        // the relation being compiled and the comparisons' local labels

    PassKind PassNumber = PassKind::NotStarted;
    int XtalMHz = 4; // not reset per pass: the driver sets 4 before passes 1 and 2 only
    // The crystal that PLL_REQ made of the declared one (x4) in an earlier pass, 0 when none: a pass
    // that starts with it in force must not multiply it again.
    int PllXtalMHz = 0;
};
