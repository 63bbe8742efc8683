#pragma once

// --help and --version of the window program, answered before the toolkit
// starts so that they need no display. Every other argument is ignored.
// Returns true when one of them was answered; iStatus is then the exit status.
bool AnswerInfoOption(int argc, char** argv, int& iStatus);
