// Console input: command lines and BIOS-style keys come from one stream, as on
// DOS, so keys typed during a run that are not Esc reach the next command line.
//
// At a terminal the prompt offers line editing and history (libedit); while a
// command runs, keys go unseen into a queue, and the editor takes what is
// queued as its first keystrokes, so what was typed ahead can still be edited.
// When standard input is not a terminal, or TARVEK_TECLADO=stdin, lines and
// keys come from standard input (CR LF read as one line end), so a whole
// session can be scripted. The terminal is put back as it was at exit, at a
// fatal error and on SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE, and while
// the program is stopped (Ctrl-Z); fg gives it the modes in use again.
#pragma once
#include <cstddef>
#include <cstdint>

// Key codes: scan code in the high byte, character in the low byte.
inline constexpr int TECLA_ESC = 0x011B;
inline constexpr int TECLA_ENTER = 0x1C0D;
inline constexpr int TECLA_CIMA = 0x4800;
inline constexpr int TECLA_BAIXO = 0x5000;
inline constexpr int TECLA_ESQUERDA = 0x4B00;
inline constexpr int TECLA_DIREITA = 0x4D00;

// Reads one command line after showing `prompt`: characters up to the line
// end, which is consumed and not stored, or up to `max` of them; then what
// follows stays for the next read (after exactly `max` characters, the line
// end: an empty line). The line is zero-terminated. Returns the number of
// characters stored, or -1 when the input ended before anything was read.
int le_linha(const char* prompt, char* buf, int max);

// The first waiting key, not removed; 0 when none waits. Cheap enough to call
// once per simulated instant: the system is asked at most every few ms.
int tec_espia();

// Starts a run of tec_espia calls: the next one asks the system at once.
void tec_renova();

// Waits `segundos` seconds, looking at the keyboard meanwhile as a run does:
// keys typed go to the queue and, after a stop and fg, keys are again one at
// a time and unseen.
void tec_aguarda(unsigned segundos);

// Waits for a key and removes it. A terminal key sequence is one key (arrows,
// Home, End, PgUp, PgDn, Ins, Del, F1-F4; others 0xFF00). When the input has
// ended it gives Esc, so nothing waits forever on an exhausted script.
int tec_le();

// At a terminal: `redesenho` draws the screen again each time tec_le waits
// and the terminal has come back from the shell (fg after a stop) or changed
// size since; a program with a full screen of its own (the manual viewers)
// sets it, the command line has the editor's redraw instead.
void tec_ao_voltar(void (*redesenho)());

// Reads an unsigned decimal number from the keyboard as scanf("%lu") would,
// after showing `prompt`: blanks and line ends are passed over, and what
// follows the digits (the line end too) stays for the next read. False when
// no number could be read.
bool le_numero(const char* prompt, unsigned long* valor);

// Drops what is already typed up to and including the next line end: the
// rest of a line whose start le_numero took. Never waits.
void tec_descarta_linha();

// True when keys and lines come from a terminal.
bool tec_terminal();

// True when the input has ended and nothing of it is left: tec_le gives Esc.
bool tec_fim_entrada();

// True when tec_le would not wait: a key waits, or the input has ended.
// Looks at the system as tec_espia does.
bool tec_pronta();

// The BIOS code of one typed byte (letters, digits, Enter, Esc...).
int codigo_tecla(unsigned char c);

// Tests: put bytes at the end of the input, as if typed, or forget all input.
void tec_injeta(const char* bytes, size_t n);
void tec_esvazia();
