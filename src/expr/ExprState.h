// State shared by the readers of arithmetic expressions: the parser, the operand pre-scan and the
// two constant evaluators all read the current line through one look-ahead character.
#pragma once

struct ExprState {
    char LookChar = '\0';    // the character just before LinePos, not yet consumed by a reader
    char UnaryPrefix = ' ';  // '-', '~' or ' ': the prefix of the factor being read
};
