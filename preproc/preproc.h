// Netlist preprocessor: a .CIR file with its macro calls into a .PRE file.
#pragma once

struct Preproc {};
